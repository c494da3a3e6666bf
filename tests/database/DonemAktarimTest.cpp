// A new period with the active period carried into it, on the local engine
// and MariaDB: cards, opening balances, papers in portfolio, stock on hand,
// cash and bank totals and recipes; a failure mid-copy leaves nothing.
#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/ui/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "database/DonemAktarim.h"
#include "database/FrmSirketDonemEkle.h"
#include "database/FrmSirketDonemIslem.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/GirisKurali.h"
#include "database/VeriTabaniKurulum.h"
#include "database/YonetimKurali.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Wizard.h"
#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QProcess>

#include <random>

namespace {

using vn::ui::ModalRunner;

// Fixture for the carry-over tests. It prepares a database with two users and the source period
// whose tables have the prefix Kx_1_1_, and scripts the table setup window so that building a new
// period's tables needs nobody at the screen. A test fills the source period, runs the copy
// through aktar or the wizard, then reads the new period's tables back as text.
class DonemAktarimTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // GoogleTest still calls TearDown after a SetUp that skipped or failed, so the clean-up
        // below also has to work when nothing was registered or created here.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().ProgramDizini = tempPath() + u'/';
        Klasor().VeriDizini = QFileInfo(params().path).absolutePath();
        ProgramBilgi().VeriDosyaAdi = QFileInfo(params().path).fileName();
        // AnaHesap is 1 for this user and is not set for the next one. That difference is what
        // RefusalsWriteNothing relies on to have ali turned away.
        admin = ekle(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap) VALUES ('admin', ?, 1)"),
                     {SifreHashle(QStringLiteral("Yonetici.1"))});
        ali = ekle(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre) VALUES ('ali', ?)"),
                   {SifreHashle(QStringLiteral("Ali.123"))});
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(admin));
        // The session prefix is that of company 1, period 1. The helpers write to Kx_1_1_ tables
        // by that literal name, so the two have to agree; the tests check that a run leaves this
        // prefix unchanged.
        Oturum().TabloOnEki = AktifOturum->fnkBulAktifSirketDonem(1, 1).deger;
        VeriTabaniKur();
        // The unattended scan of the setup window of the engine's kind.
        ModalRunner::script(kurulumPenceresi(), [this](vn::ui::Form& f) {
            // The scan comes first and the hook after it, so the hook finds the new period's
            // tables already built and can damage them before any row is copied.
            static_cast<TFSetupLocalM&>(f).TMROtoFullTaramaBaslaTimer();
            if (taramaSonrasi)
                taramaSonrasi();
            return static_cast<int>(vn::ui::mrOk);
        });
    }
    void TearDown() override
    {
        // Scripts are registered under a form's name and outlive the test unless they are removed.
        // The ones in the wizard test hold references to local variables of the test body, which
        // are gone by now.
        ModalRunner::removeScript(kurulumPenceresi());
        for (const char* ad : {"TFrmSirketDonemIslem", "TFrmSirketDonemEkle"})
            ModalRunner::removeScript(QString::fromLatin1(ad));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarKullaniciIslemleri"));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarSirketDonemIslem"));
        // The wizard test stores a lambda here that counts in one of its local variables, so the
        // pointer must not survive the test.
        Servis::SirketDonemDegistir = nullptr;
        FormlariKaldir();
        // Deleting alone would leave the globals pointing at freed windows. With null in them,
        // this clean-up can run again after a test that created neither window.
        delete FSetupLocalM;
        FSetupLocalM = nullptr;
        delete FSetupLocalMAccess;
        FSetupLocalMAccess = nullptr;
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    QString kurulumPenceresi() const
    {
        // The name has to match the window that is opened for the engine under test, otherwise the
        // script would not be the one that runs and the build would wait on a real dialog.
        return isLocal() ? QStringLiteral("TFSetupLocalMAccess") : QStringLiteral("TFSetupLocalM");
    }

    // Runs one insert with bound values and returns the id the engine gave the row. A refused
    // insert is reported as a non-fatal failure with its SQL and returns 0, so the test goes on
    // and later checks may fail as a consequence.
    int ekle(const QString& sql, const QVariantList& d)
    {
        if (!db().exec(sql, d)) {
            ADD_FAILURE() << db().lastError().toStdString() << " " << sql.toStdString();
            return 0;
        }
        return db().lastInsertId().toInt();
    }
    // A row of a source table from column=value pairs.
    int satir(const char* tablo, std::initializer_list<std::pair<const char*, QVariant>> d)
    {
        // Names go into the SQL text and values are bound. For example satir("DepoTanim",
        // {{"DepoAdi", "ŞUBE"}}) runs INSERT INTO Kx_1_1_DepoTanim (DepoAdi) VALUES (?). Columns
        // that are not given keep the table's defaults.
        QStringList ad, yer;
        QVariantList deger;
        for (const auto& [a, v] : d) {
            ad << QString::fromLatin1(a);
            yer << QStringLiteral("?");
            deger << v;
        }
        return ekle(QStringLiteral("INSERT INTO Kx_1_1_%1 (%2) VALUES (%3)")
                        .arg(QString::fromLatin1(tablo), ad.join(u','), yer.join(u',')),
                    deger);
    }
    // Adds a customer card to the source period and returns its id. Unvan is put in front of the
    // extra columns, so ek must not name it again. The pairs go through a QList because an
    // initializer_list cannot be extended.
    int cari(const QString& unvan, std::initializer_list<std::pair<const char*, QVariant>> ek = {})
    {
        QList<std::pair<const char*, QVariant>> l{{"Unvan", unvan}};
        for (const auto& e : ek)
            l << e;
        QStringList ad, yer;
        QVariantList deger;
        for (const auto& [a, v] : l) {
            ad << QString::fromLatin1(a);
            yer << QStringLiteral("?");
            deger << v;
        }
        return ekle(QStringLiteral("INSERT INTO Kx_1_1_ChKart (%1) VALUES (%2)").arg(ad.join(u','), yer.join(u',')),
                    deger);
    }
    // The rows of a query as text, numbers and dates written the same on both engines.
    QStringList satirlar(const QString& sql)
    {
        // Rows come back in the order of the query, so a comparison with a fixed list needs an
        // ORDER BY. A failing query is reported and yields an empty list.
        QStringList l;
        QSqlQuery q = db().query(sql);
        EXPECT_FALSE(q.lastError().isValid()) << db().lastError().toStdString() << " " << sql.toStdString();
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // NULL is tested before the types, because a null variant still carries a type and
                // would otherwise be written as 0 or as empty text. Twelve significant digits keep
                // binary rounding out of the text: 7.5 gives "7.5" and 17000.0 gives "17000".
                if (v.isNull())
                    s << QStringLiteral("NULL");
                else if (v.typeId() == QMetaType::QDateTime)
                    s << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    s << QString::number(v.toDouble(), 'g', 12);
                else
                    s << v.toString();
            }
            l << s.join(u'|');
        }
        return l;
    }
    // First column of the first row as a number. A NULL, such as MAX over no rows, reads as 0.
    int sayi(const QString& sql) { return db().scalar(sql).toInt(); }

    // Runs one carry-over from company 1 without the wizard, dated 2021-01-01. A kullanici of 0
    // stands for the admin user; another id runs it in that user's name.
    TDonemAktarimSonucu aktar(const QString& ad, bool eskiCariAktarmaIptal, int kullanici = 0)
    {
        TDonemAktarimGirdisi g;
        g.SirketID = 1;
        g.DonemAdi = ad;
        g.AktarmaTarihi = QDate(2021, 1, 1);
        g.EskiCariAktarmaIptal = eskiCariAktarmaIptal;
        // The window's build: the setup window of the kind, unattended.
        g.TabloKur = &TFrmSirketDonemEkle::TablolariKur;
        // The progress lines arrive in batches no larger than kPartiBoyu. They are appended to
        // ilerleme, which is not cleared here, so a test with two runs sees the lines of both.
        TDonemAktarim a(baglam(kullanici ? kullanici : admin), g, [this](const QStringList& s) {
            EXPECT_LE(s.size(), TDonemAktarim::kPartiBoyu);
            ilerleme << s;
        });
        const TDonemAktarimSonucu s = a.BTNAktarmaSon();
        // The run has created tables on the server, so what the connection remembers about the
        // schema is dropped before the test queries them.
        db().invalidateMetadata();
        return s;
    }

    // The source period of the carry-over cases.
    void kaynakKur()
    {
        const auto tarih = QDateTime(QDate(2020, 5, 1), QTime(10, 0));
        // The leading letters of the names fix their place in ORDER BY Unvan, which the expected
        // lists follow. A card added here needs a name that sorts where its expected row is
        // written.
        borclu = cari(QStringLiteral("A BORÇLU"), {{"ChKoduTXT", QStringLiteral("C-1")}, {"Tel1", QStringLiteral("555")}});
        alacakli = cari(QStringLiteral("B ALACAKLI"));
        const int personel = cari(QStringLiteral("C PERSONEL"), {{"CariHesapTurID", 1}, {"Prs_Maas", 17000.0}});
        const int cekli = cari(QStringLiteral("D ÇEKLİ"));
        // Whether this card is carried depends on EskiCariAktarmaIptal. Its sub-account H is
        // carried either way, and loses its main account when this card stays behind.
        eski = cari(QStringLiteral("E ESKİ"), {{"EskiCari", 1}});
        cari(QStringLiteral("F SIFIR"));
        // Sub-accounts refer to the source id of their main account, so the main card has to be
        // inserted first. The copy must translate that id, as the new period gives its cards ids
        // of their own.
        cari(QStringLiteral("G ALT HESAP"), {{"AnaCariID", borclu}});
        cari(QStringLiteral("H ESKİNİN ALTI"), {{"AnaCariID", eski}});
        const int silinen = cari(QStringLiteral("X SİLİNMİŞ"), {{"Silindi", 1}});
        const int devir = cari(QStringLiteral("DEVİR ESKİ"), {{"DevirCariHesabi", 1}});
        cari(QStringLiteral("I DEVRİN ALTI"), {{"AnaCariID", devir}});

        // One movement on a card. The five basic columns come first and ek adds more, so ek must
        // not repeat one of them.
        auto hareket = [&](int cariID, int tur, double borc, double alacak,
                           std::initializer_list<std::pair<const char*, QVariant>> ek = {}) {
            QList<std::pair<const char*, QVariant>> l{{"CariID", cariID}, {"HareketTurKodu", tur}, {"Borc", borc},
                                                      {"Alacak", alacak}, {"Tarih", tarih}};
            for (const auto& e : ek)
                l << e;
            QStringList ad, yer;
            QVariantList deger;
            for (const auto& [a, v] : l) {
                ad << QString::fromLatin1(a);
                yer << QStringLiteral("?");
                deger << v;
            }
            ekle(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (%1) VALUES (%2)").arg(ad.join(u','), yer.join(u',')),
                 deger);
        };
        // 120 debit; deleted rows, invoice headers (3) and kinds from 100 on do not count.
        hareket(borclu, 0, 200, 0);
        // Debit 200 less credit 80 leaves 120, expected as "A BORÇLU|0|0|120|120|0". If the
        // deleted 999 counted, the balance would be 1119; if the invoice header did, 620.
        hareket(borclu, 0, 0, 80, {{"IslemKodu", 1}});
        hareket(borclu, 0, 999, 0, {{"Silindi", 1}});
        hareket(borclu, 3, 500, 0);
        hareket(borclu, 100, 700, 0);
        // 80 credit.
        hareket(alacakli, 0, 0, 80, {{"IslemKodu", 1}});
        // A staff card's row is of kind 50.
        hareket(personel, 50, 0, 300, {{"IslemKodu", 1}});
        // A cheque of 500 in portfolio goes as itself; one given away counts in the balance.
        hareket(cekli, 0, 100, 0);
        hareket(cekli, 5, 500, 0, {{"Tutar", 500.0}, {"VadeTarihi", QDateTime(QDate(2021, 3, 15), QTime(0, 0))},
                                   {"CS_KesideYeri", QStringLiteral("İZMİR")}, {"Aciklama", QStringLiteral("ÇEK 77")}});
        // This cheque has left the portfolio (OdemeKodu 2), so its 30 joins the 100 above and the
        // balance row reads 130. The 500 is not in that sum because it travels as a row of its
        // own, and the deleted 40 appears nowhere.
        hareket(cekli, 5, 30, 0, {{"OdemeKodu", 2}});
        hareket(cekli, 5, 40, 0, {{"Silindi", 1}});
        // This 10 shows up as a balance only in the run that carries old cards.
        hareket(eski, 0, 10, 0);
        // The row itself is live but its card is deleted, so neither the card nor the 10 may reach
        // the new period.
        hareket(silinen, 0, 10, 0);
        // The old opening account: its balance and its note land on the new one.
        hareket(devir, 0, 40, 0);
        // Still in portfolio, so the 60 is copied as a kind 4 row with its own date and text,
        // while the 40 above alone makes the opening balance of the new account.
        hareket(devir, 4, 60, 0, {{"Tutar", 60.0}, {"Aciklama", QStringLiteral("SENET 9")}});

        // Warehouses and stock.
        const int w1 = satir("DepoTanim", {{"DepoAdi", QStringLiteral("MERKEZ")}, {"VarSayilan", 1}});
        const int w2 = satir("DepoTanim", {{"DepoAdi", QStringLiteral("ŞUBE")}});
        // Deleted warehouses are left out, so the expected list holds two names.
        satir("DepoTanim", {{"DepoAdi", QStringLiteral("KAPANAN")}, {"Silindi", 1}});
        const int k1 = satir("StokKart", {{"StokAdi", QStringLiteral("VİDA")}, {"StokKoduTXT", QStringLiteral("S1")},
                                          {"Barkod", QStringLiteral("869")}, {"StokBirim", QStringLiteral("ADET")},
                                          {"SatisFiyat1", 7.5}});
        const int k2 = satir("StokKart", {{"StokAdi", QStringLiteral("SOMUN")}});
        const int k3 = satir("StokKart", {{"StokAdi", QStringLiteral("PUL")}});
        // A deleted card that still has live stock rows and a live recipe line further down: the
        // stock must not be carried, while the recipe line is.
        const int k4 = satir("StokKart", {{"StokAdi", QStringLiteral("ESKİ STOK")}, {"Silindi", 1}});
        // No movement refers to this card. It proves that cards are copied even when there is no
        // stock to open.
        satir("StokKart", {{"StokAdi", QStringLiteral("HİZMET")}, {"StokTurKodu", 1}});
        // One stock movement: quantity and amount in, then quantity and amount out. Stock, card
        // and cash movements share the CariHareket table and are told apart by the ids and codes
        // they carry.
        auto stok = [&](int stokID, int depoID, int tur, double giren, double girenTutar, double cikan, double cikanTutar,
                        int silindi = 0) {
            satir("CariHareket", {{"StokID", stokID}, {"DepoID", depoID}, {"HareketTurKodu", tur},
                                  {"GirenStokMik", giren}, {"GirenStokTutar", girenTutar}, {"CikanStokMik", cikan},
                                  {"CikanStokTutar", cikanTutar}, {"Silindi", silindi}, {"Tarih", tarih}});
        };
        // 10 left in warehouse 1 at an average 5 in; 3 short in warehouse 2 at 12 out.
        stok(k1, w1, 1, 10, 50, 0, 0);
        // Neither this deleted row nor the kind 100 row may count. The 10 pieces for 50 give 50 /
        // 10 = 5 each; with these 4 pieces it would be 14 at about 3.57.
        stok(k1, w1, 1, 4, 0, 0, 0, 1);
        stok(k1, w1, 100, 1000, 1, 0, 0);
        // 0 in less 3 out is -3, which opens as an outgoing row of 3 at 36 / 3 = 12 with IslemKodu
        // 0 and MAL SATIŞ. The surplus in the other warehouse opens with IslemKodu 1 and MAL ALIŞ.
        stok(k1, w2, 1, 0, 0, 3, 36);
        // Invoice lines (2) count in the quantity, not in the averages.
        stok(k1, w1, 2, 0, 0, 0, 999);
        // Net zero still opens with 0, at the average out.
        stok(k2, w1, 1, 4, 20, 0, 0);
        // 4 in less 4 out is 0, and a zero is treated like a shortage: the price is the average
        // out, 32 / 4 = 8, and not the average in, 20 / 4 = 5. Expected as SOMUN with quantity 0,
        // price 8 and amount 0.
        stok(k2, w1, 1, 0, 0, 4, 32);
        // An amount without a quantity: no division by zero.
        stok(k3, w2, 1, 0, 0, 0, 40);
        // The card is deleted, so these 5 pieces must not open. The later count of exactly 4 stock
        // rows would catch them.
        stok(k4, w1, 1, 5, 5, 0, 0);

        // Cash 1000 in and 400 out; a bank without rows; a deleted box.
        const int kasa = satir("KasaBankaTanim", {{"KasaBankaTuru", 1}, {"KasaBankaAdi", QStringLiteral("MERKEZ KASA")}});
        // Without movements this bank still gets its two opening rows, both with 0.
        satir("KasaBankaTanim", {{"KasaBankaTuru", 2}, {"KasaBankaAdi", QStringLiteral("BANKA 1")},
                                 {"IBANNo", QStringLiteral("TR00")}});
        satir("KasaBankaTanim", {{"KasaBankaTuru", 1}, {"KasaBankaAdi", QStringLiteral("KAPALI KASA")}, {"Silindi", 1}});
        // A definition of type 0 is not carried, although it is not deleted.
        satir("KasaBankaTanim", {{"KasaBankaTuru", 0}, {"KasaBankaAdi", QStringLiteral("AÇIK HESAP")}});
        // One cash movement. Borc is money leaving the box and Alacak money entering it, which is
        // why the 400 out is expected under Borc and the 1000 in under Alacak.
        auto kasaHareket = [&](int odeme, double borc, double alacak, int silindi = 0) {
            satir("CariHareket", {{"KasaBankaID", kasa}, {"OdemeKodu", odeme}, {"Borc", borc}, {"Alacak", alacak},
                                  {"Silindi", silindi}, {"Tarih", tarih}});
        };
        kasaHareket(1, 0, 1000);
        kasaHareket(1, 400, 0);
        // Deleted, so the total in stays 1000 and does not become 1050.
        kasaHareket(1, 0, 50, 1);
        // OdemeKodu 0 does not count as a cash payment even though the row names the box: the
        // total out stays 400 and does not become 477.
        kasaHareket(0, 77, 0);

        // A recipe of VİDA: a line of SOMUN, one of the deleted card, one deleted.
        const int r1 = satir("UrunRecete", {{"StokID", k1}, {"ReceteAdi", QStringLiteral("VİDA SETİ")}, {"Miktar", 1.0}});
        // AnaReceteID makes a row a line of the recipe with that id; a header keeps it at 0. The
        // copy has to translate both the stock id and this one.
        satir("UrunRecete", {{"StokID", k2}, {"AnaReceteID", r1}, {"StokAdi", QStringLiteral("SOMUN")}, {"Miktar", 2.0}});
        // The line is carried although its stock card is not. It keeps its own text "ESKİ STOK"
        // and its quantity, and its stock id finds no card in the new period, shown as "-" in the
        // expected row.
        satir("UrunRecete", {{"StokID", k4}, {"AnaReceteID", r1}, {"StokAdi", QStringLiteral("ESKİ STOK")}, {"Miktar", 3.0}});
        satir("UrunRecete", {{"StokID", k2}, {"AnaReceteID", r1}, {"StokAdi", QStringLiteral("SİLİK")}, {"Silindi", 1}});
        const int r2 = satir("UrunRecete", {{"StokID", k2}, {"ReceteAdi", QStringLiteral("SİLİNMİŞ")}, {"Silindi", 1}});
        // A live line under a deleted header. With no header to hang on in the new period, it must
        // not be copied.
        satir("UrunRecete", {{"StokID", k1}, {"AnaReceteID", r2}, {"StokAdi", QStringLiteral("YETİM")}});
    }

    int admin = 0;
    int ali = 0;
    int borclu = 0;
    int alacakli = 0;
    int eski = 0;
    // Progress lines in the order they were reported, added by aktar's callback. Tests compare
    // them with the memo texts.
    QStringList ilerleme;
    // Optional hook run after the setup scan and before the copy starts. It is empty unless a test
    // sets it.
    std::function<void()> taramaSonrasi;
};

