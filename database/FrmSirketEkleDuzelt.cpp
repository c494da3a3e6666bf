/*
 * Adds a new company together with its first period, then builds the database tables for it.
 * fnkSirketIslem connects two datasets, offers a period code taken from existing data and puts a
 * pending insert row behind the bound edits before showing the window modally. That row only
 * carries the input: posting it is refused, and BTNSirketEkleClick reads its fields and passes
 * them to SirketEkle. The new ids are left in EklenenSirketID and EklenenDonemID, which the caller
 * reads after the modal call returns.
 */
#include "database/FrmSirketEkleDuzelt.h"
#include "core/ui/SonucGoster.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/YonetimKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSirketEkleDuzelt* FrmSirketEkleDuzelt = nullptr;

using vn::db::Dataset;

TFrmSirketEkleDuzelt::TFrmSirketEkleDuzelt(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSirketEkleDuzelt"));
    setWindowTitle(QStringLiteral("Şirket İşlemleri"));

    ADOAktifSirket = new Dataset(nullptr, this);
    ADOAktifSirket->setName(QStringLiteral("ADOAktifSirket"));
    AdoAktifDonem = new Dataset(nullptr, this);
    AdoAktifDonem->setName(QStringLiteral("AdoAktifDonem"));
    // The company and its period are stored by the rule, together.
    ADOAktifSirket->beforePost = [](Dataset&) { throw vn::db::Abort(); };
    AdoAktifDonem->setReadOnly(true);

    EdtSirketUnvan = vn::ui::named<vn::ui::DbEdit>(this, "EdtSirketUnvan");
    EdtSirketUnvan->bind(ADOAktifSirket, QStringLiteral("SirketUnvan"));
    EdtAdres = vn::ui::named<vn::ui::DbMemo>(this, "EdtAdres");
    EdtAdres->bind(ADOAktifSirket, QStringLiteral("Adres"));
    EdtAdres->setFixedHeight(70);
    EdtDonem = vn::ui::named<QLineEdit>(this, "EdtDonem");
    // QLineEdit cuts text set from code as well as typed text, so the code that fnkSirketIslem
    // offers is held to the same limit.
    EdtDonem->setMaxLength(kDonemKoduEnCok);
    BTNSirketEkle = vn::ui::named<QPushButton>(this, "BTNSirketEkle", QStringLiteral("ŞİRKET EKLE"));
    BTNIptal = vn::ui::named<QPushButton>(this, "BTNIptal", QStringLiteral("İPTAL (Esc)"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Şirket Adınız:"), EdtSirketUnvan);
    form->addRow(QStringLiteral("Adres :"), EdtAdres);
    auto* donem = new QGroupBox(QStringLiteral("Çalışma Dönemi"), this);
    auto* donemForm = new QFormLayout(donem);
    donemForm->addRow(QStringLiteral("Çalışma dönem Kodu belirleyin"), EdtDonem);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNIptal);
    dugmeler->addWidget(BTNSirketEkle);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addWidget(donem);
    ana->addLayout(dugmeler);
    // Must come after the layouts are filled, since sizeHint depends on them. Only the width has a
    // floor: a hint of 380x260 gives 440x260.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));

    connect(BTNSirketEkle, &QPushButton::clicked, this, &TFrmSirketEkleDuzelt::BTNSirketEkleClick);
    connect(BTNIptal, &QPushButton::clicked, this, &TFrmSirketEkleDuzelt::BTNIptalClick);
    addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
}

void TFrmSirketEkleDuzelt::fnkSirketIslem(int /*iSirketID*/, int /*iDonemID*/, TSirketIslemForm iSirketIslemForm)
{
    // Cleared before anything can fail, because the window is reused: after a cancel or a failed
    // open the caller must find 0, not the ids of an earlier run.
    EklenenSirketID = EklenenDonemID = 0;
    for (Dataset* ado : {ADOAktifSirket, AdoAktifDonem}) {
        ado->close();
        // The constructor gives the datasets no connection, so each call closes them and takes the
        // current one.
        ado->setConnection(AnaBaglanti());
    }
    // The first company's first period names the new one until it is changed.
    ADOAktifSirket->setSql(YonetimSQL::IlkSirket());
    // A missing FonkDB counts as not opened. An empty company table still counts as opened, so the
    // very first company can be added: sirketAcik is true, ilkSirket is 0 and the append below
    // goes ahead.
    const bool sirketAcik = FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*ADOAktifSirket));
    const int ilkSirket = sirketAcik && !ADOAktifSirket->isEmpty()
                              ? ADOAktifSirket->field(QStringLiteral("SirketID")).asInteger()
                              : 0;
    AdoAktifDonem->setSql(YonetimSQL::IlkDonem());
    AdoAktifDonem->setParam(QStringLiteral("SirketID"), ilkSirket);
    const bool donemVar = FonkDB && SonucGoster(FonkDB->fnkAdoAktif(*AdoAktifDonem)) && !AdoAktifDonem->isEmpty();
    // Without a period to copy from, the box is emptied, which also removes text left from an
    // earlier use of the window.
    EdtDonem->setText(donemVar ? AdoAktifDonem->field(QStringLiteral("DonemKodu")).asString() : QString());

    // Modes other than SIFYeniEkle end here with the data loaded and no window shown; so does a
    // failed open or append.
    if (iSirketIslemForm != SIFYeniEkle || !sirketAcik || !ADOAktifSirket->append())
        return;
    ADOAktifSirket->field(QStringLiteral("SirketUnvan")).setValue(QStringLiteral("ŞİRKET ADI GİRİN"));
    // showModal blocks until the window closes, so the ids are final when this method returns. The
    // check avoids starting a second modal loop on a window already in one.
    if (!isShowingModal())
        showModal();
}

