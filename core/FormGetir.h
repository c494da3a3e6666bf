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

#include "platform/ui/Form.h"

#include <QString>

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
void olusturuldu(const char* sinif);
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
    FormGetirIc::olusturuldu(sinif);
    return genel;
}
