#pragma once

class QComboBox;

// Fills the unit combos of the stock and service windows with the unit list
// (blank lines left out); the typed or current text stays.
void StokBirimListesiDoldur(QComboBox* combo);
