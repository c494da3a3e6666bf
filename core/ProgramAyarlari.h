#pragma once

// The program's user settings as one plain value: what the settings window
// (core/FrmAyarlar) edits and every module reads, at the moment it needs it,
// without the window:
//
//   if (ProgramAyari().cbFTRKesinYuvarla) ...
//   ProgramAyari() = TProgramAyarlari::Yukle();       // the start-up's load, "İptal"
//   QString hata;
//   if (!ProgramAyari().Kaydet(&hata)) ...            // "Uygula"
//
// Members carry the names of the window's controls, which are also the keys
// of FAnaAyarlar.ini (one section per page); a default-made value holds the
// controls' design values. The stock units are kept apart, one a line, in
// LSTStokBirimListesi.ini of the ini folder.

#include <QString>
#include <QStringList>

#include <span>


struct TProgramAyarlari {
    // ------------------------------------------------------------ GenelAyarlar
    bool cbGuncellemeDenetle = true;        // not read
    bool CBYedekleOtomatik = true;          // not read
    bool CBMSNDestekGoster = true;          // not read
    bool CBAltBilgileriAyriGoster = false;  // not read
    bool CBKodVermedeUyariVer = true;       // not read
    bool CBKodVerirkenOneSifirKoy = true;   // numbering pads with zeros to the digit count
    bool CBKodBolumuBossaKodVer = true;     // code buttons fill only an empty field
    bool cbWebHaberGoster = true;           // web news strip of the main window
    bool cbHomeKasaDurumuGoster = true;     // not read
    bool CBHomeStokBulGoster = false;       // home quick stock find
    bool CBHomeCariBulGoster = false;       // home quick account find
    int CBHomeStokBulFiyatGoster = 0;       // 0 sale, 1 retail, 2 purchase price, 3 none
    QString EdtYuzdeFormat = QStringLiteral("%##");  // not read
    QString EdtKurusBirim = QStringLiteral("-Krş");
    QString EdtTLBirim = QStringLiteral("-TL");
    QString EdtSayiFormatMiktar = QStringLiteral("###,###,##0.00");
    QString EdtSayiFormatTutar = QStringLiteral("###,###,##0.00");
    QString EdtKDVOran = QStringLiteral("18");  // VAT of a new stock card (shown on the stock page)
    bool CBKayitTarihAralik = false;            // lists open with an automatic date range
    int cbTarihFarkAy = 2;                      // item index of "1".."12": months back (index + 1)

    // ------------------------------------------------------------ StokModulu
    bool cbStkDusukStokUyarma = true;      // no low-stock warning
    bool CBStkFiyatDegislikUyarma = true;  // no price-change prompt
    bool cbSTKAlisKDVDahil = true;
    bool cbSTKSatisKDVDahil = true;
    bool cbSTKPerkSatisKDVDahil = true;
    QString edtStok_EkAlan1 = QStringLiteral("Ek Bilgi 1 :");
    QString edtStok_EkAlan2 = QStringLiteral("Ek Bilgi 2");
    QString edtStok_EkAlan3 = QStringLiteral("Ek Bilgi 3");
    QString edtStok_EkAlan4 = QStringLiteral("Ek Bilgi 4");
    QString edtStok_EkAlan5 = QStringLiteral("Ek Bilgi 5");

    // ------------------------------------------------------------ KasaBankaModulu
    int RDIslemTuruKasaDefault = 1;   // IslemKodu of a new cash movement
    int RDIslemTuruBankaDefault = 1;  // IslemKodu of a new bank movement

    // ------------------------------------------------------------ PerakendeModul
    bool cbPrk_SatistaIskontoKullan = true;  // the till applies the stock's discounts

    // ------------------------------------------------------------ FaturaModul
    bool cbFTRKesinYuvarla = false;     // the line arithmetic rounds to two decimals
    bool cbFTRdefaultKDVDahil = true;   // a new blank line is VAT-inclusive
    QString edtFTDefaultKDVoran = QStringLiteral("18");  // VAT of a new blank line
    QString EkBilgiLBL1 = QStringLiteral("Ek Bilgi 1:");
    QString EkBilgiLBL2 = QStringLiteral("Ek Bilgi 2:");
    QString EkBilgiLBL3 = QStringLiteral("Ek Bilgi 3:");
    QString EkBilgiLBL4 = QStringLiteral("Ek Bilgi 4:");
    QString EkBilgiLBL5 = QStringLiteral("Ek Bilgi 5:");
    QString EkBilgiLBL6 = QStringLiteral("Ek Bilgi 6:");
    QString EkBilgiLBL7 = QStringLiteral("Ek Bilgi 7:");
    QString EkBilgiLBL8 = QStringLiteral("Ek Bilgi 8:");
    QString EkBilgiLBL9 = QStringLiteral("Ek Bilgi 9:");
    QString EkBilgiLBL10 = QStringLiteral("Ek Bilgi 10:");
    bool EkBilgiLBL1OK = true;
    bool EkBilgiLBL2OK = true;
    bool EkBilgiLBL3OK = true;
    bool EkBilgiLBL4OK = true;
    bool EkBilgiLBL5OK = true;
    bool EkBilgiLBL6OK = false;
    bool EkBilgiLBL7OK = false;
    bool EkBilgiLBL8OK = false;
    bool EkBilgiLBL9OK = false;
    bool EkBilgiLBL10OK = false;
    QString edtKesinti1_LBL = QStringLiteral("1. Kesinti");
    QString edtKesinti2_LBL = QStringLiteral("2. Kesinti");
    QString edtKesinti3_LBL = QStringLiteral("3. Kesinti");
    QString edtKesinti4_LBL = QStringLiteral("4. Kesinti");
    QString edtKesinti5_LBL = QStringLiteral("5. Kesinti");

    // ------------------------------------------------------------ LSTStokBirimListesi.ini
    QStringList LSTStokBirimListesi{QStringLiteral("Adet"), QStringLiteral("Koli"), QStringLiteral("Kg"),
                                    QStringLiteral("Metre")};

    // The stored settings over the design values: a missing file or key, or
    // an item index out of its list, keeps the design value; the unit list
    // is read only when its file exists.
    static TProgramAyarlari Yukle();
    // Stores every setting: FAnaAyarlar.ini is built whole (its other
    // sections kept) and replaces the old file in one step, then the unit
    // list the same way. All or nothing: when either cannot be written (a
    // read-only file, a full disk), both files stay as they were and *hata
    // holds the reason.
    bool Kaydet(QString* hata = nullptr) const;

    // A VAT rate typed as text ("18", "8,5") as a number; 18 when it is none.
    static double KDVOrani(const QString& metin);

    static QString AnaAyarDosyasi();       // Klasor().AnaAyarIniYolu
    static QString BirimListesiDosyasi();  // IniDizini + "/LSTStokBirimListesi.ini"

    bool operator==(const TProgramAyarlari&) const = default;
};

// One row of FAnaAyarlar.ini: section, key, how it is stored, and the
// member that holds it (exactly one of the three is set).
enum class TAyarTuru { Mantiksal, Sira, Metin };
struct TAyarSatiri {
    const char* Bolum;
    const char* Anahtar;
    TAyarTuru Tur;
    bool TProgramAyarlari::*mantiksal = nullptr;
    int TProgramAyarlari::*sira = nullptr;  // item index
    QString TProgramAyarlari::*metin = nullptr;
    int adet = 0;                            // number of items of an index
};
// The rows in the order they are stored, section by section.
std::span<const TAyarSatiri> ProgramAyarSatirlari();

// The live settings of the run.
TProgramAyarlari& ProgramAyari();
