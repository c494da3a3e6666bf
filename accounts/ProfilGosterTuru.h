#pragma once

// How a card editor is shown (the account and staff card editors).
enum TProfilGosterTuru : int {
    PrfSaltOkunur = 0,  // not shown; the card is only loaded
    PrfDuzeltme = 1,    // the card, modally
    PrfYeniEkle = 2,    // a new card, modally
};
