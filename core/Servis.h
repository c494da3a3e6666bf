#pragma once

// Calls that cross subsystems. A subsystem may not include another one's
// headers (tools/check_includes.sh), so a window that needs another
// subsystem's window or service calls it through a slot declared in
// core/Servisler.h, which the owning subsystem fills at start-up:
//
//   // stock, at start-up:
//   Servis::fnkStokBulSec = [](const QString& t, const QString& a) { return FrmStokSecListe->fnkStokBulSec(t, a); };
//   // any caller:
//   vn::db::Dataset* secilen = Servis::fnkStokBulSec(aranan, alan);
//
// Calling a slot that nobody filled throws TServisYok naming it: a missing
// registration is a fault to see, never a silent no-op. The shell turns it
// into a message where a user command started it.

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

class TServisYok : public std::logic_error {
public:
    explicit TServisYok(const std::string& ad);
    const char* servisAdi() const { return m_ad.c_str(); }

private:
    std::string m_ad;
};

template <class>
class TServis;

template <class R, class... A>
class TServis<R(A...)> {
public:
    explicit TServis(const char* ad) : m_ad(ad) {}
    TServis(const TServis&) = delete;
    TServis& operator=(const TServis&) = delete;

    // Installs the implementation; nullptr removes it.
    TServis& operator=(std::function<R(A...)> f)
    {
        m_f = std::move(f);
        return *this;
    }
    bool kurulu() const { return static_cast<bool>(m_f); }
    const char* ad() const { return m_ad; }

    R operator()(A... a) const
    {
        if (!m_f)
            throw TServisYok(m_ad);
        return m_f(std::forward<A>(a)...);
    }

private:
    const char* m_ad;
    std::function<R(A...)> m_f;
};
