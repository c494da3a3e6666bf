#pragma once

// "Personel Hareketleri": the salary movements of one member, on the account
// movements window with the staff rules (kind 50 rows, the balance as the
// member's, ties newest first): a staff list on the right, the member's
// card and salary balance in the header, the salary rows in the grid, and
// the commands that accrue, pay, edit, delete and print.
//
//   MenuKomutlari::KaydetPencere("mPersonelOdemeleri", [] { return FormGetir(FrmPersHareket); });

#include "accounts/FrmCariHareket.h"

class TFrmPersHareket : public TFrmCariHareket {
    Q_OBJECT
public:
    explicit TFrmPersHareket(QWidget* parent = nullptr);

    QCheckBox* CBIstenCikanlar = nullptr;  // "İşten çıkarılanları Listele"
    QCheckBox* CBGrupla = nullptr;         // "Pozisyonları Grup Olarak Listele"
    QCheckBox* cbTumHareketler = nullptr;  // "Tüm Hareketler"
    QLabel* LblMaas = nullptr;             // "Maaşı :"
    QLabel* LblBankadan = nullptr;         // "Bankadan :"
    QLabel* LblKasadan = nullptr;          // "Kasadan :"
    QPushButton* BTNMaasEkle = nullptr;    // "MAAŞ EKLE"
    QPushButton* BTNMaasOde = nullptr;     // "MAAŞ ÖDE"
    QPushButton* BTNDIslemler = nullptr;   // "  D.ISLEMLER  "
    QMenu* PMDIslemler = nullptr;
    QMenu* PMPersYazdir = nullptr;

    void BTNMaasEkleClick();
    void BTNMaasOdeClick();
    // "Bakiye Yeniden Hesaplama": asks, then writes the running balance.
    // False when the user said no.
    bool BakiyeYenidenHesapla();
    void PersYazdir(int baski);
    static const char* const PersBaskilar[3];

    void btnCariBulClick() override;
    void BTNDuzeltClick() override;
    void BTNKaydetClick() override;
    void BTNHarSilClick() override;
    void BTNYeniCariClick() override;
    void BTNCariDuzeltClick() override;
    void BTNCariSilClick() override;
    void BTNYetkilerClick() override;
    void IniFormKaydet() override {}
    void IniFormYukle() override {}

    static QString LayoutDosyasi() { return QStringLiteral("cxPersonelIslemler.ini"); }
    // The staff windows' date boxes: both ranges on the current month, the
    // record range ticked, the due-date range not.
    static void AyTarihleriniKur(QDateEdit* kayitBasla, QDateEdit* kayitBitis, QDateEdit* vadeBasla,
                                 QDateEdit* vadeBitis, QCheckBox* vadeFiltresi, QCheckBox* kayitFiltresi);

protected:
    QString layoutDosyasi() const override { return LayoutDosyasi(); }
    QString yetkiAdi() const override { return QStringLiteral("ScrYetkiPersonelHareket"); }
    void kartGoster() override;
    void ayarTarihleri() override;
    TCariHareketListeSecenekleri listeSecenekleri() const override;

    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    bool personelSatiri() const;
    void listeyiYenile();
    void kartaGit(int CariID);
};

extern TFrmPersHareket* FrmPersHareket;
