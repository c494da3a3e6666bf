/*
 * Edits and picks categories in one dataset, AdoKategori, whose current row is the selection that
 * all the buttons work on. fnkKategoriSecBul loads a kind, positions the row and waits for the
 * modal result; the add and rename slots change rows in between through the same dataset. The
 * static services need no window: they take the connection context or the session's settings, pass
 * them to the category rules and show a failure through SonucGoster. KategoriComboDoldur uses
 * those services to build an indented tree in a combo box.
 */
#include "core/ui/FrmKategoriSec.h"

#include "core/Baglam.h"
#include "core/ui/SonucGoster.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FrmError.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetTreeView.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <functional>

TFrmKategoriSec* FrmKategoriSec = nullptr;

using vn::db::Connection;
using vn::db::Dataset;

TFrmKategoriSec::TFrmKategoriSec(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmKategoriSec"));
    setWindowTitle(QStringLiteral("Kategoriler"));
    setFixedSize(380, 470);

    AdoKategori = new Dataset(nullptr, this);
    AdoKategori->setName(QStringLiteral("AdoKategori"));

    EdtKatTurID = vn::ui::named<QComboBox>(this, "EdtKatTurID");
    // The item index is used directly as KatTurID when loading and adding, so the order of
    // KategoriTurleri must match the enum. A text inserted in the middle would shift the kinds
    // after it.
    EdtKatTurID->addItems(KategoriTurleri());
    EdtKatTurID->setCurrentIndex(KatCariKart2);
    EdtKatTurID->setVisible(false);

    EdtKategoriList = vn::ui::named<vn::ui::DatasetTreeView>(this, "EdtKategoriList");
    EdtKategoriList->setDataset(AdoKategori, QStringLiteral("KatID"), QStringLiteral("AnaKatID"),
                                QStringLiteral("KategoriAdi"));

    BTNAnaKatEkle = vn::ui::named<QPushButton>(this, "BTNAnaKatEkle", QStringLiteral("EKLE Ana Kat."));
    BTNAltKatEkle = vn::ui::named<QPushButton>(this, "BTNAltKatEkle", QStringLiteral("EKLE Alt Kat."));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral("Düzelt"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));

    auto* ust = new QHBoxLayout;
    ust->addWidget(BTNAnaKatEkle);
    ust->addWidget(BTNAltKatEkle);
    ust->addWidget(BTNDuzelt);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(EdtKategoriList, 1);
    ana->addLayout(alt);

    connect(BTNAnaKatEkle, &QPushButton::clicked, this, &TFrmKategoriSec::BTNAnaKatEkleClick);
    connect(BTNAltKatEkle, &QPushButton::clicked, this, &TFrmKategoriSec::BTNAltKatEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmKategoriSec::BTNDuzeltClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmKategoriSec::BTNKapatClick);
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

QStringList TFrmKategoriSec::KategoriTurleri()
{
    return {QStringLiteral("Diğer"),          QStringLiteral("Stok Kategorileri"),   QStringLiteral("Cari Kategorileri"),
            QStringLiteral("Hizmet Kartları"), QStringLiteral("Personel - Pozisyon"), QStringLiteral("ek")};
}

// ---------------------------------------------------------------- picker

int TFrmKategoriSec::aktifKatID() const
{
    // The result 0 stands for "no current row". It is also the parent value of a top category, so
    // adding a subcategory to an empty kind creates a top one.
    if (!AdoKategori->isOpen() || AdoKategori->isEmpty())
        return 0;
    return AdoKategori->field(QStringLiteral("KatID")).asInteger();
}

int TFrmKategoriSec::fnkKategoriSecBul(int KategoriID, TKategoriTurID KatTurID)
{
    // A value outside 0 to 4 leaves the kind chosen before in force.
    if (KatTurID >= KatOther0 && KatTurID <= KatPersPozisyon4)
        EdtKatTurID->setCurrentIndex(KatTurID);
    fnkAdoOPEN(*AdoKategori, EdtKatTurID->currentIndex());
    // An unknown KategoriID, such as 0 for a card without a category, puts the selection on the
    // first row.
    if (AdoKategori->isOpen() && !AdoKategori->locate(QStringLiteral("KatID"), KategoriID))
        AdoKategori->first();
    // A window already running modally is not started a second time; the caller gets the row just
    // positioned without waiting.
    if (isShowingModal())
        return aktifKatID();
    // Only "KAPAT" takes the current row; Esc and the close box leave the
    // caller's category as it was.
    if (showModal() != vn::ui::mrOk)
        return KategoriID;
    return aktifKatID();
}

