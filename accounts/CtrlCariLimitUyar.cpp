/*
 * Warns in a modal window when an account's balance passes a limit of its card, and lets a user
 * with the right change the limits there. CTRLCariLimit reads the card into m_kart, fills the
 * fields and shows the window once for each limit passed. BTNKapatClick compares the fields with
 * m_kart and stores them when they differ, so m_kart has to hold the shown account whenever the
 * window is open. The silence box is read from the window itself, so the choice lasts as long as
 * this object.
 */
#include "accounts/CtrlCariLimitUyar.h"

#include "core/Baglam.h"
#include "core/ui/FrmError.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TCtrlCariLimitUyar* CtrlCariLimitUyar = nullptr;

namespace {

// The error window as the limit warning shows a failure: the message, then
// the statement when there is one.
void limitHatasiGoster(const TSonuc& s)
{
    TfrmError::HataGoster({QStringLiteral("HATA : "), s.sql.isEmpty() ? s.mesaj : s.mesaj + u'\n' + s.sql}, {});
}

}  // namespace

// Builds the widgets and layout only. The account's values come in CTRLCariLimit, so construction
// needs no account and no database.
TCtrlCariLimitUyar::TCtrlCariLimitUyar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("CtrlCariLimitUyar"));
    setWindowTitle(QStringLiteral("CARİ LİMİT UYARISI"));
    // setWindowFlag adds to the flags already set, so the window is both a tool window and kept on
    // top.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::Tool);
    LblBaslik = vn::ui::named<QLabel>(this, "LblBaslik", QStringLiteral("CARİ LİMİT UYARISI"));
    QFont buyuk = LblBaslik->font();
    buyuk.setBold(true);
    // Relative to the label's own font: 10 points become 16.
    buyuk.setPointSizeF(buyuk.pointSizeF() * 1.6);
    LblBaslik->setFont(buyuk);
    LblBaslik->setStyleSheet(QStringLiteral("color: #b00000"));
    LblLimitUyariTXT = vn::ui::named<QLabel>(this, "LblLimitUyariTXT");
    LblLimitUyariTXT->setWordWrap(true);
    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    QFont kalin = LblUnvan->font();
    kalin.setBold(true);
    LblUnvan->setFont(kalin);
    LblBorcBakiye = vn::ui::named<QLabel>(this, "LblBorcBakiye");
    LblAlacakBakiye = vn::ui::named<QLabel>(this, "LblAlacakBakiye");
    LblBakiyeDurum = vn::ui::named<QLabel>(this, "LblBakiyeDurum");
    // Both limits are entered as amounts of zero or more; which side they apply to follows from
    // the box. The wide range is needed because a spin box clamps what it is given, and its
    // default maximum of 99.99 would cut larger limits.
    const auto tutarKutusu = [this](const char* ad) {
        auto* e = vn::ui::named<QDoubleSpinBox>(this, ad);
        e->setRange(0, 1e13);
        e->setDecimals(2);
        e->setGroupSeparatorShown(true);
        e->setAlignment(Qt::AlignRight);
        e->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        return e;
    };
    EdtMaxBakiye = tutarKutusu("EdtMaxBakiye");
    EdtMinBakiye = tutarKutusu("EdtMinBakiye");
    CBLimitUyariAktif = vn::ui::named<QCheckBox>(this, "CBLimitUyariAktif", QStringLiteral("Borc/Alacak Limiti Kullan"));
    CBUyariVerme = vn::ui::named<QCheckBox>(this, "CBUyariVerme", QStringLiteral("Programı Yeniden Başlatana Kadar Uyarı Verme"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));

    auto* cari = new QGroupBox(QStringLiteral("Cari Hesap Bilgisi"), this);
    auto* cl = new QGridLayout(cari);
    cl->addWidget(LblUnvan, 0, 0, 1, 2);
    // Adds a caption and its value as one grid row. The layout moves both widgets into the group
    // box it belongs to, so the parent given to the caption here is only a starting one.
    const auto satir = [](QGridLayout* l, int r, const QString& baslik, QWidget* deger) {
        l->addWidget(new QLabel(baslik, deger->parentWidget()), r, 0);
        l->addWidget(deger, r, 1);
    };
    for (QLabel* l : {LblBorcBakiye, LblAlacakBakiye, LblBakiyeDurum})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    satir(cl, 1, QStringLiteral("Borç Bakiyesi :"), LblBorcBakiye);
    satir(cl, 2, QStringLiteral("Alacak Bakiyesi :"), LblAlacakBakiye);
    cl->addWidget(LblBakiyeDurum, 3, 1);
    auto* limit = new QGroupBox(QStringLiteral("BAKİYE LİMİT BİLGİSİ"), this);
    auto* ll = new QGridLayout(limit);
    satir(ll, 0, QStringLiteral("Borç Limiti :"), EdtMaxBakiye);
    satir(ll, 1, QStringLiteral("Alacak Limiti :"), EdtMinBakiye);
    ll->addWidget(CBLimitUyariAktif, 2, 0, 1, 2);
    ll->addWidget(CBUyariVerme, 3, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblBaslik, 0, Qt::AlignHCenter);
    l->addWidget(LblLimitUyariTXT);
    l->addWidget(cari);
    l->addWidget(limit);
    l->addWidget(BTNKapat, 0, Qt::AlignRight);
    setFixedWidth(380);
    connect(BTNKapat, &QPushButton::clicked, this, &TCtrlCariLimitUyar::BTNKapatClick);
    // Escape closes with the same result as "KAPAT" but does not pass through BTNKapatClick, so it
    // stores nothing.
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrOk); });
}

