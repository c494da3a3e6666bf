#pragma once

// The print of the order delivery sheet: its item columns laid into the
// template "siparis-teslim-tutanak" at run time, as many as the sheet has.

#include "common/Sonuc.h"
#include "documents/SiparisTeslimKurali.h"

namespace vn::report {
class Report;
}

// The loaded template of the sheet ("siparis-teslim-tutanak") gets, for each
// item column, a heading turned upwards in "PageHeader1" that prints the
// name as written, and a cell in "MasterData1" bound to siparisTeslim's
// column, each one prototype width right of the one before, starting at the
// prototypes "edtHeaderStokAdi" and "edtMiktar". Refused when the template
// lacks one of those.
TSonuc SiparisTeslimSablonu(vn::report::Report& r, const TSiparisTeslimTablosu& tablo);
