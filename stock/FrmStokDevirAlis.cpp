/*
 * Enters the opening stock of one card as a single movement row. fnkDevirStokAlis loads the
 * warehouses, an empty movement dataset and the card, appends a row with its defaults in memory
 * and shows the window; the bound editors then write straight into AdoHareket, and field changes
 * refresh the total. Saving hands that row to DevirSatiriKaydet, which prepares it first and then,
 * under a lock, finds or creates the opening account, puts its id in the row and posts it. The
 * account id set while the window opens is therefore provisional. Closing cancels a row that is
 * still being edited.
 */
#include "stock/FrmStokDevirAlis.h"

#include "common/Kilit.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "core/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "stock/StokHareketKurali.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmStokDevirAlis* FrmStokDevirAlis = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;

namespace {

// Has three outcomes that callers must keep apart: -1 when the query failed, 0 when no opening
// account exists, otherwise its CariID. Only 0 may lead to an insert; treating -1 the same way
// could create a second account after a mere read error.
int devirCariBul(vn::db::Connection& c, QString* hata)
{
    const int tur = Oturum().VeriTabaniTuru;
    // With several flagged accounts the lowest CariID wins, so repeated lookups settle on the same
    // one.
    const QString sql = QStringLiteral("Select CariID From ") + Oturum().TabloOnEki + QStringLiteral("ChKart ") +
                        KilitIpucu(tur) +
                        QStringLiteral(" Where Silindi=False and DevirCariHesabi=True Order by CariID");
    QSqlQuery q = c.query(TFonkDB::MSSQLSorgu(sql, tur));
    if (!q.isActive()) {
        if (hata)
            *hata = c.lastError();
        return -1;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

// Returns the new CariID, or 0 with the reason in hata when the insert fails. Setting
// DevirCariHesabi to true is essential: devirCariBul searches by that flag, not by the title, and
// without it the next save would add another account.
int devirCariEkle(vn::db::Connection& c, QString* hata)
{
    const QString sql = QStringLiteral("Insert Into ") + Oturum().TabloOnEki +
                        QStringLiteral("ChKart (Unvan, Yetkili, Adres1, DevirCariHesabi) Values (:Unvan, :Yetkili, "
                                       ":Adres1, :Devir)");
    const QVariantMap p{{QStringLiteral("Unvan"), kDevirCariUnvan},
                        {QStringLiteral("Yetkili"), kDevirCariUnvan},
                        {QStringLiteral("Adres1"), QStringLiteral("Firma ilk devir kayıtlarını içerir")},
                        {QStringLiteral("Devir"), true}};
    if (!c.exec(TFonkDB::MSSQLSorgu(sql, Oturum().VeriTabaniTuru), p)) {
        if (hata)
            *hata = c.lastError();
        return 0;
    }
    return c.lastInsertId().toInt();
}

}  // namespace

// Without olustur this is a plain lookup outside the lock, and a failed read also comes back as 0;
// only hata, if given, tells the two apart. With olustur the search is repeated inside the lock,
// so that two clients that both saw no account do not both insert one.
int DevirCariHesabi(vn::db::Connection& c, bool olustur, QString* hata)
{
    if (!olustur) {
        const int id = devirCariBul(c, hata);
        return id < 0 ? 0 : id;
    }
    int id = 0;
    KilitliIslem(
        c, Oturum().TabloOnEki + QStringLiteral("ChKart"), QStringLiteral("DevirCariHesabi"),
        [&] {
            id = devirCariBul(c, hata);
            if (id == 0)
                id = devirCariEkle(c, hata);
            // A negative id (failed read) and 0 (failed insert) both report failure to
            // KilitliIslem.
            return id > 0;
        },
        hata);
    return id < 0 ? 0 : id;
}

// The row must belong to connection c, since only then do the new account and the posted row share
// one transaction. The form meets this by using AnaBaglanti for both.
bool DevirSatiriKaydet(vn::db::Connection& c, Dataset& satir, QString* hata)
{
    // The document number first: its counter keeps its own transaction.
    if (!StokHareketIsle(satir, TStokIsleSecenek::Diyalog()))
        return false;
    // The table and key names match those in DevirCariHesabi, so both ways of creating the account
    // compete for the same lock. Change them together.
    return KilitliIslem(
        c, Oturum().TabloOnEki + QStringLiteral("ChKart"), QStringLiteral("DevirCariHesabi"),
        [&] {
            int id = devirCariBul(c, hata);
            if (id == 0)
                id = devirCariEkle(c, hata);
            if (id <= 0)
                return false;
            // Replaces the CariID written when the window opened, which is 0 if no account existed
            // then. It has to happen before the post.
            satir.field(QStringLiteral("CariID")).setValue(id);
            if (!satir.post()) {
                if (hata)
                    *hata = satir.lastError();
                return false;
            }
            return true;
        },
        hata);
}

TFrmStokDevirAlis::TFrmStokDevirAlis(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokDevirAlis"));
    setWindowTitle(QStringLiteral("Devir Stok Girişi"));
    AdoDepo = new Dataset(AnaBaglanti(), this);
    AdoStokKart = new Dataset(AnaBaglanti(), this);
    AdoHareket = new Dataset(AnaBaglanti(), this);
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    QFont kalin = LblStokAdi->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    LblStokAdi->setFont(kalin);
    LblCariUnvan = vn::ui::named<QLabel>(this, "LblCariUnvan");
    LblToplam = vn::ui::named<QLabel>(this, "LblToplam");
    LblToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(AdoHareket, QStringLiteral("Tarih"));
    CmbDepo = vn::ui::named<QComboBox>(this, "CmbDepo");
    EdtMiktar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtMiktar");
    EdtMiktar->bind(AdoHareket, QStringLiteral("Miktar"));
    EdtBFiyat = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtBFiyat");
    EdtBFiyat->bind(AdoHareket, QStringLiteral("BFiyat"));
    EdtAciklama = vn::ui::named<vn::ui::DbEdit>(this, "EdtAciklama");
    EdtAciklama->bind(AdoHareket, QStringLiteral("Aciklama"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("STOK GİRİŞ İŞLEMİNİ KAYDET"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));

    auto* sayfa = new QWidget(this);
    auto* form = new QFormLayout(sayfa);
    form->addRow(QStringLiteral("Kayıt Tarihi :"), EdtTarih);
    form->addRow(QStringLiteral("Depo Seçin :"), CmbDepo);
    form->addRow(QStringLiteral("Miktar :"), EdtMiktar);
    form->addRow(QStringLiteral("B.Fiyat :"), EdtBFiyat);
    form->addRow(QStringLiteral("Toplam T."), LblToplam);
    form->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
    form->addRow(QStringLiteral("Cari Hesap :"), LblCariUnvan);
    auto* sekme = new QTabWidget(this);
    sekme->addTab(sayfa, QStringLiteral("İLK DEVİR STOK ALIŞI"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStokAdi);
    l->addWidget(sekme, 1);
    l->addLayout(dugmeler);
    resize(480, 340);

    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmStokDevirAlis::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokDevirAlis::BTNKapatClick);
    // The activated signal comes only from a choice by the user, so filling the combo in code does
    // not touch the row. Entries follow the record order of AdoDepo, whose numbering starts at 1:
    // choosing the third entry gives i = 2 and moves to record 3. Sorting the combo alone would
    // store the wrong warehouse.
    connect(CmbDepo, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || !AdoDepo->isOpen() || !AdoHareket->isEditing())
            return;
        AdoDepo->setRecNo(i + 1);
        AdoHareket->field(QStringLiteral("DepoID")).setValue(AdoDepo->field(QStringLiteral("DepoID")).value());
        AdoHareket->field(QStringLiteral("DepoAdi")).setValue(AdoDepo->field(QStringLiteral("DepoAdi")).value());
    });
    AdoHareket->onFieldChange = [this](vn::db::Field&) { toplamGoster(); };
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// The total is calculated afresh from the row's current values, not read from its Tutar field.
// With no row the label is cleared, and a result without a net amount is shown as 0.
void TFrmStokDevirAlis::toplamGoster()
{
    if (!AdoHareket->isOpen() || AdoHareket->isEmpty()) {
        LblToplam->clear();
        return;
    }
    const TStokSatirSonuc r =
        StokSatirHesapla(TfonkStok::SatirGirdisi(*AdoHareket), TStokSatirSecenek::TamBicim());
    LblToplam->setText(vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, r.HSBNetTutar.value_or(0)));
}

// Every path returns 0, so the result tells the caller nothing about whether a row was saved. The
// warehouse argument is ignored; the first warehouse of the list is preset instead. Any form value
// other than sdaDuzelt loads the data and labels but neither appends a row nor shows the window.
int TFrmStokDevirAlis::fnkDevirStokAlis(int iStokID, int /*iDepoID*/, TStokDevirAlisForm iStokDevirAlisForm)
{
    if (iStokID == 0)
        return 0;
    KontrolData->fnkAcDepoListele(*AdoDepo);
    CmbDepo->clear();
    for (int r = 0; AdoDepo->isOpen() && r < AdoDepo->rowCount(); ++r)
        CmbDepo->addItem(AdoDepo->valueAt(r, AdoDepo->field(QStringLiteral("DepoAdi")).index()).toString());
    if (AdoDepo->isOpen())
        AdoDepo->first();
    // Only looked up here: the account is created when the row is saved.
    const int cariID = DevirCariHesabi(*AnaBaglanti(), false);
    LblCariUnvan->setText(kDevirCariUnvan);
    AdoHareket->close();
    // Nothing is to be read here: the query supplies the columns for the row appended further
    // down.
    AdoHareket->setSql(QStringLiteral("Select * From ") + Oturum().TabloOnEki +
                       QStringLiteral("CariHareket Where CariHareketID=0"));
    if (!FonkDB->fnkAdoAktif(*AdoHareket))
        return 0;
    AdoStokKart->close();
    AdoStokKart->setQuery(TfonkStok::StokKartSorgusu(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, iStokID));
    if (!FonkDB->fnkAdoAktif(*AdoStokKart) || AdoStokKart->isEmpty())
        return 0;
    LblStokAdi->setText(AdoStokKart->field(QStringLiteral("StokAdi")).asString());
    if (iStokDevirAlisForm != sdaDuzelt)
        return 0;
    AdoHareket->append();
    // Skips names for which the dataset has no field, so a misspelt name causes no error and
    // simply leaves its column unset.
    const auto yaz = [this](const char* alan, const QVariant& v) {
        if (vn::db::Field* f = AdoHareket->findField(QString::fromLatin1(alan)))
            f->setValue(v);
    };
    yaz("CariID", cariID);
    yaz("Tarih", QDateTime(QDate::currentDate(), QTime(0, 0)));
    yaz("Borc", 0);
    yaz("Alacak", 0);
    yaz("IslemKodu", 1);
    yaz("OdemeKodu", 0);
    yaz("KasaBankaID", 0);
    yaz("HareketTurKodu", 1);
    yaz("HareketTurAdi", QStringLiteral("STOK"));
    yaz("OdemeSekli", QStringLiteral("AÇIK HESAP"));
    yaz("Silindi", false);
    yaz("Aciklama", QStringLiteral("DEVİR ALIŞI"));
    yaz("KdvDahil", true);
    yaz("Miktar", 1);
    yaz("BFiyat", 0);
    yaz("Tutar", 0);
    if (AdoDepo->isOpen() && !AdoDepo->isEmpty()) {
        yaz("DepoID", AdoDepo->field(QStringLiteral("DepoID")).value());
        yaz("DepoAdi", AdoDepo->field(QStringLiteral("DepoAdi")).value());
    }
    // The card fields go to movement fields of the same name, which is why one list serves both
    // datasets.
    for (const char* alan : {"StokID", "Barkod", "StokKoduTXT", "StokAdi", "StokBirim"})
        yaz(alan, AdoStokKart->field(QString::fromLatin1(alan)).value());
    // Must follow the defaults above, or the BFiyat of 0 would overwrite the price brought in
    // here. cariID may still be 0 at this point.
    FnkAktarBFiyatIskonto(cariID, iStokID);
    toplamGoster();
    // If the window is already open, the new row just appears in it; a second modal loop is not
    // started.
    if (!isVisible())
        showModal();
    return 0;
}

void TFrmStokDevirAlis::FnkAktarBFiyatIskonto(int CariID, int StokID)
{
    TfonkStok::DevirFiyatIskontoAktar(CariID, StokID, *AdoHareket);
}

void TFrmStokDevirAlis::BTNKaydetClick()
{
    // Without a row in edit there is nothing to ask about or save.
    if (!AdoHareket->isEditing())
        return;
    const QString soru = AdoStokKart->field(QStringLiteral("StokAdi")).asString() + u'\n' +
                         StokMiktarMetni(AdoHareket->field(QStringLiteral("Miktar")).asFloat()) + u' ' +
                         AdoHareket->field(QStringLiteral("StokBirim")).asString() + u'\n' +
                         QStringLiteral("Devir stok girişi yapmak istiyormusunuz.");
    if (Dialogs::yesNo(QString(), soru)) {
        QString hata;
        if (DevirSatiriKaydet(*AnaBaglanti(), *AdoHareket, &hata))
            Dialogs::message(QStringLiteral("Devir hareketi kaydedildi."));
        else
            Dialogs::error(QStringLiteral("Devir Stok Girişi"), hata);
    }
    // Runs after either answer. When the question is declined the row is still in edit, so
    // BTNKapatClick cancels it and nothing reaches the database.
    BTNKapatClick();
}

void TFrmStokDevirAlis::BTNKapatClick()
{
    if (AdoHareket->isEditing())
        AdoHareket->cancel();
    // The modal result is mrCancel even after a successful save, so callers cannot use it to
    // detect one.
    closeWithResult(vn::ui::mrCancel);
}
