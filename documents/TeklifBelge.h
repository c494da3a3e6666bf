#pragma once

// One quote being worked on, without its window: the order document with
// the quote's differences: its right "ScrYetkiTeklifler", TeklifDurumu 1 on
// a new header and new lines (with the quote's own line defaults), the
// write-back carrying the quote state and approval date into the lines, and
// "Siparişe Aktar".

#include "documents/SiparisBelge.h"

class TTeklifBelge : public TSiparisBelge {
public:
    TTeklifBelge();

    // The header's TeklifDurumu (0 when empty).
    int TeklifDurumu();
    // "Siparişe Aktar": the header and the current line posted, the
    // write-back, then state 2 and today's approval date on the header and
    // the lines in one transaction; the header read again. On a failure the
    // quote stays 1.
    TSonuc SipariseAktar(const QDate& bugun);

    static const TBelgeTanim& Tanimi();
};
