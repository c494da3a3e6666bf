/*
 * Sets up the process-wide state that core code reads, on top of the database the base fixture
 * opens, and takes it down again in TearDown. SetUp saves the shared values first, then installs
 * the text check, the session values and the services. createTable and scriptErrorWindow are
 * helpers for test bodies, while baglam and oturumuKaldir serve tests of code that gets its
 * context as an argument.
 */
#include "CoreFixture.h"

#include "core/ui/CoreServices.h"
#include "core/FonkDB.h"
#include "core/ui/FrmError.h"
#include "core/Globals.h"
#include "platform/db/AccessSql.h"
#include "platform/ui/ModalRunner.h"

#include <QPlainTextEdit>

namespace vn::test {

void CoreDbTest::SetUp()
{
    DbTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that method alone, and db() may
    // have no connection behind it, so this has to stop here as well.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Must come before the first change to a shared value, otherwise the changed value would be
    // the one put back.
    m_durum.emplace();
    // Every text the program hands to the dialect rewrite must survive it on
    // every kind: a rule firing inside a name or a literal is a fault.
    TFonkDB::MetinDenetimi = [](const QString& metin) {
        // Each text is checked for all three kinds, whatever engine the test runs on, so a run on
        // the local engine also reports a rewrite that goes wrong for another kind.
        for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL})
            for (const QString& t : TFonkDB::KuralTehlikeleri(metin, tur))
                ADD_FAILURE() << "dialect rewrite of kind " << tur << " changes the meaning: " << t.toStdString()
                              << "\n" << metin.toStdString();
    };
    Oturum().VeriTabaniTuru = static_cast<int>(kind());
    Oturum().TabloOnEki = QStringLiteral("Kx_1_1_");
    CoreServices::init(&db());
    if (kind() == vn::db::Kind::MySql) {
        for (const QString& s : vn::db::mysqlCompatFunctionSql())
            ASSERT_TRUE(db().exec(s)) << s.toStdString() << "\n" << db().lastError().toStdString();
    }
}

void CoreDbTest::TearDown()
{
    // The script from scriptErrorWindow captures this fixture, so it must not outlive it.
    vn::ui::ModalRunner::removeScript(QStringLiteral("TfrmError"));
    CoreServices::shutdown();
    TFonkDB::MetinDenetimi = nullptr;
    // The shared values are put back after the services are gone and before the base closes the
    // connection.
    m_durum.reset();
    DbTest::TearDown();
}

TBaglam CoreDbTest::baglam(int kullaniciID)
{
    TBaglam b;
    b.baglanti = &db();
    b.onEk = QStringLiteral("Kx_1_1_");
    b.tur = static_cast<int>(kind());
    b.kullaniciID = kullaniciID;
    return b;
}

void CoreDbTest::oturumuKaldir()
{
    // TearDown calls shutdown again after a test that used this.
    CoreServices::shutdown();
    SetAnaBaglanti(nullptr);
    Oturum().TabloOnEki.clear();
    // A kind no engine has: a rule that still read it would go wrong at once.
    Oturum().VeriTabaniTuru = -1;
}

void CoreDbTest::createTable(const QString& name, const QString& columns)
{
    const bool local = kind() == vn::db::Kind::Local;
    QStringList defs;
    // Splits at every comma, then at the colon. On the local engine "CariID:id, Silindi:bool"
    // gives "CariID INTEGER PRIMARY KEY AUTOINCREMENT, Silindi INTEGER NOT NULL DEFAULT 0". A
    // missing or unlisted type name ends up as INTEGER DEFAULT 0.
    for (const QString& part : columns.split(u',', Qt::SkipEmptyParts)) {
        const QString col = part.section(u':', 0, 0).trimmed();
        const QString type = part.section(u':', 1, 1).trimmed().toLower();
        QString def;
        if (type == QLatin1String("id"))
            def = local ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("INT AUTO_INCREMENT PRIMARY KEY");
        else if (type == QLatin1String("text"))
            def = QStringLiteral("VARCHAR(255)");
        else if (type == QLatin1String("memo"))
            def = local ? QStringLiteral("TEXT") : QStringLiteral("LONGTEXT");
        else if (type == QLatin1String("float"))
            def = QStringLiteral("DOUBLE DEFAULT 0");
        else if (type == QLatin1String("bool"))
            def = local ? QStringLiteral("INTEGER NOT NULL DEFAULT 0") : QStringLiteral("TINYINT(1) NOT NULL DEFAULT 0");
        else if (type == QLatin1String("date"))
            def = QStringLiteral("DATETIME");
        else
            def = QStringLiteral("INTEGER DEFAULT 0");
        defs << col + u' ' + def;
    }
    execAll({QStringLiteral("CREATE TABLE %1 (%2)").arg(name, defs.join(QStringLiteral(", ")))});
    db().invalidateMetadata();
}

void CoreDbTest::scriptErrorWindow()
{
    m_errorTexts.clear();
    vn::ui::ModalRunner::script(QStringLiteral("TfrmError"), [this](vn::ui::Form& f) {
        // The cast is unchecked, so the window shown under this name has to be a TfrmError.
        m_errorTexts << static_cast<TfrmError&>(f).mmHata->toPlainText();
        return static_cast<int>(vn::ui::mrClose);
    });
}

}  // namespace vn::test
