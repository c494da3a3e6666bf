// Windows made on first use, and the menu's command openers.
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/Servis.h"
#include "support/PaylasilanDurum.h"

#include <QPointer>

#include <gtest/gtest.h>

// A minimal window whose only behaviour is to count how often it is constructed.
class TFrmIlkKullanimOrnek : public vn::ui::Form {
    Q_OBJECT
public:
    TFrmIlkKullanimOrnek() { ++olusturma; }
    // Counts over the whole process and is not reset, so the test that expects 1 relies on running
    // before the others that create this window.
    static inline int olusturma = 0;
};
// FormGetir takes this pointer by reference: it fills it on the first call and returns the same
// window on later ones.
TFrmIlkKullanimOrnek* FrmIlkKullanimOrnek = nullptr;

// Each constructor uses the global of the other class, so both pointers must be declared before
// either class is defined.
class TFrmDonguA;
class TFrmDonguB;
TFrmDonguA* FrmDonguA = nullptr;
TFrmDonguB* FrmDonguB = nullptr;

class TFrmDonguA : public vn::ui::Form {
    Q_OBJECT
public:
    TFrmDonguA();
};
class TFrmDonguB : public vn::ui::Form {
    Q_OBJECT
public:
    TFrmDonguB() { FormGetir(FrmDonguA); }
};
// Defined after TFrmDonguB because FormGetir has to construct that class, which needs its full
// definition.
TFrmDonguA::TFrmDonguA()
{
    FormGetir(FrmDonguB);
}

TEST(FormGetirTest, CreatedOnceWithOneCreateLine)
{
    vn::test::PaylasilanDurum durum;
    // Emptied first, so the comparison below sees only the lines written by this test.
    ProgramBilgi().mmInfo.clear();
    TFrmIlkKullanimOrnek* a = FormGetir(FrmIlkKullanimOrnek);
    TFrmIlkKullanimOrnek* b = FormGetir(FrmIlkKullanimOrnek);
    EXPECT_EQ(a, b);
    EXPECT_EQ(TFrmIlkKullanimOrnek::olusturma, 1);
    EXPECT_EQ(ProgramBilgi().mmInfo, QStringList{QStringLiteral("TFrmIlkKullanimOrnek Form Create")});
    // The global must be cleared along with the delete, or the next FormGetir would hand out a
    // dangling pointer.
    delete FrmIlkKullanimOrnek;
    FrmIlkKullanimOrnek = nullptr;
}

TEST(FormGetirTest, ACreationCycleThrowsNamingTheClass)
{
    vn::test::PaylasilanDurum durum;
    try {
        FormGetir(FrmDonguA);
        // Reached only when nothing was thrown. The cycle is A, then B, whose constructor asks for
        // A again while A is still being built.
        ADD_FAILURE() << "a cycle must throw";
    } catch (const TFormDongusu& e) {
        EXPECT_NE(std::string(e.what()).find("TFrmDonguA"), std::string::npos) << e.what();
    }
    // After the throw neither global may point to a half-built window.
    EXPECT_EQ(FrmDonguA, nullptr);
    EXPECT_EQ(FrmDonguB, nullptr);
}

TEST(FormGetirTest, FormlariKaldirRemovesTheWindowsAndClearsTheirGlobals)
{
    vn::test::PaylasilanDurum durum;
    FormGetir(FrmIlkKullanimOrnek);
    // A window removed elsewhere in the meantime is left alone.
    TFrmIlkKullanimOrnek* baskasi = FormGetir(FrmIlkKullanimOrnek);
    // Deletes the window behind the back of FormlariKaldir, then a second one is made through the
    // same global; the removal has to cope with both.
    delete baskasi;
    FrmIlkKullanimOrnek = nullptr;
    TFrmIlkKullanimOrnek* yeni = FormGetir(FrmIlkKullanimOrnek);
    // QPointer turns null when its object is destroyed, which proves that the window itself is
    // gone and not just its global.
    QPointer<TFrmIlkKullanimOrnek> izle(yeni);
    FormlariKaldir();
    EXPECT_EQ(FrmIlkKullanimOrnek, nullptr);
    EXPECT_TRUE(izle.isNull());
    // A second call with nothing left to remove must do no harm.
    FormlariKaldir();
}

TEST(MenuKomutlariTest, RegisteredOpenersRunAndMissingOnesFailLoudly)
{
    QStringList haberler;
    // The listener holds a reference to a local list, so it has to be taken off again at the end
    // of the test.
    MenuKomutlari::DegisinceHaberVer([&](const QString& k) { haberler << k; });
    int acildi = 0;
    EXPECT_FALSE(MenuKomutlari::Kayitli(QStringLiteral("mOrnekKomut")));
    EXPECT_THROW(MenuKomutlari::Calistir(QStringLiteral("mOrnekKomut")), TServisYok);
    MenuKomutlari::Kaydet(QStringLiteral("mOrnekKomut"), [&] { ++acildi; });
    EXPECT_TRUE(MenuKomutlari::Kayitli(QStringLiteral("mOrnekKomut")));
    MenuKomutlari::Calistir(QStringLiteral("mOrnekKomut"));
    EXPECT_EQ(acildi, 1);
    MenuKomutlari::Kaldir(QStringLiteral("mOrnekKomut"));
    EXPECT_FALSE(MenuKomutlari::Kayitli(QStringLiteral("mOrnekKomut")));
    // One notice comes from Kaydet and one from Kaldir; running the command, with or without an
    // opener, gives none.
    EXPECT_EQ(haberler, (QStringList{QStringLiteral("mOrnekKomut"), QStringLiteral("mOrnekKomut")}));
    MenuKomutlari::DegisinceHaberVer(nullptr);
}

TEST(MenuKomutlariTest, EachFormOfOpenerGetsWhatItNeeds)
{
    vn::test::PaylasilanDurum durum;
    const QString komut = QStringLiteral("mOrnekKomut");
    MenuKomutlari::KaydetPencere(komut, [] { return FormGetir(FrmIlkKullanimOrnek); });
    EXPECT_EQ(MenuKomutlari::AciciTuru(komut), MenuKomutlari::TAcici::Pencere);
    vn::ui::Form* f = MenuKomutlari::Calistir(komut);
    EXPECT_EQ(f, FrmIlkKullanimOrnek);
    EXPECT_FALSE(f->isVisible());  // the menu shows it, the way its table says

    // Starts at -1, so the 1 and 2 checked below can only come from the opener.
    TGirisDegeri gelen{-1, -1};
    // Registering under the same name replaces the window opener; this kind has no window to
    // return, so Calistir gives nullptr.
    MenuKomutlari::KaydetGiris(komut, [&gelen](const TGirisDegeri& d) { gelen = d; });
    EXPECT_EQ(MenuKomutlari::AciciTuru(komut), MenuKomutlari::TAcici::Giris);
    EXPECT_EQ(MenuKomutlari::Calistir(komut, TGirisDegeri{1, 2}), nullptr);
    EXPECT_EQ(gelen.yon, 1);
    EXPECT_EQ(gelen.hedef, 2);

    // An empty opener is no opener.
    MenuKomutlari::Kaydet(komut, nullptr);
    EXPECT_FALSE(MenuKomutlari::Kayitli(komut));
    EXPECT_EQ(MenuKomutlari::AciciTuru(komut), MenuKomutlari::TAcici::Yok);
    // Removes the window that the first opener created.
    FormlariKaldir();
}

#include "FormGetirTest.moc"
