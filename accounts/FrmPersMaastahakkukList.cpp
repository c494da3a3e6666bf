#include "accounts/FrmPersMaastahakkukList.h"

#include "accounts/PersKartArama.h"
#include "core/Globals.h"
#include "platform/ui/DataGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TfrmPersMaastahakkukList* frmPersMaastahakkukList = nullptr;

TfrmPersMaastahakkukList::TfrmPersMaastahakkukList(QWidget* parent)
    : TfrmPersListesi(TPersPencere::TahakkukListe, "frmPersMaastahakkukList", parent)
{
    setWindowTitle(QStringLiteral("Personel Maaş Tahakkukları"));
    btnCariBul->setText(QStringLiteral("PERSONEL LİSTELE"));
    CbAraUnvan->setText(QStringLiteral("Personel Adı Ara"));
    CBAySecim->setToolTip(QStringLiteral("İşlem AY'ı :"));
    // The card and salary commands of the staff list are not this window's.
    for (QPushButton* b : {BTNPersEkle, BTNPersDuzelt, BTNPersSil, BTNMaasEkle, BTNMaasOde, BTNYazdir, BTNDisaVer})
        b->hide();
    sutunlar({{"Unvan", QStringLiteral("PERSONEL ADI")}, {"TTBuAyAdi", {}}, {"Prs_Maas", {}},
              {"ttBuAyToplamTaahhut", {}}, {"ttBuAyKalanTaahhut", {}}, {"Prs_MaasGunu", {}},
              {"Prs_IseBaslamaTarihi", {}}, {"Prs_IstenCikisTarihi", {}}, {"Prs_IsiBirakti", {}}, {"Adres1", {}},
              {"Sehir1", {}}, {"Ilce1", {}}, {"Tel1", {}}, {"Tel2", {}}, {"Tel3", {}}, {"Tel4", {}},
              {"TTBorc", {}}});
    cxGrid->setColumnCaption(QStringLiteral("TAlacakBakiyesi"), QStringLiteral("KALAN MAAŞ."));
    CBMaasTahakkukGereken = new QCheckBox(QStringLiteral("Sadece Maaş Seçili Ay Tahakkuku Gerekenler"), this);
    CBMaasTahakkukGereken->setObjectName(QStringLiteral("CBMaasTahakkukGereken"));
    CBMaasTahakkukGereken->setChecked(true);
    anaDuzen()->insertWidget(anaDuzen()->count() - 1, CBMaasTahakkukGereken);
}

QString TfrmPersMaastahakkukList::tahakkukKosulu() const
{
    return PersTahakkukKosulu(CBMaasTahakkukGereken && CBMaasTahakkukGereken->isChecked(),
                              PersAyAraligi(SeciliAy()), Oturum().VeriTabaniTuru);
}
