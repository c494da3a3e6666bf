/*
 * Shows balloons and desktop alerts by passing their texts on to vn::ui::Dialogs. The only state
 * kept here is the balloon position index, read anew at each UyariVerBalon call.
 */
#include "core/ui/FrmUyariVer.h"

#include "platform/ui/DesktopAlert.h"

#include <iterator>

namespace {
TFrmUyariVer gUyariVer;
}  // namespace

TFrmUyariVer* FrmUyariVer = &gUyariVer;

vn::ui::BalloonPosition TFrmUyariVer::BalonPozisyonu(int ItemIndex)
{
    using P = vn::ui::BalloonPosition;
    static constexpr P kSira[] = {P::Auto, P::LeftDown, P::RightDown, P::LeftUp, P::RightUp};
    // Index 1 gives LeftDown and 4 gives RightUp; -1, or 5 and above, falls back to Auto.
    return ItemIndex >= 0 && ItemIndex < int(std::size(kSira)) ? kSira[ItemIndex] : P::Auto;
}

void TFrmUyariVer::UyariVerBalon(QWidget* NesneAdi, const QString& Mesaj, int Sure, const QString& Baslik)
{
    vn::ui::Dialogs::balloon(NesneAdi, Baslik, Mesaj, vn::ui::BalloonIcon::None, Sure,
                             BalonPozisyonu(RDBalonPozisyon));
}

void TFrmUyariVer::CancelHint()
{
    vn::ui::Dialogs::cancelBalloon();
}

void TFrmUyariVer::UyariVer(const QString& Baslik, const QString& Mesaj)
{
    // The composer's defaults: one window, header "%s (%d)", ten seconds.
    const int gosterilen = int(vn::ui::DesktopAlert::showing().size()) + 1;
    // With two alerts already showing, the title ends in "(3)".
    vn::ui::Dialogs::desktopAlert(QStringLiteral("%1 (%2)").arg(Baslik).arg(gosterilen), Mesaj, 10000);
}