// Runs the copy twice from the same source, without and with old cards, and compares the new
// tables with hand-worked rows. The second run also shows that the first one left the source
// period as it was.
TEST_P(DonemAktarimTest, CarriesCardsBalancesPapersStockCashAndRecipes)
{
    kaynakKur();
    struct Durum {
        const char* ad;
        bool eskiCariAktarmaIptal;
        QStringList bakiyeler;  // Unvan|HareketTurKodu|IslemKodu|Tutar|Borc|Alacak of the balance rows
        QStringList altHesaplar;  // Unvan|the main account's Unvan
    };
    // Balance rows that are the same in both cases. The main case adds the cards whose balance is
    // 0, as a card without movements still gets its row.
    const QStringList ortak = {
        QStringLiteral("A BORÇLU|0|0|120|120|0"), QStringLiteral("B ALACAKLI|0|1|80|0|80"),
        QStringLiteral("C PERSONEL|50|1|300|0|300"), QStringLiteral("D ÇEKLİ|0|0|130|130|0"),
        QStringLiteral("DEVİR CARİ HESAP|0|0|40|40|0"),
    };
    const Durum durumlar[] = {
        {"2021", true,
         ortak + QStringList{QStringLiteral("F SIFIR|0|0|0|0|0"), QStringLiteral("G ALT HESAP|0|0|0|0|0"),
                             QStringLiteral("H ESKİNİN ALTI|0|0|0|0|0"), QStringLiteral("I DEVRİN ALTI|0|0|0|0|0")},
         {QStringLiteral("G ALT HESAP|A BORÇLU"), QStringLiteral("H ESKİNİN ALTI|-"),
          QStringLiteral("I DEVRİN ALTI|DEVİR CARİ HESAP")}},
        {"2022", false,
         ortak + QStringList{QStringLiteral("E ESKİ|0|0|10|10|0"), QStringLiteral("F SIFIR|0|0|0|0|0"),
                             QStringLiteral("G ALT HESAP|0|0|0|0|0"), QStringLiteral("H ESKİNİN ALTI|0|0|0|0|0"),
                             QStringLiteral("I DEVRİN ALTI|0|0|0|0|0")},
         {QStringLiteral("G ALT HESAP|A BORÇLU"), QStringLiteral("H ESKİNİN ALTI|E ESKİ"),
          QStringLiteral("I DEVRİN ALTI|DEVİR CARİ HESAP")}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TDonemAktarimSonucu s = aktar(QString::fromLatin1(d.ad), d.eskiCariAktarmaIptal);
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        // The session has to stay on the source period. The next round of this loop depends on it.
        EXPECT_EQ(Oturum().TabloOnEki, QStringLiteral("Kx_1_1_"));
        const QString t = s.HedefOnEki;
        // The table prefix is built from the period id the server assigned, so the test takes it
        // from the result and does not assume the next number.
        EXPECT_EQ(t, QStringLiteral("Kx_1_%1_").arg(s.DonemID));
        EXPECT_EQ(satirlar(QStringLiteral("SELECT BagliSirketID, DonemKodu, Silindi FROM CalismaYili WHERE DonemID=%1")
                               .arg(s.DonemID)),
                  QStringList{QStringLiteral("1|%1|0").arg(QString::fromLatin1(d.ad))});

        // Cards: one opening account only, the copies keep their source ids and fields.
        EXPECT_EQ(sayi("SELECT COUNT(*) FROM " + t + "ChKart WHERE DevirCariHesabi=1"), 1);
        EXPECT_EQ(satirlar("SELECT Unvan, Yetkili, Adres1 FROM " + t + "ChKart WHERE DevirCariHesabi=1"),
                  QStringList{QStringLiteral("DEVİR CARİ HESAP|DEVİR CARİ HESAP|Firma ilk devir kayıtlarını içerir")});
        // Neither the deleted card nor the old opening account may arrive under its own name.
        EXPECT_EQ(sayi("SELECT COUNT(*) FROM " + t + "ChKart WHERE Unvan IN ('X SİLİNMİŞ', 'DEVİR ESKİ')"), 0);
        // TempID in a copied card holds the CariID of its source card, so the join pairs the copy
        // with its original without relying on equal names.
        EXPECT_EQ(satirlar("SELECT C.Unvan, C.ChKoduTXT, C.Tel1 FROM " + t + "ChKart C INNER JOIN Kx_1_1_ChKart K ON "
                           "K.CariID=C.TempID WHERE K.CariID=" + QString::number(borclu)),
                  QStringList{QStringLiteral("A BORÇLU|C-1|555")});
        EXPECT_EQ(satirlar("SELECT Prs_Maas, CariHesapTurID FROM " + t + "ChKart WHERE Unvan='C PERSONEL'"),
                  QStringList{QStringLiteral("17000|1")});

        // One balance row per card, dated on the carry-over day.
        EXPECT_EQ(satirlar("SELECT C.Unvan, H.HareketTurKodu, H.IslemKodu, H.Tutar, H.Borc, H.Alacak FROM " + t +
                           "CariHareket H INNER JOIN " + t +
                           "ChKart C ON C.CariID=H.CariID WHERE H.HareketTurKodu IN (0,50) ORDER BY C.Unvan"),
                  d.bakiyeler);
        // DISTINCT folds the opening rows into one line. A single row with another date or text
        // would add a second line and fail the check.
        EXPECT_EQ(satirlar("SELECT DISTINCT Tarih, Aciklama FROM " + t + "CariHareket WHERE HareketTurKodu IN (0,50)"),
                  QStringList{QStringLiteral("2021-01-01 00:00:00|ÖNCEKİ DÖNEM DEVRİ")});
        // Sub-accounts point at the copies of their main accounts (none when not carried).
        EXPECT_EQ(satirlar("SELECT A.Unvan, COALESCE(M.Unvan, '-') FROM " + t + "ChKart A LEFT JOIN " + t +
                           "ChKart M ON M.CariID=A.AnaCariID WHERE A.Unvan LIKE '%ALTI' OR A.Unvan='G ALT HESAP' "
                           "ORDER BY A.Unvan"),
                  d.altHesaplar);

        // Papers in portfolio as themselves, on the new cards.
        EXPECT_EQ(satirlar("SELECT C.Unvan, H.HareketTurKodu, H.Tutar, H.Borc, H.Aciklama, H.VadeTarihi, "
                           "H.CS_KesideYeri, H.Tarih, H.OdemeKodu FROM " +
                           t + "CariHareket H INNER JOIN " + t +
                           "ChKart C ON C.CariID=H.CariID WHERE H.HareketTurKodu IN (4,5) ORDER BY H.HareketTurKodu"),
                  (QStringList{QStringLiteral("DEVİR CARİ HESAP|4|60|60|SENET 9|NULL|NULL|2020-05-01 10:00:00|0"),
                               QStringLiteral("D ÇEKLİ|5|500|500|ÇEK 77|2021-03-15 00:00:00|İZMİR|2020-05-01 10:00:00|0")}));

        // Warehouses and stock cards; one opening row per stock and warehouse on the opening account.
        EXPECT_EQ(satirlar("SELECT DepoAdi, VarSayilan FROM " + t + "DepoTanim ORDER BY DepoID"),
                  (QStringList{QStringLiteral("MERKEZ|1"), QStringLiteral("ŞUBE|0")}));
        EXPECT_EQ(satirlar("SELECT StokAdi, StokTurKodu, SatisFiyat1 FROM " + t + "StokKart ORDER BY StokID"),
                  (QStringList{QStringLiteral("VİDA|0|7.5"), QStringLiteral("SOMUN|0|0"), QStringLiteral("PUL|0|0"),
                               QStringLiteral("HİZMET|1|0")}));
        // The joins ask for the new id and the name to match together, so a row pointing at the
        // wrong stock card or warehouse drops out of the result. DevirCariHesabi must read 1,
        // which shows that the rows hang on the opening account.
        EXPECT_EQ(satirlar("SELECT H.StokAdi, H.DepoAdi, H.IslemKodu, H.Miktar, H.BFiyat, H.Tutar, H.Alacak, H.Borc, "
                           "H.GirenStokMik, H.CikanStokMik, H.GirenStokTutar, H.CikanStokTutar, H.IslemTuru, "
                           "H.OdemeSekli, C.DevirCariHesabi, H.StokKoduTXT, H.Barkod, H.StokBirim FROM " +
                           t + "CariHareket H INNER JOIN " + t + "ChKart C ON C.CariID=H.CariID INNER JOIN " + t +
                           "StokKart S ON S.StokID=H.StokID AND S.StokAdi=H.StokAdi INNER JOIN " + t +
                           "DepoTanim D ON D.DepoID=H.DepoID AND D.DepoAdi=H.DepoAdi WHERE H.HareketTurKodu=1 "
                           "ORDER BY H.StokAdi, H.DepoAdi"),
                  (QStringList{
                      QStringLiteral("PUL|ŞUBE|0|0|0|0|0|0|0|0|0|0|MAL SATIŞ (B)|AÇIK HESAP|1|NULL|NULL|NULL"),
                      QStringLiteral("SOMUN|MERKEZ|0|0|8|0|0|0|0|0|0|0|MAL SATIŞ (B)|AÇIK HESAP|1|NULL|NULL|NULL"),
                      QStringLiteral("VİDA|MERKEZ|1|10|5|50|50|0|10|0|50|0|MAL ALIŞ (A)|AÇIK HESAP|1|S1|869|ADET"),
                      QStringLiteral("VİDA|ŞUBE|0|3|12|36|0|36|0|3|0|36|MAL SATIŞ (B)|AÇIK HESAP|1|S1|869|ADET"),
                  }));
        // Counts without the joins above, so an extra opening row that they would hide is noticed
        // here.
        EXPECT_EQ(sayi("SELECT COUNT(*) FROM " + t + "CariHareket WHERE StokID<>0"), 4);

        // Cash and bank: gross in and out, two rows a box.
        EXPECT_EQ(satirlar("SELECT KasaBankaAdi, KasaBankaTuru, IBANNo FROM " + t + "KasaBankaTanim ORDER BY KasaBankaID"),
                  (QStringList{QStringLiteral("MERKEZ KASA|1|NULL"), QStringLiteral("BANKA 1|2|TR00")}));
        // Each box has one row for the total out (IslemKodu 0) and one for the total in (IslemKodu
        // 1). The two are not netted: 400 and 1000 stay apart instead of becoming 600. OdemeKodu
        // follows the type, 1 for the cash box and 2 for the bank.
        EXPECT_EQ(satirlar("SELECT H.KasaBankaAdi, H.OdemeKodu, H.IslemKodu, H.Tutar, H.Borc, H.Alacak, H.CariID, "
                           "H.OdemeTarihi FROM " +
                           t + "CariHareket H INNER JOIN " + t +
                           "KasaBankaTanim K ON K.KasaBankaID=H.KasaBankaID ORDER BY K.KasaBankaID, H.IslemKodu"),
                  (QStringList{QStringLiteral("MERKEZ KASA|1|0|400|400|0|0|2021-01-01 00:00:00"),
                               QStringLiteral("MERKEZ KASA|1|1|1000|0|1000|0|2021-01-01 00:00:00"),
                               QStringLiteral("BANKA 1|2|0|0|0|0|0|2021-01-01 00:00:00"),
                               QStringLiteral("BANKA 1|2|1|0|0|0|0|2021-01-01 00:00:00")}));

        // Recipes: the header on the new VİDA, its live lines under the new header.
        EXPECT_EQ(satirlar("SELECT R.ReceteAdi, R.StokAdi, COALESCE(S.StokAdi, '-'), R.Miktar, "
                           "CASE WHEN R.AnaReceteID=0 THEN '-' ELSE H.ReceteAdi END FROM " +
                           t + "UrunRecete R LEFT JOIN " + t + "StokKart S ON S.StokID=R.StokID LEFT JOIN " + t +
                           "UrunRecete H ON H.ReceteID=R.AnaReceteID ORDER BY R.ReceteID"),
                  (QStringList{QStringLiteral("VİDA SETİ|NULL|VİDA|1|-"), QStringLiteral("NULL|SOMUN|SOMUN|2|VİDA SETİ"),
                               QStringLiteral("NULL|ESKİ STOK|-|3|VİDA SETİ")}));
        EXPECT_TRUE(ilerleme.contains(QStringLiteral("A BORÇLU Cari Aktarıldı")));
    }
}

// A statement refused half way (the recipes' table is gone): nothing stays
// under the new prefix, the period stays marked deleted and is never
// offered, the session is as it was; the memo ends with the failure.
TEST_P(DonemAktarimTest, FailureMidCopyLeavesNothing)
{
    kaynakKur();
    const QString kaynak = Oturum().TabloOnEki;
    // Recipes are copied after the cards, stock and cash, so dropping their table lets the earlier
    // steps write their rows first and gives the roll-back something to undo.
    taramaSonrasi = [this] {
        // The period's record is written before its tables are built, so the highest id is the
        // period being created.
        const int donem = sayi(QStringLiteral("SELECT MAX(DonemID) FROM CalismaYili"));
        ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE Kx_1_%1_UrunRecete").arg(donem)));
        db().invalidateMetadata();
    };
    const TDonemAktarimSonucu s = aktar(QStringLiteral("2021"), true);
    ASSERT_FALSE(s.tamam());
    // The message names the step that failed and then the engine's own text. Only the beginning is
    // compared, because that text differs between the engines.
    EXPECT_TRUE(s.mesaj.startsWith(QStringLiteral("Dönem aktarımı yapılamadı.\rÜretim reçeteleri: "))) << s.mesaj.toStdString();
    ASSERT_GT(s.DonemID, 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM CalismaYili WHERE Silindi=0 AND BagliSirketID=1")), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM CalismaYili WHERE DonemID=%1").arg(s.DonemID)), 1);
    // UrunRecete is not in this list because the hook has dropped it.
    for (const char* tablo : {"ChKart", "CariHareket", "StokKart", "DepoTanim", "KasaBankaTanim"})
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ") + s.HedefOnEki + QString::fromLatin1(tablo)), 0) << tablo;
    EXPECT_EQ(Oturum().TabloOnEki, kaynak);
    EXPECT_EQ(AktifOturum->AdoAktifDonem->field(QStringLiteral("DonemID")).asInteger(), 1);
    // The lines of the steps that ran, then the roll-back, the failure last.
    ASSERT_GE(ilerleme.size(), 3);
    // This line shows that the cash step had run before the failure, so the empty tables above are
    // the result of a roll-back and not of a copy that never started.
    EXPECT_TRUE(ilerleme.contains(QStringLiteral("MERKEZ KASA Kasa/Banka Kaydedildi")));
    EXPECT_EQ(ilerleme.at(ilerleme.size() - 2), QStringLiteral("Aktarım geri alındı, yeni dönem açılmadı."));
    // The memo line is the message with its carriage returns turned into spaces. The replace works
    // on a copy, since s is const and QString::replace changes the string in place.
    EXPECT_EQ(ilerleme.last(), QString(s.mesaj).replace(u'\r', u' '));
}

