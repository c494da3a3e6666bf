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
//   donem <kind 0|2> <file | database> <prefix> <company> <user> <name>
//       carries the period of <prefix> into a new period <name> of the
//       company as the new-period wizard does (the new tables by the schema
//       build of the prefix); prints "basla" when the carry-over starts and
//       the milliseconds it took at its end.
//   yeni <kind 0|2> <file | database> <prefix> <start, ms since the epoch> <count> <tag>
//       waits for the start time, then for i < count takes the first number of
//       counter "Yeni<i>", reads setting "Oku<i>" (created with <tag> when
//       missing), saves "Yaz<i>" and the company setting "Sirket<i>" as <tag>;
//       prints "kod Yeni<i> <code>" and "oku Oku<i> <value>" lines.
//   sonda <port> <database> <start, ms since the epoch> <seconds> <periods> <tag>
//       one workstation of the cluster probe, on the node at <port>: until the
//       time is up, draws numbers of the shared counter "SondaNo" and of a new
//       counter every 200 ms ("SondaYeni<slot>"), reads and saves settings of
//       the slot, and every 2 s runs the default-record steps on the next
//       period (Kx_1_1_ .. Kx_1_<periods>_). Prints "kod <counter> <code>",
//       "oku <setting> <value>" and "hata <what>: <message>" (a failure other
//       than a conflict given up) lines, then "ozet <runs> <failures> <given
//       up> <conflicts>".
//   bekle              sleeps up to 30 s (something to end).
//   kapat              ProgramKapat("") and then sleeps: must not survive.
//   yeniden <file>     ProgramYenidenBaslat("", "isaret <file>").
//   isaret <file>      writes its process id into the file and ends.
//
// Copied as "NuvestaGuncelle" it plays the updater: started with a folder it
// writes its own path and arguments into <folder>/NuvestaGuncelle.iz and
// ends; "bekle" sleeps as above.
#include "common/AyarDeposu.h"
#include "common/GenelFonk.h"
#include "common/Kilit.h"
#include "common/SchemaBuild.h"
#include "common/SchemaCatalog.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/KontrolKurali.h"
#include "core/Numaralama.h"
#include "database/DonemAktarim.h"
#include "documents/FaturaBelge.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

