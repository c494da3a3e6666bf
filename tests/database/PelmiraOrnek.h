/*
 * Fills a TBellekKaynagi owned by the caller with rows, each addressed by a data file name, a
 * table name and a list of column and value pairs. One filler writes the company list, one writes
 * a small period whose totals can be added up by hand, and one writes a wider period of irregular
 * rows. The small period first declares all its tables empty, while the wide one adds its rows
 * directly. Rows are tied together by plain codes such as account 10, stock 7 or store 3, so a
 * changed code has to be changed in each row that repeats it.
 */
#pragma once

// A small sibling company for the import tests: every file of a period with
// a few rows that carry the cases worth checking (see the comments).

#include "database/PelmiraKaynak.h"

#include <QDateTime>

namespace vn::database::test {

// Gives midnight at the start of the day, in local time because no time zone is passed. An
// impossible date such as 30 February yields an invalid QDateTime, not an error.
inline QDateTime pelmiraGun(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The company list file: two companies, the first with two periods.
inline void pelmiraSirketListesi(TBellekKaynagi& k)
{
    const QString f = QStringLiteral("Sirket.Data");
    // Dizin and the period's Donem become two folder levels below the list file: company 1 with
    // 2021 is looked for under Veri/Firma1/2021, which the wizard test compares literally.
    k.satirEkle(f, QStringLiteral("SirketKarti"), {{QStringLiteral("SirketKodu"), 1}, {QStringLiteral("SirketUnvan"), QStringLiteral("Örnek Ticaret")}, {QStringLiteral("Dizin"), QStringLiteral("Firma1")}});
    k.satirEkle(f, QStringLiteral("SirketKarti"), {{QStringLiteral("SirketKodu"), 2}, {QStringLiteral("SirketUnvan"), QStringLiteral("İkinci Şirket")}, {QStringLiteral("Dizin"), QStringLiteral("Firma2")}});
    k.satirEkle(f, QStringLiteral("CalismaYili"), {{QStringLiteral("DooNemID"), 1}, {QStringLiteral("SirketKodu"), 1}, {QStringLiteral("Donem"), QStringLiteral("2019")}});
    // The period of company 2 stands between the two of company 1, so periods have to be matched
    // by SirketKodu and not by neighbouring rows. Company 1 must end up with exactly two.
    k.satirEkle(f, QStringLiteral("CalismaYili"), {{QStringLiteral("DooNemID"), 2}, {QStringLiteral("SirketKodu"), 2}, {QStringLiteral("Donem"), QStringLiteral("2020")}});
    // The newest period of company 1 is added last, yet the wizard test expects 2021 at the top of
    // the list. The insertion order is therefore not the order to show.
    k.satirEkle(f, QStringLiteral("CalismaYili"), {{QStringLiteral("DooNemID"), 3}, {QStringLiteral("SirketKodu"), 1}, {QStringLiteral("Donem"), QStringLiteral("2021")}});
}

// Every table the import reads, empty: a period to fill with a few rows.
inline void pelmiraBosDonem(TBellekKaynagi& k)
{
    // Pairs of data file and table name. The list covers the 17 tables that pelmiraDonemi fills,
    // so a table added there belongs here as well, or a nearly empty period would lack it.
    const char* const tablolar[][2] = {
        {"CariHesap.Data", "ChKart"},        {"CariHesap.Data", "CariHareket"}, {"CariHesap.Data", "CariHesapTuru"},
        {"Stok.Data", "StokKart"},           {"Stok.Data", "StokHareket"},      {"Depo.Data", "DepoTanim"},
        {"Banka.Data", "BankaTanim"},        {"Banka.Data", "BankaHareket"},    {"Kasa.Data", "KasaTanim"},
        {"Kasa.Data", "KasaHareket"},        {"Fatura.Data", "Faturalar"},      {"Fatura.Data", "FaturaHareket"},
        {"CekSenet.Data", "CekKayit"},       {"CekSenet.Data", "SenetKayit"},   {"Personel.Data", "PersKayit"},
        {"Personel.Data", "PersHareket"},    {"GelirGider1.Data", "GelirGiderHareket"},
    };
    // Latin-1 conversion is enough because these names are plain ASCII. Titles with Turkish
    // letters elsewhere need fromUtf8 or a QStringLiteral.
    for (const auto& t : tablolar)
        k.tabloEkle(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
}

// Accounts 10, 11 and 12 with account movements only: after an import both
// sides have the same totals.
inline void pelmiraDenetimDonemi(TBellekKaynagi& k)
{
    // Declares the tables before any row is added. Just ChKart and CariHareket get rows
    // afterwards; the other fifteen stay present but empty.
    pelmiraBosDonem(k);
    const QString cari = QStringLiteral("CariHesap.Data");
    // The first element spells out std::pair so that the list's element type can be deduced from
    // it; the following braces are then converted to that type. The names are held as const char*
    // and need fromUtf8 below.
    for (const auto& [kod, ad] : {std::pair{10, "ÇAĞLAR GIDA"}, {11, "Işık Ltd."}, {12, "Öz Tekstil"}})
        k.satirEkle(cari, QStringLiteral("ChKart"), {{QStringLiteral("ChKodu"), kod}, {QStringLiteral("Unvan"), QString::fromUtf8(ad)}});
    // Account 10 totals 500 debit and 200 credit, account 11 has no movement, account 12 has 50
    // debit. The amounts 200 and 50 occur once each, because the wizard test updates rows by
    // amount and must hit a single one. Three accounts and three movements also make the 6 records
    // in its closing line, so an added row changes that number.
    const struct {
        int kod, cari;
        double borc, alacak;
    } hareketler[] = {{1, 10, 500, 0}, {2, 10, 0, 200}, {3, 12, 50, 0}};
    // The movement number doubles as the day, so movement 3 is dated 3 January 2021; numbers above
    // 31 would give invalid dates. ModulID 0 goes with OdemeKodu 0 here, since the pair of 0 and 1
    // is one that the wide period lists as dropped.
    for (const auto& h : hareketler)
        k.satirEkle(cari, QStringLiteral("CariHareket"),
                    {{QStringLiteral("HareketKodu"), h.kod}, {QStringLiteral("ChKodu"), h.cari}, {QStringLiteral("ModulID"), 0},
                     {QStringLiteral("OdemeKodu"), 0}, {QStringLiteral("Borc"), h.borc}, {QStringLiteral("Alacak"), h.alacak},
                     {QStringLiteral("Tarih"), pelmiraGun(2021, 1, h.kod)}});
}

// One period's data files. hesapTuru names the sibling's account type 1.
inline void pelmiraDonemi(TBellekKaynagi& k, const QString& hesapTuru = QStringLiteral("Müşteri"))
{
    // hesapTuru is used once below, in the type row with TurID 1. Account 10 points at that row
    // through HesapTuruID 1, so another text renames the type of account 10 and alters no other
    // row.
    const QString cari = QStringLiteral("CariHesap.Data");
    // Accounts: 10 with a type, 11 plain, 12 named as an income/expense row.
    k.satirEkle(cari, QStringLiteral("ChKart"),
                {{QStringLiteral("ChKodu"), 10}, {QStringLiteral("Unvan"), QStringLiteral("ÇAĞLAR GIDA")},
                 {QStringLiteral("AdiSoyadi"), QStringLiteral("Ayşe Öz")}, {QStringLiteral("CHKoduTXT"), QStringLiteral("C-10")},
                 {QStringLiteral("Adres1"), QStringLiteral("Atatürk Cd.")}, {QStringLiteral("Adres2"), QStringLiteral("No:5")},
                 {QStringLiteral("Ili"), QStringLiteral("İzmir")}, {QStringLiteral("Ilce"), QStringLiteral("Konak")},
                 {QStringLiteral("CepTel"), QStringLiteral("0532")}, {QStringLiteral("SikKullanilan"), true},
                 {QStringLiteral("HesapTuruID"), 1}, {QStringLiteral("DevirCariHesabi"), 0}});
    // Has a code and a title and nothing else. The remaining columns are absent from the row, not
    // empty, so a reader meets missing values for type, address and phone.
    k.satirEkle(cari, QStringLiteral("ChKart"), {{QStringLiteral("ChKodu"), 11}, {QStringLiteral("Unvan"), QStringLiteral("Işık Ltd.")}});
    // The title equals GGAdi and KurumKisiAdi of the first two income/expense rows below, joined
    // with a hyphen. Changing either side breaks the match that makes those rows belong to an
    // existing account.
    k.satirEkle(cari, QStringLiteral("ChKart"), {{QStringLiteral("ChKodu"), 12}, {QStringLiteral("Unvan"), QStringLiteral("Kira-Ali")}});
    // Movements: a debit without amount; a payment of the account module
    // dated 1985; one of an account that is not copied; two the filter drops.
    k.satirEkle(cari, QStringLiteral("CariHareket"),
                {{QStringLiteral("HareketKodu"), 1}, {QStringLiteral("ChKodu"), 10}, {QStringLiteral("ModulID"), 0},
                 {QStringLiteral("OdemeKodu"), 0}, {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Tarih"), pelmiraGun(2021, 3, 1)},
                 {QStringLiteral("Borc"), 500}, {QStringLiteral("Alacak"), 0}, {QStringLiteral("Tutar"), 0},
                 {QStringLiteral("Aciklama"), QStringLiteral("Açılış")}, {QStringLiteral("SonOdemeTarihi"), pelmiraGun(2021, 4, 1)}});
    // Shares OdemeKodu 1 with movement 4, which is dropped; ModulID 4 against 0 tells the two
    // apart. The amount stands in both Alacak and Tutar, while movement 1 has 500 in Borc beside a
    // Tutar of 0, so Tutar alone cannot be relied on.
    k.satirEkle(cari, QStringLiteral("CariHareket"),
                {{QStringLiteral("HareketKodu"), 2}, {QStringLiteral("ChKodu"), 10}, {QStringLiteral("ModulID"), 4},
                 {QStringLiteral("OdemeKodu"), 1}, {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Tarih"), pelmiraGun(1985, 6, 1)},
                 {QStringLiteral("Borc"), 0}, {QStringLiteral("Alacak"), 200}, {QStringLiteral("Tutar"), 200},
                 {QStringLiteral("Aciklama"), QStringLiteral("Tahsilat")}});
    // Account 99 has no ChKart row; the accounts are 10, 11 and 12. The movement is otherwise
    // ordinary, with a date and a debit, so the account code is what sets it apart.
    k.satirEkle(cari, QStringLiteral("CariHareket"),
                {{QStringLiteral("HareketKodu"), 3}, {QStringLiteral("ChKodu"), 99}, {QStringLiteral("ModulID"), 0},
                 {QStringLiteral("OdemeKodu"), 0}, {QStringLiteral("Tarih"), pelmiraGun(2021, 3, 2)},
                 {QStringLiteral("Borc"), 50}, {QStringLiteral("Aciklama"), QStringLiteral("Kopyalanmamış cari")}});
    // Belongs to the existing account 10, so its account is no reason to drop it; the combination
    // of ModulID 0 and OdemeKodu 1 is. If it slipped through, the debit of account 10 would read
    // 507 instead of 500.
    k.satirEkle(cari, QStringLiteral("CariHareket"),
                {{QStringLiteral("HareketKodu"), 4}, {QStringLiteral("ChKodu"), 10}, {QStringLiteral("ModulID"), 0},
                 {QStringLiteral("OdemeKodu"), 1}, {QStringLiteral("Borc"), 7}, {QStringLiteral("Aciklama"), QStringLiteral("Kasa modülünden")}});
    // Here the module and payment codes are those of movement 1, and the account code 0 is the
    // reason to drop the row. Its amount of 8 differs from the 7 above, so a wrong total shows
    // which of the two got in.
    k.satirEkle(cari, QStringLiteral("CariHareket"),
                {{QStringLiteral("HareketKodu"), 5}, {QStringLiteral("ChKodu"), 0}, {QStringLiteral("ModulID"), 0},
                 {QStringLiteral("OdemeKodu"), 0}, {QStringLiteral("Borc"), 8}, {QStringLiteral("Aciklama"), QStringLiteral("Carisiz")}});
    // TurID must stay 1 to be found from account 10. Accounts 11 and 12 carry no HesapTuruID and
    // have no type to look up.
    k.satirEkle(cari, QStringLiteral("CariHesapTuru"),
                {{QStringLiteral("TurID"), 1}, {QStringLiteral("HesapTuru"), hesapTuru}, {QStringLiteral("HesapTuruKodu"), QStringLiteral("M")}});

    // The first stock movement is 2 pieces at 50, which is 100. Two discounts of 10 % taken one
    // after the other leave 90 and then 81, whereas a single discount of 20 % would leave 80, so
    // the result tells the two ways apart. Its price is without VAT, as KDVDahil is false.
    const QString stok = QStringLiteral("Stok.Data");
    // The card's VAT rate is 8 while the movements and the invoice line of this stock say 18. A
    // line that took its rate from the card would therefore be noticed.
    k.satirEkle(stok, QStringLiteral("StokKart"),
                {{QStringLiteral("StokKodu"), 7}, {QStringLiteral("StokAdi"), QStringLiteral("Çay 1 kg")},
                 {QStringLiteral("Barkod"), QStringLiteral("8690001")}, {QStringLiteral("StokKoduTXT"), QStringLiteral("S-7")},
                 {QStringLiteral("Alis1"), 10}, {QStringLiteral("Satis1"), 15}, {QStringLiteral("KdvOrani"), 8.0},
                 {QStringLiteral("alisiskontooran1"), 2}});
    // A purchase in the sibling's sense (IslemKodu 1 is a sale here) with
    // 10 % and 10 %; a line without price.
    k.satirEkle(stok, QStringLiteral("StokHareket"),
                {{QStringLiteral("STHarKodu"), 1}, {QStringLiteral("ChKodu"), 10}, {QStringLiteral("StokKodu"), 7},
                 {QStringLiteral("DepoID"), 3}, {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Tarih"), pelmiraGun(2021, 5, 1)},
                 {QStringLiteral("Miktar"), 2}, {QStringLiteral("BFiyat"), 50}, {QStringLiteral("KDVDahil"), false},
                 {QStringLiteral("KDVOran"), 18}, {QStringLiteral("IskontoOran"), 10}, {QStringLiteral("IskontoOran2"), 10}});
    // Quantity 4 at price 0 gives a line total of 0. KDVDahil and both discount columns are
    // missing from this row, so their absence is covered too.
    k.satirEkle(stok, QStringLiteral("StokHareket"),
                {{QStringLiteral("STHarKodu"), 2}, {QStringLiteral("ChKodu"), 11}, {QStringLiteral("StokKodu"), 7},
                 {QStringLiteral("DepoID"), 3}, {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Tarih"), pelmiraGun(2021, 5, 2)},
                 {QStringLiteral("Miktar"), 4}, {QStringLiteral("BFiyat"), 0}, {QStringLiteral("KDVOran"), 18}});

    // Store 3 is referred to as DepoID by the stock movements but as DepoKodu by the invoice line;
    // both have to carry the same number.
    k.satirEkle(QStringLiteral("Depo.Data"), QStringLiteral("DepoTanim"),
                {{QStringLiteral("DepoID"), 3}, {QStringLiteral("DepoAdi"), QStringLiteral("Ana Depo")},
                 {QStringLiteral("Adres"), QStringLiteral("Sanayi")}, {QStringLiteral("Varsayilan"), true}});

    const QString banka = QStringLiteral("Banka.Data");
    k.satirEkle(banka, QStringLiteral("BankaTanim"),
                {{QStringLiteral("BankaKodu"), 4}, {QStringLiteral("BankaAdi"), QStringLiteral("Ziraat")},
                 {QStringLiteral("SubeAdi"), QStringLiteral("Konak")}, {QStringLiteral("HesapNo"), QStringLiteral("123")}});
    // Joins bank 4 to account 10 with 300 coming in. Giren and Tutar agree, and Cikan is written
    // as an explicit 0, unlike in the cash rows below, where the unused side is left out.
    k.satirEkle(banka, QStringLiteral("BankaHareket"),
                {{QStringLiteral("BankaHareketKodu"), 1}, {QStringLiteral("BankaKodu"), 4}, {QStringLiteral("ChKodu"), 10},
                 {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Giren"), 300}, {QStringLiteral("Cikan"), 0},
                 {QStringLiteral("Tutar"), 300}, {QStringLiteral("Tarih"), pelmiraGun(2021, 6, 1)}, {QStringLiteral("Aciklama"), QStringLiteral("EFT")}});

    const QString kasa = QStringLiteral("Kasa.Data");
    k.satirEkle(kasa, QStringLiteral("KasaTanim"), {{QStringLiteral("KasaKodu"), 5}, {QStringLiteral("KasaAdi"), QStringLiteral("Merkez Kasa")}});
    // Out of order: copied by movement number.
    k.satirEkle(kasa, QStringLiteral("KasaHareket"),
                {{QStringLiteral("KasaHareketKodu"), 9}, {QStringLiteral("KasaKodu"), 5}, {QStringLiteral("ChKodu"), 11},
                 {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Cikan"), 40}, {QStringLiteral("Tutar"), 40},
                 {QStringLiteral("Tarih"), pelmiraGun(2021, 7, 2)}, {QStringLiteral("Aciklama"), QStringLiteral("ikinci")}});
    // Number 8 is added after number 9 but has the earlier date and a description meaning first.
    // Taken by number, the desk receives 60 and then pays 40, leaving 20; taken in insertion
    // order, the descriptions come out reversed.
    k.satirEkle(kasa, QStringLiteral("KasaHareket"),
                {{QStringLiteral("KasaHareketKodu"), 8}, {QStringLiteral("KasaKodu"), 5}, {QStringLiteral("ChKodu"), 11},
                 {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Giren"), 60}, {QStringLiteral("Tutar"), 60},
                 {QStringLiteral("Tarih"), pelmiraGun(2021, 7, 1)}, {QStringLiteral("Aciklama"), QStringLiteral("birinci")}});

    const QString fatura = QStringLiteral("Fatura.Data");
    // TopTutar is 999 although the single line below amounts to 118, so a result shows whether the
    // header or the lines supplied the total. The account column is spelled CHKodu here and ChKodu
    // in the line.
    k.satirEkle(fatura, QStringLiteral("Faturalar"),
                {{QStringLiteral("FaturaKodu"), 20}, {QStringLiteral("CHKodu"), 10}, {QStringLiteral("IslemKodu"), 0},
                 {QStringLiteral("FaturaNO"), QStringLiteral("F-1")}, {QStringLiteral("TopTutar"), 999},
                 {QStringLiteral("Tarih"), pelmiraGun(2021, 8, 1)}});
    // The price of 118 includes 18 % VAT, so the net price is 118 / 1.18 = 100. Dividing out the
    // rate gives a round number that is easy to check.
    k.satirEkle(fatura, QStringLiteral("FaturaHareket"),
                {{QStringLiteral("FatHarKodu"), 1}, {QStringLiteral("FaturaKodu"), 20}, {QStringLiteral("ChKodu"), 10},
                 {QStringLiteral("StokKodu"), 7}, {QStringLiteral("DepoKodu"), 3}, {QStringLiteral("IslemKodu"), 0},
                 {QStringLiteral("Miktar"), 1}, {QStringLiteral("BFiyat"), 118}, {QStringLiteral("KDVDahil"), true},
                 {QStringLiteral("KDVOran"), 18}, {QStringLiteral("Tarih"), pelmiraGun(2021, 8, 1)}});

    const QString cek = QStringLiteral("CekSenet.Data");
    // Cheques and notes name their account CariID, not ChKodu. The due date is three months after
    // the issue date, so the two cannot be confused.
    k.satirEkle(cek, QStringLiteral("CekKayit"),
                {{QStringLiteral("CariID"), 10}, {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Alacak"), 1000},
                 {QStringLiteral("Tutar"), 1000}, {QStringLiteral("Tarih"), pelmiraGun(2021, 9, 1)},
                 {QStringLiteral("VadeTarihi"), pelmiraGun(2021, 12, 1)}, {QStringLiteral("BankaAdi"), QStringLiteral("Ziraat")},
                 {QStringLiteral("BankaSubeAdi"), QStringLiteral("Konak")}, {QStringLiteral("KesideYeri"), QStringLiteral("İzmir")},
                 {QStringLiteral("EvrakDurumKodu"), 2}});
    // A cheque with account 0 and an amount, but no date and no direction: the case of a row that
    // belongs to nobody.
    k.satirEkle(cek, QStringLiteral("CekKayit"), {{QStringLiteral("CariID"), 0}, {QStringLiteral("Tutar"), 5}});
    // A note with its amount in Borc alone. Tutar and VadeTarihi are absent, so neither the amount
    // nor the due date can be taken from there.
    k.satirEkle(cek, QStringLiteral("SenetKayit"),
                {{QStringLiteral("CariID"), 11}, {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Borc"), 250},
                 {QStringLiteral("Tarih"), pelmiraGun(2021, 9, 2)}});

    const QString pers = QStringLiteral("Personel.Data");
    k.satirEkle(pers, QStringLiteral("PersKayit"),
                {{QStringLiteral("PersID"), 1}, {QStringLiteral("AdiSoyadi"), QStringLiteral("Ömer Şen")},
                 {QStringLiteral("Maasi"), 17002}, {QStringLiteral("MaasGunu"), 15},
                 {QStringLiteral("IseBaslamaTarih"), pelmiraGun(2019, 2, 1)}, {QStringLiteral("TCKimlik"), QStringLiteral("111")}});
    // A record with number 0 between two real ones. A reader that stopped here instead of passing
    // over it would lose person 2.
    k.satirEkle(pers, QStringLiteral("PersKayit"), {{QStringLiteral("PersID"), 0}, {QStringLiteral("AdiSoyadi"), QStringLiteral("Boş")}});
    k.satirEkle(pers, QStringLiteral("PersKayit"), {{QStringLiteral("PersID"), 2}, {QStringLiteral("AdiSoyadi"), QStringLiteral("Nur Işık")}});
    // Belongs to person 1 and has no date. Debit 100 against credit 600 leaves a difference of
    // 500.
    k.satirEkle(pers, QStringLiteral("PersHareket"), {{QStringLiteral("PersID"), 1}, {QStringLiteral("Borc"), 100}, {QStringLiteral("Alacak"), 600}});

    // Two rows of one name that is already an account; one new name.
    const QString gg = QStringLiteral("GelirGider1.Data");
    // Gives movements 1 and 2, dated 1 and 2 October, with the differing GelGidID values 31 and 32
    // but the same pair of names. Matching by id would make two accounts of them, matching by name
    // one.
    for (int i : {31, 32})
        k.satirEkle(gg, QStringLiteral("GelirGiderHareket"),
                    {{QStringLiteral("GGHareketID"), i - 30}, {QStringLiteral("GelGidID"), i}, {QStringLiteral("GGAdi"), QStringLiteral("Kira")},
                     {QStringLiteral("KurumKisiAdi"), QStringLiteral("Ali")}, {QStringLiteral("IslemKodu"), 1},
                     {QStringLiteral("Tutar"), 1500}, {QStringLiteral("Tarih"), pelmiraGun(2021, 10, i - 30)}});
    // Its pair of names matches no ChKart title, so no account exists for it yet. GGHareketID 3
    // continues the numbers 1 and 2 produced by the loop.
    k.satirEkle(gg, QStringLiteral("GelirGiderHareket"),
                {{QStringLiteral("GGHareketID"), 3}, {QStringLiteral("GelGidID"), 33}, {QStringLiteral("GGAdi"), QStringLiteral("Elektrik")},
                 {QStringLiteral("KurumKisiAdi"), QStringLiteral("TEDAŞ")}, {QStringLiteral("IslemKodu"), 1},
                 {QStringLiteral("Tutar"), 400}, {QStringLiteral("Tarih"), pelmiraGun(2021, 10, 5)}});
}

}  // namespace vn::database::test
