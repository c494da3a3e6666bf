// A helper program that tests start as separate processes:
//
//   kod <kind 0|2> <file | database> <prefix> <key> <count>
//       takes <count> numbers of the counter with TNumaralama::KodVer (stored),
//       one a line on stdout; MariaDB server settings from VN_MARIADB_*.
//   ilk <kind 0|2> <file | database> <prefix> <start, ms since the epoch>
//       waits for the start time, then runs the three default-record steps,
//       pausing 300 ms before each insert; prints the number of rows added.
//   fatura <kind 0|2> <file | database> <prefix> <user> <account>
//       writes 20-line sales invoices of the account one after the other
//       through the invoice document, as the window does (each line posted,
//       one line changed and one deleted on the way, then closing), until it
//       is killed; "basla" on stdout once connected, "bitti <id>" per invoice.
//   bekle              sleeps up to 30 s (something to end).
//   kapat              ProgramKapat("") and then sleeps: must not survive.
//   yeniden <file>     ProgramYenidenBaslat("", "isaret <file>").
//   isaret <file>      writes its process id into the file and ends.
//
// Copied as "NuvestaGuncelle" it plays the updater: started with a folder it
// writes its own path and arguments into <folder>/NuvestaGuncelle.iz and
// ends; "bekle" sleeps as above.
#include "common/GenelFonk.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/KontrolKurali.h"
#include "core/Numaralama.h"
#include "documents/FaturaBelge.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

// The connection of arguments 2 and 3 (kind, file or database).
std::unique_ptr<vn::db::Connection> baglan(const QStringList& a)
{
    vn::db::ConnectionParams p;
    const int tur = a.at(2).toInt();
    if (tur == VT_MYSQL) {
        p.kind = vn::db::Kind::MySql;
        p.host = qEnvironmentVariable("VN_MARIADB_HOST");
        p.port = qEnvironmentVariableIntValue("VN_MARIADB_PORT");
        p.user = qEnvironmentVariable("VN_MARIADB_USER");
        p.password = qEnvironmentVariable("VN_MARIADB_PASSWORD");
        p.database = a.at(3);
    } else {
        p.kind = vn::db::Kind::Local;
        p.path = a.at(3);
    }
    QString hata;
    auto c = vn::db::Connection::open(p, &hata);
    if (!c)
        std::fprintf(stderr, "%s\n", qPrintable(hata));
    return c;
}

int kod(const QStringList& a)
{
    if (a.size() < 7)
        return 2;
    auto c = baglan(a);
    if (!c)
        return 1;
    const int tur = a.at(2).toInt();
    TBaglam b;
    b.baglanti = c.get();
    b.tur = tur;
    b.onEk = a.at(4);
    QByteArray cikti;
    const int adet = a.at(6).toInt();
    for (int i = 0; i < adet; ++i) {
        const TNumaralama::KodSonucu k = TNumaralama::KodVer(b, a.at(5), true);
        if (!k) {
            std::fprintf(stderr, "%d. kod alınamadı: %s\n", i + 1, qPrintable(k.mesaj));
            return 1;
        }
        cikti += k.deger.toUtf8() + '\n';
    }
    std::fwrite(cikti.constData(), 1, size_t(cikti.size()), stdout);
    return 0;
}

