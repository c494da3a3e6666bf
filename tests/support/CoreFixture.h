#pragma once

// Database tests of code that uses the core's services (FonkDB, frmError,
// AktifOturum, the process-wide values):
//
//   class MyTest : public vn::test::CoreDbTest {};
//   TEST_P(MyTest, Something) {
//       execAll({...});                       // small fixture tables
//       vn::db::Dataset q;                    // no connection: fnkAdoAktif uses the main one
//       q.setSql("Select * From " + TabloOnEki + "ChKart Where Silindi=False");
//       ASSERT_TRUE(FonkDB->fnkAdoAktif(q));
//   }
//   VN_DB_TEST_SUITE(MyTest);
//
// SetUp sets VeriTabaniTuru from the engine (local 0, MariaDB 2), the main
// connection (AnaBaglanti) to the test's database, TabloOnEki "Kx_1_1_", and
// creates the services; on MariaDB it also creates the DateAdd/DATEPART/
// GETDATE functions that the schema build creates there. The scripted
// dialogs and modal runner of every test executable stay in place: a test
// that expects the error window scripts "TfrmError" (see
// scriptErrorWindow()). TearDown removes the services and puts every shared value back
// (PaylasilanDurum).

#include "DbFixture.h"
#include "core/Baglam.h"
#include "PaylasilanDurum.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vn::test {

class CoreDbTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the small per-company tables a test needs, by hand, for the
    // test's engine: name -> column list in a neutral form
    // ("CariID:id, Unvan:text, Borc:float, Silindi:bool, Tarih:date, Adet:int").
    void createTable(const QString& name, const QString& columns);

    // Scripts the error window to close at once and records what it showed
    // (mmHata's text at the time) into errorTexts().
    void scriptErrorWindow();
    const QStringList& errorTexts() const { return m_errorTexts; }

    // The context a rule takes: the test's connection, "Kx_1_1_", the
    // engine's kind, the user given, the settings' defaults.
    TBaglam baglam(int kullaniciID = 0);
    // Clears the session of the running program (main connection, prefix,
    // kind, user, services) so that a rule called now can only work from its
    // context; TearDown puts everything back.
    void oturumuKaldir();

private:
    QStringList m_errorTexts;
    std::optional<PaylasilanDurum> m_durum;
};

}  // namespace vn::test
