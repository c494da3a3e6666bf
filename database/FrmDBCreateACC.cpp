/*
 * Creates the settings file at the path TAyarDepo names, clearing the stored error text before
 * each attempt so that sonHata describes only the latest call.
 */
#include "database/FrmDBCreateACC.h"

#include "core/AyarDepo.h"
#include "common/AyarDosyasi.h"

#include <QDir>
#include <QFileInfo>

TfrmDBCreateACC* frmDBCreateACC = nullptr;

TfrmDBCreateACC::TfrmDBCreateACC(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmDBCreateACC"));
    setWindowTitle(QStringLiteral("Tamir Bakım"));
}

TfrmDBCreateACC::~TfrmDBCreateACC()
{
    // Clears the global only when it still points here.
    if (frmDBCreateACC == this)
        frmDBCreateACC = nullptr;
}

bool TfrmDBCreateACC::btnCreateACC()
{
    m_sonHata.clear();
    const QString yol = TAyarDepo::AyarDosyaYolu();
    // At the first start the program folder may not exist yet.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    return AyarDosyasiOlustur(yol, &m_sonHata);
}
