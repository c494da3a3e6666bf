/*
 * Leads the user through adding a period to the active company and runs the carry-over. The page
 * guard checks the name, the last page enables the finish button, and BTNSonClick asks once more
 * before BTNAktarmaSon collects the input and hands it to TDonemAktarim. During the run that
 * object gets two callbacks from here: TablolariKur for the tables and mmDurumEkle for the
 * progress lines. The login into a period follows only after a good result.
 */
#include "database/FrmSirketDonemEkle.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "database/DonemAktarim.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TFrmSirketDonemEkle* FrmSirketDonemEkle = nullptr;

namespace {

// Texts for the user to read. They are not part of the input given to TDonemAktarim, so changing
// an entry here does not change what is carried.
const char* const kAktarilacaklar[] = {
    "Cari Hesap Kartları",         "Cari Hesap Bakiyeleri",          "Stok Kartları",
    "Stok Bakiyeleri",             "Kasa ve Banka Kartları",         "Kasa ve Banka Bakiyeleri",
    "Personel Kartları ve Bakiyeleri", "Depolar ve Depo Stok mevcudu", "Üretim reçeteleri",
};

// The ID in the current row, or 0 when the dataset is null, closed or empty; 0 thus stands for no
// active company.
int sdeAktifID(vn::db::Dataset* d, const char* alan)
{
    return d && d->isOpen() && !d->isEmpty() ? d->field(QString::fromLatin1(alan)).asInteger() : 0;
}

}  // namespace

