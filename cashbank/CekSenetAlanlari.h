#pragma once

// The boxes the cheque and note windows share: a date box whose empty date
// shows blank, and a row of radio choices in a titled frame.

#include <QDate>
#include <QStringList>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QWidget;

QDateEdit* ceTarihAlani(QWidget* parent, const char* ad);
// An invalid date shows the box blank; a blank box reads an invalid date.
void ceTarihYaz(QDateEdit* d, const QDate& t);
QDate ceTarihOku(const QDateEdit* d);
// The choices numbered from 0 in `grup`.
QGroupBox* ceSecenekler(QWidget* parent, const char* ad, const QString& baslik, const QStringList& secenekler,
                        QButtonGroup*& grup);
