/*
 * Stores scheduler events as rows of FAjanda and reads them back, building its statements from one
 * shared column list. Reads go through oku, which turns a dataset into events; writes go through
 * calistir, which runs a statement and reports its failure. Each access asks baglam() for the
 * context again, so no connection is kept between calls. A failure is told to HataBildir first and
 * recorded with setError after it. Inserts and updates are refused before any SQL runs when a text
 * is too long or a time is missing.
 */
#include "accounts/AjandaDepo.h"

#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

using vn::ui::SchedulerEvent;
using vn::ui::SchedulerEventType;

namespace {

// The columns a row is written with, in the order of the placeholders.
const char* const kAjandaYazilanlar[] = {"ParentID",        "[Type]",          "[Start]",      "Finish",
                                         "[Options]",       "Caption",         "RecurrenceIndex", "RecurrenceInfo",
                                         "Location",        "[Message]",       "ReminderDate", "ReminderMinutes",
                                         "[State]",         "LabelColor",      "ActualStart",  "ActualFinish",
                                         "SyncIDField"};

// Strips the brackets that quote reserved words in the column list, so "[Start]" becomes ":Start"
// and "Caption" becomes ":Caption". The result must match a key of ajandaDegerler, which has
// neither brackets nor colon.
QString ajandaParametre(const char* sutun)
{
    QString ad = QString::fromLatin1(sutun);
    ad.remove(u'[').remove(u']');
    return u':' + ad;
}

// Gives one value for each entry of kAjandaYazilanlar, keyed by the column name without brackets.
// A column added to that list needs a value here and a reading line in oku. The actual pair is the
// covered range, kept apart from the event's own start and finish.
QVariantMap ajandaDegerler(const SchedulerEvent& e, const QPair<QDateTime, QDateTime>& actual)
{
    // Empty optional texts are stored as NULL; the caption does not go through this and stays as
    // given.
    const auto yaziVeyaBos = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    QVariantMap p;
    // Zero stands for "no parent", so negative ids are stored as 0 too.
    p[QStringLiteral("ParentID")] = e.parentId > 0 ? QVariant(e.parentId) : QVariant(0);
    p[QStringLiteral("Type")] = int(e.type);
    p[QStringLiteral("Start")] = e.start;
    p[QStringLiteral("Finish")] = e.finish;
    // An all-day event with a reminder is stored as 1 | 2 = 3, one with a reminder only as 2.
    p[QStringLiteral("Options")] = (e.allDay ? TAjandaDepo::kTumGun : 0) | (e.reminder ? TAjandaDepo::kHatirlatici : 0);
    p[QStringLiteral("Caption")] = e.caption;
    p[QStringLiteral("RecurrenceIndex")] = e.recurrenceIndex;
    p[QStringLiteral("RecurrenceInfo")] = yaziVeyaBos(e.recurrence);
    p[QStringLiteral("Location")] = yaziVeyaBos(e.location);
    p[QStringLiteral("Message")] = yaziVeyaBos(e.message);
    // The moment the reminder is due: a start at 10:00 with 15 minutes gives 09:45. With the
    // reminder off the date is NULL, while the minutes are still stored.
    p[QStringLiteral("ReminderDate")] = e.reminder ? QVariant(e.start.addSecs(-60LL * e.reminderMinutes)) : QVariant();
    p[QStringLiteral("ReminderMinutes")] = e.reminderMinutes;
    p[QStringLiteral("State")] = e.state;
    p[QStringLiteral("LabelColor")] = e.labelColor;
    p[QStringLiteral("ActualStart")] = actual.first;
    p[QStringLiteral("ActualFinish")] = actual.second;
    p[QStringLiteral("SyncIDField")] = yaziVeyaBos(e.syncId);
    return p;
}

// ":P0, :P1, ..." for the ids, with their values.
QString ajandaKimlikler(const QList<qint64>& ids, QVariantMap* p)
{
    // Three ids give ":P0, :P1, :P2" and add P0 to P2 to the caller's map. Numbering restarts at 0
    // in each call, so every statement needs a map of its own.
    QStringList adlar;
    for (int i = 0; i < ids.size(); ++i) {
        adlar << QStringLiteral(":P%1").arg(i);
        (*p)[QStringLiteral("P%1").arg(i)] = ids[i];
    }
    return adlar.join(QStringLiteral(", "));
}

// Ids go into IN lists in groups of this many.
constexpr int kAjandaGrup = 500;

}  // namespace

