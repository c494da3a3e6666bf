/*
 * Edits whether this terminal works on a main machine's data file, and the path of that file. The
 * live settings TerminalAyari() lie between the two ends: the field handlers write into them, a
 * restore loads them from the settings file and refills the fields, and saving stores them.
 * Showing the window restores first, so a value left unsaved earlier is replaced by the stored
 * one.
 */
#include "database/FrmServerClientAyar.h"

#include "core/BaglantiAyarlari.h"
#include "core/ui/AyarDosyasiErisimi.h"
#include "core/Globals.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmServerClientAyar* FrmServerClientAyar = nullptr;

TFrmServerClientAyar::TFrmServerClientAyar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmServerClientAyar"));
    setWindowTitle(QStringLiteral("Server Client Ayarları"));

    Sayfalar = new QTabWidget(this);
    TBClientAyar = new QWidget;
    TBClientAyar->setObjectName(QStringLiteral("TBClientAyar"));
    CBAnaMakineyeBaglan = vn::ui::named<QCheckBox>(TBClientAyar, "CBAnaMakineyeBaglan", QStringLiteral("Ana Makineye Bağlan"));
    edtDBYoluServer = vn::ui::named<QLineEdit>(TBClientAyar, "edtDBYoluServer", QStringLiteral("\\\\Local\\Velkora\\Nuvesta"));
    BTNYolSec = vn::ui::named<QPushButton>(TBClientAyar, "BTNYolSec", QStringLiteral("Bağlantı Yolu Seçin"));
    auto* yol = new QHBoxLayout;
    yol->addWidget(edtDBYoluServer, 1);
    yol->addWidget(BTNYolSec);
    auto* sayfa = new QVBoxLayout(TBClientAyar);
    sayfa->addWidget(CBAnaMakineyeBaglan);
    sayfa->addLayout(yol);
    sayfa->addStretch();
    Sayfalar->addTab(TBClientAyar, QStringLiteral("TERMİNAL (Client) AYARLARI "));

    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Sayfalar, 1);
    ana->addLayout(dugmeler);
    resize(520, 220);

    // The default picker, held in a replaceable function so that BTNYolSecClick runs without a
    // real dialog. The file name given as the start folder makes the dialog preselect it; the
    // second filter admits other *.data files.
    dosyaSec = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Bağlantı Yolu Seçin"), QStringLiteral("VNuvestaDB.data"),
                                            QStringLiteral("VNuvestaDB.data (VNuvestaDB.data);;*.data (*.data)"));
    };

    // Overwrites the preset path with the live one. The handlers are connected afterwards, so the
    // preset never gets into the settings.
    alanlariDoldur();
    connect(CBAnaMakineyeBaglan, &QCheckBox::toggled, this, [](bool b) { TerminalAyari().CBAnaMakineyeBaglan = b; });
    connect(edtDBYoluServer, &QLineEdit::textChanged, this,
            [](const QString& t) { TerminalAyari().edtDBYoluServer = t; });
    connect(BTNYolSec, &QPushButton::clicked, this, &TFrmServerClientAyar::BTNYolSecClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmServerClientAyar::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmServerClientAyar::BTNKapatClick);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TFrmServerClientAyar::FormShow()
{
    // Only the tab is hidden; the page stays in the tab widget, so indexOf still finds it here and
    // in FormClose. The settings are restored in either case.
    if (Oturum().VeriTabaniTuru == VT_MSSQL)
        Sayfalar->setTabVisible(Sayfalar->indexOf(TBClientAyar), false);
    btnAyarGeriYukleServerCClick();
}

void TFrmServerClientAyar::FormClose()
{
    // Undoes the hiding for the next showing, since FormShow never turns the tab on itself:
    // without this a later session with another database kind would find it still hidden.
    Sayfalar->setTabVisible(Sayfalar->indexOf(TBClientAyar), true);
}

void TFrmServerClientAyar::btnAyarGeriYukleServerCClick()
{
    TerminalAyari() = TTerminalAyarlari::Yukle(TerminalAyari(), AyarDosyasiOkuyucu());
    alanlariDoldur();
}

void TFrmServerClientAyar::alanlariDoldur()
{
    // Reads the live settings directly, without a copy: a handler fired here writes back just the
    // value that was set, so the path is still untouched when the next line reads it.
    CBAnaMakineyeBaglan->setChecked(TerminalAyari().CBAnaMakineyeBaglan);
    edtDBYoluServer->setText(TerminalAyari().edtDBYoluServer);
}

void TFrmServerClientAyar::BTNYolSecClick()
{
    // An empty dosyaSec counts as a cancelled dialog, and a cancelled dialog keeps the present
    // path. A chosen path reaches TerminalAyari() through textChanged, but the settings file only
    // with BTNKaydetClick.
    const QString yol = dosyaSec ? dosyaSec() : QString();
    if (!yol.isEmpty())
        edtDBYoluServer->setText(yol);
}

void TFrmServerClientAyar::BTNKaydetClick()
{
    // A failed write has shown the error window.
    TerminalAyari().Kaydet(AyarDosyasiYazici());
    closeWithResult(vn::ui::mrOk);
}

void TFrmServerClientAyar::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
