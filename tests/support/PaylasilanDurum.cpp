#include "PaylasilanDurum.h"

namespace vn::test {

PaylasilanDurum::PaylasilanDurum()
    : m_klasor(Klasor()), m_oturum(Oturum()), m_programBilgi(ProgramBilgi()), m_anaBaglanti(AnaBaglanti())
{
}

PaylasilanDurum::~PaylasilanDurum()
{
    Klasor() = m_klasor;
    Oturum() = m_oturum;
    ProgramBilgi() = m_programBilgi;
    SetAnaBaglanti(m_anaBaglanti);
}

}  // namespace vn::test
