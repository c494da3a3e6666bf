// Calls between subsystems go through slots that the owning subsystem fills.
#include "core/Servisler.h"

#include <gtest/gtest.h>

TEST(ServisTest, AnEmptySlotThrowsNamingItselfAndAFilledOneForwards)
{
    TServis<int(int, const QString&)> hesapla("ornekHesapla");
    EXPECT_FALSE(hesapla.kurulu());
    try {
        hesapla(2, QStringLiteral("x"));
        ADD_FAILURE() << "an empty slot must throw";
    } catch (const TServisYok& e) {
        EXPECT_STREQ(e.servisAdi(), "ornekHesapla");
        EXPECT_NE(std::string(e.what()).find("ornekHesapla"), std::string::npos);
    }

    hesapla = [](int n, const QString& s) { return n * 10 + s.size(); };
    EXPECT_TRUE(hesapla.kurulu());
    EXPECT_EQ(hesapla(4, QStringLiteral("abc")), 43);

    hesapla = nullptr;
    EXPECT_THROW(hesapla(1, QString()), TServisYok);
}

TEST(ServisTest, ProgramSlotsStartEmpty)
{
    // Nothing in core fills them: each belongs to a subsystem or the shell.
    EXPECT_FALSE(Servis::fnkStokBulSec.kurulu());
    EXPECT_FALSE(Servis::SirketDonemDegistir.kurulu());
    EXPECT_THROW(Servis::SirketDonemDegistir(), TServisYok);
}
