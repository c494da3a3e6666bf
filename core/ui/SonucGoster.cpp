#include "core/ui/SonucGoster.h"

#include "core/ui/FrmError.h"
#include "platform/ui/Dialogs.h"

bool SonucGoster(const TSonuc& s)
{
    // A refusal without a message needs no telling.
    if (s.mesaj.isEmpty() && s.tur != TSonuc::VeriHatasi)
        return s.tamam();
    switch (s.tur) {
    case TSonuc::Tamam:
        break;
    case TSonuc::Bilgi:
    case TSonuc::Red:
        vn::ui::Dialogs::message(s.baslik, s.mesaj);
        break;
    case TSonuc::Uyari:
        vn::ui::Dialogs::warning(s.baslik, s.mesaj);
        break;
    case TSonuc::Hata:
        vn::ui::Dialogs::error(s.baslik, s.mesaj);
        break;
    case TSonuc::VeriHatasi:
        // A dataset that did not open names itself under the message; a
        // statement shows under it.
        if (!s.kaynak.isEmpty())
            TfrmError::HataGoster({QStringLiteral("HATA : "), s.mesaj, s.kaynak},
                                  {QStringLiteral("SQL Ado Query Hatası"), s.sql});
        else
            TfrmError::SqlHatasiGoster(s.mesaj, s.sql);
        break;
    }
    return s.tamam();
}
