#pragma once

// The boxes the cheque and note windows share: a date box whose empty date
// shows blank, a checkable date range, a row of radio choices in a titled
// frame, and the list of chosen accounts the account picker fills.

#include "core/Servisler.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::report {
class Report;
}
namespace vn::ui {
class DataGrid;
}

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
// A print of a list: the grid's filter onto its dataset, the template
// loaded (a missing one is told), the datasets given by `veriler`, with the
// record range on the variables TarihBasla and TarihBitis ("'dd.MM.yyyy '"),
// shown, and the filter off again.
void ceYazdir(vn::ui::DataGrid& grid, vn::db::Dataset& liste, const QString& sablon,
              const std::function<void(vn::report::Report&)>& veriler, const QGroupBox* kayitAraligi,
              const QDateEdit* bas, const QDateEdit* bit);