// The memo over a small period: one line per record carried, in the order
// and texts of the wizard, each stock row named by the id it was stored with.
TEST_P(DonemAktarimTest, MemoNamesEachRecordInOrder)
{
    const auto tarih = QDateTime(QDate(2020, 5, 1), QTime(10, 0));
    // This local hides the fixture's user of the same name; here it is the id of a card.
    const int ali = cari(QStringLiteral("ALİ TİCARET"));
    const int veli = cari(QStringLiteral("VELİ LTD"));
    // Inserted last although its name sorts before VELİ. The expected memo has it last too, so the
    // cards are listed in the order of their ids and not by name.
    const int ayse = cari(QStringLiteral("AYŞE YILMAZ"), {{"CariHesapTurID", 1}});
    satir("CariHareket", {{"CariID", ali}, {"Borc", 120.5}, {"Tarih", tarih}});
    satir("CariHareket", {{"CariID", veli}, {"Alacak", 80.0}, {"IslemKodu", 1}, {"Tarih", tarih}});
    // In portfolio, so it does not enter the balance: the memo gives 80 credit for this card,
    // followed by a separate line for the paper.
    satir("CariHareket", {{"CariID", veli}, {"HareketTurKodu", 5}, {"Borc", 500.0}, {"Tutar", 500.0}, {"Tarih", tarih}});
    satir("CariHareket", {{"CariID", ayse}, {"HareketTurKodu", 50}, {"Alacak", 300.0}, {"IslemKodu", 1}, {"Tarih", tarih}});
    const int merkez = satir("DepoTanim", {{"DepoAdi", QStringLiteral("MERKEZ")}});
    const int sube = satir("DepoTanim", {{"DepoAdi", QStringLiteral("ŞUBE")}});
    const int vida = satir("StokKart", {{"StokAdi", QStringLiteral("VİDA")}});
    const int somun = satir("StokKart", {{"StokAdi", QStringLiteral("SOMUN")}});
    satir("CariHareket", {{"StokID", vida}, {"DepoID", merkez}, {"HareketTurKodu", 1}, {"GirenStokMik", 10.0},
                          {"GirenStokTutar", 50.0}, {"Tarih", tarih}});
    satir("CariHareket", {{"StokID", somun}, {"DepoID", sube}, {"HareketTurKodu", 1}, {"CikanStokMik", 3.0},
                          {"CikanStokTutar", 36.0}, {"Tarih", tarih}});
    const int kasa = satir("KasaBankaTanim", {{"KasaBankaTuru", 1}, {"KasaBankaAdi", QStringLiteral("MERKEZ KASA")}});
    satir("KasaBankaTanim", {{"KasaBankaTuru", 2}, {"KasaBankaAdi", QStringLiteral("ZİRAAT")}});
    satir("CariHareket", {{"KasaBankaID", kasa}, {"OdemeKodu", 1}, {"Alacak", 1000.0}, {"Tarih", tarih}});

    const TDonemAktarimSonucu s = aktar(QStringLiteral("2021"), true);
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    // The stock rows by the warehouse they were carried into.
    const auto stokSatiri = [&](const char* stok, const char* depo) {
        // The id is assigned by the engine during the copy, so it can be looked up only after the
        // run and is then put into the expected text.
        return QString::number(sayi("SELECT CariHareketID FROM " + s.HedefOnEki + "CariHareket WHERE StokAdi='" +
                                    QString::fromUtf8(stok) + "' AND DepoAdi='" + QString::fromUtf8(depo) + "'")) +
               QStringLiteral(" Stok Hareketi Kaydedildi");
    };
    // Each card is followed by its balance and its papers, and each stock card by its opening
    // rows. A box gives two lines, the second without a name. Amounts use a decimal comma, so
    // 120.5 is written as 120,5.
    const QStringList beklenen{
        QStringLiteral("ALİ TİCARET Cari Aktarıldı"),
        QStringLiteral("Borc:120,5  Alacak :0 -  Aktarıldı"),
        QStringLiteral("VELİ LTD Cari Aktarıldı"),
        QStringLiteral("Borc:0  Alacak :80 -  Aktarıldı"),
        QStringLiteral("Cari hareket  Aktarıldı"),
        QStringLiteral("AYŞE YILMAZ Cari Aktarıldı"),
        QStringLiteral("Borc:0  Alacak :300 -  Aktarıldı"),
        QStringLiteral("MERKEZ Depo Kaydedildi"),
        QStringLiteral("ŞUBE Depo Kaydedildi"),
        QStringLiteral("VİDA Stok Kartı Kaydedildi"),
        stokSatiri("VİDA", "MERKEZ"),
        QStringLiteral("SOMUN Stok Kartı Kaydedildi"),
        stokSatiri("SOMUN", "ŞUBE"),
        QStringLiteral("MERKEZ KASA Kasa/Banka Kaydedildi"),
        QStringLiteral(" Kasa/Banka Kaydedildi"),
        QStringLiteral("ZİRAAT Kasa/Banka Kaydedildi"),
        QStringLiteral(" Kasa/Banka Kaydedildi"),
    };
    // The whole list is compared, so a missing, doubled or swapped line fails as well as a wrong
    // text.
    EXPECT_EQ(ilerleme, beklenen);

    // The wizard's last page with these lines.
    if (isLocal()) {
        auto* w = FormGetir(FrmSirketDonemEkle);
        // The form is shown before the lines go in, so that the memo has its real size and the
        // scroll bar a real range when its position is checked.
        vn::test::showActive(w);
        w->Sihirbaz->setCurrentIndex(TFrmSirketDonemEkle::SyfTamamla);
        w->mmDurum->clear();
        w->mmDurumEkle(ilerleme);
        EXPECT_EQ(w->mmDurum->verticalScrollBar()->value(), w->mmDurum->verticalScrollBar()->maximum());
        w->grab().save(vn::test::screenshotPath(QStringLiteral("yeni-donem-hafiza.png")));
        w->close();
    }
}

