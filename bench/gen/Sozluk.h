#pragma once

// Word lists of the generated company: Turkish people, firms, places,
// goods and banks. Fixed tables, so a seed gives the same company anywhere.

#include <QString>

#include <array>
#include <span>

namespace vn::gen {

struct IlIlce {
    const char* il;
    std::array<const char*, 4> ilceler;
};

std::span<const char* const> erkekAdlari();
std::span<const char* const> kadinAdlari();
std::span<const char* const> soyadlari();
std::span<const IlIlce> iller();
std::span<const char* const> sokaklar();
// Firm name parts: a trade word ("Gıda", "Yapı") and a legal form.
std::span<const char* const> firmaAlanlari();
std::span<const char* const> firmaTurleri();
std::span<const char* const> vergiDaireleri();
std::span<const char* const> bankalar();

// Goods: groups with their typical unit, VAT rate and nouns, and the brands.
struct UrunGrubu {
    const char* kategori;
    const char* birim;
    double kdvOran;
    double fiyatAlt;  // typical purchase price range
    double fiyatUst;
    std::array<const char*, 8> urunler;
};
std::span<const UrunGrubu> urunGruplari();
std::span<const char* const> markalar();
std::span<const char* const> urunNitelikleri();  // "500 gr", "Büyük Boy" ...

// Service cards (StokTurKodu 1).
std::span<const char* const> hizmetler();

}  // namespace vn::gen
