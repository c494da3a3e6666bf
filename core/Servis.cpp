/*
 * Keeps the registry behind the cross-subsystem slots and defines the slots themselves. Each slot
 * enters its address in one shared list when constructed and takes it out when destroyed, and
 * DurumuSakla walks that list to remember, and later restore, what the slots hold. The slots
 * defined here start empty, so one that is called before a function is assigned to it throws
 * TServisYok.
 */
#include "core/Servisler.h"

#include <QLoggingCategory>

#include <algorithm>
#include <vector>

TServisYok::TServisYok(const std::string& ad) : std::logic_error("Servis kurulmamış: " + ad), m_ad(ad)
{
    qCritical("Servis kurulmamış: %s", ad.c_str());
}

namespace {

// The slots that exist now; the slots are made and gone on the main thread.
std::vector<TServisTabani*>& servisler()
{
    // Built on first use, inside the first slot's constructor, so it is ready whatever the order
    // in which static slots are initialised, and it is destroyed after them, once their
    // destructors no longer need it.
    static std::vector<TServisTabani*> v;
    return v;
}

}  // namespace

TServisTabani::TServisTabani()
{
    servisler().push_back(this);
}

TServisTabani::~TServisTabani()
{
    std::erase(servisler(), this);
}

std::function<void()> TServisTabani::DurumuSakla()
{
    std::vector<std::pair<TServisTabani*, std::function<void()>>> geri;
    for (TServisTabani* s : servisler())
        geri.emplace_back(s, s->anlik());
    return [geri = std::move(geri)] {
        // Each stored call writes through a raw slot pointer, so the slot must still be in the
        // list before the call runs. A slot made after the snapshot is not in geri and keeps its
        // function.
        for (const auto& [s, yukle] : geri)
            if (std::find(servisler().begin(), servisler().end(), s) != servisler().end())
                yukle();
    };
}

namespace Servis {

// The slot keeps only the pointer to its name, so the text must outlive the slot, as a literal
// does.
TServis<vn::db::Dataset*(const QString&, const QString&)> fnkStokBulSec("fnkStokBulSec");
TServis<bool(vn::db::Dataset&, const QString&, QWidget*)> CTRLStokKontrol("CTRLStokKontrol");
TServis<double(int)> fnkStokFiyatSec("fnkStokFiyatSec");
TServis<void(vn::db::Dataset&)> fnkSeriNoGirAc("fnkSeriNoGirAc");
TServis<int(int, int, int, int, TStokHareketGirForm)> FnkStokHareketIslem("FnkStokHareketIslem");
TServis<void(QComboBox*, vn::db::Dataset&)> fnkComboBoxSeriNoStok("fnkComboBoxSeriNoStok");
TServis<vn::db::Dataset*(int, int)> FnkStokKartIslem("FnkStokKartIslem");
TServis<vn::db::Dataset*(const QString&, const QString&, int, int)> fnkHizmetBulSec("fnkHizmetBulSec");
TServis<vn::db::Dataset*()> fnkTServisKartSec("fnkTServisKartSec");
TServis<void(const QString&, vn::db::Dataset&)> fnkSeriNoStokKartBul("fnkSeriNoStokKartBul");
TServis<void(const QString&, vn::db::Dataset&)> fnkSeriNoCariKartBul("fnkSeriNoCariKartBul");
TServis<void(QComboBox*)> fnkComboBoxSeriNoList("fnkComboBoxSeriNoList");
TServis<TCariKartSecimi()> FrmCariKartSecGoster("FrmCariKartSecGoster");
TServis<int(int CariID)> FnkCariProfilDuzelt("FnkCariProfilDuzelt");
TServis<int(int CariID, int PrflGostermeTuru)> FnkCariProfilGoster("FnkCariProfilGoster");
TServis<TCariKartSecimi()> FrmPersKartSecGoster("FrmPersKartSecGoster");
TServis<bool()> SirketDonemDegistir("SirketDonemDegistir");
TServis<void()> KasiyerOturumKapat("KasiyerOturumKapat");
TServis<void(const QString&, const QString&)> KasiyerEtiketleriniYaz("KasiyerEtiketleriniYaz");
TServis<void()> BTNAyarlarUygula("BTNAyarlarUygula");
TServis<bool(int, int, THareketIslemTuru)> FnkGirenCikanIslem("FnkGirenCikanIslem");
TServis<void(int)> KasaDefteriGoster("KasaDefteriGoster");
TServis<bool(int)> fnkFaturaSil("fnkFaturaSil");
TServis<QString(int, int, int, TFaturaIslemYap)> faturaEkleDuzelt("faturaEkleDuzelt");
TServis<QString(int, int, int, TSiparisIslemYap)> fnkSiparisForm("fnkSiparisForm");
TServis<bool(int, int, TCekEkleDuzelForm)> FnkCekIslemForm("FnkCekIslemForm");
TServis<bool(int, int, TSenetEkleDuzelForm)> FnkSenetIslem("FnkSenetIslem");
TServis<int(int, int, int)> fnkCekSenetSecim("fnkCekSenetSecim");

}  // namespace Servis
