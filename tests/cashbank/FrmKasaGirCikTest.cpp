// The cash and bank entry windows and the transfer window through their
// windows, on both engines: what a stored movement holds, rows of another
// origin rewritten, the account and staff choices, the refusals; the
// transfer's refusals and a transfer from the menu seen in the card windows;
// nothing moves into an empty place list, nor from text that is no amount.
#include "KasaBankaFixture.h"

#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/FrmKasaGirCikEkleDuzelt.h"
#include "cashbank/FrmKasaParaTransfer.h"
#include "cashbank/KasaBankaKurulum.h"
#include "core/ui/FrmError.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Connection.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Wizard.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

#include <memory>

using vn::ui::ModalRunner;

namespace {

class FrmKasaGirCikTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KasaBankaKur();
        kasa1 = kasa(QStringLiteral("ANA KASA"));
        kasa2 = kasa(QStringLiteral("YAN KASA"));
        banka1 = banka(QStringLiteral("VAKIF"));
        musteri = kart(QStringLiteral("MÜŞTERİ ŞİRKETİ"));
        personel = kart(QStringLiteral("PERSONEL AYŞE"), {{QStringLiteral("CariHesapTurID"), 1}});
        kasa(QStringLiteral("SİLİNMİŞ KASA"), {{QStringLiteral("Silindi"), true}});
    }
    void TearDown() override
    {
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::FrmPersKartSecGoster = nullptr;
        for (const char* ad : {"TFrmKasaGirCikEkleDuzelt", "TFrmBANKAGirCikEkleDuzelt", "TFrmKasaParaTransfer"})
            ModalRunner::removeScript(QLatin1String(ad));
        secim.reset();
        KasaBankaTest::TearDown();
    }

    // A picker that chooses the card (0: closed without a choice).
    std::function<TCariKartSecimi()> secici(int CariID)
    {
        return [this, CariID] {
            secim = std::make_unique<vn::db::Dataset>(&db());
            secim->setSql(QStringLiteral("SELECT CariID, Unvan, CariHesapTurID FROM Kx_1_1_ChKart WHERE CariID=:id"));
            secim->setParam(QStringLiteral("id"), CariID);
            secim->open();
            return TCariKartSecimi{CariID != 0, secim.get(), {}};
        };
    }

    // Opens the entry window of the kind; the script plays the user.
    void giris(TKasaBankaTurID tur, int CariHareketID, int KasaBankaID, THareketIslemTuru mod,
               std::function<void(TFrmKasaGirCikEkleDuzelt&)> oyna)
    {
        const QString ad = tur == KBTBanka ? QStringLiteral("TFrmBANKAGirCikEkleDuzelt")
                                           : QStringLiteral("TFrmKasaGirCikEkleDuzelt");
        ModalRunner::script(ad, [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmKasaGirCikEkleDuzelt&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        if (tur == KBTBanka)
            EXPECT_FALSE(FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(CariHareketID, KasaBankaID, mod));
        else
            EXPECT_FALSE(Servis::FnkGirenCikanIslem(CariHareketID, KasaBankaID, mod));
    }

    QSqlQuery satir(int id)
    {
        QSqlQuery q = db().query(QStringLiteral(
                                     "SELECT CariID, ChUnvan, Aciklama, Tutar, IslemKodu, IslemTuru, Borc, Alacak, "
                                     "OdemeKodu, OdemeSekli, KasaBankaID, KasaBankaAdi, EvrakNo, HareketTurKodu, "
                                     "HareketTurAdi, Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"),
                                 {id});
        EXPECT_TRUE(q.next());
        return q;
    }
    int sonHareket() { return deger(QStringLiteral("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket")).toInt(); }
    int hareketSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }

    int kasa1 = 0, kasa2 = 0, banka1 = 0, musteri = 0, personel = 0;
    std::unique_ptr<vn::db::Dataset> secim;
};

