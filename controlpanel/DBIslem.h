#pragma once

// The database window "DataBase İşlemleri" of the control panel: the SQL
// Server connection settings that both programs use (kept in the settings
// file, common/SunucuAyarlari.h), the database kind of DBAyar.ini, the
// creation of the SQL Server database and the schema build of the SQL Server
// database or of the local data file.
//
//   FrmDBIslem->fnkDBIslemFormAc(0);   // modal, unless showing already
//
// Every showing asks the Yönetici code (KurulumAyar::yoneticiKodu, typed
// masked); the page "EXTRA" stays hidden for that showing unless it matches.
//
// The builds are the main program's (common/SchemaBuild.h) with the panel's
// seed texts: "DEMO ŞİRKETİ" on SQL Server, "YENİ ŞİRKET" on the local data
// file, the period "2015", deleted companies built too. Each statement lets
// the window repaint; the buttons are off while a build runs. Failed
// statements are listed in the page's memo with the build's count line; the
// message of a complete build shows only when nothing failed.
//
// SQL Server is reached through ODBC with FreeTDS. Its statements are texts
// of their own functions below or of common/SQLYedek.h (names bound, or
// delimited, paths as literals), all sent through one executor
// (SunucuKomutu when set).
//
// The commands that destroy or overwrite (drop, both resets, the typed
// command) ask first and leave a line in KontrolPanelDenetimi.log of the program
// folder (time, action, server and database, answer, outcome; never a
// password). The resets run in one transaction; DROP and the typed command
// cannot.

#include "common/SQLYedek.h"
#include "common/SchemaBuild.h"
#include "common/SunucuAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vn::ui {
class PageControl;
}

namespace KontrolPanel {

class TFrmDBIslem : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmDBIslem(QWidget* parent = nullptr);

    vn::ui::PageControl* PageControl1 = nullptr;
    QWidget* TabSQLAyarlari = nullptr;    // "SQL Ayarları"
    QWidget* TabAccessAyarlari = nullptr; // "Access Ayarları"
    QWidget* TabAyarYapilandir = nullptr; // "Ayar Yapılandır"
    QWidget* TabEXTRA = nullptr;          // "EXTRA"
    QWidget* TabMicrosoftSQL = nullptr;   // "Microsoft SQL"

    // Page "SQL Ayarları", group "Bağlantı Ayarları".
    QGroupBox* GBBaglantiAyarlari = nullptr;
    QComboBox* EdtServerName = nullptr;       // "SQL Server İsmi :"
    QLineEdit* EdtUserID = nullptr;           // "Kullanıcı Adı :"
    QLineEdit* EdtPassword = nullptr;         // "Şifre :", masked
    QLineEdit* EdtDataBaseName = nullptr;     // "Database Name :"
    QCheckBox* CBSifreliGirisAcik = nullptr;  // "Entegre Güvenliği Aktif Et": ticked, a SQL login
    QCheckBox* CBInternetSQLAcik = nullptr;   // "İnternet Veri Tabanınına Bağlan"
    // The server's folder of the database files (typed, never a folder of
    // this machine) and their base name.
    QLineEdit* EdtDBFileDir = nullptr;   // "Database Dir :"
    QLineEdit* EdtDBFileName = nullptr;  // "DB File Name :"
    QPushButton* BTNBaglantiKaydet = nullptr;  // "Bağlantı Ayarını Kaydet"
    QPushButton* BTNSifirla = nullptr;         // "Sıfırla"
    QPushButton* BTNDBKontrol = nullptr;       // "Database Bakım / Kontrolü Yap"
    QPushButton* BTNBilgileriGuncelle = nullptr;  // "Bilgileri Güncelle"
    QTableWidget* GridDosyaBilgi = nullptr;       // Name, FileDirDB, FileDirLOG
    QPlainTextEdit* mmOlaylar = nullptr;          // "Olaylar"
    // Panel "SQL Database Ilişkilendir": a data file (.mdf) of the server.
    QGroupBox* GBDBIliskilendir = nullptr;
    QLineEdit* edtSQLDBFile = nullptr;
    QPushButton* BTNDosyaSec = nullptr;        // " Dosya Seç"
    QPushButton* BTNDBIliskilendir = nullptr;  // "DB İLİŞKİLENDİR"
    QPushButton* BTNDBCikar = nullptr;         // "DB ÇIKAR"
    // Page "Access Ayarları".
    QPushButton* BTNTaramaBaslat = nullptr;  // "Access Veri Tabanını Denetle"
    QPlainTextEdit* mmAccess = nullptr;
    // Page "Ayar Yapılandır".
    QComboBox* CBDBTuru = nullptr;           // "DataBase Türü": Access, msSQL, mySQL
    QPushButton* BTNDBAyarKaydet = nullptr;  // "KAYDET"
    // Page "EXTRA".
    QPushButton* BTNYoneticiSifirla = nullptr;  // "Yönetici Şifresini Sıfırla"
    QPushButton* BTNAyarSifirla = nullptr;      // "Access Server/Client Ayarlarını Sıfırla"
    QGroupBox* GBSQLDBQuery = nullptr;          // "SQL DB Query"
    QPlainTextEdit* mmSQLKomut = nullptr;
    QPushButton* BTNCalistir = nullptr;  // "ÇALIŞTIR"
    // Page "Microsoft SQL".
    QComboBox* CBSQLSurum = nullptr;       // "Microsoft SQL Sürümü"
    QPushButton* BTNSQLKurulum = nullptr;  // "SQL Server Kurulum Başlat"
    QPlainTextEdit* mmKurulum = nullptr;
    // The lines of DBAyar.ini (the 25 design lines until the page loads the file).
    QStringList LBDBAyar;

