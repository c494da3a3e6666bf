#pragma once

// The boxes the cheque and note windows share: a date box whose empty date
// shows blank, a checkable date range, a row of radio choices in a titled
// frame, and the list of chosen accounts the account picker fills.

#include "core/Servisler.h"

#include <QDate>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QWidget;

QDateEdit* ceTarihAlani(QWidget* parent, const char* ad);
// An invalid date shows the box blank; a blank box reads an invalid date.
void ceTarihYaz(QDateEdit* d, const QDate& t);
QDate ceTarihOku(const QDateEdit* d);
// The choices numbered from 0 in `grup`.
QGroupBox* ceSecenekler(QWidget* parent, const char* ad, const QString& baslik, const QStringList& secenekler,
                        QButtonGroup*& grup);
// A checkable frame `baslik` with "Başlangıç T." and "Bitiş Tarihi".
QGroupBox* ceTarihAraligi(QWidget* parent, const char* ad, const QString& baslik, QDateEdit*& bas, QDateEdit*& bit,
                          const char* basAd, const char* bitAd);
// The chosen accounts (Caption CariID, SubItems[0] Unvan) into the list,
// the last one selected.
void ceCarileriGoster(QListWidget* liste, const QList<TListeOgesi>& cariler);
// The account picker: its chosen card appended, or with `coklu` every card
// it checked; false when it was closed, or cannot be used.
bool ceCariSecEkle(QList<TListeOgesi>& cariler, bool coklu);