TEST_P(FrmKasaGirCikTest, NewMovementIsStoredWithTheValuesOfItsPlaceAndDirection)
{
    struct Durum {
        const char* ad;
        TKasaBankaTurID tur;
        int* yer;      // given by the caller; null: none
        int yon;       // IslemKodu chosen
        double tutar;
        const char* aciklama;  // the default text
        const char* beklenenYer;
    };
    const Durum durumlar[] = {
        {"box, money in, box given", KBTKasa, &kasa2, 1, 150.25, "Nakit tahsil edildi", "YAN KASA"},
        {"box, money out, no box: the first", KBTKasa, nullptr, 0, 80, "Peşin Ödeme yapıldı", "ANA KASA"},
        {"bank, money in", KBTBanka, &banka1, 1, 1000, "Bankadan tahsil edildi", "VAKIF"},
        {"bank, negative amount out", KBTBanka, &banka1, 0, -20, "Bankadan Ödeme yapıldı", "VAKIF"},
    };
    ProgramAyari().RDIslemTuruKasaDefault = 1;
    ProgramAyari().RDIslemTuruBankaDefault = 0;
    QStringList numaralar;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Servis::FrmCariKartSecGoster = secici(musteri);
        bool kapandi = false;
        giris(d.tur, 0, d.yer ? *d.yer : 0, KSHarYeniEkle, [&](TFrmKasaGirCikEkleDuzelt& f) {
            // The settings' direction starts a new row.
            EXPECT_EQ(f.AdoHareketCH->field(QStringLiteral("IslemKodu")).asInteger(), d.tur == KBTKasa ? 1 : 0);
            EXPECT_EQ(f.LCBKasaBanka->currentText(), QString::fromUtf8(d.beklenenYer));
            // The drop-down: the live places of the window's kind only.
            const QStringList yerler = sutun(*f.AdoKasaList, QStringLiteral("KasaBankaAdi"));
            EXPECT_FALSE(yerler.contains(QStringLiteral("SİLİNMİŞ KASA")));
            EXPECT_EQ(yerler.contains(QStringLiteral("VAKIF")), d.tur == KBTBanka);
            EXPECT_EQ(yerler.contains(QStringLiteral("ANA KASA")), d.tur == KBTKasa);
            EXPECT_EQ(f.EdtAciklama2 != nullptr, d.tur == KBTKasa);
            f.AdoHareketCH->field(QStringLiteral("IslemKodu")).setValue(d.yon);
            f.EdtTutar->setValue(d.tutar);
            EXPECT_TRUE(f.Wizard1->next());
            EXPECT_EQ(f.Wizard1->currentIndex(), 1);
            f.BTNCariSecClick();
            f.BTNKaydetClick();
            kapandi = !f.isVisible() || f.modalResult() == vn::ui::mrOk;
        });
        EXPECT_TRUE(kapandi);
        QSqlQuery q = satir(sonHareket());
        EXPECT_EQ(q.value(0).toInt(), musteri);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("MÜŞTERİ ŞİRKETİ"));
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(d.aciklama));
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), d.tutar);
        EXPECT_EQ(q.value(4).toInt(), d.yon);
        EXPECT_EQ(q.value(5).toString(), d.yon == 1 ? QStringLiteral("NAKİT-GİRİŞ") : QStringLiteral("NAKİT-ÇIKIŞ"));
        EXPECT_DOUBLE_EQ(q.value(6).toDouble(), d.yon == 0 ? d.tutar : 0.0);
        EXPECT_DOUBLE_EQ(q.value(7).toDouble(), d.yon == 1 ? d.tutar : 0.0);
        EXPECT_EQ(q.value(8).toInt(), int(d.tur));
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("KASA/BANKA"));
        EXPECT_EQ(q.value(11).toString(), QString::fromUtf8(d.beklenenYer));
        EXPECT_FALSE(q.value(12).toString().isEmpty());  // the next document number
        numaralar << q.value(12).toString();
        EXPECT_EQ(q.value(13).toInt(), 0);
        EXPECT_EQ(q.value(14).toString(), QStringLiteral("CARİ HESAP"));
        EXPECT_EQ(q.value(15).toInt(), 0);
    }
    EXPECT_EQ(QSet<QString>(numaralar.cbegin(), numaralar.cend()).size(), numaralar.size());
}

