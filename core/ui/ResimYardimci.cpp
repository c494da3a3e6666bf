/*
 * Picks a picture path for a record, shows a picture in a label and starts a sound player. Missing
 * files and cancelled choices end quietly, without a message.
 */
#include "core/ui/ResimYardimci.h"

#include "core/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/sys/Processes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>

using vn::db::Dataset;

std::function<QString()> TResimYardimci::ResimDosyasiSec;

void TResimYardimci::ResimYukle(Dataset& AdoKayit)
{
    if (!AdoKayit.isOpen())
        return;
    const QString yol = ResimDosyasiSor();
    if (yol.isEmpty())
        return;
    // A field can be set only in edit mode; a record already being edited or inserted keeps its
    // pending changes.
    if (!AdoKayit.isEditing() && !AdoKayit.edit())
        return;
    AdoKayit.field(QStringLiteral("ResimYolu")).setValue(yol);
}

QString TResimYardimci::ResimDosyasiSor()
{
    return ResimDosyasiSec ? ResimDosyasiSec()
                           : QFileDialog::getOpenFileName(nullptr, QStringLiteral("Resim Seçin"), Klasor().ResimDizini,
                                                          QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif)"));
}

QString TResimYardimci::ResimGoster(const QString& ResimYolu, QLabel* Resim)
{
    if (!Resim)
        return QString();
    // Hidden first, so every early return below leaves no earlier picture on screen.
    Resim->hide();
    if (ResimYolu.isEmpty() || !QFileInfo(ResimYolu).isFile())
        return QString();
    const QPixmap resim(ResimYolu);
    // The file exists but could not be decoded as an image.
    if (resim.isNull())
        return QString();
    Resim->setScaledContents(true);
    Resim->setPixmap(resim);
    Resim->show();
    return ResimYolu;
}

void TResimYardimci::fnkPlaySes(const QString& iFileName)
{
    if (iFileName.isEmpty() || !QFileInfo(iFileName).isFile())
        return;
    // The first player found in this order is used; without one, nothing is played.
    for (const char* ad : {"paplay", "pw-play", "aplay"}) {
        const QString calici = QStandardPaths::findExecutable(QString::fromLatin1(ad));
        if (!calici.isEmpty()) {
            vn::sys::Processes::startDetached(calici, {QFileInfo(iFileName).absoluteFilePath()});
            return;
        }
    }
}