bool TFrmKategoriSec::kategoriEkle(int anaKatID, const QString& ad)
{
    const QString temiz = ad.trimmed();
    // A name of blanks counts as empty and is refused before a row is begun.
    if (temiz.isEmpty() || !AdoKategori->isOpen())
        return false;
    if (!AdoKategori->append())
        return false;
    // The new row takes the kind of the hidden combo box, so it belongs to the tree on display.
    AdoKategori->field(QStringLiteral("KatTurID")).setValue(EdtKatTurID->currentIndex());
    AdoKategori->field(QStringLiteral("AnaKatID")).setValue(anaKatID);
    AdoKategori->field(QStringLiteral("KategoriAdi")).setValue(temiz);
    if (AdoKategori->post())
        return true;
    // The error text is read before cancel, and the unsaved row is dropped before the modal error
    // window opens, so the dataset is not left in the middle of an insert.
    const QString hata = AdoKategori->lastError();
    AdoKategori->cancel();
    TfrmError::SqlHatasiGoster(hata, AdoKategori->sql());
    return false;
}

void TFrmKategoriSec::BTNAnaKatEkleClick()
{
    QString ad = QStringLiteral("Ana Kategori Adı");
    if (!vn::ui::Dialogs::inputQuery(QStringLiteral("Ana Kategori"), QStringLiteral("Ana Kategori Girin"), ad))
        return;
    if (!kategoriEkle(0, ad))
        return;
    // After a successful post the new row is the current one, so this is the KatID of the category
    // just added.
    const int yeni = aktifKatID();
    FonkDB->AdoReLoadID(*AdoKategori, QStringLiteral("KatID"), yeni);
}

void TFrmKategoriSec::BTNAltKatEkleClick()
{
    // Must be read before the insert, because kategoriEkle leaves the new row as the current one.
    const int anaKatID = aktifKatID();
    const QString anaAd = anaKatID ? AdoKategori->field(QStringLiteral("KategoriAdi")).asString() : QString();
    QString ad = QStringLiteral("Ana Kategori Adı");
    if (!vn::ui::Dialogs::inputQuery(QStringLiteral("ALT Kategori"), anaAd + QStringLiteral(" için Alt Kategori Girin"),
                                     ad))
        return;
    if (!kategoriEkle(anaKatID, ad))
        return;
    // The parent stays selected, ready for its next subcategory.
    if (!AdoKategori->locate(QStringLiteral("KatID"), anaKatID))
        AdoKategori->first();
}

void TFrmKategoriSec::BTNDuzeltClick()
{
    // Kept from the start, so the reload at the end is given the row that was renamed.
    const int katID = aktifKatID();
    if (!katID)
        return;
    const QString eski = AdoKategori->field(QStringLiteral("KategoriAdi")).asString();
    QString ad = eski;
    if (!vn::ui::Dialogs::inputQuery(QStringLiteral("Kategori Düzelt"), eski + QStringLiteral(" Düzeltme :"), ad))
        return;
    ad = ad.trimmed();
    // A blank or unchanged name ends here, before edit, so nothing is written. The comparison is
    // with the trimmed text: "Gıda " typed over "Gıda" is no change.
    if (ad.isEmpty() || ad == eski || !AdoKategori->edit())
        return;
    AdoKategori->field(QStringLiteral("KategoriAdi")).setValue(ad);
    if (!AdoKategori->post()) {
        const QString hata = AdoKategori->lastError();
        AdoKategori->cancel();
        TfrmError::SqlHatasiGoster(hata, AdoKategori->sql());
        return;
    }
    FonkDB->AdoReLoadID(*AdoKategori, QStringLiteral("KatID"), katID);
}

void TFrmKategoriSec::BTNKapatClick()
{
    // mrOk is the one result that fnkKategoriSecBul takes as a choice; another value here would
    // make it return the caller's old category.
    closeWithResult(vn::ui::mrOk);
}

// ---------------------------------------------------------------- services