// The connection of arguments 2 and 3 (kind, file or database); a MariaDB
// port other than VN_MARIADB_PORT when given.
std::unique_ptr<vn::db::Connection> baglan(const QStringList& a, int port = 0)
{
    vn::db::ConnectionParams p;
    const int tur = a.at(2).toInt();
    if (tur == VT_MYSQL) {
        p.kind = vn::db::Kind::MySql;
        p.host = qEnvironmentVariable("VN_MARIADB_HOST");
        p.port = port > 0 ? port : qEnvironmentVariableIntValue("VN_MARIADB_PORT");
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

// Waits for the start time (ms since the epoch) given to every process of a test.
void bekleBasla(const QString& basla)
{
    while (QDateTime::currentMSecsSinceEpoch() < basla.toLongLong())
        QThread::msleep(2);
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

int ilk(const QStringList& a)
{
    if (a.size() < 6)
        return 2;
    auto c = baglan(a);
    if (!c)
        return 1;
    const QString onEk = a.at(4);
    bekleBasla(a.at(5));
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

int donem(const QStringList& a)
{
    if (a.size() < 8)
        return 2;
    auto c = baglan(a);
    if (!c)
        return 1;
    vn::database::SchemaCatalog katalog;
    QString hata;
    if (!katalog.load(vn::database::SchemaCatalog::defaultPath(), &hata)) {
        std::fprintf(stderr, "%s\n", qPrintable(hata));
        return 1;
    }
    TBaglam b;
    b.baglanti = c.get();
    b.tur = a.at(2).toInt();
    b.onEk = a.at(4);
    b.kullaniciID = a.at(6).toInt();
    TDonemAktarimGirdisi g;
    g.SirketID = a.at(5).toInt();
    g.DonemAdi = a.at(7);
    g.AktarmaTarihi = QDate(2021, 1, 1);
    g.TabloKur = [&](const QString& t, QString* neden) {
        vn::database::SchemaBuild s(katalog, *c);
        if (s.TabloOlustur(t, false))
            return true;
        *neden = s.report().failures.value(0);
        return false;
    };
    int satirlar = 0;
    std::printf("basla\n");
    std::fflush(stdout);
    QElapsedTimer sure;
    sure.start();
    const TDonemAktarimSonucu s =
        TDonemAktarim(b, g, [&](const QStringList& parti) { satirlar += int(parti.size()); }).BTNAktarmaSon();
    if (!s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.mesaj));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(sure.elapsed()));
    return satirlar > 0 ? 0 : 1;
}

int yeni(const QStringList& a)
{
    if (a.size() < 8)
        return 2;
    auto c = baglan(a);
    if (!c)
        return 1;
    TBaglam b;
    b.baglanti = c.get();
    b.tur = a.at(2).toInt();
    b.onEk = a.at(4);
    const int adet = a.at(6).toInt();
    const QString etiket = a.at(7);
    bekleBasla(a.at(5));
    QByteArray cikti;
    const auto basarisiz = [](const QString& ne, const TSonuc& r) {
        std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(ne), qPrintable(r.mesaj), qPrintable(r.sql));
        return 1;
    };
    for (int i = 0; i < adet; ++i) {
        const QString n = QString::number(i);
        const TNumaralama::KodSonucu k = TNumaralama::KodVer(b, QStringLiteral("Yeni") + n, true);
        if (!k)
            return basarisiz(QStringLiteral("Yeni") + n, k);
        cikti += QStringLiteral("kod Yeni%1 %2\n").arg(n, k.deger).toUtf8();
        const TAyarSonucu o = AyarDeposu::MakineAyari(*c, QStringLiteral("Oku") + n, etiket, AIGeriYukle, false, 0);
        if (!o)
            return basarisiz(QStringLiteral("Oku") + n, o);
        cikti += QStringLiteral("oku Oku%1 %2\n").arg(n, o.deger).toUtf8();
        const TAyarSonucu y = AyarDeposu::MakineAyari(*c, QStringLiteral("Yaz") + n, etiket, AIKaydet, false, 0);
        if (!y)
            return basarisiz(QStringLiteral("Yaz") + n, y);
        const TAyarSonucu s = AyarDeposu::SirketAyari(*c, b.onEk, QStringLiteral("Sirket") + n, etiket, AIKaydet, false, 0);
        if (!s)
            return basarisiz(QStringLiteral("Sirket") + n, s);
    }
    std::fwrite(cikti.constData(), 1, size_t(cikti.size()), stdout);
    return 0;
}

int sonda(const QStringList& a)
{
    if (a.size() < 8)
        return 2;
    auto c = baglan({a.at(0), a.at(1), QString::number(VT_MYSQL), a.at(3)}, a.at(2).toInt());
    if (!c)
        return 1;
    TBaglam b;
    b.baglanti = c.get();
    b.tur = VT_MYSQL;
    b.onEk = QStringLiteral("Kx_1_1_");
    const qint64 basla = a.at(4).toLongLong();
    const qint64 bitis = basla + a.at(5).toLongLong() * 1000;
    const int donemler = a.at(6).toInt();
    const QString etiket = a.at(7);
    // The test between "is there a default row?" and the insert takes a
    // while, as a slow workstation's would: both nodes are in it at once.
    TKontrolKurali::SinamaAraAdimi = [] { QThread::msleep(100); };
    bekleBasla(a.at(4));
    int calisma = 0, hata = 0, vazgecilen = 0;
    QByteArray cikti;
    const auto sonuc = [&](const QString& ne, const TSonuc& r) {
        ++calisma;
        if (r)
            return true;
        ++hata;
        if (r.mesaj == kCakismaMesaji)
            ++vazgecilen;
        else
            cikti += QStringLiteral("hata %1: %2 [%3]\n").arg(ne, r.mesaj, r.sql).toUtf8();
        return false;
    };
    int sonDonem = -1;
    for (qint64 simdi = QDateTime::currentMSecsSinceEpoch(); simdi < bitis;
         simdi = QDateTime::currentMSecsSinceEpoch()) {
        const int dilim = int((simdi - basla) / 200);
        const QString d = QString::number(dilim);
        for (const QString& sayac : {QStringLiteral("SondaNo"), QStringLiteral("SondaYeni") + d}) {
            const TNumaralama::KodSonucu k = TNumaralama::KodVer(b, sayac, true);
            if (sonuc(sayac, k))
                cikti += QStringLiteral("kod %1 %2\n").arg(sayac, k.deger).toUtf8();
        }
        const TAyarSonucu o = AyarDeposu::MakineAyari(*c, QStringLiteral("SondaOku") + d, etiket, AIGeriYukle, false, 0);
        if (sonuc(QStringLiteral("SondaOku"), o))
            cikti += QStringLiteral("oku SondaOku%1 %2\n").arg(d, o.deger).toUtf8();
        sonuc(QStringLiteral("SondaYaz"),
              AyarDeposu::MakineAyari(*c, QStringLiteral("SondaYaz") + d, etiket, AIKaydet, false, 0));
        sonuc(QStringLiteral("SondaSirket"),
              AyarDeposu::SirketAyari(*c, b.onEk, QStringLiteral("SondaSirket") + d, etiket, AIKaydet, false, 0));
        const int donem = dilim / 10;
        if (donem != sonDonem && donem < donemler) {
            sonDonem = donem;
            const QString onEk = QStringLiteral("Kx_1_%1_").arg(donem + 1);
            const QList<QPair<QString, QList<TKontrolKurali::TIlkKayitSeti>>> adimlar{
                {QStringLiteral("CtrlIlkKayitlar"), TKontrolKurali::IlkKayitSetleri(onEk)},
                {QStringLiteral("BTNKasaBankaVarMi"), TKontrolKurali::KasaBankaSetleri(onEk)},
                {QStringLiteral("BTNHesapTuruKontrol"), TKontrolKurali::HesapTuruSetleri()},
            };
            for (const auto& [adim, setler] : adimlar)
                sonuc(adim, TKontrolKurali::IlkKayitlariEkle(*c, adim, setler));
        }
    }
    cikti += QStringLiteral("ozet %1 %2 %3 %4\n").arg(calisma).arg(hata).arg(vazgecilen).arg(c->conflicts()).toUtf8();
    std::fwrite(cikti.constData(), 1, size_t(cikti.size()), stdout);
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
    if (is == QLatin1String("donem"))
        return donem(a);
    if (is == QLatin1String("yeni"))
        return yeni(a);
    if (is == QLatin1String("sonda"))
        return sonda(a);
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
