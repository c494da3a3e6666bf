#pragma once

// "Cari Hesaplar Arası Borç Alacak Aktarımı (Virman)": moves part or all of
// one account's debit or credit balance to another account chosen here.
//
//   FormGetir(frmCariVirman)->fnkCariVirmanForm(CariID, 0);
//
// The rules and the store (one transaction) are in accounts/CariVirmanKurali.h.

#include "accounts/CariVirmanKurali.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace vn::ui {
class DbAmountEdit;
class DbDateEdit;
class Wizard;
}  // namespace vn::ui

class TfrmCariVirman : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmCariVirman(QWidget* parent = nullptr);

    // Opens the transfer from CariIDKaynak; the target is always chosen in
    // the window (CariIDHedef is not used). Always 0.
    int fnkCariVirmanForm(int CariIDKaynak, int CariIDHedef);

    void BTNCariSecClick();
    void BTNKaydetClick();
    // Both descriptions from the two cards and the kind.
    void AciklamalariYap();
    // Loads the target card (0: none).
    void HedefYukle(int CariID);

    vn::ui::Wizard* Wizard = nullptr;
    QLabel* LblKaynakUnvan = nullptr;
    QLabel* LblKaynakBorc = nullptr;
    QLabel* LblKaynakAlacak = nullptr;
    QLabel* LblHedefUnvan = nullptr;
    QLabel* LblHedefBorc = nullptr;
    QLabel* LblHedefAlacak = nullptr;
    QPushButton* BTNCariSec = nullptr;  // "Cari Seç"
    QLineEdit* EdtVirmanTuru = nullptr; // "Virman Türü (Otomatik)"
    vn::ui::DbAmountEdit* EdtTutar = nullptr;       // "TRANSFER TUTARI"
    vn::ui::DbDateEdit* EdtTransferTarihi = nullptr;
    QLineEdit* EdtKaynakAciklama = nullptr;
    QLineEdit* EdtHedefAciklama = nullptr;

    const TCariBakiyeKarti& Kaynak() const { return m_kaynak; }
    const TCariBakiyeKarti& Hedef() const { return m_hedef; }
    TVirmanTuru VirmanTuru() const { return m_tur; }

protected:
    void FormClose() override;

private:
    void kartGoster(const TCariBakiyeKarti& k, QLabel* unvan, QLabel* borc, QLabel* alacak);
    TCariBakiyeKarti m_kaynak;
    TCariBakiyeKarti m_hedef;
    TVirmanTuru m_tur = TVirmanTuru::AlacakAktarimi;
};

extern TfrmCariVirman* frmCariVirman;