TEST_P(FrmKasaGirCikTest, EditingARowOfAnotherOriginRewritesIt)
{
    struct Durum {
        const char* ad;
        TKasaBankaTurID tur;
        int* yer;
        int tur0;  // HareketTurKodu before
        int sonra;  // and after, stored without an account
    };
    const Durum durumlar[] = {
        {"box: no account makes kind 0", KBTKasa, &kasa1, 50, 0},
        {"bank: the kind stays", KBTBanka, &banka1, 50, 50},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A transfer's outgoing row, with its document number kept.
        const int id = hareket(d.tur, *d.yer, 75, 0, QDate(2024, 5, 1),
                               {{QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Tutar"), 75},
                                {QStringLiteral("IslemTuru"), QStringLiteral("ÇIKIŞ")},
                                {QStringLiteral("OdemeSekli"), QStringLiteral("TRANSFER")},
                                {QStringLiteral("HareketTurKodu"), d.tur0},
                                {QStringLiteral("EvrakNo"), QStringLiteral("E-7")},
                                {QStringLiteral("Aciklama"), QStringLiteral("Para Gönderildi-Transfer")}});
        const int once = hareketSayisi();
        vn::test::dialogs().answerYes(QStringLiteral("Cari Seçmeden Kaydetmek istiyor musunuz?"));
        giris(d.tur, id, 0, KSHarDuzeltme, [&](TFrmKasaGirCikEkleDuzelt& f) {
            EXPECT_EQ(f.LCBKasaBanka->keyValue().toInt(), *d.yer);
            EXPECT_EQ(f.EdtTutar->valueOr(), 75.0);
            f.BTNKaydetClick();
        });
        EXPECT_EQ(hareketSayisi(), once);  // rewritten, not added
        QSqlQuery q = satir(id);
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("Para Gönderildi-Transfer"));
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("NAKİT-ÇIKIŞ"));
        EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 75.0);
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("KASA/BANKA"));
        EXPECT_EQ(q.value(12).toString(), QStringLiteral("E-7"));
        EXPECT_EQ(q.value(13).toInt(), d.sonra);
    }
}

TEST_P(FrmKasaGirCikTest, AccountAndStaffChoices)
{
    struct Durum {
        const char* ad;
        TKasaBankaTurID tur;
        int odemeYapilan;     // OdemeYapilanHareketID of the row
        int turKodu;          // HareketTurKodu before choosing
        bool personelSecici;  // the staff picker is there
        int secilen;          // card the pickers choose
        const char* mesaj;    // shown, or empty
        int cari;             // CariID after
        int sonrakiTur;       // HareketTurKodu after
    };
    const int MUSTERI = -1, PERSONEL = -2;
    const Durum durumlar[] = {
        {"an account", KBTKasa, 0, 0, true, MUSTERI, "", MUSTERI, 0},
        {"a staff card as account: box", KBTKasa, 0, 0, true, PERSONEL, "", PERSONEL, 50},
        {"a staff card as account: bank", KBTBanka, 0, 0, true, PERSONEL, "", PERSONEL, 0},
        {"a payment of a document keeps its account", KBTKasa, 5, 0, true, PERSONEL,
         "Bu işlem için cari değiştiremezsiniz.", MUSTERI, 0},
        {"a staff row opens the staff picker", KBTKasa, 0, 50, true, PERSONEL, "", PERSONEL, 50},
        {"no staff picker yet", KBTKasa, 0, 50, false, PERSONEL, "Bu bölüm henüz kullanılamıyor.", MUSTERI, 50},
        {"other kinds choose nothing", KBTKasa, 0, 20, true, PERSONEL, "", MUSTERI, 20},
    };
    const auto kim = [&](int k) { return k == MUSTERI ? musteri : k == PERSONEL ? personel : k; };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        vn::test::dialogs().reset();
        const int id = hareket(d.tur, d.tur == KBTKasa ? kasa1 : banka1, 0, 10, QDate(2024, 5, 1),
                               {{QStringLiteral("CariID"), musteri}, {QStringLiteral("Tutar"), 10},
                                {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("HareketTurKodu"), d.turKodu},
                                {QStringLiteral("OdemeYapilanHareketID"), d.odemeYapilan}});
        // The account picker never gives staff rows; the staff picker only them.
        Servis::FrmCariKartSecGoster = secici(kim(d.secilen));
        if (d.personelSecici)
            Servis::FrmPersKartSecGoster = secici(kim(d.secilen));
        else
            Servis::FrmPersKartSecGoster = nullptr;
        giris(d.tur, id, 0, KSHarDuzeltme, [&](TFrmKasaGirCikEkleDuzelt& f) {
            f.Wizard1->next();
            EXPECT_EQ(f.PnlPersonel->isVisibleTo(&f), d.turKodu == 50);
            f.BTNCariSecClick();
            f.BTNKaydetClick();
        });
        if (*d.mesaj)
            EXPECT_TRUE(vn::test::dialogs().shown(QString::fromUtf8(d.mesaj)));
        else
            EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        QSqlQuery q = satir(id);
        EXPECT_EQ(q.value(0).toInt(), kim(d.cari));
        EXPECT_EQ(q.value(13).toInt(), d.sonrakiTur);
    }
}

