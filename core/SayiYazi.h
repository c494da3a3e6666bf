#pragma once

// The amount in Turkish words printed on invoices and promissory notes.

#include <QString>

// Mode 0: whole words + " " + ParaBirimi, then, when there are kuruş,
// "-" + kuruş words + " " + KurusBirimi; mode 1: only the whole part; mode 2:
// only the kuruş part. Words are written together in capitals
// ("BİNİKİYÜZOTUZDÖRT -TL-ELLİALTI -Krş"). The amount is rounded to two
// decimals. A negative amount gets "EKSİ" in front of the part shown (when
// that part is not zero). An amount whose whole part has more than 18
// digits (or that is not a number) gives an error text instead of words.
QString SayiyiYaziyaCevir(const QString& ParaBirimi, const QString& KurusBirimi, int Tip, double Sayi);
