/*
 * Copies the program's global values in the constructor and assigns them back in the destructor,
 * so objects that overlap must end in reverse order of creation.
 */
#include "PaylasilanDurum.h"

#include "core/Servis.h"

namespace vn::test {

PaylasilanDurum::PaylasilanDurum()
    : m_klasor(Klasor()), m_oturum(Oturum()), m_programBilgi(ProgramBilgi()),
      m_mssql(MSSQLAyari()), m_mysql(MySQLAyari()), m_terminal(TerminalAyari()),
      m_programAyari(ProgramAyari()), m_anaBaglanti(AnaBaglanti()), m_servisler(TServisTabani::DurumuSakla())
{
}

PaylasilanDurum::~PaylasilanDurum()
{
    Klasor() = m_klasor;
    Oturum() = m_oturum;
    ProgramBilgi() = m_programBilgi;
    MSSQLAyari() = m_mssql;
    MySQLAyari() = m_mysql;
    TerminalAyari() = m_terminal;
    ProgramAyari() = m_programAyari;
    // Only the pointer was kept, so the connection it names must outlive this object.
    SetAnaBaglanti(m_anaBaglanti);
    m_servisler();
}

}  // namespace vn::test
