/*
 * Moves an amount from one account to another as two opposite movements of the same size. The sign
 * of the source's debit balance picks the kind, and the kind decides which side of that balance
 * must cover the amount. CariVirmanKaydet then writes both rows in one transaction; the functions
 * before it only decide and build texts. It tests the amount once more but neither the balance nor
 * the two accounts, so CariVirmanKontrol has to run first with the same kind.
 */
#include "accounts/CariVirmanKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QVariantMap>

QString VirmanTuruTXT(TVirmanTuru t)
{
    return t == TVirmanTuru::BorcAktarimi ? QStringLiteral("BORÇ AKTARIMI") : QStringLiteral("ALACAK AKTARIMI");
}

// A zero balance falls on the credit side together with the negative ones: 25.50 gives
// BorcAktarimi, 0 and -40 give AlacakAktarimi.
TVirmanTuru VirmanTuruBul(double TBorcBakiyesi)
{
    return KurusIsaret(TBorcBakiyesi) <= 0 ? TVirmanTuru::AlacakAktarimi : TVirmanTuru::BorcAktarimi;
}

// With a target named X, the source's row of a debit transfer reads "X-CARİYE BORÇ AKTARIMI
// -VİRMAN"; with a source named Y, the target's row reads "Y-CARİDEN BORÇ AKTARIMI -VİRMAN".
QString CariVirmanAciklamasi(const QString& karsiUnvan, bool Hedefe, TVirmanTuru t)
{
    return karsiUnvan + (Hedefe ? QStringLiteral("-CARİYE ") : QStringLiteral("-CARİDEN ")) + VirmanTuruTXT(t) +
           QStringLiteral(" -VİRMAN");
}

QString CariVirmanAyniCariMesaji()
{
    return QStringLiteral("Aynı Kişi/Fİrma adına virman yapamazsınız.");
}

// The first failing check gives the message, so the order of the tests decides what the user
// reads. hedef may be null and is therefore tested before its fields are read. With a debit of
// 100, an amount of 150 is refused as not covered, while 0 passes the balance tests and is stopped
// by the last one.
QString CariVirmanKontrol(const TCariBakiyeKarti& kaynak, const TCariBakiyeKarti* hedef, double Tutar,
                          TVirmanTuru t)
{
    if (!hedef || !hedef->bulundu)
        return QStringLiteral("Hedeflenen Cari Hesap Kartı seçilmemiş.");
    // The picker refuses it too; a transfer onto itself would only add two rows.
    if (hedef->CariID == kaynak.CariID)
        return CariVirmanAyniCariMesaji();
    // No number, or one beyond any amount, cannot be weighed against the
    // balance; a negative one is told by the zero check below.
    if (const TDegerSonuc<double> d = TutarDenetle(Tutar, {QStringLiteral("Tutar"), true}); !d)
        return d.mesaj;
    // To the cent: the whole balance as shown (706,13 of a sum 706,1299999999997) is covered.
    if (t == TVirmanTuru::BorcAktarimi && KurusKarsilastir(Tutar, kaynak.TBorcBakiyesi) > 0)
        return QStringLiteral("Kaynak Cari Hesabın BORCU Virman Edilecek tutarı karşılamıyor");
    // Only the balance that the kind moves is compared. An account with no balance gets
    // AlacakAktarimi from VirmanTuruBul, so a positive amount is refused here when its credit
    // balance is zero.
    if (t == TVirmanTuru::AlacakAktarimi && KurusKarsilastir(Tutar, kaynak.TAlacakBakiyesi) > 0)
        return QStringLiteral("Kaynak Cari Hesabın ALACAĞI Virman Edilecek tutarı karşılamıyor");
    if (KurusIsaret(Tutar) <= 0)
        return QStringLiteral("Tutar Sıfırdan büyük olmalı");
    return {};
}

QString CariVirmanSorusu(const QString& kaynakUnvan, const QString& hedefUnvan, const QString& tutarMetni,
                         TVirmanTuru t)
{
    return kaynakUnvan + QStringLiteral(" isimli Cari Hesaptan ") + hedefUnvan + QStringLiteral(" isimli Cari Hesaba \n") +
           tutarMetni + QStringLiteral(" tutarındaki ") + VirmanTuruTXT(t) + QStringLiteral(" \n") +
           QStringLiteral("Transfer etmek istiyor musunuz? ");
}