// Puts the key in front of the written columns. Select, insert and update share the same array, so
// their column names cannot drift apart.
QString TAjandaDepo::AlanListesi()
{
    return QStringLiteral("AjandaID, ") + [] {
        QStringList l;
        for (const char* s : kAjandaYazilanlar)
            l << QString::fromLatin1(s);
        return l.join(QStringLiteral(", "));
    }();
}

// The range is half open at its end: a row that starts exactly at :Bit is left out, one that ends
// exactly at :Bas is still fetched. The test uses the Actual columns because a series covers more
// than its first repetition.
QString TAjandaDepo::AralikSQL()
{
    // A superset: rows ending exactly at the start are dropped by the expansion.
    return QStringLiteral("Select ") + AlanListesi() +
           QStringLiteral(" From FAjanda Where ActualStart < :Bit And ActualFinish >= :Bas");
}

void TAjandaDepo::bildir(const TSonuc& s) const
{
    if (HataBildir)
        HataBildir(s);
}

// Without a connection it returns false and tells nobody, since there is no statement result to
// show. It does not call setError: the callers do that afterwards, so that their own message is
// the last one.
bool TAjandaDepo::calistir(const TBaglam& b, const QString& sql, const QVariantMap& params)
{
    if (!b.baglanti)
        return false;
    const TSonuc s = TFonkDB::Calistir(b, sql, params);
    if (!s)
        bildir(s);
    return s.tamam();
}

// The common path of all reads. A failed read and an empty result both return an empty list; only
// the failure sets the error.
QList<SchedulerEvent> TAjandaDepo::oku(const QString& sql, const QVariantMap& params)
{
    QList<SchedulerEvent> l;
    const TBaglam b = baglam();
    vn::db::Dataset ds;
    ds.setName(QStringLiteral("AdoAjanda"));
    ds.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    // A missing connection is turned into an empty refusal, so both failures take the same branch
    // below, but only a real database error reaches HataBildir.
    const TSonuc acildi = b.baglanti ? TFonkDB::Ac(b, ds) : TSonuc::Reddet({});
    if (!acildi) {
        if (b.baglanti)
            bildir(acildi);
        setError(QStringLiteral("Ajanda okunamadı."));
        return l;
    }
    // The fields are looked up once and the references reused for each record. The names carry no
    // brackets, unlike those in the statement.
    vn::db::Field& fId = ds.field(QStringLiteral("AjandaID"));
    vn::db::Field& fParent = ds.field(QStringLiteral("ParentID"));
    vn::db::Field& fType = ds.field(QStringLiteral("Type"));
    vn::db::Field& fStart = ds.field(QStringLiteral("Start"));
    vn::db::Field& fFinish = ds.field(QStringLiteral("Finish"));
    vn::db::Field& fOptions = ds.field(QStringLiteral("Options"));
    vn::db::Field& fCaption = ds.field(QStringLiteral("Caption"));
    vn::db::Field& fIndex = ds.field(QStringLiteral("RecurrenceIndex"));
    vn::db::Field& fRule = ds.field(QStringLiteral("RecurrenceInfo"));
    vn::db::Field& fLocation = ds.field(QStringLiteral("Location"));
    vn::db::Field& fMessage = ds.field(QStringLiteral("Message"));
    vn::db::Field& fMinutes = ds.field(QStringLiteral("ReminderMinutes"));
    vn::db::Field& fState = ds.field(QStringLiteral("State"));
    vn::db::Field& fLabel = ds.field(QStringLiteral("LabelColor"));
    vn::db::Field& fSync = ds.field(QStringLiteral("SyncIDField"));
    l.reserve(ds.recordCount());
    for (ds.first(); !ds.eof(); ds.next()) {
        SchedulerEvent e;
        e.id = fId.asLargeInt();
        e.parentId = fParent.asLargeInt();
        const int tur = fType.asInteger();
        // A number outside 0 to 4 has no matching event type, so such a row is read as a single
        // event.
        e.type = tur >= 0 && tur <= 4 ? SchedulerEventType(tur) : SchedulerEventType::Normal;
        e.start = fStart.asDateTime();
        // A row without a finish becomes an event of zero length.
        e.finish = fFinish.isNull() ? e.start : fFinish.asDateTime();
        const int secenek = fOptions.asInteger();
        e.allDay = secenek & kTumGun;
        e.reminder = secenek & kHatirlatici;
        e.caption = fCaption.asString();
        // NULL must not turn into 0, because 0 is the index of a series' first repetition.
        e.recurrenceIndex = fIndex.isNull() ? -1 : fIndex.asInteger();
        e.recurrence = fRule.asString();
        e.location = fLocation.asString();
        e.message = fMessage.asString();
        e.reminderMinutes = fMinutes.isNull() ? 15 : fMinutes.asInteger();
        e.state = fState.asInteger();
        e.labelColor = fLabel.asInteger();
        e.syncId = fSync.asString();
        // A row without a start cannot be placed on any day.
        if (e.start.isValid())
            l << e;
    }
    return l;
}

