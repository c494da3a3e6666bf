/*
 * Runs the modal dialog that replaces a user's password. fnkYeniSifreAl notes the user's ID and
 * waits in showModal; FormShow empties the fields, BTNKaydetClick checks and stores the entry, and
 * a successful save or a cancel ends the wait. m_kaydedilen carries the stored password from the
 * save handler back to the waiting call and is emptied again before that call returns.
 */
#include "database/FrmYeniSifre.h"

#include "core/Baglam.h"
#include "core/ui/SonucGoster.h"
#include "database/GirisKurali.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmYeniSifre* FrmYeniSifre = nullptr;

TFrmYeniSifre::TFrmYeniSifre(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmYeniSifre"));
    setWindowTitle(QStringLiteral("Yeni Şifre Belirleyin"));
    // Only a title bar is asked for, with no close button, so the window is left through its two
    // buttons or their keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    LBAciklama = vn::ui::named<QLabel>(
        this, "LBAciklama",
        QStringLiteral("Yönetici hesabına (admin) kurulumun ilk şifresiyle girdiniz. Bu şifre herkesçe "
                       "bilinebilir; programa girmeden önce yalnızca sizin bildiğiniz yeni bir şifre belirleyin.\n"
                       "Yeni şifre en az %1 karakter olmalı.")
            .arg(kEnKisaSifreUzunlugu));
    LBAciklama->setWordWrap(true);
    EdtYeniSifre = vn::ui::named<QLineEdit>(this, "EdtYeniSifre");
    EdtYeniSifre->setEchoMode(QLineEdit::Password);
    EdtYeniSifreTekrar = vn::ui::named<QLineEdit>(this, "EdtYeniSifreTekrar");
    EdtYeniSifreTekrar->setEchoMode(QLineEdit::Password);
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET"));
    BTNVazgec = vn::ui::named<QPushButton>(this, "BTNVazgec", QStringLiteral("VAZGEÇ"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Yeni Şifre :"), EdtYeniSifre);
    form->addRow(QStringLiteral("Yeni Şifre (Tekrar) :"), EdtYeniSifreTekrar);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNVazgec);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydet);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(LBAciklama);
    ana->addLayout(form);
    ana->addLayout(dugmeler);
    setFixedWidth(420);
    setEnterPresses(BTNKaydet);

    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmYeniSifre::BTNKaydetClick);
    connect(BTNVazgec, &QPushButton::clicked, this, &TFrmYeniSifre::BTNVazgecClick);
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_Escape, [this] { BTNVazgecClick(); });
}

TFrmYeniSifre::~TFrmYeniSifre()
{
    // The global is reset only when it points to this instance; destroying another instance leaves
    // it alone.
    if (FrmYeniSifre == this)
        FrmYeniSifre = nullptr;
}

bool TFrmYeniSifre::fnkYeniSifreAl(int KullaniciID, QString* yeniSifre)
{
    m_kullaniciID = KullaniciID;
    m_kaydedilen.clear();
    // Both the OK result and a stored password are needed; otherwise *yeniSifre stays untouched.
    const bool tamam = showModal() == vn::ui::mrOk && !m_kaydedilen.isEmpty();
    if (tamam && yeniSifre)
        *yeniSifre = m_kaydedilen;
    // The plain text must not stay in the form once the caller has its copy.
    m_kaydedilen.clear();
    return tamam;
}

void TFrmYeniSifre::FormShow()
{
    // A form shown a second time must not still hold the previous entry.
    EdtYeniSifre->clear();
    EdtYeniSifreTekrar->clear();
    EdtYeniSifre->setFocus();
}

void TFrmYeniSifre::BTNKaydetClick()
{
    const QString yeni = EdtYeniSifre->text();
    const QString hata = YeniSifreHatasi(yeni, EdtYeniSifreTekrar->text());
    if (!hata.isEmpty()) {
        vn::ui::Dialogs::message(hata);
        EdtYeniSifre->setFocus();
        return;
    }
    // When storing fails the window stays open with both entries, so the user can try again.
    if (!SonucGoster(YeniSifreKaydet(AktifBaglam(), m_kullaniciID, yeni)))
        return;
    // Set before closing, because fnkYeniSifreAl reads it as soon as showModal returns.
    m_kaydedilen = yeni;
    closeWithResult(vn::ui::mrOk);
}

void TFrmYeniSifre::BTNVazgecClick()
{
    closeWithResult(vn::ui::mrCancel);
}
