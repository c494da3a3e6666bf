#pragma once

// Windows made on first use: the global instance of a window class is
// created the first time something needs it, with its " Form Create" line in
// ProgramBilgi().mmInfo, and lives until the program ends.
//
//   FormGetir(FrmCariKartlar)->showModeless();
//   if (FormGetir(FrmCariKartSec)->fnkCariSec(...)) ...
//
// A window whose creation needs itself again (A creates B creates A) is a
// fault: TFormDongusu is thrown, naming the class. Never write
// `if (!FrmX) FrmX = ...` at a call site.
//
// FormGoster shows such a window the way the menu shows its module windows.

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <stdexcept>
#include <typeinfo>

class TFormDongusu : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace FormGetirIc {
// Marks the class as being created; false when it already is (a cycle).
bool basla(const char* sinif);
void bitir(const char* sinif);
// Writes the " Form Create" line and keeps the remover for FormlariKaldir.
void olusturuldu(const char* sinif, std::function<void()> kaldirici);
}  // namespace FormGetirIc

template <class T>
T* FormGetir(T*& genel)
{
    if (genel)
        return genel;
    const char* sinif = T::staticMetaObject.className();
    if (!FormGetirIc::basla(sinif))
        throw TFormDongusu(std::string("Pencere oluşturma döngüsü: ") + sinif);
    struct Bitir {
        const char* s;
        ~Bitir() { FormGetirIc::bitir(s); }
    } bitir{sinif};
    genel = vn::ui::Form::create<T>();
    FormGetirIc::olusturuldu(sinif, [&genel, p = QPointer<T>(genel)] {
        if (p && genel == p.data())
            genel = nullptr;
        delete p.data();
    });
    return genel;
}

// Deletes every window FormGetir made that still exists, newest first, and
// clears its global. The program block calls it at the end, before the main
// window goes; tests call it after a test that opened windows.
void FormlariKaldir();

// Shows a window (modeless) unless it is showing, puts it into the state
// (Qt::WindowMaximized or Qt::WindowNoState) and brings it to the front.
void FormGoster(vn::ui::Form* pencere, Qt::WindowState durum);
// The variant of a few commands: shown unless it is showing; only a
// minimised window is put into kucukseDurum; brought to the front only when
// oneGetir.
void FormGosterKucukse(vn::ui::Form* pencere, Qt::WindowState kucukseDurum, bool oneGetir);
