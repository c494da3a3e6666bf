#pragma once

// Saves every process-wide value of the main program (folders, session,
// program values, the live connection settings, the live program settings,
// the main connection, the service slots of core/Servisler.h) and puts them
// back when it goes out of scope, so a test may change any of them freely:
//
//   vn::test::PaylasilanDurum durum;          // or a fixture member
//   Klasor().ProgramDizini = tempPath() + u'/';
//
// CoreDbTest holds one for every test; other fixtures add a member.

#include "core/BaglantiAyarlari.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"

#include <functional>

namespace vn::test {

class PaylasilanDurum {
public:
    PaylasilanDurum();
    ~PaylasilanDurum();
    PaylasilanDurum(const PaylasilanDurum&) = delete;
    PaylasilanDurum& operator=(const PaylasilanDurum&) = delete;

private:
    TKlasorler m_klasor;
    TOturum m_oturum;
    TProgramBilgi m_programBilgi;
    TMSSQLAyarlari m_mssql;
    TMySQLAyarlari m_mysql;
    TTerminalAyarlari m_terminal;
    TProgramAyarlari m_programAyari;
    vn::db::Connection* m_anaBaglanti;
    std::function<void()> m_servisler;  // puts the slots back
};

}  // namespace vn::test
