#pragma once

// The change handed back at the till: the money given minus the amount due,
// both as the user typed them in the locale's form (FaturaSayiOku), so that
// "1.2.3" or "12a" gives no change rather than a wrong one.
//
//   const std::optional<double> u = ParaUstuHesapla(EdtParaVerilen->text(), edtOdenecekTutar->text());
//   EdtParaUstu->setText(u ? ParaUstuMetni(*u) : QString());

#include <QString>

#include <optional>

// A typed amount: a number in the locale's form within the amount limit.
std::optional<double> ParaUstuSayi(const QString& metin);
// Given − due; nothing when either is not an amount.
std::optional<double> ParaUstuHesapla(const QString& verilen, const QString& odenecek);
// An amount as the boxes show it: two decimals in the locale's form.
QString ParaUstuMetni(double tutar);
// The message after a calculation, from the boxes' texts.
QString ParaUstuMesaji(const QString& verilen, const QString& paraUstu);
