#pragma once

// Bar patterns of the barcodes that label templates print.

#include <QString>
#include <QVector>

namespace vn::report {

struct BarcodePattern {
    // Module widths, alternating bar and space, starting with a bar.
    QVector<int> modules;
    QString text;  // the human-readable line (EAN-13 with its check digit)
    int totalModules() const;
};

// EAN-13 from 12 digits (the check digit is added) or 13 digits (the check
// digit must be right). False with a Turkish message otherwise.
bool encodeEan13(const QString& digits, BarcodePattern* out, QString* error);
// Code 128: set C for even runs of digits, set B otherwise. Characters
// outside printable ASCII are refused.
bool encodeCode128(const QString& text, BarcodePattern* out, QString* error);
bool encodeBarcode(const QString& type, const QString& text, BarcodePattern* out, QString* error);

int ean13CheckDigit(const QString& twelveDigits);

}  // namespace vn::report