void TFrmSirketEkleDuzelt::BTNSirketEkleClick()
{
    // Only a pending insert can be stored; without one a click does nothing.
    if (ADOAktifSirket->state() != vn::db::DatasetState::Insert)
        return;
    const TBaglam b = AktifBaglam();
    // The name and address come from the dataset fields the edits are bound to, while the period
    // code comes straight from its unbound line edit.
    const TSirketEkleSonucu s = SirketEkle(b, ADOAktifSirket->field(QStringLiteral("SirketUnvan")).asString(),
                                           ADOAktifSirket->field(QStringLiteral("Adres")).asString(), EdtDonem->text());
    // On a refusal the window stays open and the row stays pending, so the input can be corrected
    // and sent again.
    if (!SonucGoster(s))
        return;
    // SirketEkle has already stored the company, so the input row is dropped rather than posted.
    ADOAktifSirket->cancel();
    EklenenSirketID = s.SirketID;
    EklenenDonemID = s.DonemID;

    // The new company's tables: the build of the kind runs over every company
    // and period. The program's table prefix is not touched.
    TFSetupLocalM* kurulum = nullptr;
    if (b.tur == VT_ACCESS)
        kurulum = FormGetir(FSetupLocalMAccess);
    else
        kurulum = FormGetir(FSetupLocalM);
    if (kurulum->BTNFullDBTarama()) {
        vn::ui::Dialogs::message(
            QStringLiteral("Yeni Şirket Başarıyla oluşturuldu\rKURULUM AYARLARINI DENETLE meyi unutmayın."));
    } else {
        vn::ui::Dialogs::message(
            QStringLiteral("Yeni Şirket kaydedildi, ancak tabloları kurulurken %1 komut hatalı oldu.\r"
                           "Ayrıntılar: %2\rKURULUM AYARLARINI DENETLE meyi unutmayın.")
                .arg(kurulum->report().failed)
                .arg(QDir::toNativeSeparators(TFSetupLocalM::logDosyasi())));
    }
    // Closes with mrOk even after failed table commands: the company and its period are stored by
    // then, and the caller has to learn their ids.
    closeWithResult(vn::ui::mrOk);
}

void TFrmSirketEkleDuzelt::BTNIptalClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TFrmSirketEkleDuzelt::FormClose()
{
    // BTNIptalClick only closes the window, so a row still pending is discarded here.
    if (ADOAktifSirket->isEditing())
        ADOAktifSirket->cancel();
}