QList<SchedulerEvent> TAjandaDepo::rowsTouching(const QDateTime& from, const QDateTime& to)
{
    // Sets the row counter afresh, while rowsOfParents adds to it. The count therefore holds for
    // one range only when this read comes first.
    QList<SchedulerEvent> l = oku(AralikSQL(), {{QStringLiteral("Bas"), from}, {QStringLiteral("Bit"), to}});
    m_sonOkunan = int(l.size());
    return l;
}

QList<SchedulerEvent> TAjandaDepo::rowsOfParents(const QList<qint64>& parentIds)
{
    QList<SchedulerEvent> l;
    // 1200 parents are read with three statements of 500, 500 and 200 ids. An empty list runs
    // none.
    for (int i = 0; i < parentIds.size(); i += kAjandaGrup) {
        QVariantMap p;
        const QString in = ajandaKimlikler(parentIds.mid(i, kAjandaGrup), &p);
        l += oku(QStringLiteral("Select ") + AlanListesi() + QStringLiteral(" From FAjanda Where ParentID In (") + in +
                     QStringLiteral(")"),
                 p);
    }
    m_sonOkunan += int(l.size());
    return l;
}

std::optional<SchedulerEvent> TAjandaDepo::row(qint64 id)
{
    const QList<SchedulerEvent> l = oku(QStringLiteral("Select ") + AlanListesi() +
                                            QStringLiteral(" From FAjanda Where AjandaID = :AjandaID"),
                                        {{QStringLiteral("AjandaID"), id}});
    // An unknown id and a failed read both end here; lastError tells them apart only for a failure
    // of this read.
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

QList<SchedulerEvent> TAjandaDepo::TumSatirlar()
{
    // The id settles the order of rows with the same start, so repeated reads list them alike.
    return oku(QStringLiteral("Select ") + AlanListesi() + QStringLiteral(" From FAjanda Order By ActualStart, AjandaID"), {});
}

QList<SchedulerEvent> TAjandaDepo::TumOlaylar()
{
    QList<SchedulerEvent> l = TumSatirlar();
    l.removeIf([](const SchedulerEvent& e) { return e.type == SchedulerEventType::DeletedOccurrence; });
    return l;
}

bool TAjandaDepo::SyncIDYaz(qint64 id, const QString& syncId)
{
    // Exactly 225 characters are still accepted. The check comes first, so a refused link leaves
    // the row untouched.
    if (syncId.size() > kSyncIDUzunluk) {
        setError(QStringLiteral("Eşleştirme kimliği en çok %1 karakter olabilir.").arg(kSyncIDUzunluk));
        return false;
    }
    return calistir(baglam(), QStringLiteral("Update FAjanda Set SyncIDField = :SyncIDField Where AjandaID = :AjandaID"),
                    QVariantMap{{QStringLiteral("SyncIDField"), syncId}, {QStringLiteral("AjandaID"), id}});
}

bool TAjandaDepo::uzunluklarUygun(const SchedulerEvent& e)
{
    // Holds a reference to the text, not a copy, so an entry must not outlive the event it was
    // made from.
    struct Sinir {
        const QString& metin;
        int uzunluk;
        const char* ad;
    };
    // Stops at the first text that is too long and names it in the message, so one call reports
    // one problem.
    for (const Sinir& s : {Sinir{e.caption, kCaptionUzunluk, "Konu"}, Sinir{e.location, kLocationUzunluk, "Yer"},
                           Sinir{e.message, kMessageUzunluk, "Açıklama"}, Sinir{e.syncId, kSyncIDUzunluk, "Eşleştirme kimliği"}})
        if (s.metin.size() > s.uzunluk) {
            setError(QStringLiteral("%1 en çok %2 karakter olabilir.").arg(QString::fromUtf8(s.ad)).arg(s.uzunluk));
            return false;
        }
    if (!e.start.isValid() || !e.finish.isValid()) {
        setError(QStringLiteral("Olayın başlangıç ve bitiş zamanı olmalı."));
        return false;
    }
    return true;
}

bool TAjandaDepo::insertRow(SchedulerEvent& e, const QPair<QDateTime, QDateTime>& actual)
{
    // Nothing has been sent yet at this point, so a refused event leaves the table and e.id as
    // they were.
    if (!uzunluklarUygun(e))
        return false;
    QStringList sutunlar, degerler;
    for (const char* s : kAjandaYazilanlar) {
        sutunlar << QString::fromLatin1(s);
        degerler << ajandaParametre(s);
    }
    // The insert and the question for the new id must use the same context, because @@IDENTITY
    // belongs to the session. The pointer is used only after calistir succeeded, which rules out a
    // null connection.
    const TBaglam b = baglam();
    vn::db::Connection* c = b.baglanti;
    if (!calistir(b, QStringLiteral("Insert Into FAjanda (") + sutunlar.join(QStringLiteral(", ")) +
                         QStringLiteral(") Values (") + degerler.join(QStringLiteral(", ")) + u')',
                  ajandaDegerler(e, actual))) {
        setError(QStringLiteral("Ajanda notu kaydedilemedi."));
        return false;
    }
    QVariant id = c->lastInsertId();
    // The ODBC driver does not report it; the session does.
    if ((!id.isValid() || id.toLongLong() <= 0) && c->kind() == vn::db::Kind::SqlServer)
        id = c->scalar(QStringLiteral("SELECT @@IDENTITY"));
    e.id = id.toLongLong();
    // Success means that a positive id came back and now stands in e.id.
    return e.id > 0;
}

// Writes all columns, not just the changed ones, so the event passed in must be complete: a field
// left at its default overwrites the stored value.
bool TAjandaDepo::updateRow(const SchedulerEvent& e, const QPair<QDateTime, QDateTime>& actual)
{
    if (!uzunluklarUygun(e))
        return false;
    QStringList atamalar;
    for (const char* s : kAjandaYazilanlar)
        atamalar << QString::fromLatin1(s) + QStringLiteral(" = ") + ajandaParametre(s);
    QVariantMap p = ajandaDegerler(e, actual);
    p[QStringLiteral("AjandaID")] = e.id;
    if (!calistir(baglam(), QStringLiteral("Update FAjanda Set ") + atamalar.join(QStringLiteral(", ")) +
                                QStringLiteral(" Where AjandaID = :AjandaID"),
                  p)) {
        setError(QStringLiteral("Ajanda notu kaydedilemedi."));
        return false;
    }
    return true;
}

// Deletes group by group and stops at the first failure. Groups before it have already run, so a
// caller that needs all or nothing must wrap the call in together().
bool TAjandaDepo::deleteRows(const QList<qint64>& ids)
{
    const TBaglam b = baglam();
    for (int i = 0; i < ids.size(); i += kAjandaGrup) {
        QVariantMap p;
        const QString in = ajandaKimlikler(ids.mid(i, kAjandaGrup), &p);
        if (!calistir(b, QStringLiteral("Delete From FAjanda Where AjandaID In (") + in + u')', p)) {
            setError(QStringLiteral("Ajanda notu silinemedi."));
            return false;
        }
    }
    return true;
}

bool TAjandaDepo::together(const std::function<bool()>& steps)
{
    vn::db::Connection* c = baglam().baglanti;
    // Without a connection the steps still run, and each statement in them fails by itself in
    // calistir.
    if (!c)
        return steps();
    vn::db::Transaction t(*c);
    // Returning here skips the commit. A failed commit also counts as a failure, even though all
    // the steps succeeded.
    if (!steps())
        return false;
    return t.commit();
}
