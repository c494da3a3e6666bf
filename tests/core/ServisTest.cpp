// Calls between subsystems go through slots that the owning subsystem fills.
#include "core/Servisler.h"
#include "support/PaylasilanDurum.h"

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

// What a test installs goes when its shared-state guard goes: a slot it
// filled is empty again, one it replaced holds the old implementation, one
// made meanwhile (a test's own) is left alone.
TEST(ServisTest, TheSharedStateGuardPutsTheSlotsBack)
{
    Servis::KasaDefteriGoster = [](int) {};
    int eski = 0;
    Servis::fnkCekSenetSecim = [&eski](int, int, int) { return ++eski; };
    {
        vn::test::PaylasilanDurum durum;
        Servis::FnkGirenCikanIslem = [](int, int, THareketIslemTuru) { return true; };
        Servis::fnkCekSenetSecim = [](int, int, int) { return -1; };
        Servis::KasaDefteriGoster = nullptr;
        TServis<int()> yerel("yerel");
        yerel = [] { return 1; };
        EXPECT_EQ(Servis::fnkCekSenetSecim(0, 0, 0), -1);
    }
    EXPECT_FALSE(Servis::FnkGirenCikanIslem.kurulu());
    EXPECT_TRUE(Servis::KasaDefteriGoster.kurulu());
    EXPECT_EQ(Servis::fnkCekSenetSecim(0, 0, 0), 1);
    Servis::KasaDefteriGoster = nullptr;
    Servis::fnkCekSenetSecim = nullptr;
}