int fatura(const QStringList& a)
{
    if (a.size() < 7)
        return 2;
    auto c = baglan(a);
    if (!c)
        return 1;
    TBaglam b;
    b.baglanti = c.get();
    b.tur = a.at(2).toInt();
    b.onEk = a.at(4);
    b.kullaniciID = a.at(5).toInt();
    const int cari = a.at(6).toInt();
    std::printf("basla\n");
    std::fflush(stdout);
    const auto hata = [](const char* ne, const TSonuc& s) {
        std::fprintf(stderr, "%s: %s\n%s\n", ne, qPrintable(s.mesaj), qPrintable(s.sql));
        return 1;
    };
    for (;;) {
        TFaturaBelge f;
        const auto acildi = f.Ac(b, 0, cari, 0, FIYYeniFatura);
        if (!acildi || acildi.deger != TFaturaBelge::TAcilis::Acik || !f.Yazildi())
            return hata("acilis", acildi);
        vn::db::Dataset& satir = f.ADOStokHareket;
        for (int i = 0; i < 20; ++i) {
            if (satir.state() != vn::db::DatasetState::Insert)
                if (TSonuc s = f.SatirEkle(); !s)
                    return hata("satir ekle", s);
            satir.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Kalem %1").arg(i));
            satir.field(QStringLiteral("Miktar")).setValue(1 + i % 3);
            satir.field(QStringLiteral("BFiyat")).setValue(10.35 + i * 1.25);
            satir.field(QStringLiteral("KDVOran")).setValue(i % 2 ? 18 : 8);
            satir.field(QStringLiteral("KdvDahil")).setValue(false);
            if (TSonuc s = f.SatirKaydet(); !s)
                return hata("satir", s);
            if (i == 10) {
                satir.setRecNo(3);
                satir.edit();
                satir.field(QStringLiteral("BFiyat")).setValue(99.99);
                if (TSonuc s = f.SatirKaydet(); !s)
                    return hata("degisiklik", s);
            } else if (i == 15) {
                satir.setRecNo(5);
                if (TSonuc s = f.SatirSil(satir.field(QStringLiteral("CariHareketID")).asInteger(),
                                          QDateTime::currentDateTime());
                    !s)
                    return hata("silme", s);
            }
        }
        const int id = f.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        if (TSonuc s = f.Kapat(); !s)
            return hata("kapat", s);
        std::printf("bitti %d\n", id);
        std::fflush(stdout);
    }
}

int ilk(const QStringList& a)
{
    if (a.size() < 6)
        return 2;
    auto c = baglan(a);
    if (!c)
        return 1;
    const QString onEk = a.at(4);
    while (QDateTime::currentMSecsSinceEpoch() < a.at(5).toLongLong())
        QThread::msleep(2);
    TKontrolKurali::SinamaAraAdimi = [] { QThread::msleep(300); };
    const QList<QPair<QString, QList<TKontrolKurali::TIlkKayitSeti>>> adimlar{
        {QStringLiteral("CtrlIlkKayitlar"), TKontrolKurali::IlkKayitSetleri(onEk)},
        {QStringLiteral("BTNKasaBankaVarMi"), TKontrolKurali::KasaBankaSetleri(onEk)},
        {QStringLiteral("BTNHesapTuruKontrol"), TKontrolKurali::HesapTuruSetleri()},
    };
    int eklenen = 0;
    for (const auto& [adim, setler] : adimlar) {
        const TDegerSonuc<int> r = TKontrolKurali::IlkKayitlariEkle(*c, adim, setler);
        if (!r) {
            std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(adim), qPrintable(r.mesaj), qPrintable(r.sql));
            return 1;
        }
        eklenen += r.deger;
    }
    std::printf("%d\n", eklenen);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString is = a.value(1);
    if (QFileInfo(QCoreApplication::applicationFilePath()).baseName() == QLatin1String("NuvestaGuncelle")
        && is != QLatin1String("bekle")) {
        QFile f(QDir(is).filePath(QStringLiteral("NuvestaGuncelle.iz")));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write((QCoreApplication::applicationFilePath() + u'\n' + a.mid(1).join(u'\n')).toUtf8());
        return 0;
    }
    if (is == QLatin1String("kod"))
        return kod(a);
    if (is == QLatin1String("ilk"))
        return ilk(a);
    if (is == QLatin1String("fatura"))
        return fatura(a);
    if (is == QLatin1String("bekle")) {
        QThread::sleep(30);
        return 0;
    }
    if (is == QLatin1String("kapat")) {
        ProgramKapat(QString());
        QThread::sleep(30);
        return 3;
    }
    if (is == QLatin1String("yeniden")) {
        ProgramYenidenBaslat(QString(), QStringLiteral("isaret \"%1\"").arg(a.value(2)));
        QThread::sleep(30);
        return 3;
    }
    if (is == QLatin1String("isaret")) {
        QFile f(a.value(2));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QByteArray::number(QCoreApplication::applicationPid()));
        return 0;
    }
    return 2;
}
