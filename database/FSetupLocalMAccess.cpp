/*
 * Points the inherited setup form at a local data file instead of a server. A scan must first pass
 * BTNBaglaAyarDB, then the data file is created, and only after that is the builder fetched and
 * started. veriDosyasi supplies the one path that both the creation step and the connection
 * parameters use, so the two cannot drift apart.
 */
#include "database/FSetupLocalMAccess.h"

#include "core/Globals.h"
#include "platform/sys/ProgramFolders.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using vn::database::SchemaBuild;

TFSetupLocalMAccess* FSetupLocalMAccess = nullptr;

TFSetupLocalMAccess::TFSetupLocalMAccess(QWidget* parent) : TFSetupLocalM(parent)
{
    setObjectName(QStringLiteral("FSetupLocalMAccess"));
    BTNLoadKapat->setVisible(true);
    connect(BTNLoadKapat, &QToolButton::clicked, this, &TFSetupLocalMAccess::BTNLoadKapatClick);
}

TFSetupLocalMAccess::~TFSetupLocalMAccess()
{
    // Another instance may have been stored in the global since, and that pointer must survive
    // this destructor.
    if (FSetupLocalMAccess == this)
        FSetupLocalMAccess = nullptr;
}

QString TFSetupLocalMAccess::veriDosyasi()
{
    // Folder and file name fall back independently: an empty VeriDizini with VeriDosyaAdi "A.data"
    // gives A.data inside the writable "Veri" folder.
    const QString klasor =
        Klasor().VeriDizini.isEmpty() ? vn::sys::ProgramFolders::writablePath(QStringLiteral("Veri")) : Klasor().VeriDizini;
    const QString ad = ProgramBilgi().VeriDosyaAdi.isEmpty() ? QStringLiteral("VNuvestaDB.data") : ProgramBilgi().VeriDosyaAdi;
    return QDir(klasor).filePath(ad);
}

void TFSetupLocalMAccess::FormShow()
{
    TFSetupLocalM::FormShow();
    PNLLoadBaslikTXT->setText(QStringLiteral("Database Yapılandırması"));
    // The catalog is read again at every showing.
    BTNBaglaAyarDB();
}

void TFSetupLocalMAccess::BTNLoadKapatClick()
{
    if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kurulum devam Ediyor. Bu aşamada kurulumu durduramazsınız. "
                                                         "Devam etmek istiyor musunuz")))
        PNLLoading->setVisible(false);
}

int TFSetupLocalMAccess::fnkCreateDBAccess(const QString& DataBaseAdi, const QString& iDirectory)
{
    return SchemaBuild::fnkCreateDBAccess(DataBaseAdi, iDirectory);
}

bool TFSetupLocalMAccess::anaParametreler(vn::db::ConnectionParams* p, QString* hata) const
{
    const QString yol = veriDosyasi();
    // A missing file is refused before p is touched, so on false the caller's parameters are
    // unchanged and only hata is filled.
    if (!QFileInfo::exists(yol)) {
        *hata = QStringLiteral("Veri dosyası oluşturulamadı: %1").arg(QDir::toNativeSeparators(yol));
        return false;
    }
    *p = {};
    p->kind = vn::db::Kind::Local;
    p->path = yol;
    return true;
}

void TFSetupLocalMAccess::taramaYap()
{
    if (!BTNBaglaAyarDB())
        return;
    // The creation call takes name and folder apart, so the full path is split here.
    const QFileInfo dosya(veriDosyasi());
    fnkCreateDBAccess(dosya.fileName(), dosya.absolutePath());
    SchemaBuild* b = insaci();
    if (!b)
        return;
    b->TaramaBaslat();
    m_sonSatirYazildi = true;
}