// Ends without a window when the silence box is ticked, the card cannot be read or no limit is
// passed. The isVisible test matters because events still run while the modal window is open: a
// second call would replace m_kart under the fields being edited.
void TCtrlCariLimitUyar::CTRLCariLimit(int CariID)
{
    if (CBUyariVerme->isChecked() || isVisible())
        return;
    setWindowTitle(QStringLiteral("BAKİYE LİMİTİ"));
    LblBaslik->setText(windowTitle());
    const TDegerSonuc<TCariBakiyeKarti> kart = CariBakiyeKartiOku(AktifBaglam(), CariID);
    // Taken over before the test, so that a failed read does not leave the previous account's card
    // in m_kart.
    m_kart = kart.deger;
    if (!kart) {
        limitHatasiGoster(kart);
        return;
    }
    const std::vector<TCariLimitAsimi> asimlar = CariLimitAsimlari(m_kart);
    if (asimlar.empty())
        return;
    // The amounts are shown in the format of the program settings. All fields are filled once,
    // before the loop, and serve every pass of it.
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    LblLimitUyariTXT->setText(m_kart.LimitUyariTXT);
    LblUnvan->setText(m_kart.Unvan);
    LblBorcBakiye->setText(vn::ui::formatFloat(bicim, m_kart.HSBBorcBakiye()));
    LblAlacakBakiye->setText(vn::ui::formatFloat(bicim, m_kart.HSBAlacakBakiye()));
    LblBakiyeDurum->setText(m_kart.HSBBakiyeDurum());
    EdtMaxBakiye->setValue(m_kart.MaxBakiye);
    EdtMinBakiye->setValue(m_kart.MinBakiye);
    CBLimitUyariAktif->setChecked(m_kart.LimitUyariAktif);
    // Only users who may change cards may change their limits here.
    m_degistirebilir = CariLimitDegistirebilir(AktifKullaniciYetkisi(QStringLiteral("ScrYetkiCari")));
    // The amount boxes turn read-only rather than disabled, which keeps their values easy to read.
    // A check box has no read-only state, so it is disabled instead.
    EdtMaxBakiye->setReadOnly(!m_degistirebilir);
    EdtMinBakiye->setReadOnly(!m_degistirebilir);
    CBLimitUyariAktif->setEnabled(m_degistirebilir);
    // Each limit passed gets its own showing, with only the title changed. Two entries open the
    // window twice, one after the other, unless the silence box is ticked in the first.
    for (TCariLimitAsimi a : asimlar) {
        setWindowTitle(CariLimitBasligi(a));
        LblBaslik->setText(windowTitle());
        showModal();
        if (CBUyariVerme->isChecked())
            break;
    }
}

// Writes only when a field differs from m_kart: with a stored debit limit of 1000, closing at 1000
// writes nothing, while 1500 sends all three values to the store.
void TCtrlCariLimitUyar::BTNKapatClick()
{
    const bool degisti = EdtMaxBakiye->value() != m_kart.MaxBakiye || EdtMinBakiye->value() != m_kart.MinBakiye ||
                         CBLimitUyariAktif->isChecked() != m_kart.LimitUyariAktif;
    // bulundu keeps the fields from being stored for a card that was not found.
    if (m_kart.bulundu && degisti) {
        // The right is checked again at the store, whatever the fields allowed.
        const TSonuc s = CariLimitKaydet(AktifBaglam(), m_kart.CariID, CBLimitUyariAktif->isChecked(),
                                         EdtMaxBakiye->value(), EdtMinBakiye->value(),
                                         AktifKullaniciYetkisi(QStringLiteral("ScrYetkiCari")));
        if (s) {
            // CTRLCariLimit may show the window again for a second limit. Without this update
            // m_kart would still hold the old values, and an untouched second "KAPAT" would store
            // the same change again.
            m_kart.MaxBakiye = EdtMaxBakiye->value();
            m_kart.MinBakiye = EdtMinBakiye->value();
            m_kart.LimitUyariAktif = CBLimitUyariAktif->isChecked();
        } else if (m_degistirebilir) {
            // Shown only to users whose fields were open for editing.
            limitHatasiGoster(s);
        }
    }
    // Reached after a failed store too, so an error does not hold the user in the modal window.
    closeWithResult(vn::ui::mrOk);
}