// A carry-over killed at random points, 30 times, in a process of its own:
// afterwards (on a fresh connection) every live period holds all its carried
// rows, and the login offers no other.
TEST_P(DonemAktarimTest, KilledCarryOverLeavesNoHalfCarriedPeriod)
{
    kaynakKur();
    const QString yardimci = QCoreApplication::applicationDirPath() + QStringLiteral("/vn_test_yardimci");
    ASSERT_TRUE(QFileInfo(yardimci).isExecutable()) << yardimci.toStdString();
    // The helper process opens the same database by itself: by file path on the local engine, by
    // database name on MariaDB.
    const QString hedef = isLocal() ? params().path : params().database;
    // Started, connected and at the carry-over's first step.
    const auto baslat = [&](QProcess& p, int i) {
        // Starts the helper with a period name of its own for each run. Its first output is the
        // sign that the carry-over has begun, so the random delay is not spent on starting up and
        // connecting.
        p.start(yardimci, {QStringLiteral("donem"), QString::number(int(kind())), hedef, QStringLiteral("Kx_1_1_"),
                           QStringLiteral("1"), QString::number(admin), QStringLiteral("K%1").arg(i)});
        return p.waitForStarted(10000) && p.waitForReadyRead(30000);
    };
    const QStringList tablolar{QStringLiteral("ChKart"), QStringLiteral("CariHareket"), QStringLiteral("StokKart"),
                               QStringLiteral("DepoTanim"), QStringLiteral("KasaBankaTanim"), QStringLiteral("UrunRecete")};
    // The rows of a period's tables; -1 for a missing table.
    const auto sayim = [&](vn::db::Connection& c, int donem) {
        // Counts the rows of the six tables in a fixed order, so two periods can be compared as
        // lists. A missing table gives -1 and thereby differs from an empty one.
        QList<int> l;
        for (const QString& t : tablolar) {
            const QVariant v = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_%1_%2").arg(donem).arg(t));
            l << (c.lastError().isEmpty() ? v.toInt() : -1);
        }
        return l;
    };

    // One run to its end: what a carried period holds and how long it takes.
    QProcess ilk;
    ASSERT_TRUE(baslat(ilk, 0));
    ASSERT_TRUE(ilk.waitForFinished(120000));
    ASSERT_EQ(ilk.exitCode(), 0) << ilk.readAllStandardError().toStdString();
    // The last line the helper prints is the duration of the copy in milliseconds. It sets the
    // range from which the kill times are drawn.
    const int sure = QString::fromLatin1(ilk.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).last().toInt();
    // The row counts of this complete run are the yardstick for the later ones. They may be
    // compared because each run copies the same unchanged source.
    const QList<int> tam = sayim(db(), sayi(QStringLiteral("SELECT MAX(DonemID) FROM CalismaYili")));
    // Index 1 is CariHareket. Without rows there, the comparison further down would prove little.
    ASSERT_GT(tam.value(1), 0);

    // The seed is printed with the results and in failure messages, so the series of delays behind
    // a failure is known.
    const unsigned tohum = std::random_device{}();
    std::mt19937 rastgele(tohum);
    int bitti = 0;
    for (int i = 1; i <= 30; ++i) {
        QProcess p;
        ASSERT_TRUE(baslat(p, i)) << p.readAllStandardError().toStdString();
        const int ms = std::uniform_int_distribution<int>(0, sure)(rastgele);
        // At 0 ms the process is killed without waiting. Otherwise a run that ends within its
        // delay must have succeeded and is counted as finished.
        if (ms > 0 && p.waitForFinished(ms)) {
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            ++bitti;
            continue;
        }
        // On Unix this is SIGKILL, so the helper gets no chance to roll back or tidy up itself.
        // What remains is what the database makes of a lost client.
        p.kill();
        // Waits until the process is really gone before the next one starts on the same database.
        p.waitForFinished(10000);
    }
    std::printf("[ ölçüm ] %s: bir aktarım %d ms, 30 denemenin %d tanesi bitti (tohum %u)\n",
                isLocal() ? "yerel" : "MariaDB", sure, bitti, tohum);

    auto taze = openAnother();
    ASSERT_TRUE(taze);
    int canli = 0, isaretli = 0;
    QSqlQuery q = taze->query(QStringLiteral("SELECT DonemID, Silindi FROM CalismaYili WHERE BagliSirketID=1 AND DonemID<>1"));
    // The periods are read into a list first, so this query is finished before the counts run on
    // the same connection.
    QList<std::pair<int, bool>> donemler;
    while (q.next())
        donemler.append({q.value(0).toInt(), q.value(1).toBool()});
    for (const auto& [donem, silindi] : donemler) {
        // A period left half way stays marked as deleted. It may hold anything, so its tables are
        // not counted.
        if (silindi) {
            ++isaretli;
            continue;
        }
        ++canli;
        // A live period must match the complete run in each of the six tables. Fewer rows would
        // mean that it was opened before its copy was finished.
        EXPECT_EQ(sayim(*taze, donem), tam) << "dönem " << donem << " (tohum " << tohum << ")";
    }
    // A run killed before it wrote the period leaves no row at all.
    EXPECT_LE(canli + isaretli, 31);
    // The first run plus those seen to finish. It is a lower bound because a run may still
    // complete between the end of its delay and the kill.
    EXPECT_GE(canli, 1 + bitti);
    std::printf("[ ölçüm ] %d dönem tamam, %d dönem yarıda kaldı (silindi işaretli)\n", canli, isaretli);
    // The login's list: the source and the live (complete) periods only.
    TBaglam b = baglam(admin);
    // The login's list is read through the fresh connection as well, so nothing held by the test's
    // own connection can influence it.
    b.baglanti = taze.get();
    vn::db::Dataset ado(taze.get());
    ASSERT_TRUE(DonemleriAc(b, ado, 1));
    EXPECT_EQ(ado.recordCount(), 1 + canli);
}