TEST_P(FrmKasaGirCikTest, ChoosingTheKindClearsTheCardAndShowsItsPanel)
{
    const int id = hareket(1, kasa1, 0, 10, QDate(2024, 5, 1),
                           {{QStringLiteral("CariID"), musteri}, {QStringLiteral("ChUnvan"), QStringLiteral("MÜŞTERİ ŞİRKETİ")},
                            {QStringLiteral("Tutar"), 10}, {QStringLiteral("IslemKodu"), 1}});
    Servis::FrmPersKartSecGoster = secici(personel);
    giris(KBTKasa, id, 0, KSHarDuzeltme, [&](TFrmKasaGirCikEkleDuzelt& f) {
        f.Wizard1->next();
        EXPECT_EQ(f.EdtCariUnvan->text(), QStringLiteral("MÜŞTERİ ŞİRKETİ"));
        f.AdoHareketCH->field(QStringLiteral("HareketTurKodu")).setValue(50);
        f.RDHareketTurKoduClick();
        EXPECT_TRUE(f.PnlPersonel->isVisibleTo(&f));
        EXPECT_FALSE(f.PnlCari->isVisibleTo(&f));
        EXPECT_EQ(f.AdoHareketCH->field(QStringLiteral("CariID")).asInteger(), 0);
        EXPECT_TRUE(f.EdtPersonelUnvan->text().isEmpty());
        f.BTNPersonelSecClick();
        EXPECT_EQ(f.EdtPersonelUnvan->text(), QStringLiteral("PERSONEL AYŞE"));
        f.BTNKaydetClick();
    });
    QSqlQuery q = satir(id);
    EXPECT_EQ(q.value(0).toInt(), personel);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("PERSONEL AYŞE"));
    EXPECT_EQ(q.value(13).toInt(), 50);
}

TEST_P(FrmKasaGirCikTest, RefusalsStoreNothing)
{
    const int var = hareket(1, kasa1, 0, 10, QDate(2024, 5, 1), {{QStringLiteral("Tutar"), 10}});
    const int once = hareketSayisi();
    // Zero amount: page 1 keeps it.
    giris(KBTKasa, 0, kasa1, KSHarYeniEkle, [&](TFrmKasaGirCikEkleDuzelt& f) {
        EXPECT_FALSE(f.Wizard1->next());
        EXPECT_EQ(f.Wizard1->currentIndex(), 0);
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Tutar 0 (sıfır) girilmiş"));
        f.BTNIptalClick();
    });
    // No account: No keeps the window open and stores nothing.
    vn::test::dialogs().answerNo(QStringLiteral("Cari Seçmeden Kaydetmek istiyor musunuz?"));
    giris(KBTKasa, 0, kasa1, KSHarYeniEkle, [&](TFrmKasaGirCikEkleDuzelt& f) {
        f.EdtTutar->setValue(5);
        f.Wizard1->next();
        f.BTNKaydetClick();
        EXPECT_EQ(f.modalResult(), vn::ui::mrNone);
        f.BTNIptalClick();
    });
    EXPECT_EQ(hareketSayisi(), once);
    // Read only with a row: nothing shown.
    ModalRunner::clearHistory();
    Servis::FnkGirenCikanIslem(var, 0, KSHarSaltOkunur);
    EXPECT_FALSE(ModalRunner::history().contains(QStringLiteral("TFrmKasaGirCikEkleDuzelt")));
    // The read-only right: refused, nothing shown.
    yetki(QStringLiteral("ScrYetkiBankaHareket"), QStringLiteral("SALTOKUNUR"));
    ModalRunner::clearHistory();
    FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(0, banka1, BNKHarYeniEkle);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_TRUE(ModalRunner::history().isEmpty());
    // The cash module closed: the entry from outside the menu is refused too.
    yetki(QStringLiteral("ScrMDLKasa"), QStringLiteral("KAPALI"));
    vn::test::dialogs().reset();
    Servis::FnkGirenCikanIslem(0, kasa1, KSHarYeniEkle);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_TRUE(ModalRunner::history().isEmpty());
    EXPECT_EQ(hareketSayisi(), once);
}

