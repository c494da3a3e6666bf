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
