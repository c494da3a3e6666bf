/*
 * Lays out a dialog that bills one service form and runs it from loading to the written invoice.
 * FnkFaturalandirTServisFormAc reads the form and its lines, fills the labels and the suggested
 * number, then blocks in showModal. BTNKaydetClick runs inside that modal loop, passes the entries
 * to TServisFaturalandir and opens the resulting invoice. The two share m_servisID and m_onerilen,
 * so the opening method has to run before the save button means anything.
 */
#include "documents/FrmTServisFaturalandir.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/TServisFormuKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

TFrmTServisFaturalandir* FrmTServisFaturalandir = nullptr;

TFrmTServisFaturalandir::TFrmTServisFaturalandir(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmTServisFaturalandir"));
    setWindowTitle(QStringLiteral("Servis Formu Faturalandır"));
    resize(520, 380);
    LblBaslik = vn::ui::named<QLabel>(this, "LblBaslik");
    QFont f = LblBaslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    LblBaslik->setFont(f);
    auto* form = new QGroupBox(this);
    auto* ff = new QFormLayout(form);
    LblUnvan = vn::ui::named<QLabel>(form, "LblUnvan");
    LblEvrakNo = vn::ui::named<QLabel>(form, "LblEvrakNo");
    LblTarih = vn::ui::named<QLabel>(form, "LblTarih");
    LblTutar = vn::ui::named<QLabel>(form, "LblTutar");
    ff->addRow(QStringLiteral("Firma Adı"), LblUnvan);
    ff->addRow(QStringLiteral("Evrak No :"), LblEvrakNo);
    ff->addRow(QStringLiteral("Tarih  :"), LblTarih);
    ff->addRow(QStringLiteral("Tutar  :"), LblTutar);
    auto* fatura = new QGroupBox(QStringLiteral("FATURA BİLGİLERİ"), this);
    auto* fl = new QFormLayout(fatura);
    EdtTarih = vn::ui::named<QDateEdit>(fatura, "EdtTarih");
    EdtTarih->setCalendarPopup(true);
    EdtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EdtEvrakNo = vn::ui::named<QLineEdit>(fatura, "EdtEvrakNo");
    EdtAciklama = vn::ui::named<QLineEdit>(fatura, "EdtAciklama");
    fl->addRow(QStringLiteral("Tarih  :"), EdtTarih);
    fl->addRow(QStringLiteral("Fatura No :"), EdtEvrakNo);
    fl->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("ŞİMDİ FATURALANDIR"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNKaydet);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(LblBaslik);
    ana->addWidget(form);
    ana->addWidget(fatura);
    ana->addStretch();
    ana->addLayout(arac);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmTServisFaturalandir::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { close(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

bool TFrmTServisFaturalandir::FnkFaturalandirTServisFormAc(int iTServisID)
{
    // Held in an optional so the wait cursor can be ended by hand before the dialog shows; the
    // early returns end it through the destructor.
    std::optional<vn::ui::WaitCursor> imlec(std::in_place);
    LblBaslik->setText(QStringLiteral("SERVİS FORMU FATURALANDIR"));
    setWindowTitle(QStringLiteral("SERVİS FORMU FATURALANDIR"));
    EdtTarih->setDate(QDate::currentDate());
    // Cleared on each opening, so a dialog closed without billing leaves 0 and not the id of the
    // previous invoice.
    FaturaID = 0;
    m_servisID = iTServisID;
    const TBaglam b = AktifBaglam();
    vn::db::Dataset form, satirlar;
    form.setQuery(TServisFormuSorgusu(b.onEk, iTServisID));
    // The header has to be read before the lines, because its CariID is a parameter of the line
    // query.
    if (!SonucGoster(TFonkDB::Ac(b, form)) || form.isEmpty())
        return false;
    const int cari = form.field(QStringLiteral("CariID")).asInteger();
    // A form without an account is left without a message and the dialog isn't shown.
    if (cari == 0)
        return false;
    satirlar.setQuery(TServisSatirSorgusu(b.onEk, b.tur, cari, iTServisID));
    if (!SonucGoster(TFonkDB::Ac(b, satirlar)))
        return false;
    if (satirlar.isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Faturalandırlacak Servis Form hareketi yok."));
        return false;
    }
    LblUnvan->setText(form.field(QStringLiteral("Unvan")).asString());
    LblEvrakNo->setText(form.field(QStringLiteral("EvrakNo")).asString());
    LblTarih->setText(form.field(QStringLiteral("Tarih")).asDateTime().date().toString(QStringLiteral("dd.MM.yyyy")));
    LblTutar->setText(QLocale().toString(form.field(QStringLiteral("NetTutar")).asFloat(), 'f', 2));
    const TDegerSonuc<QString> no = TServisFaturaNoOner(b);
    if (!SonucGoster(no))
        return false;
    // Kept apart from the edit box, so that saving can pass both the number suggested and the
    // number the user left or typed.
    m_onerilen = no.deger;
    EdtEvrakNo->setText(no.deger);
    EdtAciklama->setText(TServisFaturaAciklamasi(no.deger));
    // Without this the wait cursor would stay over the dialog for as long as showModal runs.
    imlec.reset();
    showModal();
    // True means that the dialog was shown, also when it was closed without billing; FaturaID
    // tells whether an invoice was written.
    return true;
}

void TFrmTServisFaturalandir::BTNKaydetClick()
{
    std::optional<vn::ui::WaitCursor> imlec(std::in_place);
    TServisFaturaGirdi g;
    g.ServisID = m_servisID;
    // The edit holds only a day, so the invoice is dated at 00:00 of it.
    g.Tarih = QDateTime(EdtTarih->date(), QTime(0, 0));
    g.EvrakNo = EdtEvrakNo->text();
    g.OnerilenNo = m_onerilen;
    g.Aciklama = EdtAciklama->text();
    const TDegerSonuc<int> f = TServisFaturalandir(AktifBaglam(), g);
    // After a failure the dialog stays open with its entries, so the user can change them and try
    // again.
    if (!SonucGoster(f))
        return;
    FaturaID = f.deger;
    imlec.reset();
    // The invoice opens for editing by its new id, and this dialog closes only once that call has
    // returned.
    FormGetir(FrmFaturaGiris)->faturaEkleDuzelt(FaturaID, 0, 0, FIYDuzelt);
    close();
}
