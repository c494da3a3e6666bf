#include "core/Servisler.h"

#include <QLoggingCategory>

TServisYok::TServisYok(const char* ad)
    : std::logic_error(std::string("Servis kurulmamış: ") + ad), m_ad(ad)
{
    qCritical("Servis kurulmamış: %s", ad);
}

namespace Servis {

TServis<vn::db::Dataset*(const QString&, const QString&)> fnkStokBulSec("fnkStokBulSec");
TServis<bool()> SirketDonemDegistir("SirketDonemDegistir");

}  // namespace Servis
