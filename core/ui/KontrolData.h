#pragma once

// TKontrolData: the checks and fillers many windows share, in the form the
// windows call them. One instance, KontrolData, created with the window
// services. The rules themselves are TKontrolKurali (core/KontrolKurali.h);
// here the questions are asked and the results shown.
//
// - Default records (CtrlIlkKayitlar, BTNKasaBankaVarMi, BTNHesapTuruKontrol),
//   run by the main window after every login and every change of company
//   or period; a failure is shown in the error window.
// - Soft delete of account, staff and stock cards under the user's rights:
//   a card without live movements is marked deleted after a question; a card
//   with live movements may be marked old instead.
// - The cash-and-bank delete check, the warehouse list and the type-ahead
//   combo boxes over the card tables.

#include "core/KontrolKurali.h"

class QComboBox;

class TKontrolData {
public:
    TKontrolData() = default;
    TKontrolData(const TKontrolData&) = delete;
    TKontrolData& operator=(const TKontrolData&) = delete;

    // ------------------------------------------------------------ default records
    void CtrlIlkKayitlar();
    void BTNKasaBankaVarMi();
    void BTNHesapTuruKontrol();

    // ------------------------------------------------------------ deletes
    // True when the card was marked deleted; false when refused, declined,
    // marked old instead, or when nothing could be marked.
    bool SilCariKart(int CariID);
    bool SilPersonelKart(int TabloKayitID);
    bool SilStokKart(int StokID);
    // True when no live movement uses the cash box or bank (a check that
    // could not run, shown, allows nothing).
    bool KasaSilmeKontrol(int KasaBankaID);

    // Opens the query on the live warehouses (DepoID order; callers take the
    // first row as the default one). False when it could not be opened.
    bool fnkAcDepoListele(vn::db::Dataset& iAdoDepo);

    // ------------------------------------------------------------ combos
    // Fill the combo's drop-down with the search column of up to its
    // maxVisibleItems() cards, ordered by that column: a text column
    // containing the text (LIKE), an integer column equal to it; any other
    // field type adds no search condition. The account forms mark deleted
    // cards "[SİLİNDİ] ". No match: the one item "Bulunamadı!" and 0. An
    // editable combo keeps the text typed into it. The result is the first
    // row's returnField; fnkComboBoxCariKart gives it only for a search text.
    QVariant fnkComboBoxCariKart(QComboBox* iComboBox, const QString& iSearchFieldName, TCariListTipi iCariListTipi,
                                 vn::db::DataType iFieldType, const QString& returnField, const QString& iAraFieldTXT);
    // Every card of the table, staff and deleted ones included; the search
    // text is the combo's own text.
    QVariant fnkAraCariCombo(QComboBox* iComboBox, const QString& iSearchFieldName, vn::db::DataType iFieldType,
                             const QString& returnField);
    // Live stock and service cards.
    QVariant fnkComboBoxStokKart(QComboBox* iComboBox, const QString& iSearchFieldName, vn::db::DataType iFieldType,
                                 const QString& returnField, const QString& iAraFieldTXT);
    // Live service cards (StokTurKodu 1) of the income and expense documents.
    QVariant fnkComboBoxGelGidKart(QComboBox* iComboBox, const QString& iSearchFieldName, vn::db::DataType iFieldType,
                                   const QString& returnField, const QString& iAraFieldTXT);

private:
    bool kartSil(TKontrolKurali::TKartTuru tur, int id);
    QVariant comboDoldur(QComboBox* combo, TKontrolKurali::TComboTuru tur, TCariListTipi listeTipi,
                         const QString& alan, vn::db::DataType alanTuru, const QString& donus, const QString& aranan,
                         bool sonucAramayla);
};

extern TKontrolData* KontrolData;
