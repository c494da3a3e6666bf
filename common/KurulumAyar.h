#pragma once

// Installation settings: every built-in key and password of the system, each
// with its default, kept here and nowhere else. Both programs link this one
// copy, so they always agree (the scrambler key and the settings file's
// password above all).
//
// An installation overrides any of them in one ini file, "VNuvestaKurulum.ini",
// section [Kurulum], keys named as the accessors below (for example
// "SifrelemeAnahtari=12345" or "IlkYoneticiSifresi=..."). The file is looked up
// first in the program folder (ProgramDizini: $VNUVESTA_HOME, otherwise
// ~/.local/share/VNuvesta) and then in the shared files folder (beside the
// executable, or the installation's share/vnuvesta); the first one found is
// used alone. Keys it does not name keep their defaults. Protect the file with
// the folder's permissions: it holds passwords.
//
// The same section holds the addresses of the maker's web services, read by
// ayar() (the core's CoreAyarOku): "YardimSunucusu" (help pages),
// "DestekSunucusu" (support chat), "DestekSayfasiAdresi" (contact page),
// "UreticiSayfasiAdresi", "GuncellemeSunucusu" (updater download). A key
// given empty switches that service off.
//
// "GuncellemeGenelAnahtari" is the Ed25519 public key (base64 or hex of its
// 32 bytes) that a downloaded updater's signature must match. There is no
// built-in key: without one no downloaded program is ever started.
//
// Access codes (the error window's detail view, the sibling import, the
// control panel's administrator page) may be given either in the clear or as
// an Argon2 hash string ("$argon2id$..."); kodDogru() compares either form.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class KurulumAyar {
public:
    // The settings of this process, read once from the installation file.
    static const KurulumAyar& ortak();
    // Reads the file again (tests and the control panel after editing it).
    static void yenidenYukle();

    // The defaults alone.
    KurulumAyar();
    // Defaults overridden by the first "VNuvestaKurulum.ini" found in the
    // given folders, in order. Values that cannot be used (a scrambler key
    // that is not a number from 0 to 65535) keep their defaults.
    static KurulumAyar yukle(const QStringList& klasorler);
    // The folders yukle() searches for this process, in order.
    static QStringList aramaKlasorleri();
    static QString dosyaAdi() { return QStringLiteral("VNuvestaKurulum.ini"); }

    // The file the values came from; empty when only the defaults apply.
    QString kaynak() const { return m_kaynak; }

    // Key of the text scrambler (MetinSifrele/MetinCoz).
    quint16 sifrelemeAnahtari() const { return m_sifrelemeAnahtari; }
    // Database password of the settings file VNuvesta.fdb. The local engine
    // has no file passwords: the file is protected by its folder's rights.
    const QString& ayarDosyasiSifresi() const { return m_ayarDosyasiSifresi; }
    // Database password of the schema catalog KxmSQLAyar.data.
    const QString& katalogSifresi() const { return m_katalogSifresi; }
    // Database password of the local data file VNuvestaDB.data.
    const QString& veriDosyasiSifresi() const { return m_veriDosyasiSifresi; }
    // Password of the demonstration user "demo"; empty by default, and then
    // the schema build makes no such user.
    const QString& demoSifresi() const { return m_demoSifresi; }
    // Password of the "admin" user created when no main account exists. It
    // is known to anyone: the first login with it must set a new password.
    const QString& ilkYoneticiSifresi() const { return m_ilkYoneticiSifresi; }
    // Password of the first cashier card created by the retail panel.
    const QString& ilkKasiyerSifresi() const { return m_ilkKasiyerSifresi; }
    // Access code of the error window's detail view.
    const QString& hataDetayErisimKodu() const { return m_hataDetayErisimKodu; }
    // Access code of the sibling product's data import.
    const QString& aktarimErisimKodu() const { return m_aktarimErisimKodu; }
    // Code of the control panel's administrator page.
    const QString& yoneticiKodu() const { return m_yoneticiKodu; }
    // Administrator password of the unattended SQL Server installation.
    const QString& sqlServerKurulumSifresi() const { return m_sqlServerKurulumSifresi; }
    // The control panel's default and reset passwords of the SQL Server login.
    const QString& sqlVarsayilanSifre() const { return m_sqlVarsayilanSifre; }
    const QString& sqlSifirlamaSifresi() const { return m_sqlSifirlamaSifresi; }
    // Database passwords of the sibling product's files read by the import,
    // one per group of files: the accounts, stock, cash, bank and cheque
    // files; the company list, warehouse, staff and income/expense files;
    // the invoice file. Empty by default: the installation names them.
    const QString& kardesUrunDosyaSifresi() const { return m_kardesUrunDosyaSifresi; }
    const QString& kardesUrunSirketDosyaSifresi() const { return m_kardesUrunSirketDosyaSifresi; }
    const QString& kardesUrunFaturaDosyaSifresi() const { return m_kardesUrunFaturaDosyaSifresi; }
    // Database password of the older product's data file read by its
    // account import (four digits there). Empty by default: the
    // installation names it.
    const QString& eskiUrunDosyaSifresi() const { return m_eskiUrunDosyaSifresi; }

    // Public key of the updater's signature (text as written); empty: none.
    const QString& guncellemeGenelAnahtari() const { return m_guncellemeGenelAnahtari; }
    // Any key of the section as written, or the default when the file does
    // not name it (a key given empty stays empty).
    QString ayar(const QString& anahtar, const QString& varsayilan) const;

    // True when the entered text matches an access code given in the clear or
    // as an Argon2 hash. An empty code matches nothing.
    static bool kodDogru(const QString& kayitliKod, const QString& girilen);

private:
    QString m_kaynak;
    quint16 m_sifrelemeAnahtari;
    QString m_ayarDosyasiSifresi;
    QString m_katalogSifresi;
    QString m_veriDosyasiSifresi;
    QString m_demoSifresi;
    QString m_ilkYoneticiSifresi;
    QString m_ilkKasiyerSifresi;
    QString m_hataDetayErisimKodu;
    QString m_aktarimErisimKodu;
    QString m_yoneticiKodu;
    QString m_sqlServerKurulumSifresi;
    QString m_sqlVarsayilanSifre;
    QString m_sqlSifirlamaSifresi;
    QString m_kardesUrunDosyaSifresi;
    QString m_kardesUrunSirketDosyaSifresi;
    QString m_kardesUrunFaturaDosyaSifresi;
    QString m_eskiUrunDosyaSifresi;
    QString m_guncellemeGenelAnahtari;
    QHash<QString, QString> m_ayarlar;  // every key of the file's section
};
