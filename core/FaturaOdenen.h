#pragma once

// The amount paid on a document: the live rows whose OdemeYapilanHareketID
// is the document's row (payments, and cheques and notes linked to it).
// The invoice payment window and the cheque and note picker both show it.

#include <QString>

namespace vn::db {
class Connection;
}  // namespace vn::db

// 0 when nothing pays the document; *tamam false when the query failed.
double FnFaturaOdenenTutar(vn::db::Connection& c, const QString& onEk, int tur, int iFaturaID, bool* tamam = nullptr);
// The same on the active connection and company.
double FnFaturaOdenenTutar(int iFaturaID, bool* tamam = nullptr);

// The live document row to pay with its account's payment defaults and name
// (TTCariOdemeKodu, TTCariKasaBankaID, HSB_Unvan), the paid sum and the open
// amount (HSB_OdenenTutar, HSB_KalanOdeme), the warehouse name and the
// movement-kind text; no row for a deleted or missing one. In the program's
// dialect (run through the dialect layer); binds :FaturaID.
QString FaturaOdemeBelgeSQL(const QString& onEk, int tur);
