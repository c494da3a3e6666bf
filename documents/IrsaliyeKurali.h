#pragma once

// The rules of a dispatch note (outgoing or incoming) that do not need its
// window: the duplicate-number check, the write-back of the header into its
// lines and of the sums into the header, the sums the prints read, the list's
// statement and the deletion of a note. A note is a CariHareket row with
// HareketTurKodu 300; its lines have 3 and IrsBaslikID = the header's
// CariHareketID. Its posting rows are those of TBelgeTuru::Irsaliye
// (documents/BelgeKurali.h). Its header code is above 100, so a note never
// changes an account balance; its lines move stock as soon as they are
// stored. Once invoiced (Faturalandi, BagliFaturaID), its lines are the
// invoice's lines too (their FaturaID).

#include "common/Sonuc.h"
#include "documents/BelgeListeKurali.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>

struct TBaglam;

enum TIrsaliyeIslemYap : int { IrsIYSaltOkunur = 0, IrsIYDuzelt = 1, IrsIYYeniEkle = 2 };

// "GELEN İRSALİYE" for IslemKodu other than 0, else "GİDEN İRSALİYE".
QString IrsaliyeIslemTuru(int islemKodu);

// fnkEvrakNoCTRL: the id of another live outgoing note of a non-retail
// account with the number, or 0. Incoming notes carry the sender's numbers
// and are never checked.
TDegerSonuc<int> IrsaliyeEvrakNoBul(const TBaglam& b, const QString& no, int cariHareketID, int islemKodu);

// The write-back's two statements in order: the header's fields into the
// live lines (their date and number only while the note is not invoiced,
// since they are the invoice's after; the note's own number and date always
// into IrsaliyeNo and IrsaliyeTarihi), then the warehouse and the sums into
// the header. Empty when the header has no id or no account.
QList<vn::db::Query> IrsaliyeGeriYazimSorgulari(const QString& onEk, const TFaturaGeriYazim& v, bool faturalandi,
                                                int bagliFaturaID);
// Both in one transaction; on a failure nothing is changed and the result
// carries the engine's message and the statement.
TSonuc IrsaliyeGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v, bool faturalandi, int bagliFaturaID);

// The sums of the note's live lines and what was paid on it (TT_... as the
// sums dataset names them), one statement.
vn::db::Query IrsaliyeTutarSorgusu(const QString& onEk, int irsaliyeID);

// The list "GELEN GİDEN İRSALİYELER": the notes' headers with the linked
// invoice's number and the sum of the note's lines.
TBelgeListeTanimi IrsaliyeListeTanimi();

// Deletes a note in one transaction: the header and its lines flagged
// deleted. An invoiced note's lines are its invoice's lines too: they leave
// the invoice with it, and the invoice's header takes the sums of its
// remaining lines through the invoice's write-back, so that the account is
// no longer charged for them. Nothing for an id of 0.
TSonuc IrsaliyeSil(const TBaglam& b, int irsaliyeID);
