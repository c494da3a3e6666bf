#include "database/FrmKullaniciList.h"

TFrmKullaniciList* FrmKullaniciList = nullptr;

TFrmKullaniciList::TFrmKullaniciList(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmKullaniciList"));
    setWindowTitle(QStringLiteral("Kullanıcı Listesi"));
}

QString TFrmKullaniciList::fnkUserYetkiIslem(const QString& AyarKodu, const QString& DegerTXT,
                                             const QString& iYetkiBaslik, int iUserID, int iSirketID,
                                             iTUserYetkiIslem iUserYetkiIslem, bool Sifrele, bool* basarili)
{
    if (!YetkiDeposu) {
        if (basarili)
            *basarili = false;
        return iUserYetkiIslem == UYIGeriYukle ? YetkiRedDegeri(AyarKodu) : QString();
    }
    return YetkiDeposu->fnkUserYetkiIslem(AyarKodu, DegerTXT, iYetkiBaslik, iUserID, iSirketID, iUserYetkiIslem,
                                          Sifrele, basarili);
}
