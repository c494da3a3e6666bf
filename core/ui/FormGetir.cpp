/*
 * Keeps the bookkeeping behind windows made on first use: the names of the classes now being
 * created, and a list of removers in creation order. The FormGetir template calls basla before
 * creating, olusturuldu after it and, once basla has succeeded, bitir on every way out, an
 * exception included. FormlariKaldir later drains the removers, while the two show functions work
 * on whatever window they are handed.
 */
#include "core/ui/FormGetir.h"

#include "core/Globals.h"

#include <QSet>

#include <vector>

namespace {

QSet<QString>& olusanlar()
{
    static QSet<QString> s;
    return s;
}

std::vector<std::function<void()>>& kaldiricilar()
{
    static std::vector<std::function<void()>> v;
    return v;
}

void onGetir(vn::ui::Form* f)
{
    f->raise();
    f->activateWindow();
}

}  // namespace

namespace FormGetirIc {

bool basla(const char* sinif)
{
    const QString ad = QString::fromLatin1(sinif);
    if (olusanlar().contains(ad))
        return false;
    olusanlar().insert(ad);
    return true;
}

void bitir(const char* sinif)
{
    olusanlar().remove(QString::fromLatin1(sinif));
}

void olusturuldu(const char* sinif, std::function<void()> kaldirici)
{
    ProgramBilgi().mmInfo << QString::fromLatin1(sinif) + QStringLiteral(" Form Create");
    kaldiricilar().push_back(std::move(kaldirici));
}

}  // namespace FormGetirIc

void FormlariKaldir()
{
    // A window's destructor may make another window on first use: take the
    // list out before running it.
    while (!kaldiricilar().empty()) {
        std::vector<std::function<void()>> l;
        l.swap(kaldiricilar());
        for (auto it = l.rbegin(); it != l.rend(); ++it)
            (*it)();
    }
}

void FormGoster(vn::ui::Form* pencere, Qt::WindowState durum)
{
    if (!pencere)
        return;
    if (!pencere->isVisible())
        pencere->showModeless();
    // Both bits are cleared first, so a minimised window asked to be maximised does not end up
    // with the two set together; other state bits are kept.
    pencere->setWindowState((pencere->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | durum);
    onGetir(pencere);
}

void FormGosterKucukse(vn::ui::Form* pencere, Qt::WindowState kucukseDurum, bool oneGetir)
{
    if (!pencere)
        return;
    if (!pencere->isVisible())
        pencere->showModeless();
    if (pencere->windowState() & Qt::WindowMinimized)
        pencere->setWindowState((pencere->windowState() & ~Qt::WindowMinimized) | kucukseDurum);
    if (oneGetir)
        onGetir(pencere);
}
