// The account desk and the caller look-up on the generated company: the
// quick operations window shows an account with 100,000 movements (its
// list, totals and orders tab), and a calling number is looked up among
// the cards. The scratch account and its order headers (copies of invoice
// headers) are removed afterwards, so the company stays as generated.

#include "accounts/CariMasaKurali.h"
#include "accounts/FrmCariHizliIslem.h"
#include "bench/suite/Bench.h"
#include "bench/suite/KalabalikCari.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {

using namespace vn::bench;

constexpr int kSiparisSayisi = 20000;
const QString kSiparisIsareti = QStringLiteral("BENCH-SIPARIS");

// Order headers for the orders tab, as many as a busy company holds; gone on scope exit.
class SiparisBasliklari {
public:
    explicit SiparisBasliklari(Context& c) : m_c(c)
    {
        temizle();
        const QString ch = c.prefix + QStringLiteral("CariHareket");
        const QString kolonlar = QStringLiteral("CariID, Tarih, Aciklama, IslemKodu, Tutar, KDVTutar, IskontoTutar, "
                                                "NetTutar, TutarKDVHaric, TutarKDVDahil, Silindi, TeklifDurumu, DepoID");
        c.db->exec(QStringLiteral("INSERT INTO ") + ch + QStringLiteral(" (HareketTurKodu, EvrakNo, ") + kolonlar +
                       QStringLiteral(") SELECT Top ") + QString::number(kSiparisSayisi) + QStringLiteral(" 200, '") +
                       kSiparisIsareti + QStringLiteral("', ") + kolonlar + QStringLiteral(" FROM ") + ch +
                       QStringLiteral(" WHERE HareketTurKodu=2"));
        QSqlQuery q = c.db->query(QStringLiteral("SELECT COUNT(*) FROM ") + ch + QStringLiteral(" WHERE EvrakNo=?"),
                                  {kSiparisIsareti});
        m_sayi = q.next() ? q.value(0).toInt() : 0;
    }
    ~SiparisBasliklari() { temizle(); }
    int sayi() const { return m_sayi; }

private:
    void temizle()
    {
        m_c.db->exec(QStringLiteral("DELETE FROM ") + m_c.prefix + QStringLiteral("CariHareket WHERE EvrakNo=?"),
                     {kSiparisIsareti});
    }
    Context& m_c;
    int m_sayi = 0;
};

}  // namespace

VN_BENCHMARK(CariMasaAc, "Account desk: an account with 100,000 movements opens (list, totals, orders tab)",
             Target::atMost(300))
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Result::skip(QStringLiteral("no widgets in this process"));
    KalabalikCari kc(c, true);
    if (!kc.ok())
        return Result::skip(QStringLiteral("no movements to copy"));
    SiparisBasliklari siparisler(c);
    PencereOrtami ortam(c);
    auto* w = new TFrmCariHizliIslem;
    w->resize(1280, 720);
    w->showModeless();
    w->repaint();
    // Each time as the desk loads an account in place: the card, the first
    // rows, the totals, a paint.
    // Then the orders tab brought to the front (read on its first showing).
    std::vector<double> sureler, hareketler;
    for (int i = 0; i < 3; ++i) {
        w->HareketSekmesi();
        QElapsedTimer t;
        t.start();
        w->fnkCariIslemForm(kc.id(), 0, CIFDuzelt);
        w->repaint();
        hareketler.push_back(double(t.nsecsElapsed()) / 1e6);
        w->SiparisSekmesi();
        w->repaint();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
        while (w->AdoHareketCH->fetching() || w->adoSiparis->fetching())
            QCoreApplication::processEvents();
    }
    const int satir = w->AdoHareketCH->rowCount();
    const int siparis = w->adoSiparis->rowCount();
    w->hide();
    delete w;
    if (satir <= 0)
        return Result::skip(QStringLiteral("the list opened empty"));
    std::sort(sureler.begin(), sureler.end());
    std::sort(hareketler.begin(), hareketler.end());
    Result r = Result::ms(sureler[1]);
    r.note = QStringLiteral("%1 movements (%2 ms), %3 order headers")
                 .arg(satir)
                 .arg(hareketler[1], 0, 'f', 0)
                 .arg(siparis);
    return r;
}

VN_BENCHMARK(CariArayanBul, "Account desk: a calling number looked up over the account cards",
             Target::atMost(20))
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    QString numara;
    {
        QSqlQuery q = c.db->query(QStringLiteral("SELECT Tel1 FROM ") + c.prefix +
                                  QStringLiteral("ChKart WHERE Tel1<>'' ORDER BY CariID DESC"));
        if (q.next())
            numara = q.value(0).toString();
    }
    QSqlQuery say = c.db->query(QStringLiteral("SELECT COUNT(*) FROM ") + c.prefix + QStringLiteral("ChKart"));
    const int kartlar = say.next() ? say.value(0).toInt() : 0;
    // A number held by the last card and one nobody holds (every card read).
    std::vector<double> sureler;
    int bulunan = 0;
    for (int i = 0; i < 5; ++i)
        for (const QString& n : {numara, QStringLiteral("09999999999")}) {
            QElapsedTimer t;
            t.start();
            const TDegerSonuc<int> r = ArayanCariBul(b, n);
            sureler.push_back(double(t.nsecsElapsed()) / 1e6);
            if (r.deger > 0)
                bulunan = r.deger;
        }
    std::sort(sureler.begin(), sureler.end());
    Result r = Result::ms(sureler[sureler.size() / 2]);
    r.note = QStringLiteral("%1 cards, number %2 %3").arg(kartlar).arg(numara, bulunan > 0 ? "found" : "not found");
    return r;
}
