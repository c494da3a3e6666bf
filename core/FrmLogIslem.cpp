/*
 * Writes lines to the log table userLog_sirket and lists them in a read-only grid, newest first.
 * Writing goes through fnkLogKaydet, which uses the main connection and no window member, so other
 * modules can log without the window having been created. Listing waits for a click on
 * btnLogListele, which opens AdoLogList. Both sides take the table prefix from Oturum(), so the
 * lines belong to the company and period of the session.
 */
#include "core/FrmLogIslem.h"

#include "core/FonkDB.h"
#include "core/FrmError.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLogIslem* frmLogIslem = nullptr;

namespace {
// The width of userLog_sirket.Aciklama.
constexpr int kLogAciklamaUzunluk = 225;
}  // namespace

TfrmLogIslem::TfrmLogIslem(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmLogIslem"));
    setWindowTitle(QStringLiteral("Log İşlemleri"));
    resize(820, 480);

    AdoLogList = new vn::db::Dataset(nullptr, this);
    AdoLogList->setName(QStringLiteral("AdoLogList"));
    AdoLogList->setReadOnly(true);

    btnLogListele = vn::ui::named<QPushButton>(this, "btnLogListele", QStringLiteral("Log Listele"));
    cxGridLog = vn::ui::named<vn::ui::DataGrid>(this, "cxGridLog");
    cxGridLog->setDataset(AdoLogList);
    for (const char* alan : {"logID", "userID", "tarihSaat", "olayKodu", "Aciklama", "TabloAdi", "TabloKayitID"})
        cxGridLog->addColumn(vn::ui::GridColumn::field(QLatin1String(alan), QString(),
                                                       QLatin1String(alan) == QLatin1String("Aciklama") ? 260 : 90));
    cxGridLog->setMode(vn::ui::GridEditMode::ReadOnly);

    auto* ust = new QHBoxLayout;
    ust->addWidget(btnLogListele);
    ust->addStretch();
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(cxGridLog, 1);

    connect(btnLogListele, &QPushButton::clicked, this, &TfrmLogIslem::btnLogListeleClick);
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

// The placeholder names are the keys of the map that fnkLogKaydet binds; a column added here needs
// its value there.
QString TfrmLogIslem::LogEkleSQL(const QString& onEk)
{
    return QStringLiteral("INSERT INTO ") + onEk
           + QStringLiteral("userLog_sirket (userID, tarihSaat, olayKodu, Aciklama, TabloAdi, TabloKayitID) "
                            "VALUES (:userID, :tarihSaat, :olayKodu, :Aciklama, :TabloAdi, :TabloKayitID)");
}

QString TfrmLogIslem::LogListeSQL(const QString& onEk)
{
    return QStringLiteral("Select * from ") + onEk + QStringLiteral("userLog_sirket order by logID desc ");
}

int TfrmLogIslem::fnkLogKaydet(int userID, const QString& OlayKodu, const QString& Aciklama, const QString& TabloAdi,
                               int TabloKayitID)
{
    // Built before the connection is checked, so that the error window can show the statement even
    // when there is nothing to run it on.
    const QString sql = TFonkDB::MSSQLSorgu(LogEkleSQL(Oturum().TabloOnEki), Oturum().VeriTabaniTuru);
    vn::db::Connection* c = AnaBaglanti();
    if (!c) {
        TfrmError::SqlHatasiGoster(QStringLiteral("Veritabanı bağlantısı yok."), sql);
        return 0;
    }
    // A description of 300 characters is cut to its first 225 before it is bound, so it fits the
    // Aciklama column.
    const QVariantMap p{{QStringLiteral("userID"), userID},
                        {QStringLiteral("tarihSaat"), QDateTime::currentDateTime()},
                        {QStringLiteral("olayKodu"), OlayKodu},
                        {QStringLiteral("Aciklama"), Aciklama.left(kLogAciklamaUzunluk)},
                        {QStringLiteral("TabloAdi"), TabloAdi},
                        {QStringLiteral("TabloKayitID"), TabloKayitID}};
    if (!c->exec(sql, p)) {
        TfrmError::SqlHatasiGoster(c->lastError(), sql);
        return 0;
    }
    // The id of the new row; the failure paths above return 0 instead.
    return c->lastInsertId().toInt();
}

void TfrmLogIslem::btnLogListeleClick()
{
    AdoLogList->close();
    // The prefix is read at each click, so a change of company or period shows in the next
    // listing. Without FonkDB the dataset stays closed.
    AdoLogList->setSql(LogListeSQL(Oturum().TabloOnEki));
    if (FonkDB)
        FonkDB->fnkAdoAktif(*AdoLogList);
}