bool TFrmKategoriSec::fnkAdoOPEN(Dataset& AdoX, int iKatTurID)
{
    return SonucGoster(KategorileriAc(AktifBaglam(), AdoX, iKatTurID));
}

QString TFrmKategoriSec::fnkKategoriTXT(int KatID)
{
    const TDegerSonuc<QString> yol = KategoriYolu(AktifBaglam(), KatID);
    SonucGoster(yol);
    return yol.deger;
}

QString TFrmKategoriSec::fnkSQLKatLevel(const QString& iTabloKodu)
{
    // The session supplies the database type and the table prefix, so callers name only the table
    // code.
    return ::KatLevelSQL(iTabloKodu, Oturum().VeriTabaniTuru, Oturum().TabloOnEki);
}

QString TFrmKategoriSec::fnkKatTreeSQL_adoQuery()
{
    return ::KatTreeSQL(Oturum().VeriTabaniTuru);
}

QString TFrmKategoriSec::fnkKategoriSQL_ID_Query(int KatID)
{
    const TDegerSonuc<vn::db::Query> kosul = KategoriAltKosulu(AktifBaglam(), KatID);
    SonucGoster(kosul);
    QStringList ids;
    // Only the parameter values are used, not the condition's own text. Each passes through toInt,
    // so just numbers reach the SQL: values 4, 7 and 9 give " and KategoriID IN (4,7,9) ". The
    // leading "and" means the piece must follow an existing condition.
    for (const auto& [ad, deger] : kosul.deger.params)
        ids << QString::number(deger.toInt());
    return QStringLiteral(" and KategoriID IN (") + ids.join(u',') + QStringLiteral(") ");
}

void TFrmKategoriSec::KategoriComboDoldur(QComboBox* combo, int iKatTurID)
{
    // Read before clear, which drops the item data. Clearing and refilling can emit
    // currentIndexChanged, so a slot connected to that signal may run before the final choice is
    // set.
    const int secili = combo->currentData().toInt();
    combo->clear();
    // A dataset of its own, so filling a combo box does not move the picker's row. If opening
    // fails, the box stays empty.
    Dataset kat;
    if (!TFrmKategoriSec::fnkAdoOPEN(kat, iKatTurID))
        return;
    // The tree in order, each name indented by its depth.
    const int katSutun = kat.field(QStringLiteral("KatID")).index();
    const int anaSutun = kat.field(QStringLiteral("AnaKatID")).index();
    const int adSutun = kat.field(QStringLiteral("KategoriAdi")).index();
    // All ids are collected first, because a parent may come later in the rows than its child.
    QSet<int> idler;
    for (int r = 0; r < kat.rowCount(); ++r)
        idler.insert(kat.valueAt(r, katSutun).toInt());
    // Children by parent id, in row order. Rows (1, parent 0, A), (2, parent 1, B) and (3, parent
    // 99, C) give 0: A, C and 1: B, so the box lists A, then B indented, then C.
    QHash<int, QList<QPair<int, QString>>> altlar;
    for (int r = 0; r < kat.rowCount(); ++r) {
        const int id = kat.valueAt(r, katSutun).toInt();
        int ana = kat.valueAt(r, anaSutun).toInt();
        // A row that names itself as parent also moves to the top; under its own id the walk from
        // 0 would not reach it.
        if (!idler.contains(ana) || ana == id)
            ana = 0;  // an orphan is shown at the top
        altlar[ana].append({id, kat.valueAt(r, adSutun).toString()});
    }
    QSet<int> eklenen;
    // A std::function, because the lambda calls itself by name. Each id is entered in eklenen
    // before its children are visited, which bounds the recursion.
    std::function<void(int, int)> ekle = [&](int ana, int derinlik) {
        for (const auto& [id, ad] : altlar.value(ana)) {
            if (eklenen.contains(id))
                continue;  // a loop in the parents
            eklenen.insert(id);
            // Three blanks for each level: a category at depth 2 gets six. The blanks are only in
            // the caption; the item data carries the KatID.
            combo->addItem(QString(derinlik * 3, u' ') + ad, id);
            ekle(id, derinlik + 1);
        }
    };
    ekle(0, 0);
    // findData gives -1 when the earlier category is gone, and the first item is chosen instead.
    const int i = combo->findData(secili);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}
