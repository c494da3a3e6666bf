// The main program: creates the windows that live for the whole run, in the
// order the start-up expects (the main window first: its creation prepares
// the values, folders and services the others use), runs the start-up and
// then the message loop.
#include "core/shell/FrmAnaForm.h"
#include "core/FrmError.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmMySQLConn.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("VNuvesta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velkora Nuvesta"));
    QApplication::setApplicationVersion(QStringLiteral("2.9.4"));
    // Standard buttons and Qt's own texts in Turkish.
    vn::ui::Dialogs::installTranslations();

    // Windows that are not built yet keep their place in the order as comments.
    FrmAnaForm = new TFrmAnaForm;
    // TFrmAyarlar
    olustur(FrmKullaniciList);
    olustur(FrmMSSQLConn);
    olustur(FrmMySQLConn);
    // TFonkSQL
    olustur(FrmGirisPanel);
    // TFrmMenuler, TKontrolData, TFrmPaneller, TFrmHakkinda
    olustur(FSetupLocalM);
    // TFrmSetupIlkAyar, TCtrlVadeliHareketList, TFrmYazdirDizayn, TFrmUyariVer,
    // TFrmExpYardim, TFrmSirketListeSec, TFrmOnlineDestek, TfrmMenuHizli, TFCallerID
    olustur(FSetupLocalMAccess);
    olustur(frmError);  // made with the core services by the main window
    // TfrmBildirim, TfrmLogIslem, TfrmSetupWiz, TfrmStokBulNetDB,
    // TFrmSirketDonemEkle, TfrmUpdateForm, TfrmFaturaSecListe,
    // TfrmiadeFaturaDuzenle, TfrmGelGidGirisHizli, TfrmAltTablar,
    // TfrmCariAltHesapSec, TPerkFavStokSec, TFrmExplorer, TfrmSiparisTeslim,
    // TfrmFaturaSec

    // A failed connection or login ends the process inside the start-up.
    FrmAnaForm->FormShow();
    const int kod = app.exec();

    kaldir(FSetupLocalMAccess);
    kaldir(FSetupLocalM);
    kaldir(FrmGirisPanel);
    kaldir(FrmMySQLConn);
    kaldir(FrmMSSQLConn);
    kaldir(FrmKullaniciList);
    kaldir(FrmAnaForm);  // last: it owns the services and the connection
    return kod;
}
