#pragma once

// The agenda "Velkora Ajanda": notes and appointments of the shared table
// FAjanda (every company and period sees the same agenda) in a scheduler,
// exported to files and exchanged with a mail calendar through .ics files
// (accounts/AjandaEslestirme.h). Made on first use (FormGetir(FrmAjandaAtl));
// the bottom tabs of the main window show it modally, and the main window's
// agenda panel adds a note through YeniNotEkle().
//
// Every show reads the events again and returns to today's week. Esc and
// the close box close it; "Çıkış" has no shortcut (Ctrl+C copies).

#include "accounts/AjandaDepo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Scheduler.h"

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QPushButton;
namespace vn::ui {
class DbDateEdit;
}

class TFrmAjandaAtl : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmAjandaAtl(QWidget* parent = nullptr);

    TAjandaDepo depo;
    vn::ui::Scheduler* Scheduler;

    // Control panel of the scheduler.
    QWidget* PNLKontrol;
    QCheckBox* cbSmartRefresh;
    vn::ui::DbDateEdit* edtTarih;
    QPushButton* BTNYeniEkle;
    QPushButton* BTNNotDuzelt;
    QPushButton* BTNNotSil;

    // Main menu.
    QMenuBar* MainMenu;
    QMenu* mnDosya;
    QMenu* mnGorunum;
    QMenu* mnAyarlar;
    QMenu* mnKaynaklar;
    QMenu* mnGorsellik;
    QAction* acDisaVer;
    QAction* acTakvimeVer;    // the agenda into a calendar file
    QAction* acTakvimdenAl;   // a calendar file into the agenda
    QAction* acCikis;
    QAction* acGun;
    QAction* acHafta;
    QAction* acTimeGrid;
    QAction* acYil;
    QAction* acCalismaHaftasi;
    QAction* acAy;
    QAction* acTariheGit;
    QAction* acTarihGostergesi;
    QAction* acKontrolKutusu;
    QAction* acSolda;
    QAction* acSagda;
    QAction* acKaynakPaylasim;
    QAction* acNativeStyle;

    // Handlers.
    void BTNYeniEkleClick();
    void BTNNotDuzeltClick();
    void BTNNotSilClick();
    void edtTarihChange();
    void DisaVerClick();
    void TakvimeVerClick();
    void TakvimdenAlClick();

    // The new-event dialog at the time (half an hour long); true when stored.
    bool YeniNotEkle(const QDateTime& baslangic);

    // The file choices, replaced in tests: the save dialog returns the path
    // and puts the chosen filter into *filtre; the open dialog the path.
    std::function<QString(const QString& baslik, const QString& filtreler, QString* filtre)> SaveDialog1;
    std::function<QString(const QString& baslik, const QString& filtreler)> OpenDialog1;

    // The filters of "Dışa Ver", in the order offered.
    static QStringList DisaVerFiltreleri();
    static inline const QString kSecimMesaji =
        QStringLiteral("Ajanda notu seçilmemiş veya birden fazla seçilmiş. Lütfen Bir Olay seçin.");

protected:
    void FormShow() override;

private:
    QAction* secenek(QMenu* menu, const QString& metin, bool acik, bool vn::ui::Scheduler::Options::*alan);
    QAction* gorunum(QMenu* menu, const QString& metin, vn::ui::Scheduler::View v);
    void gorunumIsaretle();
    bool tekSecili(vn::ui::SchedulerEvent* e);
};

extern TFrmAjandaAtl* FrmAjandaAtl;
