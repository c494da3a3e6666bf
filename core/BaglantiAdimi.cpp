#include "core/BaglantiAdimi.h"

#include <QFileInfo>

TBaglantiPlani AccessBaglantiPlani(const TTerminalAyarlari& terminal, const QString& veriDosyaYolu)
{
    TBaglantiPlani p;
    p.veriDosyaYolu = veriDosyaYolu;
    if (terminal.CBAnaMakineyeBaglan) {
        if (QFileInfo(terminal.edtDBYoluServer).isFile())
            p.veriDosyaYolu = terminal.edtDBYoluServer;
        else
            p.uyari = QStringLiteral("AĞ yolu bulunamadı. Ana Makine Kapalı veya Bağlantı açık değil");
    }
    p.metin = QStringLiteral("Data Source=") + p.veriDosyaYolu;
    if (!QFileInfo(p.veriDosyaYolu).isFile()) {
        p.hata = QStringLiteral("Veri dosyası bulunamadı: ") + p.veriDosyaYolu;
        return p;
    }
    p.params.kind = vn::db::Kind::Local;
    p.params.path = p.veriDosyaYolu;
    p.tamam = true;
    return p;
}

TBaglantiPlani MSSQLBaglantiPlani(const TMSSQLAyarlari& ayar)
{
    TBaglantiPlani p;
    const QString odbc = ayar.OdbcMetni(ayar.EdtDataBaseName);
    p.params = OdbcBaglanti::Parametreler(odbc);
    p.metin = OdbcBaglanti::SifresizMetin(odbc);
    p.tamam = true;
    return p;
}

TBaglantiPlani MySQLBaglantiPlani(const TMySQLAyarlari& ayar)
{
    TBaglantiPlani p;
    p.params = ayar.BaglantiParametreleri();
    p.metin = TMySQLAyarlari::BaglantiTanimi(p.params);
    p.tamam = true;
    return p;
}