    // Shows the window modally unless it is showing already; FormID is not used.
    void fnkDBIslemFormAc(int FormID);

    // The connection settings as the controls hold them, saved or not.
    TMSSQLAyarlari Ayarlar() const;
    // The six settings of the settings file into the controls, each with the
    // control's value as default (missing keys are stored with it). True
    // when the store could be read; on the first failure the rest keeps its
    // value.
    bool AyarlariYukle();

    // Buttons.
    void BTNBaglantiKaydetClick();
    void BTNSifirlaClick();
    void BTNBilgileriGuncelleClick();
    void BTNDBKontrolClick();
    void BTNTaramaBaslatClick();
    void TabAyarYapilandirShow();
    void CBDBTuruChange();
    void BTNDBAyarKaydetClick();
    void BTNDosyaSecClick();
    void BTNDBIliskilendirClick();
    void BTNDBCikarClick();
    void TabEXTRAShow();
    void BTNCalistirClick();
    void BTNYoneticiSifirlaClick();
    void BTNAyarSifirlaClick();
    void BTNSQLKurulumClick();

    // Sets the password of every user named exactly "admin" (the engines'
    // comparisons ignore case, MariaDB's trailing blanks too: the program
    // decides) to a new hash of sifre, in one transaction. The rows changed,
    // or -1 with *hata.
    static int YoneticiSifresiSifirla(vn::db::Connection& c, const QString& sifre, QString* hata = nullptr);
    // Empties VNuvestaAyar of the settings file at yol in one transaction;
    // false with *hata.
    static bool MakineAyarlariniSil(const QString& yol, QString* hata = nullptr);
    // The SQL Server installer in the folder: SQLEXPR_setup, ".exe"
    // optional; empty when there is none.
    static QString KurulumProgrami(const QString& klasor);

    // Creates (or attaches) the SQL Server database on the server; nothing
    // when the file information finds it ("DB Zaten var!"). True when a
    // statement created or attached it.
    bool DBSQLOlustur(const QString& iServerName, const QString& iDBName, const QString& iFileName,
                      const QString& iFileDir);

    // The file information of the database named in the window: one row of
    // Name, FileDirDB, FileDirLOG; none when the server has no such database.
    // nullopt when the server cannot be asked (the reason in *hata).
    std::optional<QStringList> DosyaBilgisi(QString* hata = nullptr);

    // The ODBC string of a database on a server (FreeTDS). iSecurity ticked
    // is a SQL login with user and password, else integrated security; FreeTDS
    // always connects over TCP/IP, so NetConn changes nothing.
    static QString ConnSQLStrTXT(const QString& iServerName, const QString& iDBName, const QString& iUserID,
                                 const QString& iPassword, bool iSecurity, bool NetConn);
    // The program's own statement texts for SQL Server: `DateAdd("d",` to
    // `DateAdd(day,`, False to 0, True to 1, double quotes to single ones.
    // Never applied to a typed name or path.
    static QString SQLMetinMsSQL(const QString& metin);
    // The file-information query (on "master"): parameters 1 and 2 the
    // logical names of the data and log files (file name + "_dat", "_log"),
    // 3 the database name.
    static QString DosyaBilgisiSQL();
    // The sizes of a database DBSQLOlustur creates (MB): data 10 growing by 5,
    // log 5 growing by 5.
    static vn::database::ddl::DatabaseFileSizes DosyaBoyutlari();

    // Where statements to the server go instead of a connection (tests and
    // reviews of the texts): the statements of DBSQLOlustur, attach, drop
    // and the typed command, and the rows the server would answer (file
    // information, its folders and files).
    std::function<bool(const QString& sql, QString* hata)> SunucuKomutu;
    std::function<QList<QVariantList>(const QString& sql, const QVariantList& params)> SunucuSorgusu;
    // The file chosen by " Dosya Seç" (tests); unset, a file dialog.
    std::function<QString()> DosyaSor;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    struct TSifirlamaDegerleri {
        QString sunucu;
        QString kullanici;
        QString sifre;
        QString veriTabani;
        bool sifreliGiris = true;
        bool internet = false;
    };
    void kur();
    bool yoneticiKoduDogru();
    void butonlar(bool acik);
    void memoyaYaz(QPlainTextEdit* memo, const QString& metin);
    void kurEk();
    // "server / database" of the window's settings, for the audit line.
    QString sunucuVeVeriTabani() const;
    // A statement on a connection (SunucuKomutu when set), every result read.
    bool baglantidaCalistir(const vn::db::ConnectionParams& p, const QString& sql, QString* hata);
    // The rows of a query on "master" of the window's server.
    std::optional<QList<QVariantList>> sunucuda(const QString& sql, const QVariantList& params, QString* hata);
    bool sunucudaCalistir(const QString& sql, QString* hata);
    // The shipped catalog; false (shown) when it cannot be read.
    bool katalogYukle(vn::database::SchemaCatalog* katalog);
    // A build button's run: once at a time, on the shipped catalog, with the
    // buttons off meanwhile; false when it did not run or something failed.
    bool insaCalistir(const std::function<bool(const vn::database::SchemaCatalog&)>& is);
    // A build's statements (on the connection, when given, each letting the
    // window repaint), seeds and lines in the memo of its page.
    void insaciHazirla(vn::database::SchemaBuild& b, vn::db::Connection* c, QPlainTextEdit* memo);

    TSifirlamaDegerleri m_sifirlama;
    bool m_calisiyor = false;
    int m_olusturmaHatasi = 0;  // failed statements of the last DBSQLOlustur
};

extern TFrmDBIslem* FrmDBIslem;

}  // namespace KontrolPanel
