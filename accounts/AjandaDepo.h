#pragma once

// The agenda's storage: the scheduler's events as rows of the shared table
// FAjanda (no table prefix: every company and period sees the same
// agenda), on its context's connection through the dialect layer. It shows
// nothing: a failed statement goes to the owner's HataBildir (a window shows
// it in the error window), then the storage's own message is its lastError.
//
//   TAjandaDepo depo;
//   depo.Baglam = [] { return AktifBaglam(); };
//   depo.HataBildir = [](const TSonuc& s) { SonucGoster(s); };
//   Scheduler->setStorage(&depo);
//   QList<vn::ui::SchedulerEvent> bugun = depo.events(gunBasi, ertesiGun);   // the day's notes, repetitions too
//
// Columns: AjandaID id; Type 0 single, 1 series (RecurrenceInfo: the RRULE
// text), 3 a repetition taken out, 4 a repetition changed (ParentID the
// series, RecurrenceIndex which one); Start/Finish the event (a series: its
// first repetition); ActualStart/ActualFinish the range it covers (a series
// without end: up to the far future), which the views read by (index
// IX_FAjanda_Tarih); Options bit 1 all day, bit 2 reminder on, with
// ReminderMinutes and ReminderDate; Caption, Location, Message; State;
// LabelColor (the label's number); SyncIDField the link to the event's copy
// in a mail calendar (.ics UID). Resources, tasks and the name columns stay
// empty. Reminders are stored only: nothing pops up.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "platform/ui/SchedulerTypes.h"

#include <QString>

#include <functional>

class TAjandaDepo : public vn::ui::SchedulerRowStorage {
public:
    // Longest texts of the columns.
    static constexpr int kCaptionUzunluk = 200;
    static constexpr int kLocationUzunluk = 225;
    static constexpr int kMessageUzunluk = 225;
    static constexpr int kSyncIDUzunluk = 225;
    // Options bits.
    static constexpr int kTumGun = 1;
    static constexpr int kHatirlatici = 2;

    // The context the rows are read and written on, asked at every access;
    // without one nothing is read or stored.
    std::function<TBaglam()> Baglam;
    // Told of every failed statement, before the storage's own message.
    std::function<void(const TSonuc&)> HataBildir;

    // Every stored row, the removal marks of repetitions too, by start.
    QList<vn::ui::SchedulerEvent> TumSatirlar();
    // The events "Dışa Ver" writes: single events, series and changed
    // repetitions (no removal marks), by start.
    QList<vn::ui::SchedulerEvent> TumOlaylar();
    // Gives the row its link to a mail calendar's copy.
    bool SyncIDYaz(qint64 id, const QString& syncId);
    // Runs the steps of one user action in one transaction.
    bool Birlikte(const std::function<bool()>& adimlar) { return together(adimlar); }
    // How many rows the reads of the last events() call returned (for tests of the ranges).
    int sonOkunanSatir() const { return m_sonOkunan; }

    // The statements, in the base dialect.
    static QString AlanListesi();
    static QString AralikSQL();  // :Bas, :Bit

protected:
    QList<vn::ui::SchedulerEvent> rowsTouching(const QDateTime& from, const QDateTime& to) override;
    QList<vn::ui::SchedulerEvent> rowsOfParents(const QList<qint64>& parentIds) override;
    std::optional<vn::ui::SchedulerEvent> row(qint64 id) override;
    bool insertRow(vn::ui::SchedulerEvent& e, const QPair<QDateTime, QDateTime>& actual) override;
    bool updateRow(const vn::ui::SchedulerEvent& e, const QPair<QDateTime, QDateTime>& actual) override;
    bool deleteRows(const QList<qint64>& ids) override;
    bool together(const std::function<bool()>& steps) override;

private:
    QList<vn::ui::SchedulerEvent> oku(const QString& sql, const QVariantMap& params);
    // A statement run on the context; false (told) when it failed.
    bool calistir(const TBaglam& b, const QString& sql, const QVariantMap& params);
    TBaglam baglam() const { return Baglam ? Baglam() : TBaglam{}; }
    void bildir(const TSonuc& s) const;
    bool uzunluklarUygun(const vn::ui::SchedulerEvent& e);
    int m_sonOkunan = 0;
};
