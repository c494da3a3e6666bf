/*
 * Writes event log entries and lists them in a read-only grid. The button drives the listing: each
 * click rebuilds the SQL of AdoLogList for the current table prefix, and the grid shows what that
 * dataset then holds. Writing is static and uses no member of the window, so an event logged while
 * the list is open appears there only after another click.
 */
#include "core/ui/FrmLogIslem.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/LogKaydi.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLogIslem* frmLogIslem = nullptr;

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

int TfrmLogIslem::fnkLogKaydet(int userID, const QString& OlayKodu, const QString& Aciklama, const QString& TabloAdi,
                               int TabloKayitID)
{
    const TDegerSonuc<int> s = LogKaydet(AktifBaglam(), userID, OlayKodu, Aciklama, TabloAdi, TabloKayitID);
    // SonucGoster's answer decides the return value, so a caller sees 0 for a failed write
    // whatever the result object carries.
    return SonucGoster(s) ? s.deger : 0;
}

void TfrmLogIslem::btnLogListeleClick()
{
    // Closed before its SQL is replaced, so rows of the former table do not linger. When FonkDB is
    // null, the dataset stays closed with the new SQL set.
    AdoLogList->close();
    AdoLogList->setSql(LogListeSQL(Oturum().TabloOnEki));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoLogList));
}
