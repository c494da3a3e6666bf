#pragma once

// The tab strip at the bottom of the main window: the cash boxes with their
// balances (and the news page), the movements falling due, the notes of a
// day, and today's cash flow. The window itself is never shown: its page
// control AltTablarNew goes into the main window's pnlAltTablar, the rest
// of it holds the named steps.
//
//   frmAltTablar = vn::ui::Form::create<TfrmAltTablar>();   // the program block, before the connection
//   frmAltTablar->btnAltTabBaslat();              // after every login (BTNGirisAyarlari)
//   frmAltTablar->btnacWebHaber();                // the main window's news timer
//
// Every tab is filled again when it becomes the shown one. It opens three
// subsystems' windows: the agenda (accounts) directly, the cash in/out
// entry and the cash book through their service slots (core/Servisler.h);
// while a slot is empty its button is disabled and says why.

#include "accounts/AjandaDepo.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTreeWidget;
class THaberTarayici;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DateNavigator;
class DbDateEdit;
}  // namespace vn::ui

class TfrmAltTablar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmAltTablar(QWidget* parent = nullptr);
    ~TfrmAltTablar() override;

    // ---------------------------------------------------------------- parts
    QTabWidget* AltTablarNew;
    QWidget* TabKasaDurumu;
    QWidget* TabVadeliHareketler;
    QWidget* TabAjanda;
    QWidget* TabKasaGunluk;

    // Cash status.
    vn::db::Dataset* adoKasaBakiye;
    QListView* LVKasalar;             // the tiles
    QStandardItemModel* KasaKutulari;
    vn::ui::DataGrid* GridKasaBakiye;
    QPushButton* BTNOdemeTahsilatEkle;
    QPushButton* BTNKasaDefteri;
    QPushButton* BTNKasaYenile;
    // The tile last hovered or selected.
    int edtItemIndexAktif = 0;
    QFrame* PNLWebHaber;
    QLabel* LBLHaberDurum;            // one Turkish line when the page cannot be shown
    QPushButton* BTNWebHaberKapat;    // "X"

    // Movements falling due.
    vn::db::Dataset* AdoVadeliHareketCH;
    vn::ui::DataGrid* GridVadeliHareket;
    QPushButton* BTNUyariAcKapa;
    QPushButton* BTNVadeTekrarListele;
    QPushButton* BTNVadeYenile;

    // Agenda.
    TAjandaDepo AjandaDepo;
    vn::ui::DateNavigator* DateNavigatorAjanda;
    QTreeWidget* LstAjanda;
    QPushButton* BTNAjandayaGit;
    int AjandaNotSayisi = 0;

    // Today's cash flow.
    vn::db::Dataset* AdoKasaGunlukHareket;
    vn::ui::DataGrid* GridKasaGunluk;
    QGroupBox* GRPTarihAraligi;
    vn::ui::DbDateEdit* edtGunlukBas;
    vn::ui::DbDateEdit* edtGunlukBit;
    QPushButton* BTNGunlukTekrarListele;
    int RDOdemeKodu = 1;  // the payment way listed (cash); not offered to the user

    // ---------------------------------------------------------------- steps
    // After a login: the cash tab, the page control into the main window, the agenda tab.
    void btnAltTabBaslat();
    void btnAcKasaDurumIslem();
    void btnAcVadeliHareketlerTab();
    void btnAcAjanda();
    void btnAcKasaGunluk();
    // The news page: loaded when the cash tab shows (never before), with a
    // time-out; no address, no fetch.
    void btnacWebHaber();
    // True when a news address is set (the main window shows the panel only then).
    bool HaberAdresiVar() const;

    void BTNOdemeTahsilatEkleClick();
    void BTNKasaDefteriClick();
    void BTNUyariAcKapaClick();
    void BTNAjandayaGitClick();
    void DateNavigatorAjandaDblClick();
    void BTNWebHaberKapatClick();

    // The tiles' columns for a width: (width - 20) div 250, at least one.
    static int KasaSutunSayisi(int genislik);
    // A tile's text: the box name over its balance ("###,###,##0.00").
    static QString KasaKutusuMetni(const QString& kasaAdi, double kalan);
    // The box id of a tile (its location text); 0 for none.
    int KasaKutusuID(int index) const;

    // Time-out of the news page.
    int HaberSuresiMs = 20000;
    // The news host (scheme and host), an installation setting without a built-in value.
    std::function<QString()> HaberSunucusu;
    static inline const QString kHaberHatasi = QStringLiteral("Haberler şu an gösterilemiyor.");
    static inline const QString kServisYok = QStringLiteral("Bu bölüm henüz kullanılamıyor.");
    THaberTarayici* haberTarayici() const { return m_haber.get(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void tabDegisti(int index);
    void servisDugmeleri();
    void haberYukle();
    void haberBitti(bool tamam);
    void kasaKutulariniKur();

    std::unique_ptr<THaberTarayici> m_haber;
    QPointer<QTabWidget> m_sayfalar;  // lives in the main window once placed
    QTimer m_haberSure;
    bool m_haberBekliyor = false;
    bool m_navigatorBagli = false;
};

extern TfrmAltTablar* frmAltTablar;
