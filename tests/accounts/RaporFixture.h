#pragma once

// One small company for the report tests, every row named by its Aciklama
// ("R1" ...): two accounts and a retail one, three stock cards, two
// warehouses with a transfer, a sales and a purchase invoice with lines and
// payments (one deleted), a cash sale, a cheque in portfolio and a collected
// one, a note in April, an order and a quote, deleted rows, rows at 15:00 on
// month ends, December 2023 and January 2024 rows. The figures the tests
// expect are worked out by hand beside each test.

#include "CariKartSecFixture.h"

#include <QDateTime>

class RaporFixture : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        A = kart(QStringLiteral("ALFA TİCARET"));
        B = kart(QStringLiteral("BETA GIDA"));
        R = kart(QStringLiteral("PERAKENDE MÜŞTERİ"), {{QStringLiteral("PerakendeCari"), true}});
        S1 = ekle(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("ÇAY")}});
        S2 = ekle(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("ŞEKER")}});
        S3 = ekle(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("UN")}});
        D1 = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MERKEZ DEPO")}});
        D2 = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ŞUBE DEPO")}});
        K1 = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                  {{QStringLiteral("KasaBankaAdi"), QStringLiteral("ÇARŞI KASA")}, {QStringLiteral("KasaBankaTuru"), 1}});
        BN = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                  {{QStringLiteral("KasaBankaAdi"), QStringLiteral("İŞ BANKASI")}, {QStringLiteral("KasaBankaTuru"), 2}});

        const auto g = [](int y, int m, int d, int h = 12) { return QDateTime(QDate(y, m, d), QTime(h, 0)); };
        // The sales invoice of March with its two lines and its payments.
        R1 = h("R1", g(2024, 3, 10), A, 2, 0, {{"Borc", 1000}, {"Tutar", 1000}, {"KDVTutar", 1800}, {"DepoID", D1},
                                               {"EvrakNo", "SF-001"}, {"HareketTurAdi", "FATURA"},
                                               {"ChUnvan", "ALFA TİCARET"}});
        h("R2", g(2024, 3, 10), A, 3, 0, {{"StokID", S1}, {"DepoID", D1}, {"Borc", 600}, {"Tutar", 600},
                                          {"KDVTutar", 1000}, {"Miktar", 6}, {"FaturaID", R1}});
        h("R3", g(2024, 3, 31, 15), A, 3, 0, {{"StokID", S2}, {"DepoID", D1}, {"Borc", 400}, {"Tutar", 400},
                                              {"KDVTutar", 800}, {"Miktar", 4}, {"FaturaID", R1}});
        // The purchase invoice, never paid.
        R4 = h("R4", g(2024, 3, 15), B, 2, 1, {{"Alacak", 2000}, {"Tutar", 2000}, {"KDVTutar", 1000},
                                               {"EvrakNo", "AF-007"}, {"HareketTurAdi", "FATURA"},
                                               {"ChUnvan", "BETA GIDA"}});
        h("R5", g(2024, 3, 15), B, 3, 1, {{"StokID", S3}, {"DepoID", D2}, {"Alacak", 2000}, {"Tutar", 2000},
                                          {"KDVTutar", 1000}, {"Miktar", 20}, {"FaturaID", R4}});
        // A retail account's invoice.
        h("R6", g(2024, 3, 20), R, 2, 0, {{"Borc", 50}, {"Tutar", 50}, {"EvrakNo", "SF-002"}});
        h("R7", g(2024, 3, 11), A, 0, 1, {{"OdemeKodu", 1}, {"KasaBankaID", K1}, {"Alacak", 300}, {"Tutar", 300},
                                          {"OdemeYapilanHareketID", R1}});
        h("R8", g(2024, 3, 12), A, 0, 1, {{"OdemeKodu", 2}, {"KasaBankaID", BN}, {"Alacak", 200}, {"Tutar", 200},
                                          {"OdemeYapilanHareketID", R1}});
        h("R9", g(2024, 3, 13), A, 0, 1, {{"OdemeKodu", 1}, {"KasaBankaID", K1}, {"Alacak", 100}, {"Tutar", 100},
                                          {"OdemeYapilanHareketID", R1}, {"Silindi", 1}});
        // A cash sale without an account.
        h("R10", g(2024, 3, 25), 0, 0, 1, {{"OdemeKodu", 1}, {"KasaBankaID", K1}, {"Alacak", 100}, {"Tutar", 100}});
        // A cheque received and still in portfolio, and one collected into the box.
        R11 = h("R11", g(2024, 3, 5), B, 5, 1, {{"Alacak", 500}, {"Tutar", 500}});
        h("R12", g(2024, 3, 6), A, 5, 1, {{"OdemeKodu", 1}, {"KasaBankaID", K1}, {"Alacak", 700}, {"Tutar", 700}});
        h("R13", g(2024, 4, 5), A, 4, 0, {{"Borc", 250}, {"Tutar", 250}});
        // Stock: an opening row without a kind name, a stock exit with VAT in
        // May, production at 15:00 on March's last day, a transfer pair.
        h("R15", g(2024, 3, 1, 0), 0, 1, 1, {{"StokID", S1}, {"DepoID", D1}, {"Miktar", 10}, {"Tutar", 100}});
        h("R16", g(2024, 5, 2), 0, 1, 0, {{"StokID", S2}, {"DepoID", D1}, {"Miktar", 2}, {"Tutar", 250},
                                          {"KDVTutar", 50}, {"HareketTurAdi", "STOK"}});
        h("R17", g(2024, 3, 31, 15), 0, 9, 1, {{"StokID", S3}, {"DepoID", D2}, {"Miktar", 5}, {"HareketTurAdi", "ÜRETİM"}});
        h("R18", g(2024, 3, 22), 0, 1, 0, {{"StokID", S1}, {"DepoID", D1}, {"Miktar", 3}, {"HareketTurAdi", "TRANSFER"}});
        h("R19", g(2024, 3, 22), 0, 1, 1, {{"StokID", S1}, {"DepoID", D2}, {"Miktar", 3}, {"HareketTurAdi", "TRANSFER"}});
        h("R20", g(2024, 3, 23), 0, 1, 0, {{"StokID", S1}, {"DepoID", D1}, {"KDVTutar", 999}, {"Silindi", 1}});
        // An order with a line and a quote: documents, code 200 and up.
        h("R21", g(2024, 3, 18), A, 200, 0, {{"Tutar", 3000}});
        h("R22", g(2024, 3, 19), B, 200, 0, {{"Tutar", 4000}, {"TeklifDurumu", 1}});
        h("R29", g(2024, 3, 18), A, 201, 0, {{"StokID", S1}, {"KDVTutar", 77}});
        // April: a sales line at 15:00 on the month's last day, a purchase line, an invoice, cash out.
        h("R23", g(2024, 4, 30, 15), A, 3, 0, {{"StokID", S1}, {"Borc", 100}, {"KDVTutar", 500}});
        h("R24", g(2024, 4, 10), B, 3, 1, {{"StokID", S3}, {"Alacak", 100}, {"KDVTutar", 900}});
        h("R27", g(2024, 4, 30, 15), A, 2, 0, {{"Borc", 500}, {"Tutar", 500}, {"EvrakNo", "SF-003"}, {"ChUnvan", "ALFA TİCARET"}});
        h("R28", g(2024, 4, 15), B, 0, 0, {{"OdemeKodu", 1}, {"KasaBankaID", K1}, {"Borc", 150}, {"Tutar", 150}});
        // December's purchase VAT carried into January.
        h("R25", g(2023, 12, 31, 15), B, 3, 1, {{"StokID", S3}, {"KDVTutar", 300}});
        h("R26", g(2024, 1, 15), A, 3, 0, {{"StokID", S2}, {"KDVTutar", 100}});
    }

    int h(const char* ad, const QDateTime& tarih, int cari, int tur, int islem,
          std::initializer_list<std::pair<const char*, QVariant>> alanlar)
    {
        QVariantMap m{{QStringLiteral("Aciklama"), QLatin1String(ad)},
                      {QStringLiteral("Tarih"), tarih},
                      {QStringLiteral("CariID"), cari},
                      {QStringLiteral("HareketTurKodu"), tur},
                      {QStringLiteral("IslemKodu"), islem}};
        for (const auto& [k, v] : alanlar)
            m.insert(QString::fromUtf8(k), v);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), m);
    }

    int A = 0, B = 0, R = 0, S1 = 0, S2 = 0, S3 = 0, D1 = 0, D2 = 0, K1 = 0, BN = 0;
    int R1 = 0, R4 = 0, R11 = 0;
};
