#pragma once

// Pictures of records and sounds.

#include <QString>

#include <functional>

class QLabel;
namespace vn::db {
class Dataset;
}

class TResimYardimci {
public:
    // Lets the user choose a picture for the record (field ResimYolu); the
    // caller posts. Nothing happens while the dataset is closed.
    static void ResimYukle(vn::db::Dataset& AdoKayit);
    // Shows the picture stretched in the label and returns the path; a
    // missing or unreadable file leaves the label hidden and returns "".
    static QString ResimGoster(const QString& ResimYolu, QLabel* Resim);
    // Plays a wave file in the background when it exists (and a player is
    // installed).
    static void fnkPlaySes(const QString& iFileName);

    // Asks for a picture file (ResimDosyasiSec when set); empty when cancelled.
    static QString ResimDosyasiSor();
    // The open-picture dialog of ResimYukle (tests replace it).
    static std::function<QString()> ResimDosyasiSec;
};
