#include "core/MenuKomutlari.h"

#include "core/Servis.h"

#include <QHash>

namespace {

struct Tablo {
    QHash<QString, std::function<void()>> acicilar;
    std::function<void(const QString&)> dinleyici;
};

Tablo& tablo()
{
    static Tablo t;
    return t;
}

}  // namespace

namespace MenuKomutlari {

void Kaydet(const QString& komut, std::function<void()> acici)
{
    tablo().acicilar.insert(komut, std::move(acici));
    if (tablo().dinleyici)
        tablo().dinleyici(komut);
}

void Kaldir(const QString& komut)
{
    tablo().acicilar.remove(komut);
    if (tablo().dinleyici)
        tablo().dinleyici(komut);
}

bool Kayitli(const QString& komut)
{
    return tablo().acicilar.contains(komut);
}

QStringList KayitliKomutlar()
{
    return tablo().acicilar.keys();
}

void Calistir(const QString& komut)
{
    const auto it = tablo().acicilar.constFind(komut);
    if (it == tablo().acicilar.cend() || !*it)
        throw TServisYok(komut.toStdString());
    (*it)();
}

void DegisinceHaberVer(std::function<void(const QString&)> dinleyici)
{
    tablo().dinleyici = std::move(dinleyici);
}

}  // namespace MenuKomutlari
