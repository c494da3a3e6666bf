/*
 * Shows the totals of a business for a period, grouped into boxes such as accounts, stock, cash
 * and cheques, and prints them. A table describes the boxes, and its field names tie each edit to
 * a column of the main query. The two period modes both end up in the start and end date fields,
 * which are what the report and the print read. Showing the window sets the current month and runs
 * the report at once; later changes of the period take effect when the report button is pressed.
 */
#include "accounts/FrmRaporIsletmeDurum.h"

#include "accounts/RaporSQL.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/sys/WaitCursor.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Formats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmRaporIsletmeDurum* FrmRaporIsletmeDurum = nullptr;

using vn::db::Dataset;

namespace {

// One box of figures. The same index in both arrays belongs together: a field name and the label
// above its edit. Each name serves as the query column, the key in Alanlar and, after the prefix
// "Edt", the object name.
struct IdBolum {
    const char* baslik;
    bool gorunur;
    const char* alanlar[3];   // debit, credit, balance
    const char* etiketler[3];
};

// The balance of each area stays hidden, as does the invoice area.
constexpr IdBolum kIdBolumler[] = {
    {"CARİ HAREKETLER", true, {"ChTopBorc", "ChTopAlacak", "ChKalanBakiye"}, {"BORÇLAR", "ALACAKLAR", "BAKİYE"}},
    {"Stok Hareketleri", true, {"StokSatisTutar", "StokAlisTutar", "StokSatisAlisFark"}, {"SATIŞ", "ALIŞ", "FARK"}},
    {"Açık Hesap", true, {"AcikHesapBorc", "AcikHesapAlacak", "AcikHesapBakiye"}, {"BORÇ", "ALACAK", "BAKİYE"}},
    {"Kasalar", true, {"PesinKasaCikan", "PesinKasaGiren", "PesinKasaBakiye"}, {"ÇIKAN", "GİREN ", "KALAN BAKİYE"}},
    {"Bankalar", true, {"BankaOdemeCikan", "BankaOdemeGiren", "BankaOdemeBakiye"}, {"ÇIKAN", "GİREN ", "KALAN BAKİYE"}},
    {"Fatura Hareketleri", false, {"FaturaSatisTutar", "FaturaAlisTutar", "FaturaSatisAlisFark"}, {"SATIŞ", "ALIŞ", "FARK"}},
    {"Çek Hareketleri", true, {"CekVerilenTutar", "CekAlinanTutar", "CekBakiye"}, {"VERİLEN", "ALINAN", "BAKİYE"}},
    {"Senet Hareketleri", true, {"SenetBorcTutar", "SenetAlacakTutar", "SenetBakiye"}, {"BORÇ", "ALACAK", "BAKİYE"}},
};

}  // namespace

