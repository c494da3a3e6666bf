#pragma once

// The invoice window's tab "İade Faturası": one of three panels by the
// invoice's return state (0 the two build commands, 1 its returns, 2 the
// invoice it returns), over the window's TFaturaBelge. Opening another
// invoice goes back to the window through acFatura (the window reloads in
// place). The rules are in documents/IadeFaturaKurali.h.

#include "platform/db/Dataset.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class TFaturaBelge;
namespace vn::ui {
class DataGrid;
}

class TFaturaIadeSekmesi : public QWidget {
    Q_OBJECT
public:
    TFaturaIadeSekmesi(TFaturaBelge& belge, std::function<void(int)> acFatura, QWidget* parent = nullptr);

    vn::db::Dataset adoBUL_iadeFat;  // the rows pointing at the invoice
    vn::ui::DataGrid* gridIadeList = nullptr;
    QWidget* pnliadeDuzenle = nullptr;    // state 0
    QWidget* pnliadeFaturaAna = nullptr;  // state 1
    QWidget* pnliadeFatura = nullptr;     // state 2
    QPushButton* BTNIadeDuzenle = nullptr;    // "İade Faturası Düzenle"
    QPushButton* BTNIadeYap = nullptr;        // "Bu Faturayı İade Faturası Yap"
    QPushButton* BTNAnaFaturayaGit = nullptr; // "Ana faturaya gidin"
    QPushButton* BTNBaglantiIptal = nullptr;  // "Bağlantıyı iptal edin"

    void btnBulIadeFaturalari();
    // Reopens the list, drops a returned state without returns, shows the state's panel.
    void btnIadeFTRPanelAyarla();
    // Cuts the link of the list's current row (on a returned invoice) or, on
    // a return, its link to the invoice it returns.
    void btnIadeIptal();
    void BTNIadeDuzenleClick();
    void BTNIadeYapClick();
    void BTNAnaFaturayaGitClick();
    void gridIadeListGitClick();

private:
    int faturaID() const;
    int alan(const char* ad) const;
    // Writes what is pending on the invoice before it is left or linked.
    bool faturayiKaydet();
    // Reloads the window on another invoice in the window's mode.
    void git(int id);

    TFaturaBelge& m_belge;
    std::function<void(int)> m_acFatura;
};
