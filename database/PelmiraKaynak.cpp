/*
 * Reads the tables of Access files row by row, either through mdbtools programs run as child
 * processes or from rows held in memory. Both sources hand each row to a callback as a
 * TKaynakSatir, whose getters find a column without regard to case and turn a missing or null
 * value into an empty or zero one. For Access files dosyaAc lists the tables and keeps that list
 * with the password; tabloOku opens the file itself when the list is absent, then streams the
 * rows. A callback that returns false ends the reading early, and that counts as success.
 */
#include "database/PelmiraKaynak.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QProcess>
#include <QStandardPaths>

// ---------------------------------------------------------------- row

TKaynakSatir::TKaynakSatir(std::initializer_list<std::pair<QString, QVariant>> degerler)
{
    for (const auto& d : degerler)
        ayarla(d.first, d.second);
}

void TKaynakSatir::ayarla(const QString& sutun, const QVariant& deger)
{
    // m_adlar maps the lower-case name to the spelling in use. Setting "Tutar" and then "TUTAR"
    // drops the first value, so a column never exists twice under two spellings.
    const QString k = sutun.toLower();
    const auto eski = m_adlar.constFind(k);
    if (eski != m_adlar.constEnd() && eski.value() != sutun)
        m_degerler.remove(eski.value());
    m_degerler.insert(sutun, deger);
    m_adlar.insert(k, sutun);
}

QVariant TKaynakSatir::deger(const QString& sutun) const
{
    // Callers mostly write the name as the file does.
    const auto it = m_degerler.constFind(sutun);
    if (it != m_degerler.constEnd())
        return it.value();
    // Only a name spelled differently from the file pays for the lower-casing and the second
    // lookup; an unknown column gives an invalid QVariant.
    const auto ad = m_adlar.constFind(sutun.toLower());
    return ad == m_adlar.constEnd() ? QVariant() : m_degerler.value(ad.value());
}

