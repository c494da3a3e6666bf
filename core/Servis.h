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

// What every slot shares: the list of the slots that exist, so that a test
// can put back whatever it installed (tests/support/PaylasilanDurum.h):
//   const std::function<void()> geri = TServisTabani::DurumuSakla();
//   ... Servis::FnkGirenCikanIslem = ...;
//   geri();   // every slot holds again what it held
class TServisTabani {
public:
    TServisTabani(const TServisTabani&) = delete;
    TServisTabani& operator=(const TServisTabani&) = delete;

    // Puts every slot back, when called, to what it holds now; a slot made
    // or gone in between is left alone.
    static std::function<void()> DurumuSakla();

protected:
    TServisTabani();
    virtual ~TServisTabani();
    // A call that gives this slot back what it holds now.
    virtual std::function<void()> anlik() = 0;
};

template <class>
class TServis;

template <class R, class... A>
class TServis<R(A...)> final : public TServisTabani {
public:
    explicit TServis(const char* ad) : m_ad(ad) {}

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
    std::function<void()> anlik() override
    {
        return [this, f = m_f] { m_f = f; };
    }

    const char* m_ad;
    std::function<R(A...)> m_f;
};
