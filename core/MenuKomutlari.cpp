/*
 * Keeps one table from command name to opener and runs the openers from it. Registering and
 * removing both go through koy, which changes the table and then tells the single listener;
 * Calistir and the queries read the same table.
 */
#include "core/MenuKomutlari.h"

#include "core/Servis.h"

#include <QHash>

namespace {

// The registering functions fill one member each; which one is set tells the opener's kind.
struct Acici {
    std::function<void()> eylem;
    std::function<vn::ui::Form*()> pencere;
    std::function<void(const TGirisDegeri&)> giris;
};

struct Tablo {
    QHash<QString, Acici> acicilar;
    std::function<void(const QString&)> dinleyici;
};

Tablo& tablo()
{
    // Built on first use, so a registration made during another file's static initialisation finds
    // it ready.
    static Tablo t;
    return t;
}

void koy(const QString& komut, Acici a)
{
    // An opener with nothing set removes the command, so registering an empty function works like
    // Kaldir.
    if (!a.eylem && !a.pencere && !a.giris)
        tablo().acicilar.remove(komut);
    else
        tablo().acicilar.insert(komut, std::move(a));
    // Called after the change, so a listener that asks Kayitli gets the new state.
    if (tablo().dinleyici)
        tablo().dinleyici(komut);
}

}  // namespace

namespace MenuKomutlari {

void Kaydet(const QString& komut, std::function<void()> acici)
{
    koy(komut, Acici{std::move(acici), {}, {}});
}

void KaydetPencere(const QString& komut, std::function<vn::ui::Form*()> pencere)
{
    koy(komut, Acici{{}, std::move(pencere), {}});
}

void KaydetGiris(const QString& komut, std::function<void(const TGirisDegeri&)> giris)
{
    koy(komut, Acici{{}, {}, std::move(giris)});
}

void Kaldir(const QString& komut)
{
    koy(komut, Acici{});
}

bool Kayitli(const QString& komut)
{
    return tablo().acicilar.contains(komut);
}

TAcici AciciTuru(const QString& komut)
{
    const auto it = tablo().acicilar.constFind(komut);
    if (it == tablo().acicilar.cend())
        return TAcici::Yok;
    if (it->pencere)
        return TAcici::Pencere;
    if (it->giris)
        return TAcici::Giris;
    return TAcici::Eylem;
}

QStringList KayitliKomutlar()
{
    return tablo().acicilar.keys();
}

vn::ui::Form* Calistir(const QString& komut, const TGirisDegeri& deger)
{
    const auto it = tablo().acicilar.constFind(komut);
    if (it == tablo().acicilar.cend())
        throw TServisYok(komut.toStdString());
    // A copy: the opener may change the table.
    const Acici a = *it;
    if (a.pencere)
        return a.pencere();
    if (a.giris)
        a.giris(deger);
    else
        a.eylem();
    return nullptr;
}

void DegisinceHaberVer(std::function<void(const QString&)> dinleyici)
{
    // Replaces the previous listener; an empty function ends the notices.
    tablo().dinleyici = std::move(dinleyici);
}

}  // namespace MenuKomutlari
