#pragma once

// Where the sibling product's data comes from: its Access (Jet) files, read
// table by table. The import (database/PelmiraAktarim.h) sees only this
// interface; rows are handed over one at a time, in the file's order, so a
// large table is never held whole.
//
//   TMdbAraclari kaynak;                       // mdbtools, one child process per call
//   QString hata;
//   if (!kaynak.dosyaAc(yol, sifre, &hata)) ...  // hata: a Turkish sentence
//   kaynak.tabloOku(yol, QStringLiteral("ChKart"), [](const TKaynakSatir& s) {
//       ... s.tamsayi(QStringLiteral("ChKodu")) ...
//       return true;                           // false stops the walk
//   }, &hata);
//
// Conditions and orders of the sibling's queries are applied by the caller,
// in code: no SQL text ever reaches a source.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// One row of a sibling table. Column names are compared without case, as
// Jet compares them. A missing column reads as an empty value.
class TKaynakSatir {
public:
    TKaynakSatir() = default;
    TKaynakSatir(std::initializer_list<std::pair<QString, QVariant>> degerler);

    void ayarla(const QString& sutun, const QVariant& deger);
    // The raw value; invalid for a missing column, null for an empty one.
    QVariant deger(const QString& sutun) const;
    // Missing, null or an empty text.
    bool bos(const QString& sutun) const;
    QString metin(const QString& sutun) const;
    // Numbers from numbers or their text ("12", "12.5"); 0 when unreadable.
    int tamsayi(const QString& sutun) const;
    double sayi(const QString& sutun) const;
    // Yes/No columns: true, any number but 0, "true", "evet", "yes".
    bool mantik(const QString& sutun) const;
    // Dates from a date value or the texts "yyyy-MM-dd HH:mm:ss",
    // "yyyy-MM-dd" and "MM/dd/yy HH:mm:ss"; invalid when empty or unreadable.
    QDateTime tarih(const QString& sutun) const;
    QStringList sutunlar() const;

private:
    QHash<QString, QVariant> m_degerler;  // key: the column name as given
    QHash<QString, QString> m_adlar;      // lower case -> as given
};

class TPelmiraKaynak {
public:
    using SatirIsleyici = std::function<bool(const TKaynakSatir&)>;

    virtual ~TPelmiraKaynak() = default;
    // Checks that the file can be read; false with the reason in *hata.
    // sifre is the file's database password (empty when none is set).
    virtual bool dosyaAc(const QString& yol, const QString& sifre, QString* hata) = 0;
    // Gives every row of the table, in the file's order, to isle until it
    // returns false. False with the reason in *hata when the table cannot be
    // read to its end (rows given before the failure have been handled).
    virtual bool tabloOku(const QString& yol, const QString& tablo, const SatirIsleyici& isle, QString* hata) = 0;
};

// The files through Debian's mdbtools: "mdb-tables -1" checks a file and
// lists its tables, "mdb-json" gives a table's rows as one JSON object a
// line. Each call is a child process with a time-out, so a damaged file
// cannot take the program down. Jet 3 (Access 97) texts are read in code
// page 1254. The tools take no password: a protected file that fails says
// so.
class TMdbAraclari : public TPelmiraKaynak {
public:
    // Folder of the tools; empty: found on PATH.
    QString aracKlasoru;
    // A tool that gives no output for this long is stopped.
    int zamanAsimiMs = 120000;

    bool dosyaAc(const QString& yol, const QString& sifre, QString* hata) override;
    bool tabloOku(const QString& yol, const QString& tablo, const SatirIsleyici& isle, QString* hata) override;
    // The tables dosyaAc found; empty before.
    QStringList tablolar(const QString& yol) const { return m_tablolar.value(yol); }

    // The text mdb-json writes for a row, read back; false for a line that
    // is no JSON object.
    static bool jsonSatiri(const QByteArray& satir, TKaynakSatir* sonuc);

private:
    QString arac(const QString& ad) const;
    // Runs a tool; every line of its output goes to satirIsle (false stops
    // it). False with the reason in *hata.
    bool calistir(const QString& ad, const QStringList& argumanlar, const std::function<bool(const QByteArray&)>& satirIsle,
                  QString* hata, QString* hataCiktisi);

    QHash<QString, QStringList> m_tablolar;
    QHash<QString, QString> m_sifreler;  // the password dosyaAc was given
};

// Tables held in memory: tests, benchmarks, and a caller that reads the
// files some other way. Files are told apart by their name alone.
class TBellekKaynagi : public TPelmiraKaynak {
public:
    void satirEkle(const QString& dosya, const QString& tablo, const TKaynakSatir& satir);
    // An empty table (a file without rows in it still opens).
    void tabloEkle(const QString& dosya, const QString& tablo);
    // Reading this table fails with the text, after its rows were given.
    void hataVer(const QString& dosya, const QString& tablo, const QString& hata);
    // Opening this file fails with the text.
    void dosyaHatasi(const QString& dosya, const QString& hata);

    bool dosyaAc(const QString& yol, const QString& sifre, QString* hata) override;
    bool tabloOku(const QString& yol, const QString& tablo, const SatirIsleyici& isle, QString* hata) override;

private:
    static QString anahtar(const QString& yol);
    QHash<QString, QHash<QString, QList<TKaynakSatir>>> m_dosyalar;
    QHash<QString, QString> m_tabloHatalari;  // "file|table" -> text
    QHash<QString, QString> m_dosyaHatalari;
};