// Refused before anything is written: not a main account, no name, a table
// build with failed statements (the period is then deleted).
TEST_P(DonemAktarimTest, RefusalsWriteNothing)
{
    const int once = sayi(QStringLiteral("SELECT COUNT(*) FROM CalismaYili"));
    // Run as ali, who is not a main account. The refusal must come before a period record is
    // written, which the count below confirms for this and the next case.
    EXPECT_EQ(aktar(QStringLiteral("2021"), true, ali).mesaj,
              SirketKilitMesaji());
    // A name made of spaces counts as empty.
    EXPECT_EQ(aktar(QStringLiteral("  "), true).mesaj, QStringLiteral("Dönem İsmi Boş geçilemez"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM CalismaYili")), once);

    // Built by hand and not through aktar, because that helper installs the real table build. No
    // progress callback is given here, so the copy must work without one.
    TDonemAktarimGirdisi g;
    g.SirketID = 1;
    g.DonemAdi = QStringLiteral("2021");
    g.TabloKur = [](const QString&, QString* hata) {
        *hata = QStringLiteral("2 komut hatalı oldu.");
        return false;
    };
    const TDonemAktarimSonucu s = TDonemAktarim(baglam(admin), g).BTNAktarmaSon();
    EXPECT_FALSE(s.tamam());
    EXPECT_EQ(s.mesaj, QStringLiteral("Dönem aktarımı yapılamadı.\rTabloların kurulumu: 2 komut hatalı oldu."));
    // Unlike the two refusals above, this failure comes after the period's record was written. The
    // record stays and is marked as deleted.
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM CalismaYili WHERE DonemID=%1").arg(s.DonemID)), 1);
}

// "Şirket/Dönem İşlemleri" -> "Yeni Dönem Ekle": the wizard's pages, its
// question, the run and the login after it; "Hayır" changes nothing.
TEST_P(DonemAktarimTest, WizardFromTheCompanyWindow)
{
    kaynakKur();
    int girisler = 0;
    // Takes the place of the login that follows a successful run and counts how often it is asked
    // for.
    Servis::SirketDonemDegistir = [&] {
        ++girisler;
        return true;
    };
    // "Hayır" goes first, so the second round starts from a database in which nothing has changed
    // and can expect the same suggested name and period count.
    for (const bool evet : {false, true}) {
        SCOPED_TRACE(evet);
        // Runs when the wizard opens, which happens inside the company window's script below. Both
        // scripts are registered before the menu command starts the chain.
        ModalRunner::script(QStringLiteral("TFrmSirketDonemEkle"), [&](vn::ui::Form& f) {
            auto& w = static_cast<TFrmSirketDonemEkle&>(f);
            EXPECT_EQ(w.edtAktifSirket->text(), QStringLiteral("YENİ ŞİRKET"));
            EXPECT_EQ(w.edtAktifDonem->text(), QStringLiteral("2020"));
            EXPECT_EQ(w.edtDonemAdiYeni->text(), QStringLiteral("2021"));
            EXPECT_EQ(w.EdtAktarmaTarihi->date(), QDate::currentDate());
            EXPECT_TRUE(w.cbEskiCariAktarmaIptal->isChecked());
            // Pictures are taken once, on the local engine in the round that really runs the copy.
            const bool resim = isLocal() && evet;
            const auto resimCek = [&](const char* ad) {
                if (!resim)
                    return;
                vn::test::showActive(&w);
                w.grab().save(vn::test::screenshotPath(QString::fromLatin1(ad)));
            };
            resimCek("yeni-donem-1.png");
            EXPECT_FALSE(w.Sihirbaz->finishButton()->isEnabled());
            // An empty name must keep the wizard on its first page with a message. Only with the
            // name filled in does the next click move on.
            w.edtDonemAdiYeni->clear();
            w.Sihirbaz->nextButton()->click();
            EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Dönem İsmi Boş geçilemez"));
            EXPECT_EQ(w.Sihirbaz->currentIndex(), TFrmSirketDonemEkle::SyfDonem);
            w.edtDonemAdiYeni->setText(QStringLiteral("2021"));
            w.Sihirbaz->nextButton()->click();
            EXPECT_EQ(w.Sihirbaz->currentIndex(), TFrmSirketDonemEkle::SyfSecenek);
            w.EdtAktarmaTarihi->setDate(QDate(2021, 1, 1));
            resimCek("yeni-donem-2.png");
            w.Sihirbaz->nextButton()->click();
            EXPECT_EQ(w.Sihirbaz->currentIndex(), TFrmSirketDonemEkle::SyfTamamla);
            EXPECT_TRUE(w.Sihirbaz->finishButton()->isEnabled());
            resimCek("yeni-donem-3.png");
            // The answer is queued before the click, because the question is asked and answered
            // while click() is still running.
            vn::test::dialogs().answer(evet ? vn::ui::mrYes : vn::ui::mrNo);
            w.Sihirbaz->finishButton()->click();
            EXPECT_EQ(vn::test::dialogs().last().text,
                      QStringLiteral("ÖNEMLİ DİKKAT! \rYeni Dönem eklemek istiyormusunuz.\raktarma işlemi geri yüklenemez.."));
            // Progress appears in the memo only if the question was answered with yes.
            EXPECT_EQ(w.mmDurum->toPlainText().contains(QStringLiteral("MERKEZ KASA Kasa/Banka Kaydedildi")), evet);
            // The memo shows its last line.
            EXPECT_EQ(w.mmDurum->verticalScrollBar()->value(), w.mmDurum->verticalScrollBar()->maximum());
            return static_cast<int>(vn::ui::mrNone);
        });
        ModalRunner::script(QStringLiteral("TFrmSirketDonemIslem"), [&](vn::ui::Form& f) {
            auto& w = static_cast<TFrmSirketDonemIslem&>(f);
            EXPECT_TRUE(w.BTNDonemEkle->isEnabled());
            // Returns after the wizard has closed, so the checks below see the state it left
            // behind.
            w.BTNDonemEkle->click();
            EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("ÖNEMLİ !\rŞU AN AÇILMIŞ ŞİRKET İÇİN DÖNEM AKTARABİLİRSİNİZ.")));
            // The period list follows.
            EXPECT_EQ(w.AdoCalismaYili->recordCount(), evet ? 2 : 1);
            return static_cast<int>(vn::ui::mrCancel);
        });
        MenuKomutlari::Calistir(QStringLiteral("mAyarSirketDonemIslem"));
        // Two live periods after "Evet", the source and the new one. After "Hayır" there is still
        // one and the login was not asked for.
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM CalismaYili WHERE Silindi=0")), evet ? 2 : 1);
        EXPECT_EQ(girisler, evet ? 1 : 0);
    }
    // The new period's tables, under the id the server gave it.
    const int donem = sayi(QStringLiteral("SELECT DonemID FROM CalismaYili WHERE DonemKodu='2021' AND Silindi=0"));
    // Of the 11 source cards, the old E (the box is ticked by default), the deleted X and the old
    // opening account stay behind. That leaves 8, and the new opening account makes 9.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_%1_ChKart").arg(donem)), 9);
}

// Tests written with TEST_P run only when the suite is instantiated with its parameters, so
// without this line none of the cases above would be executed.
VN_DB_TEST_SUITE(DonemAktarimTest);

}  // namespace
