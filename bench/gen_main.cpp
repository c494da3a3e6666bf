// vn-gen: generates a company with its movements on the local engine or on
// MariaDB (./vn gen). Sizes by preset and flags; the same seed gives the
// same rows.

#include "bench/gen/Uretici.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Turns the command line into a set of options, then for each chosen engine empties the target,
// generates the company, stamps it and reports time and size. Arguments are checked in full before
// a database is touched, and a bad one ends the run with exit code 2. An engine that fails sets
// the exit code to 1 and the loop goes on, so with both engines the second still gets its run. The
// same output function serves the generator as its progress callback.
void yaz(const QString& s)
{
    std::printf("%s\n", qPrintable(s));
    // Without the flush, progress lines would sit in the buffer when the output goes to a pipe or
    // a log.
    std::fflush(stdout);
}

QString mb(qint64 bayt)
{
    // Binary megabytes with one decimal: 1572864 bytes print as 1.5 MB.
    return QStringLiteral("%1 MB").arg(double(bayt) / (1024.0 * 1024.0), 0, 'f', 1);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Büyük şirket üreticisi: şirket ve dönem tablolarını kurar ve doldurur."));
    p.addHelpOption();
    const QCommandLineOption boyut(QStringLiteral("size"), QStringLiteral("small, medium veya large"),
                                   QStringLiteral("boyut"), QStringLiteral("small"));
    const QCommandLineOption cari(QStringLiteral("accounts"), QStringLiteral("cari kart sayısı"), QStringLiteral("n"));
    const QCommandLineOption hareket(QStringLiteral("movements"), QStringLiteral("cari hareket sayısı"),
                                     QStringLiteral("n"));
    const QCommandLineOption stok(QStringLiteral("stock"), QStringLiteral("stok kartı sayısı"), QStringLiteral("n"));
    const QCommandLineOption fatura(QStringLiteral("invoices"), QStringLiteral("fatura sayısı"), QStringLiteral("n"));
    const QCommandLineOption satir(QStringLiteral("lines"), QStringLiteral("fatura satırı sayısı (varsayılan: fatura × 10)"),
                                   QStringLiteral("n"));
    const QCommandLineOption tohum(QStringLiteral("seed"), QStringLiteral("tohum"), QStringLiteral("n"),
                                   QStringLiteral("1"));
    const QCommandLineOption yil(QStringLiteral("years"), QStringLiteral("hareketlerin yayıldığı yıl"),
                                 QStringLiteral("n"));
    const QCommandLineOption motor(QStringLiteral("engine"), QStringLiteral("local, mariadb veya both"),
                                   QStringLiteral("motor"), QStringLiteral("local"));
    const QCommandLineOption dosya(QStringLiteral("file"), QStringLiteral("yerel veri dosyası"), QStringLiteral("yol"));
    const QCommandLineOption veritabani(QStringLiteral("database"), QStringLiteral("MariaDB veri tabanı adı"),
                                       QStringLiteral("ad"));
    p.addOptions({boyut, cari, hareket, stok, fatura, satir, tohum, yil, motor, dosya, veritabani});
    p.process(app);

    vn::gen::Secenekler s;
    s.tohum = p.value(tohum).toULongLong();
    // The preset has to be loaded before the count flags are read, because they replace single
    // fields of it.
    if (!vn::gen::Secenekler::hazirBoyut(p.value(boyut), &s)) {
        yaz(QStringLiteral("Bilinmeyen boyut: ") + p.value(boyut));
        return 2;
    }
    // Reads one count flag. An absent flag succeeds and leaves the preset's value; text that is no
    // int, or a negative number, is reported and leaves the field as it was. Zero is accepted.
    auto sayi = [&](const QCommandLineOption& o, int* hedef) {
        if (!p.isSet(o))
            return true;
        bool ok = false;
        const int n = p.value(o).toInt(&ok);
        if (!ok || n < 0) {
            yaz(QStringLiteral("Geçersiz sayı: --%1 %2").arg(o.names().first(), p.value(o)));
            return false;
        }
        *hedef = n;
        return true;
    };
    if (!sayi(cari, &s.cariSayisi) || !sayi(hareket, &s.hareketSayisi) || !sayi(stok, &s.stokSayisi) ||
        !sayi(fatura, &s.faturaSayisi) || !sayi(yil, &s.yilSayisi))
        return 2;
    // The line count follows the invoice count unless it is given too: --invoices 300 alone means
    // 3000 lines. With neither flag the preset's own line count stays.
    if (p.isSet(fatura) && !p.isSet(satir))
        s.faturaSatirSayisi = s.faturaSayisi * 10;
    if (!sayi(satir, &s.faturaSatirSayisi))
        return 2;
    // The flag check lets 0 through, so --years 0 is raised to one year here.
    if (s.yilSayisi < 1)
        s.yilSayisi = 1;

    QList<vn::db::Kind> motorlar;
    const QString m = p.value(motor);
    // "both" matches this test and the next, so the local engine runs first. A name that matches
    // neither leaves the list empty, which is how an unknown engine is noticed.
    if (m == QLatin1String("local") || m == QLatin1String("both"))
        motorlar << vn::db::Kind::Local;
    if (m == QLatin1String("mariadb") || m == QLatin1String("both"))
        motorlar << vn::db::Kind::MySql;
    if (motorlar.isEmpty()) {
        yaz(QStringLiteral("Bilinmeyen motor: ") + m);
        return 2;
    }

    int sonuc = 0;
    // The default name depends on preset and seed alone: --size small --accounts 5000 still goes
    // to small-1.data. The options in the stamp are what tell such a company from the plain
    // preset.
    for (vn::db::Kind k : motorlar) {
        // By default where the benchmark suite looks for its company.
        vn::gen::Hedef h = vn::gen::varsayilanHedef(k, QStringLiteral("."), p.value(boyut), s.tohum);
        if (p.isSet(dosya))
            h.dosya = p.value(dosya);
        if (p.isSet(veritabani))
            h.veritabani = p.value(veritabani);
        const QString motorAdi = k == vn::db::Kind::Local ? QStringLiteral("yerel motor (") + h.dosya + u')'
                                                          : QStringLiteral("MariaDB (") + h.veritabani + u')';
        yaz(QStringLiteral("== %1: %2").arg(motorAdi, s.imza()));
        QString hata;
        // Once this succeeds the target's earlier contents are gone, so a later failure leaves no
        // older company to return to.
        auto c = vn::gen::bosHedef(h, &hata);
        if (!c) {
            yaz(QStringLiteral("Bağlantı kurulamadı: ") + hata);
            sonuc = 1;
            continue;
        }
        QElapsedTimer saat;
        saat.start();
        // The generator gets the connection by reference. Declared after it, the generator is also
        // destroyed before it.
        vn::gen::Uretici u(*c, s);
        u.setIlerleme(yaz);
        // The stamp is written only after the generation succeeded, so rows of a failed run are
        // never marked as a usable cache. Either call leaves its reason in the same string.
        if (!u.calistir(&hata) || !vn::gen::damgaYaz(*c, s, &hata)) {
            yaz(QStringLiteral("Üretim başarısız: ") + hata);
            sonuc = 1;
            continue;
        }
        // The time covers filling and stamping, not the emptying before it. The row figure adds
        // the movement, account and stock card counters; invoices and their lines have counters of
        // their own that are not in it.
        yaz(QStringLiteral("== %1: %2 s, %3 satır, veri tabanı %4")
                .arg(motorAdi)
                .arg(double(saat.elapsed()) / 1000.0, 0, 'f', 1)
                .arg(u.sayilar().hareket + u.sayilar().cari + u.sayilar().stok)
                .arg(mb(vn::gen::hedefBoyutu(*c, h))));
    }
    return sonuc;
}