// ---------------------------------------------------------------- transfer window

TEST_P(FrmKasaGirCikTest, TransferWindowRefusesAndBuildsItsDescriptions)
{
    const int once = hareketSayisi();
    ModalRunner::script(QStringLiteral("TFrmKasaParaTransfer"), [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmKasaParaTransfer&>(w);
        EXPECT_EQ(f.EdtTransferTarihi->date(), QDate::currentDate());
        f.LCBKaynak->setKeyValue(kasa2);
        f.LCBHedef->setKeyValue(kasa2);
        f.AciklamalariYap();
        EXPECT_EQ(f.EdtKaynakAciklama->text(), QStringLiteral("YAN KASA - Para Gönderildi-Transfer"));
        EXPECT_EQ(f.EdtHedefAciklama->text(), QStringLiteral("YAN KASA - Para Alındı - Transfer"));
        f.EdtTutar->setValue(10);
        f.BTNTransferEtClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Kaynak ve hedef kasa aynı olamaz."));
        f.LCBHedef->setKeyValue(kasa1);
        f.EdtTutar->setValue(0);
        f.BTNTransferEtClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Aktarma tutarı Sıfır (0) olamaz."));
        f.EdtTutar->setValue(10);
        vn::test::dialogs().answerNo(QStringLiteral("para transferi yapmak istiyor musunuz?"));
        f.BTNTransferEtClick();
        EXPECT_EQ(vn::test::dialogs().last().title, QStringLiteral("TRANSFER"));
        EXPECT_TRUE(vn::test::dialogs().last().text.startsWith(QStringLiteral("YAN KASA kaynağından \rANA KASA hedefine \r")));
        f.BTNKapatClick();
        return static_cast<int>(vn::ui::mrCancel);
    });
    MenuKomutlari::Calistir(QStringLiteral("mKasaTransferKasaKasa"), {1, 1});
    EXPECT_EQ(hareketSayisi(), once);
    EXPECT_EQ(FrmKasaParaTransfer->RDHedefKasaBankaTurKodu, 1);
}

// From the menu, 250,00 from "MERKEZ KASA" to the bank: the card windows
// show the box 250,00 lower and the bank 250,00 higher.
TEST_P(FrmKasaGirCikTest, TransferFromTheMenuMovesTheCardBalances)
{
    const int merkez = kasa(QStringLiteral("MERKEZ KASA"));
    hareket(1, merkez, 0, 1000, QDate(2024, 1, 2));
    const auto mevcut = [&](const char* komut, int id) {
        auto* f = static_cast<TFrmKasaBankaTanim*>(MenuKomutlari::Calistir(QLatin1String(komut)));
        f->showModeless();
        EXPECT_TRUE(f->AdoKasaList->locate(QStringLiteral("KasaBankaID"), id));
        const double d = f->AdoKasaList->field(QStringLiteral("TT_KalanTutar")).asFloat();
        f->BTNKapatClick();
        return d;
    };
    const double kasaOnce = mevcut("mKasalar", merkez), bankaOnce = mevcut("mBankalar", banka1);
    ModalRunner::script(QStringLiteral("TFrmKasaParaTransfer"), [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmKasaParaTransfer&>(w);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("PARA TRANSFERİ"));
        f.LCBKaynak->setKeyValue(merkez);
        f.LCBHedef->setKeyValue(banka1);
        f.AciklamalariYap();
        f.EdtTutar->setValue(250);
        vn::test::dialogs().answerYes(QStringLiteral("para transferi yapmak istiyor musunuz?"));
        f.BTNTransferEtClick();
        return static_cast<int>(vn::ui::mrCancel);
    });
    MenuKomutlari::Calistir(QStringLiteral("mKasaTransferKasaBanka"), {1, 2});
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ."));
    EXPECT_NEAR(mevcut("mKasalar", merkez), kasaOnce - 250, 0.001);
    EXPECT_NEAR(mevcut("mBankalar", banka1), bankaOnce + 250, 0.001);
    EXPECT_EQ(deger(QStringLiteral("SELECT Aciklama FROM Kx_1_1_CariHareket WHERE OdemeKodu=2 AND KasaBankaID=?"), {banka1})
                  .toString(),
              QStringLiteral("MERKEZ KASA - Para Alındı - Transfer"));
    // Closing put the kinds back.
    EXPECT_EQ(FrmKasaParaTransfer->RDKaynakKasaBankaTurKodu, 1);
    EXPECT_EQ(FrmKasaParaTransfer->RDHedefKasaBankaTurKodu, 1);
}

