#pragma once

// The balances of a card list read after its rows: a search opened with
// TCariAramaSecenekleri::BakiyeSonra shows its cards at once with the six
// balance columns empty; this fills them in for the first rows right away
// and for the rest in short slices from the event loop, one grouped
// statement a slice (TCariKartArama::BakiyeSQL). Whatever needs every row
// (the grid's sort, filter and grouping, export, recordCount(), finding)
// waits for the rest through the dataset's fetchAll().
//
//   m_bakiye = new TCariBakiyeDolgusu(*ADOCariSec, [] { return AktifBaglam(); }, this);
//   s.BakiyeSonra = true;   // every open of the dataset after it starts on its own
//
// It starts on every open whose first row has no balance state, and stops
// on a close. It shows nothing: a statement that fails stops it, leaves the
// rows without their balances and is told by hataOldu.

#include "core/Baglam.h"
#include "platform/db/Dataset.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class TCariBakiyeDolgusu : public QObject {
    Q_OBJECT
public:
    // Rows filled when the list opens, and in each slice after it.
    static constexpr int kIlkSatir = 100;
    static constexpr int kDilim = 100;

    TCariBakiyeDolgusu(vn::db::Dataset& ds, std::function<TBaglam()> baglam, QObject* parent = nullptr);
    ~TCariBakiyeDolgusu() override;

    // Rows left from which Tamamla reads every card's balance in one pass.
    static constexpr int kTekGecis = 1000;

    // Other slice sizes (from the next open on).
    void setDilimler(int ilk, int dilim, int tekGecis = kTekGecis)
    {
        m_ilk = ilk;
        m_dilim = dilim;
        m_tekGecis = tekGecis;
    }
    // No more slices from the event loop (a window closed); whatever reads
    // every row still fills the rest in.
    void Durdur() { m_zaman.stop(); }
    // The rest now; false when a statement failed (Hata()).
    bool Tamamla();
    // Whether rows are still waiting for their balances.
    bool Calisiyor() const { return m_calisiyor; }
    QString Hata() const { return m_hata; }

signals:
    void hataOldu(const QString& mesaj);

private:
    void acildi(bool acik);
    // Fills up to adet rows without a balance from m_sira on; false on a failure.
    bool dilim(int adet);
    // Reads the balances of the cards sorgu lists (none: every card) into
    // the rows satirlar, whose cards are idler; false on a failure.
    bool yaz(const QList<int>& sorgu, const QList<int>& satirlar, const QList<int>& idler);
    bool bitir(bool tamam);

    QPointer<vn::db::Dataset> m_ds;
    std::function<TBaglam()> m_baglamVer;
    TBaglam m_baglam;
    QTimer m_zaman;
    int m_sira = 0;
    int m_ilk = kIlkSatir;
    int m_dilim = kDilim;
    int m_tekGecis = kTekGecis;
    bool m_calisiyor = false;
    QString m_hata;
    int m_cariAlani = -1;
    QList<int> m_bakiyeAlanlari;
};
