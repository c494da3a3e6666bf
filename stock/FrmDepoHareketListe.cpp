/*
 * Builds the inherited movement window from DepoHareketListeTanimi() and sets its object name.
 */
#include "stock/FrmDepoHareketListe.h"

TfrmDepoHareketListe* frmDepoHareketListe = nullptr;

TfrmDepoHareketListe::TfrmDepoHareketListe(QWidget* parent) : TFrmDepoHareket(DepoHareketListeTanimi(), parent)
{
    setObjectName(QStringLiteral("frmDepoHareketListe"));
}
