#pragma once

// "Servis Hizmet Kartları" (menu "Servis Hizmet Kartları" and the first
// step of the "Teknik Servis" button): the service cards window
// (stock/FrmHizmetKarti.h) on the labour cards of the technical service,
// HizmetTurID 1 in its list and in its new cards, under the right
// ScrYetkiTeknikServis, with the list grid's filter in its search and
// without "DÜZELT".

#include "stock/FrmHizmetKarti.h"

class TFrmTServisKarti : public TFrmHizmetKarti {
    Q_OBJECT
public:
    explicit TFrmTServisKarti(QWidget* parent = nullptr) : TFrmHizmetKarti(true, parent) {}
};

extern TFrmTServisKarti* FrmTServisKarti;