TEST_P(FrmKasaGirCikTest, TransferWindowRefusedByARightOrAFailedTargetWritesNothing)
{
    const int once = hareketSayisi();
    const auto transferEt = [&](const char* komut, int kaynak, int hedef, int kTur, int hTur) {
        ModalRunner::script(QStringLiteral("TFrmKasaParaTransfer"), [&, kaynak, hedef](vn::ui::Form& w) {
            auto& f = static_cast<TFrmKasaParaTransfer&>(w);
            f.LCBKaynak->setKeyValue(kaynak);
            f.LCBHedef->setKeyValue(hedef);
            f.EdtTutar->setValue(40);
            vn::test::dialogs().answerYes(QStringLiteral("para transferi yapmak istiyor musunuz?"));
            f.BTNTransferEtClick();
            return static_cast<int>(vn::ui::mrCancel);
        });
        ModalRunner::clearHistory();
        MenuKomutlari::Calistir(QLatin1String(komut), {kTur, hTur});
    };
    // The bank right read-only: a transfer that touches a bank is refused, one between boxes is not.
    yetki(QStringLiteral("ScrYetkiBankaHareket"), QStringLiteral("SALTOKUNUR"));
    vn::test::dialogs().reset();
    transferEt("mBankaTransferBankaKasa", banka1, kasa1, 2, 1);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_EQ(hareketSayisi(), once);
    transferEt("mKasaTransferKasaKasa", kasa1, kasa2, 1, 1);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ."));
    EXPECT_EQ(hareketSayisi(), once + 2);

    // The target cannot be written: no success, nothing written.
    yetki(QStringLiteral("ScrYetkiBankaHareket"), QStringLiteral("ACIK"));
    const auto kaldir = girisYazilamasin();
    vn::test::dialogs().reset();
    QString hata;
    ModalRunner::script(QStringLiteral("TfrmError"), [&](vn::ui::Form& w) {
        hata = static_cast<TfrmError&>(w).mmHata->toPlainText();
        return static_cast<int>(vn::ui::mrOk);
    });
    transferEt("mKasaTransferKasaBanka", kasa1, banka1, 1, 2);
    kaldir();
    ModalRunner::removeScript(QStringLiteral("TfrmError"));
    EXPECT_TRUE(hata.contains(QStringLiteral("hedef yazilamadi"))) << hata.toStdString();
    EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ.")));
    EXPECT_EQ(hareketSayisi(), once + 2);
}

// With the only bank deleted the target list is empty: the transfer asks
// nothing and writes nothing, and the bank entry window stores no movement
// in no bank.
TEST_P(FrmKasaGirCikTest, NoTransferOrMovementIntoAnEmptyList)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_KasaBankaTanim SET Silindi=1 WHERE KasaBankaTuru=2")));
    const int once = hareketSayisi();
    const QString tanimlayin = QStringLiteral(" Seçilen türde tanımlı bir Kasa/Banka yoksa önce Kasa/Banka tanımlayın.");
    vn::test::dialogs().reset();
    ModalRunner::script(QStringLiteral("TFrmKasaParaTransfer"), [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmKasaParaTransfer&>(w);
        EXPECT_EQ(f.AdoHedefList->recordCount(), 0);
        f.LCBKaynak->setKeyValue(kasa1);
        f.EdtTutar->setValue(40);
        f.BTNTransferEtClick();  // an unexpected question fails the test
        EXPECT_EQ(f.modalResult(), vn::ui::mrNone);
        f.BTNKapatClick();
        return static_cast<int>(vn::ui::mrCancel);
    });
    MenuKomutlari::Calistir(QStringLiteral("mKasaTransferKasaBanka"), {1, 2});
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Paranın gönderileceği Kasa/Banka seçilmedi.") + tanimlayin);
    EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ.")));

    vn::test::dialogs().answerYes(QStringLiteral("Cari Seçmeden Kaydetmek istiyor musunuz?"));
    giris(KBTBanka, 0, 0, BNKHarYeniEkle, [&](TFrmKasaGirCikEkleDuzelt& f) {
        f.EdtTutar->setValue(5);
        EXPECT_TRUE(f.Wizard1->next());
        f.BTNKaydetClick();
        EXPECT_EQ(f.modalResult(), vn::ui::mrNone);
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Ödeme yeri seçilmedi.") + tanimlayin);
        f.BTNIptalClick();
    });
    EXPECT_EQ(hareketSayisi(), once);
}

