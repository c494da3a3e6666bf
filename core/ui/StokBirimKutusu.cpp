/*
 * Rebuilds a unit combo from the program settings without losing the text it showed.
 */
#include "core/ui/StokBirimKutusu.h"

#include "core/ProgramAyarlari.h"

#include <QComboBox>
#include <QSignalBlocker>

void StokBirimListesiDoldur(QComboBox* combo)
{
    if (!combo)
        return;
    const QString metin = combo->currentText();
    {
        // Keeps the refill quiet: clear(), the adds and the restored text would each reach the
        // window as changes.
        const QSignalBlocker sessiz(combo);
        combo->clear();
        for (const QString& satir : ProgramAyari().LSTStokBirimListesi) {
            const QString birim = satir.trimmed();
            if (!birim.isEmpty())
                combo->addItem(birim);
        }
        if (combo->isEditable())
            combo->setEditText(metin);
        else
            combo->setCurrentIndex(combo->findText(metin));
    }
}