TFrmSirketDonemEkle::TFrmSirketDonemEkle(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSirketDonemEkle"));
    setWindowTitle(QStringLiteral("Yeni Çalışma dönemi ekle"));

    Sihirbaz = vn::ui::named<vn::ui::Wizard>(this, "Sihirbaz");

    auto* s1 = new QWidget(Sihirbaz);
    edtAktifSirket = vn::ui::named<QLineEdit>(s1, "edtAktifSirket");
    edtAktifDonem = vn::ui::named<QLineEdit>(s1, "edtAktifDonem");
    for (QLineEdit* e : {edtAktifSirket, edtAktifDonem})
        e->setReadOnly(true);
    edtDonemAdiYeni = vn::ui::named<QLineEdit>(s1, "edtDonemAdiYeni");
    edtDonemAdiYeni->setMaxLength(kDonemKoduEnCok);
    auto* f1 = new QFormLayout;
    f1->addRow(QStringLiteral("Aktif Şirket :"), edtAktifSirket);
    f1->addRow(QStringLiteral("Aktarılacak Dönem :"), edtAktifDonem);
    f1->addRow(QStringLiteral("Yeni Dönem:"), edtDonemAdiYeni);
    auto* l1 = new QVBoxLayout(s1);
    l1->addLayout(f1);
    l1->addWidget(new QLabel(QStringLiteral("Eklemek istediğniz Yeni Dönem ismini girin ve ileri tuşuna tıklayın."), s1));
    l1->addStretch();
    // Pages are added in the order of the enum Sayfa, since the code compares their indexes with
    // it: this one must be SyfDonem (0), then SyfSecenek (1) and SyfTamamla (2).
    Sihirbaz->addPage(s1, QStringLiteral("Yeni Çalışma Dönemi Ekleme"),
                      QStringLiteral("Bu bölüm şirketleriniz için yeni çalışma dönemi oluşturmanızda size eşlik edecek"));

    auto* s2 = new QWidget(Sihirbaz);
    EdtAktarmaTarihi = vn::ui::named<QDateEdit>(s2, "EdtAktarmaTarihi");
    EdtAktarmaTarihi->setCalendarPopup(true);
    EdtAktarmaTarihi->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    lstAktarilacaklar = vn::ui::named<QListWidget>(s2, "lstAktarilacaklar");
    // The texts hold Turkish letters as UTF-8, so they are read with fromUtf8; fromLatin1 would
    // garble a letter such as "ş".
    for (const char* s : kAktarilacaklar)
        lstAktarilacaklar->addItem(QString::fromUtf8(s));
    lstAktarilacaklar->setSelectionMode(QAbstractItemView::NoSelection);
    cbEskiCariAktarmaIptal = vn::ui::named<QCheckBox>(s2, "cbEskiCariAktarmaIptal",
                                                      QStringLiteral("Eski Olarak İşaretlenmiş Carileri Aktarma"));
    cbEskiCariAktarmaIptal->setChecked(true);
    auto* f2 = new QFormLayout;
    f2->addRow(QStringLiteral("Devir Bakiyelerin Kaydedileceği Tarih :"), EdtAktarmaTarihi);
    auto* l2 = new QVBoxLayout(s2);
    l2->addLayout(f2);
    l2->addWidget(new QLabel(QStringLiteral("Aktarma İşlemi Neleri Yeni Döneme Aktaracak"), s2));
    l2->addWidget(lstAktarilacaklar, 1);
    l2->addWidget(cbEskiCariAktarmaIptal);
    Sihirbaz->addPage(s2, QStringLiteral("Dönem Aktarma Seçenekleri"), QStringLiteral("Yeni Döneme Aktarmayı onaylayın"));

    auto* s3 = new QWidget(Sihirbaz);
    mmDurum = vn::ui::named<QPlainTextEdit>(s3, "mmDurum");
    mmDurum->setReadOnly(true);
    // A log of hundreds of thousands of lines: nothing to undo.
    mmDurum->setUndoRedoEnabled(false);
    auto* l3 = new QVBoxLayout(s3);
    l3->addWidget(mmDurum, 1);
    l3->addWidget(new QLabel(QStringLiteral("Yeni dönem ekleme işlemini tamamlamak için [SON] butonunu tıklayın."), s3));
    Sihirbaz->addPage(s3, QStringLiteral("Tamamla"), QStringLiteral("Yeni dönem ekleme işlemini başlatmak "));

    Sihirbaz->setBackText(QStringLiteral("< &Geri"));
    Sihirbaz->setNextText(QStringLiteral("&İleri >"));
    Sihirbaz->setFinishText(QStringLiteral("&Son"));
    Sihirbaz->setCancelText(QStringLiteral("İptal"));
    // Returning false keeps the wizard on its page. The name is checked only on the way forward
    // from the first page: a move from 0 to 1 with "  " trims to nothing, shows the message and is
    // refused. Other moves pass.
    Sihirbaz->setPageChanging([this](int from, int to) {
        if (from == SyfDonem && to > from && edtDonemAdiYeni->text().trimmed().isEmpty()) {
            vn::ui::Dialogs::message(QStringLiteral("Dönem İsmi Boş geçilemez"));
            return false;
        }
        return true;
    });
    // "&Son" belongs to the last page only.
    connect(Sihirbaz, &vn::ui::Wizard::currentChanged, this,
            [this](int i) { Sihirbaz->finishButton()->setEnabled(i == SyfTamamla); });
    // Set directly, so the button starts disabled without waiting for a page change to be
    // signalled.
    Sihirbaz->finishButton()->setEnabled(false);
    connect(Sihirbaz, &vn::ui::Wizard::finishClicked, this, &TFrmSirketDonemEkle::BTNSonClick);
    connect(Sihirbaz, &vn::ui::Wizard::cancelClicked, this, [this] { closeWithResult(vn::ui::mrCancel); });

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Sihirbaz);
    resize(560, 440);
}

// Resets the whole wizard at each showing: name, date, tick, memo and page, so nothing of an
// earlier run is left. Company and period are read only from open datasets; otherwise their fields
// stay empty.
void TFrmSirketDonemEkle::FormShow()
{
    // Only the active company and period: the source is always the active one.
    edtAktifSirket->setText(AktifOturum && AktifOturum->ADOAktifSirket->isOpen()
                                ? AktifOturum->ADOAktifSirket->field(QStringLiteral("SirketUnvan")).asString()
                                : QString());
    edtAktifDonem->setText(AktifOturum && AktifOturum->AdoAktifDonem->isOpen()
                               ? AktifOturum->AdoAktifDonem->field(QStringLiteral("DonemKodu")).asString()
                               : QString());
    edtDonemAdiYeni->setText(QStringLiteral("2021"));
    EdtAktarmaTarihi->setDate(QDate::currentDate());
    cbEskiCariAktarmaIptal->setChecked(true);
    mmDurum->clear();
    Sihirbaz->setCurrentIndex(SyfDonem);
    // Repeated here because going to a page that is already current need not signal a change.
    Sihirbaz->finishButton()->setEnabled(false);
}

