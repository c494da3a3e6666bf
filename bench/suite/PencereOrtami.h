#pragma once

// A window on the generated company, as the menu opens it: the session's
// prefix and kind, the main connection and the dialect layer; the layout
// file goes to a scratch folder. Put back as it was on scope exit.
//
//   PencereOrtami ortam(c);
//   auto* w = new TFrmFaturaList;

#include "bench/suite/Bench.h"
#include "core/FonkDB.h"
#include "core/Globals.h"

#include <QTemporaryDir>

namespace vn::bench {

class PencereOrtami {
public:
    explicit PencereOrtami(Context& c)
    {
        m_onEk = Oturum().TabloOnEki;
        m_tur = Oturum().VeriTabaniTuru;
        m_ini = Klasor().IniDizini;
        Oturum().TabloOnEki = c.prefix;
        Oturum().VeriTabaniTuru = c.dialect();
        Klasor().IniDizini = m_tmp.path();
        SetAnaBaglanti(c.db);
        if (!FonkDB) {
            FonkDB = new TFonkDB;
            m_fonk = true;
        }
    }
    ~PencereOrtami()
    {
        if (m_fonk) {
            delete FonkDB;
            FonkDB = nullptr;
        }
        SetAnaBaglanti(nullptr);
        Oturum().TabloOnEki = m_onEk;
        Oturum().VeriTabaniTuru = m_tur;
        Klasor().IniDizini = m_ini;
    }
    PencereOrtami(const PencereOrtami&) = delete;
    PencereOrtami& operator=(const PencereOrtami&) = delete;

private:
    QTemporaryDir m_tmp;
    QString m_onEk, m_ini;
    int m_tur = 0;
    bool m_fonk = false;
};

}  // namespace vn::bench