bool TKaynakSatir::bos(const QString& sutun) const
{
    const QVariant v = deger(sutun);
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString TKaynakSatir::metin(const QString& sutun) const
{
    const QVariant v = deger(sutun);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        // Whole numbers without ".0", as a text column shows them.
        const double d = v.toDouble();
        // Fifteen significant digits hide binary rounding noise: 12.0 gives "12" and 0.1 + 0.2
        // gives "0.3".
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

double TKaynakSatir::sayi(const QString& sutun) const
{
    const QVariant v = deger(sutun);
    if (!v.isValid() || v.isNull())
        return 0;
    // True counts as -1 here, where QVariant's own conversion would give 1; tamsayi inherits this.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    bool ok = false;
    // Text is parsed with a decimal point whatever the locale: " 12.5 " gives 12.5, while "12,5"
    // fails and becomes 0.
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0;
}

int TKaynakSatir::tamsayi(const QString& sutun) const
{
    // Halves round away from zero, so 2.5 becomes 3. The value must fit an int.
    return qRound(sayi(sutun));
}

bool TKaynakSatir::mantik(const QString& sutun) const
{
    const QVariant v = deger(sutun);
    if (!v.isValid() || v.isNull())
        return false;
    // Text is true for the three words below or for a non-zero number: "-1" is true, "0", empty
    // and other text are false.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("evet") || t == QLatin1String("yes"))
            return true;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toDouble() != 0;
}

QDateTime TKaynakSatir::tarih(const QString& sutun) const
{
    const QVariant v = deger(sutun);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    // A format must match the whole text, so at most one fits. Qt reads a two-digit year as 19xx:
    // "03/05/24 00:00:00" comes out as 1924 and is moved to 2024, while 45 stays 1945. Text that
    // fits none gives an invalid date.
    for (const char* bicim : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "MM/dd/yy HH:mm:ss"}) {
        QDateTime d = QDateTime::fromString(t, QLatin1String(bicim));
        if (d.isValid()) {
            // Two-digit years as the tools write them: 00-29 are 20xx.
            if (QLatin1String(bicim).contains(QLatin1String("yy HH")) && d.date().year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QStringList TKaynakSatir::sutunlar() const
{
    return m_degerler.keys();
}

// ---------------------------------------------------------------- mdbtools

namespace {

// The first lines of a tool's error output, for the message.
QString mdbIlkSatirlar(const QString& metin)
{
    QStringList satirlar = metin.split(u'\n', Qt::SkipEmptyParts);
    for (QString& s : satirlar)
        s = s.trimmed();
    // Trimming can empty a line that held only blanks or a carriage return, which the split had
    // kept.
    satirlar.removeAll(QString());
    while (satirlar.size() > 3)
        satirlar.removeLast();
    return satirlar.join(QStringLiteral(" / "));
}

QString mdbSifreNotu(const QString& sifre)
{
    return sifre.isEmpty() ? QString()
                           : QStringLiteral(" Dosya parolalı: parolalı dosyalar bu araçlarla açılamaz; parolayı kaldırıp "
                                            "yeniden deneyin.");
}

}  // namespace

QString TMdbAraclari::arac(const QString& ad) const
{
    // A configured folder is used without a search of the PATH; calistir checks that the program
    // is really there.
    if (!aracKlasoru.isEmpty())
        return QDir(aracKlasoru).filePath(ad);
    return QStandardPaths::findExecutable(ad);
}

// Runs a tool and passes its output to satirIsle line by line. False with a text in *hata means
// the tool was missing, did not start, hung or crashed; false with an empty *hata means it ended
// with an error code, and the caller words the message from *hataCiktisi.
bool TMdbAraclari::calistir(const QString& ad, const QStringList& argumanlar,
                            const std::function<bool(const QByteArray&)>& satirIsle, QString* hata, QString* hataCiktisi)
{
    const QString program = arac(ad);
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        *hata = QStringLiteral("%1 programı bulunamadı: Access dosyalarını okumak için mdbtools paketi kurulu olmalı.").arg(ad);
        return false;
    }
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    // Access 97 files carry their texts in the Windows code page of the
    // machine that wrote them.
    ortam.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP1254"));
    p.setProcessEnvironment(ortam);
    p.setProgram(program);
    p.setArguments(argumanlar);
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(zamanAsimiMs)) {
        *hata = QStringLiteral("%1 başlatılamadı: %2").arg(ad, p.errorString());
        return false;
    }
    bool durdu = false;
    bool zamanAsimi = false;
    QByteArray satir;
    auto satirlariAl = [&] {
        // Takes complete lines only; a partial one stays in the buffer until its rest arrives.
        while (!durdu && p.canReadLine()) {
            satir = p.readLine();
            while (satir.endsWith('\n') || satir.endsWith('\r'))
                satir.chop(1);
            if (!satirIsle(satir))
                durdu = true;
        }
    };
    for (;;) {
        satirlariAl();
        if (durdu || p.state() == QProcess::NotRunning)
            break;
        // The time limit covers a silence, not the whole run: each new output starts it again, so
        // a long table may take longer. The wait also returns false when the process ends, hence
        // the second look at the state.
        if (!p.waitForReadyRead(zamanAsimiMs) && p.state() != QProcess::NotRunning) {
            zamanAsimi = true;
            break;
        }
    }
    if (durdu || zamanAsimi) {
        // The tool may still be writing rows nobody wants, so it is ended instead of awaited.
        p.kill();
        p.waitForFinished(5000);
    } else {
        p.waitForFinished(zamanAsimiMs);
        // Output that arrived just before the process ended is still buffered here.
        satirlariAl();
        // A last line without its line break.
        if (!durdu && p.bytesAvailable() > 0) {
            satir = p.readAll().trimmed();
            if (!satir.isEmpty() && !satirIsle(satir))
                durdu = true;
        }
    }
    *hataCiktisi = QString::fromUtf8(p.readAllStandardError());
    // Must come before the exit checks: a process killed because the callback had enough would
    // otherwise be reported as a crash.
    if (durdu)
        return true;
    if (zamanAsimi) {
        *hata = QStringLiteral("%1 %2 saniye içinde yanıt vermedi; durduruldu.").arg(ad).arg(zamanAsimiMs / 1000.0);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit) {
        *hata = QStringLiteral("%1 çalışırken durdu.").arg(ad);
        return false;
    }
    if (p.exitCode() != 0) {
        *hata = QString();
        return false;
    }
    return true;
}

bool TMdbAraclari::dosyaAc(const QString& yol, const QString& sifre, QString* hata)
{
    // Forgetting the old list first means that a failed reopening leaves the file unopened, and
    // tabloOku will try again.
    m_tablolar.remove(yol);
    const QString ad = QDir::toNativeSeparators(yol);
    if (!QFileInfo(yol).isFile()) {
        *hata = QStringLiteral("Dosya bulunamadı: %1").arg(ad);
        return false;
    }
    QStringList tablolar;
    // arac receives the message of calistir itself. While it is empty the fault lies with the
    // file, and only then are the tool's output and the password note added.
    QString arac, cikti;
    const bool tamam = calistir(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), yol},
                                [&](const QByteArray& s) {
                                    const QString t = QString::fromUtf8(s).trimmed();
                                    if (!t.isEmpty())
                                        tablolar << t;
                                    return true;
                                },
                                &arac, &cikti);
    // A file the tools cannot read lists nothing: every file of the set has tables.
    if (!tamam || tablolar.isEmpty()) {
        *hata = arac.isEmpty() ? QStringLiteral("%1 okunamadı: Access (Jet) veritabanı değil ya da dosya bozuk.").arg(ad)
                               : arac;
        const QString ayrinti = mdbIlkSatirlar(cikti);
        if (!ayrinti.isEmpty() && arac.isEmpty())
            *hata += QStringLiteral(" (") + ayrinti + u')';
        if (arac.isEmpty())
            *hata += mdbSifreNotu(sifre);
        return false;
    }
    m_tablolar.insert(yol, tablolar);
    m_sifreler.insert(yol, sifre);
    return true;
}

bool TMdbAraclari::jsonSatiri(const QByteArray& satir, TKaynakSatir* sonuc)
{
    QByteArray s = satir.trimmed();
    // Rows may come as elements of a list, such as {"a":1}, with the comma after the brace, which
    // the parser would refuse.
    if (s.endsWith(','))
        s.chop(1);
    QJsonParseError hata;
    const QJsonDocument d = QJsonDocument::fromJson(s, &hata);
    if (hata.error != QJsonParseError::NoError || !d.isObject())
        return false;
    *sonuc = TKaynakSatir();
    const QJsonObject o = d.object();
    for (auto it = o.begin(); it != o.end(); ++it)
        sonuc->ayarla(it.key(), it.value().toVariant());
    return true;
}

bool TMdbAraclari::tabloOku(const QString& yol, const QString& tablo, const SatirIsleyici& isle, QString* hata)
{
    const QString ad = QDir::toNativeSeparators(yol);
    if (!m_tablolar.contains(yol)) {
        // The password of an earlier successful opening is used again; for a file never opened it
        // is empty.
        QString sifre = m_sifreler.value(yol);
        if (!dosyaAc(yol, sifre, hata))
            return false;
    }
    bool var = false;
    for (const QString& t : m_tablolar.value(yol))
        var = var || t.compare(tablo, Qt::CaseInsensitive) == 0;
    if (!var) {
        *hata = QStringLiteral("%1 içinde %2 tablosu yok.").arg(ad, tablo);
        return false;
    }
    int no = 0;
    QString bozuk;
    QString arac, cikti;
    // The date format given to the tool is the first one TKaynakSatir::tarih tries; the two must
    // stay in step.
    const bool tamam = calistir(
        QStringLiteral("mdb-json"), {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), yol, tablo},
        [&](const QByteArray& s) {
            if (s.trimmed().isEmpty())
                return true;
            // Blank lines are not counted, so the number in the message is that of the row.
            ++no;
            TKaynakSatir satir;
            if (!jsonSatiri(s, &satir)) {
                bozuk = QStringLiteral("%1 dosyasının %2 tablosunun %3. satırı okunamadı.").arg(ad, tablo).arg(no);
                return false;
            }
            return isle(satir);
        },
        &arac, &cikti);
    // Checked before tamam, because stopping at an unreadable row makes calistir return true. The
    // rows before it have already gone to isle.
    if (!bozuk.isEmpty()) {
        *hata = bozuk;
        return false;
    }
    if (!tamam) {
        *hata = arac.isEmpty() ? QStringLiteral("%1 dosyasının %2 tablosu okunamadı.").arg(ad, tablo) : arac;
        const QString ayrinti = mdbIlkSatirlar(cikti);
        if (!ayrinti.isEmpty() && arac.isEmpty())
            *hata += QStringLiteral(" (") + ayrinti + u')';
        if (arac.isEmpty())
            *hata += mdbSifreNotu(m_sifreler.value(yol));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- memory

QString TBellekKaynagi::anahtar(const QString& yol)
{
    // The folder is left out of the key, so "/a/Veri.mdb" and "/b/VERI.MDB" are the same file
    // here.
    return QFileInfo(yol).fileName().toLower();
}

void TBellekKaynagi::satirEkle(const QString& dosya, const QString& tablo, const TKaynakSatir& satir)
{
    m_dosyalar[anahtar(dosya)][tablo.toLower()].append(satir);
}

void TBellekKaynagi::tabloEkle(const QString& dosya, const QString& tablo)
{
    // The access alone creates the file and an empty table, which then reads as zero rows instead
    // of as a missing table.
    m_dosyalar[anahtar(dosya)][tablo.toLower()];
}

void TBellekKaynagi::hataVer(const QString& dosya, const QString& tablo, const QString& hata)
{
    // The table has to exist, or tabloOku would report it missing before reaching the planned
    // error.
    m_dosyalar[anahtar(dosya)][tablo.toLower()];
    m_tabloHatalari.insert(anahtar(dosya) + u'|' + tablo.toLower(), hata);
}

void TBellekKaynagi::dosyaHatasi(const QString& dosya, const QString& hata)
{
    m_dosyaHatalari.insert(anahtar(dosya), hata);
}

bool TBellekKaynagi::dosyaAc(const QString& yol, const QString& /*sifre*/, QString* hata)
{
    const QString k = anahtar(yol);
    // A planned file error wins even when the file has tables.
    if (m_dosyaHatalari.contains(k)) {
        *hata = m_dosyaHatalari.value(k);
        return false;
    }
    if (!m_dosyalar.contains(k)) {
        *hata = QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(yol));
        return false;
    }
    return true;
}

bool TBellekKaynagi::tabloOku(const QString& yol, const QString& tablo, const SatirIsleyici& isle, QString* hata)
{
    if (!dosyaAc(yol, {}, hata))
        return false;
    const auto& tablolar = m_dosyalar[anahtar(yol)];
    const auto it = tablolar.constFind(tablo.toLower());
    if (it == tablolar.constEnd()) {
        *hata = QStringLiteral("%1 içinde %2 tablosu yok.").arg(QDir::toNativeSeparators(yol), tablo);
        return false;
    }
    // The rows go out before the planned error is reported, like a table that breaks off while
    // being read. A callback that stops earlier never sees the error.
    for (const TKaynakSatir& s : it.value())
        if (!isle(s))
            return true;
    const QString h = m_tabloHatalari.value(anahtar(yol) + u'|' + tablo.toLower());
    if (!h.isEmpty()) {
        *hata = h;
        return false;
    }
    return true;
}