TFrmRaporIsletmeDurum::TFrmRaporIsletmeDurum(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmRaporIsletmeDurum"));
    setWindowTitle(QStringLiteral("Genel İşletme Raporu 2"));
    resize(760, 520);

    AdoGenel = new Dataset(nullptr, this);
    AdoGenel->setName(QStringLiteral("AdoGenel"));
    AdoKasa = new Dataset(nullptr, this);
    AdoKasa->setName(QStringLiteral("AdoKasa"));
    AdoBanka = new Dataset(nullptr, this);
    AdoBanka->setName(QStringLiteral("AdoBanka"));
    for (Dataset* ds : {AdoGenel, AdoKasa, AdoBanka})
        ds->setReadOnly(true);

    // ---- the period
    auto* donem = new QGroupBox(this);
    RBIkiTarih = vn::ui::named<QRadioButton>(donem, "RBIkiTarih", QStringLiteral("İki Tarih Arası"));
    // Set before the signals are connected, so no handler runs here; that is why the month box is
    // disabled by hand below to match this mode.
    RBIkiTarih->setChecked(true);
    EdtBaslangic = vn::ui::named<vn::ui::DbDateEdit>(donem, "EdtBaslangic");
    EdtBitis = vn::ui::named<vn::ui::DbDateEdit>(donem, "EdtBitis");
    RBAyOlarak = vn::ui::named<QRadioButton>(donem, "RBAyOlarak", QStringLiteral("Ay Olarak Seç"));
    CmbAy = vn::ui::named<QComboBox>(donem, "CmbAy");
    // Items are added from January on, so the index is the month number minus 1; the date code in
    // this class depends on that.
    for (int ay = 1; ay <= 12; ++ay)
        CmbAy->addItem(TMetinYardimci::AylarTXTAyGir(ay));
    CmbAy->setEnabled(false);
    {
        auto* dl = new QGridLayout(donem);
        dl->addWidget(RBIkiTarih, 0, 0);
        dl->addWidget(new QLabel(QStringLiteral("Başlangıç"), donem), 0, 1);
        dl->addWidget(EdtBaslangic, 0, 2);
        dl->addWidget(new QLabel(QStringLiteral("Bitiş"), donem), 0, 3);
        dl->addWidget(EdtBitis, 0, 4);
        dl->addWidget(RBAyOlarak, 1, 0);
        dl->addWidget(CmbAy, 1, 2);
    }

    // ---- the figures
    auto* figurler = new QGridLayout;
    // Counts visible boxes only, so a hidden one leaves no gap in the two-column grid. The cheque
    // box comes after the hidden invoice box and still gets number 5, which is row 2, column 1.
    int sira = 0;
    for (const IdBolum& b : kIdBolumler) {
        auto* kutu = new QGroupBox(QString::fromUtf8(b.baslik), this);
        kutu->setVisible(b.gorunur);
        auto* kl = new QGridLayout(kutu);
        for (int i = 0; i < 3; ++i) {
            auto* e = new QLineEdit(kutu);
            e->setObjectName(QStringLiteral("Edt") + QLatin1String(b.alanlar[i]));
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            auto* l = new QLabel(QString::fromUtf8(b.etiketler[i]), kutu);
            // The balances stay hidden.
            l->setVisible(i < 2);
            e->setVisible(i < 2);
            kl->addWidget(l, 0, i);
            kl->addWidget(e, 1, i);
            // Hidden edits are registered too and get their values with the rest.
            Alanlar.insert(QLatin1String(b.alanlar[i]), e);
        }
        if (b.gorunur) {
            figurler->addWidget(kutu, sira / 2, sira % 2);
            ++sira;
        }
    }

    BTNRaporOlustur = vn::ui::named<QPushButton>(this, "BTNRaporOlustur", QStringLiteral("RAPOR OLUŞTUR"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNRaporOlustur);
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(donem);
    ana->addLayout(figurler);
    ana->addStretch();
    ana->addLayout(arac);

    // Switching the mode makes both radio buttons emit toggled, one for off and one for on.
    // Reacting to "on" alone runs the change once.
    connect(RBIkiTarih, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            DonemSecimiDegisti();
    });
    connect(RBAyOlarak, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            DonemSecimiDegisti();
    });
    // activated is emitted for a choice by the user, not for setCurrentIndex, so the code that
    // sets the month box from the start date does not overwrite the dates in turn.
    connect(CmbAy, &QComboBox::activated, this, &TFrmRaporIsletmeDurum::AySecildi);
    connect(BTNRaporOlustur, &QPushButton::clicked, this, &TFrmRaporIsletmeDurum::BTNRaporOlusturClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmRaporIsletmeDurum::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); }, vn::ui::KeyPolicy::NoCtrlShift);
}

// The dates go back to the current month at every show, whatever was chosen before. In a leap
// year's February that is the 1st to the 29th, with the month box at index 1.
void TFrmRaporIsletmeDurum::FormShow()
{
    const QDate bugun = QDate::currentDate();
    EdtBaslangic->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtBitis->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    CmbAy->setCurrentIndex(EdtBaslangic->date().month() - 1);
    BTNRaporOlusturClick();
}