// Gives back the ids and document numbers of both rows, or a failure with its message. Every
// return before the commit abandons the transfer as a whole, the first row and the numbers drawn
// included.
TCariVirmanSonucu CariVirmanKaydet(const TBaglam& b, const TCariVirman& v, TVirmanTuru t)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // Whatever the caller checked, no amount that is not one reaches the ledger.
    if (const TDegerSonuc<double> d = TutarDenetle(v.Tutar); !d)
        return TSonuc::Reddet(d.mesaj);
    if (KurusIsaret(v.Tutar) <= 0)
        return TSonuc::Reddet(QStringLiteral("Tutar Sıfırdan büyük olmalı"));
    vn::db::Connection& c = b.db();
    TCariVirmanKaydi k;
    // One statement serves both rows, run twice with other values. The fixed zeros are OdemeKodu,
    // KasaBankaID and HareketTurKodu: the movement is on open account and names no cash box or
    // bank.
    const QString ekle = TFonkDB::MSSQLSorgu(
        QStringLiteral("Insert Into ") + b.onEk +
            QStringLiteral("CariHareket (CariID, Tarih, IslemKodu, Aciklama, Tutar, Borc, Alacak, OdemeKodu, "
                           "KasaBankaID, HareketTurKodu, HareketTurAdi, OdemeSekli, EvrakNo, Silindi) Values "
                           "(:CariID, :Tarih, :IslemKodu, :Aciklama, :Tutar, :Borc, :Alacak, 0, 0, 0, :HareketTurAdi, "
                           ":OdemeSekli, :EvrakNo, False)"),
        b.tur);
    // Carries the failure out of the lambda below, which itself returns only true or false.
    TSonuc hata;
    // Begins before the first number is drawn, so that the numbers belong to the same unit as the
    // rows and are given up with them.
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return TSonuc::Veri(c.lastError(), QString());
    // IslemKodu 0 is a debit, 1 a credit: a debit transfer credits the source.
    const int kaynakIslem = t == TVirmanTuru::BorcAktarimi ? 1 : 0;
    // Draws a number and stores one side of the transfer. Tutar is positive on both rows and
    // IslemKodu chooses the column that repeats it: 100 with code 1 gives Borc 0 and Alacak 100.
    // The id and number are handed out only after the insert succeeded.
    const auto satir = [&](int CariID, int IslemKodu, const QString& aciklama, int* id, QString* evrakNo) {
        const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, QStringLiteral("CariVirmanEvrakNo"), true);
        if (!no) {
            hata = TSonuc::Veri(no.mesaj, no.sql);
            return false;
        }
        const bool ok = c.exec(ekle, QVariantMap{{QStringLiteral("CariID"), CariID},
                                                 {QStringLiteral("Tarih"), QDateTime(v.Tarih, QTime(0, 0))},
                                                 {QStringLiteral("IslemKodu"), IslemKodu},
                                                 {QStringLiteral("Aciklama"), aciklama},
                                                 {QStringLiteral("Tutar"), v.Tutar},
                                                 {QStringLiteral("Borc"), IslemKodu == 0 ? v.Tutar : 0.0},
                                                 {QStringLiteral("Alacak"), IslemKodu == 1 ? v.Tutar : 0.0},
                                                 {QStringLiteral("HareketTurAdi"), QStringLiteral("CARİ HESAP")},
                                                 {QStringLiteral("OdemeSekli"), QStringLiteral("AÇIK HESAP")},
                                                 {QStringLiteral("EvrakNo"), no.deger}});
        if (!ok) {
            hata = TSonuc::Veri(c.lastError(), ekle);
            return false;
        }
        *id = c.lastInsertId().toInt();
        *evrakNo = no.deger;
        return true;
    };
    // The second call is not made when the first fails. 1 - kaynakIslem swaps 0 and 1 and so keeps
    // the rows opposite: a debit transfer of 100 credits the source with 100 and debits the target
    // with 100, leaving the sum over both accounts unchanged.
    if (!satir(v.KaynakID, kaynakIslem, v.KaynakAciklama, &k.KaynakHareketID, &k.KaynakEvrakNo) ||
        !satir(v.HedefID, 1 - kaynakIslem, v.HedefAciklama, &k.HedefHareketID, &k.HedefEvrakNo))
        return hata;
    // The ids in k count only once the commit has succeeded; until then the rows can still be
    // lost.
    if (!islem.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return k;
}
