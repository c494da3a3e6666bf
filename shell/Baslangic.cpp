#include "shell/Baslangic.h"

#include "accounts/CariKurulum.h"
#include "accounts/CtrlVadeliHareketList.h"
#include "cashbank/KasaBankaKurulum.h"
#include "core/ui/CoreKurulum.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmAyarlar.h"
#include "core/ui/FrmError.h"
#include "shell/AltTablar.h"
#include "shell/FrmBildirim.h"
#include "shell/FrmAnaForm.h"
#include "shell/FrmMenuler.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmMySQLConn.h"
#include "database/VeriTabaniKurulum.h"
#include "documents/BelgeKurulum.h"
#include "platform/ui/Form.h"
#include "stock/StokKurulum.h"

#include <QApplication>

namespace {

template <class T>
void olustur(T*& genel)
{
    if (!genel)
        genel = vn::ui::Form::create<T>();
}

template <class T>
void kaldir(T*& genel)
{
    delete genel;
    genel = nullptr;
}

}  // namespace

namespace Baslangic {

void AltSistemleriKur()
{
    CoreKur();
    VeriTabaniKur();
    CariKur();
    KasaBankaKur();
    StokKur();
    BelgeKur();
    MenuKur();
}

void PencereleriOlustur()
{
    // Windows that are not built yet keep their place in the order as comments.
    if (!FrmAnaForm)
        FrmAnaForm = new TFrmAnaForm;
    olustur(FrmAyarlar);
    olustur(FrmKullaniciList);
    olustur(FrmMSSQLConn);
    olustur(FrmMySQLConn);
    // TFonkSQL
    olustur(FrmGirisPanel);
    // TKontrolData, TFrmPaneller (the menu and the about window are made on first use)
    olustur(FSetupLocalM);
    // TFrmSetupIlkAyar
    olustur(CtrlVadeliHareketList);
    // TFrmYazdirDizayn, TFrmUyariVer,
    // TFrmExpYardim, TFrmSirketListeSec, TFrmOnlineDestek, TfrmMenuHizli, TFCallerID
    olustur(FSetupLocalMAccess);
    olustur(frmError);  // made with the core services by the main window
    olustur(frmBildirim);
    // TfrmLogIslem, TfrmSetupWiz, TfrmStokBulNetDB, TFrmSirketDonemEkle, TfrmUpdateForm,
    // TfrmFaturaSecListe, TfrmiadeFaturaDuzenle, TfrmGelGidGirisHizli
    olustur(frmAltTablar);
}

void PencereleriKaldir()
{
    FormlariKaldir();
    kaldir(frmAltTablar);
    kaldir(frmBildirim);
    kaldir(CtrlVadeliHareketList);
    kaldir(FSetupLocalMAccess);
    kaldir(FSetupLocalM);
    kaldir(FrmGirisPanel);
    kaldir(FrmMySQLConn);
    kaldir(FrmMSSQLConn);
    kaldir(FrmKullaniciList);
    kaldir(FrmAyarlar);
    kaldir(FrmAnaForm);
}

int Calistir()
{
    AltSistemleriKur();
    PencereleriOlustur();
    FrmAnaForm->FormShow();
    int kod = FrmAnaForm->cikisKodu();
    if (kod < 0) {
        kod = QApplication::exec();
        if (FrmAnaForm->cikisKodu() >= 0)
            kod = FrmAnaForm->cikisKodu();
    }
    PencereleriKaldir();
    return kod;
}

}  // namespace Baslangic