// The month box is first set from the start date, then the mode is applied. Going from 10 March -
// 20 April to month mode thus picks index 2 and widens the range to 1 - 31 March. Going back to
// two dates keeps the range and just unlocks the fields.
void TFrmRaporIsletmeDurum::DonemSecimiDegisti()
{
    // An invalid date has month 0, which would give index -1 and leave the month box without a
    // selection for AySecildi to read.
    if (EdtBaslangic->date().isValid())
        CmbAy->setCurrentIndex(EdtBaslangic->date().month() - 1);
    const bool ay = RBAyOlarak->isChecked();
    EdtBaslangic->setEnabled(!ay);
    EdtBitis->setEnabled(!ay);
    CmbAy->setEnabled(ay);
    if (ay)
        AySecildi();
}

// Month mode works within the current year; a period in another year is entered as two dates. Only
// the date fields change here, the figures stay until the next run.
void TFrmRaporIsletmeDurum::AySecildi()
{
    const int yil = QDate::currentDate().year();
    const QDate ilk(yil, CmbAy->currentIndex() + 1, 1);
    EdtBaslangic->setDate(ilk);
    EdtBitis->setDate(QDate(yil, ilk.month(), ilk.daysInMonth()));
}

void TFrmRaporIsletmeDurum::BTNRaporOlusturClick()
{
    // Shows the wait cursor until the function returns, including the filling of the fields.
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // The order matters, as the loop stops at the first failure. The cash and bank queries differ
    // in their first argument and receive no dates, so the chosen period does not limit them.
    const QList<std::pair<Dataset*, vn::db::Query>> sorgular = {
        {AdoGenel, TRaporSQL::IsletmeDurumSQL(EdtBaslangic->date(), EdtBitis->date(), b.tur, b.onEk)},
        {AdoKasa, TRaporSQL::KasaBankaBakiyeSQL(1, b.tur, b.onEk)},
        {AdoBanka, TRaporSQL::KasaBankaBakiyeSQL(2, b.tur, b.onEk)},
    };
    for (const auto& [ds, q] : sorgular) {
        // The dataset is closed before its connection and query are replaced, and the connection
        // is taken from the active context at each run. After a failure the remaining datasets are
        // not touched and keep what they held.
        ds->close();
        ds->setConnection(b.baglanti);
        ds->setQuery(q);
        if (!SonucGoster(TFonkDB::Ac(b, *ds)))
            break;
    }
    // Runs after a failure as well: if the main query could not be opened, the fields are emptied
    // instead of showing the figures of an earlier period.
    alanlariDoldur();
}

// Reads the current row of AdoGenel alone; the cash and bank datasets serve the printout. Every
// key in Alanlar has to be a column of that query.
void TFrmRaporIsletmeDurum::alanlariDoldur()
{
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    const bool acik = AdoGenel->isOpen() && !AdoGenel->isEmpty();
    for (auto it = Alanlar.cbegin(); it != Alanlar.cend(); ++it) {
        const QVariant v = acik ? AdoGenel->value(it.key()) : QVariant();
        // A sum over no rows is empty, not 0.
        it.value()->setText(v.isNull() ? QString() : vn::ui::formatFloat(bicim, v.toDouble()));
    }
}

// The template is loaded before anything is assigned to the report; if the print window does not
// exist or the load fails, nothing is printed and no message is given here.
void TFrmRaporIsletmeDurum::BTNYazdirClick()
{
    if (!FrmYazdirDizayn || !FrmYazdirDizayn->LoadFromFile(QStringLiteral("RaporGenelRapor1.fr3")))
        return;
    // The variable is set as an expression, so the date has to arrive as a quoted text: 1 May 2024
    // becomes '01.05.2024 ', with a space before the closing quote. Without quotes it would not be
    // read as text.
    const auto tarih = [](const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '"); };
    // These names are how the template refers to the data, so they have to agree with the ones
    // used inside it.
    FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("GNLCariBakiye"), AdoGenel);
    FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("GNLKasaBakiye"), AdoKasa);
    FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("GNLBankaBakiye"), AdoBanka);
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), tarih(EdtBaslangic->date()));
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), tarih(EdtBitis->date()));
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("Aciklama1"), tarih(EdtBitis->date()));
    FrmYazdirDizayn->ShowReport();
}