// What the user types in "TRANSFER TUTARI": text that is no amount, or an
// amount the guard refuses, transfers nothing (not the value the box kept).
TEST_P(FrmKasaGirCikTest, TransferWindowTakesOnlyTypedAmountsThatCannotBreakABalance)
{
    const QString yaziDegil = QStringLiteral("\"%1\" geçerli bir sayı değil (örnek: 1.234,56).");
    struct Durum {
        const char* yazilan;
        double tutar;  // transferred when there is no message
        QString mesaj;
    };
    const Durum durumlar[] = {
        {"1.2.3", 0, yaziDegil.arg(QStringLiteral("1.2.3"))},
        {"1e400", 0, yaziDegil.arg(QStringLiteral("1e400"))},
        {"1e308", 0, yaziDegil.arg(QStringLiteral("1e308"))},
        {"-5", 0, QStringLiteral("Aktarma tutarı eksi olamaz.")},
        {"99999999999999", 0, QStringLiteral("Aktarma tutarı çok büyük; en çok 10.000.000.000.000 olabilir.")},
        {"0,005", 0.005, {}},
        {"1.234,56", 1234.56, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        const int once = hareketSayisi();
        vn::test::dialogs().reset();
        ModalRunner::script(QStringLiteral("TFrmKasaParaTransfer"), [&](vn::ui::Form& w) {
            auto& f = static_cast<TFrmKasaParaTransfer&>(w);
            vn::test::showActive(&f);
            f.LCBKaynak->setKeyValue(kasa1);
            f.LCBHedef->setKeyValue(kasa2);
            f.EdtTutar->setValue(10);  // what the box keeps under text that does not read
            f.EdtTutar->setFocus();
            f.EdtTutar->selectAll();
            vn::test::typeText(f.EdtTutar, QString::fromLatin1(d.yazilan));
            if (d.mesaj.isEmpty())
                vn::test::dialogs().answerYes(QStringLiteral("para transferi yapmak istiyor musunuz?"));
            f.BTNTransferEtClick();
            return static_cast<int>(vn::ui::mrCancel);
        });
        MenuKomutlari::Calistir(QStringLiteral("mKasaTransferKasaKasa"), {1, 1});
        if (!d.mesaj.isEmpty()) {
            EXPECT_EQ(vn::test::dialogs().last().text, d.mesaj);
            EXPECT_EQ(hareketSayisi(), once);
            continue;
        }
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ."));
        EXPECT_EQ(hareketSayisi(), once + 2);
        EXPECT_EQ(deger(QStringLiteral("SELECT Tutar FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {sonHareket()})
                      .toDouble(),
                  d.tutar);
    }
}

TEST_P(FrmKasaGirCikTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    Servis::FrmCariKartSecGoster = secici(musteri);
    for (TKasaBankaTurID tur : {KBTKasa, KBTBanka}) {
        giris(tur, 0, tur == KBTKasa ? kasa1 : banka1, KSHarYeniEkle, [&](TFrmKasaGirCikEkleDuzelt& f) {
            const QString ad = tur == KBTKasa ? QStringLiteral("kasa-giris") : QStringLiteral("banka-giris");
            f.AdoHareketCH->field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("ÖDM-0001"));
            f.EdtTutar->setValue(1234.5);
            vn::test::showActive(&f);
            vn::test::processEvents(50);
            EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(ad + QStringLiteral("-1.png"))));
            f.Wizard1->next();
            f.BTNCariSecClick();
            vn::test::processEvents(50);
            EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(ad + QStringLiteral("-2.png"))));
            f.BTNIptalClick();
        });
    }
    ModalRunner::script(QStringLiteral("TFrmKasaParaTransfer"), [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmKasaParaTransfer&>(w);
        f.EdtTutar->setValue(250);
        vn::test::showActive(&f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("para-transferi.png"))));
        return static_cast<int>(vn::ui::mrCancel);
    });
    MenuKomutlari::Calistir(QStringLiteral("mKasaTransferKasaBanka"), {1, 2});
}

VN_DB_TEST_SUITE(FrmKasaGirCikTest);

}  // namespace