// Collects the input, runs the carry-over and shows its result. The return value speaks for the
// carry-over only: a failed one returns before the login, and after a good one it is true whatever
// the login does.
bool TFrmSirketDonemEkle::BTNAktarmaSon()
{
    TDonemAktarimGirdisi g;
    g.SirketID = AktifOturum ? sdeAktifID(AktifOturum->ADOAktifSirket, "SirketID") : 0;
    g.DonemAdi = edtDonemAdiYeni->text();
    g.AktarmaTarihi = EdtAktarmaTarihi->date();
    g.EskiCariAktarmaIptal = cbEskiCariAktarmaIptal->isChecked();
    // A static method, so the run can call it without a pointer to this window.
    g.TabloKur = &TFrmSirketDonemEkle::TablolariKur;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    TDonemAktarim aktarim(AktifBaglam(), g, [this](const QStringList& satirlar) { mmDurumEkle(satirlar); });
    const TDonemAktarimSonucu s = aktarim.BTNAktarmaSon();
    // Override cursors are stacked, so the one set above needs exactly one restore. It comes
    // before SonucGoster, so a message does not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!SonucGoster(s))
        return false;
    // The login into the period of the user's choice; a failed one ends the program.
    if (Servis::SirketDonemDegistir.kurulu())
        Servis::SirketDonemDegistir();
    return true;
}

void TFrmSirketDonemEkle::mmDurumEkle(const QStringList& satirlar)
{
    // A batch at a time: thousands of cards do not slow the run down.
    mmDurum->appendPlainText(satirlar.join(u'\n'));
    mmDurum->verticalScrollBar()->setValue(mmDurum->verticalScrollBar()->maximum());
    // The run blocks the event loop, so the memo is repainted only through this call. User input
    // is held back meanwhile; otherwise a click on "&Son" or "İptal" could start a second run or
    // close the window in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmSirketDonemEkle::BTNSonClick()
{
    // Guards the run itself, apart from the state of the button: the carry-over starts from the
    // last page or not at all.
    if (Sihirbaz->currentIndex() != SyfTamamla)
        return;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("ÖNEMLİ DİKKAT! \rYeni Dönem eklemek istiyormusunuz.\r"
                                                          "aktarma işlemi geri yüklenemez..")))
        return;
    // A "no" to the question has left the wizard open; once the run has been made the window
    // closes, with mrCancel if it failed.
    const bool tamam = BTNAktarmaSon();
    closeWithResult(tamam ? vn::ui::mrOk : vn::ui::mrCancel);
}

// Callback of the carry-over. The prefix is not needed, since the scan goes over the periods there
// are. The Access kind has its own setup window, the other kinds share one, and both are used
// through TFSetupLocalM. On failure *hata is written, so the pointer must not be null.
bool TFrmSirketDonemEkle::TablolariKur(const QString& /*hedefOnEki*/, QString* hata)
{
    TFSetupLocalM* kurulum =
        AktifBaglam().tur == VT_ACCESS ? FormGetir(FSetupLocalMAccess) : FormGetir(FSetupLocalM);
    if (kurulum->BTNFullDBTarama())
        return true;
    // Gives the number of failed commands and the first failure text: with three failures, "3
    // komut hatalı oldu." and then entry 0. value(0) yields an empty text when there is no entry.
    const vn::database::SchemaBuildReport& r = kurulum->report();
    *hata = QStringLiteral("%1 komut hatalı oldu. %2").arg(r.failed).arg(r.failures.value(0));
    return false;
}
