#pragma once

// "Depo Transfer Türü": the warehouse lists and the stock reports filter
// transfer rows the same way.
enum TDepoTransferTuru : int { DTTumu = 0, DTSadeceTransfer = 1, DTTransferHaric = 2 };
