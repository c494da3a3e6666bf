#pragma once

// "Günü Yaklaşan Vadeli Borç Alacak İşlemleri": after every login the
// movements falling due (accounts/VadeliHareketler.h) pop up in a small
// window at the bottom right, above the other windows, with a notice for
// the mobile companion and a warning sound. From it a movement is opened
// in its entry window, deleted, or its warning switched off.
//
//   FormGetir(CtrlVadeliHareketList)->fnkCtrlVadeliHareket1(QDate::currentDate());
//
// Nothing is shown, stored or played when no movement is due.

#include "platform/ui/Form.h"

#include <QDate>

class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TCtrlVadeliHareketList : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TCtrlVadeliHareketList(QWidget* parent = nullptr);

    vn::db::Dataset* AdoHareketCH = nullptr;
    vn::ui::DataGrid* cxVadeliHareket = nullptr;
    QPushButton* BTNUyariAcKapa = nullptr;  // "Uyarı Aç/Kapa"
    QPushButton* BTNDuzelt = nullptr;       // "Düzelt"
    QPushButton* BTNSil = nullptr;          // "   Sil   "
    QPushButton* BTNYenile = nullptr;       // "Yenile"
    QPushButton* BTNKapat = nullptr;        // "   KAPAT   "

    // The rows the list reads before it shows; the rest follow in the background.
    static constexpr int IlkOkunanSatir = 500;

    // The check for the reference day; always 0.
    int fnkCtrlVadeliHareket1(const QDate& iTarih);
    // The notice's text for a row count.
    static QString BildirimMetni(int adet) { return QString::number(adet) + QStringLiteral(" adet vadeli hareket var"); }
    static QString SesDosyasi();

    void BTNUyariAcKapaClick();
    void BTNDuzeltClick();
    void BTNSilClick();
    void BTNYenileClick();

protected:
    void FormShow() override;

private:
    bool listele();
    int satirDegeri(const char* alan) const;
    QDate m_referans;
};

extern TCtrlVadeliHareketList* CtrlVadeliHareketList;
