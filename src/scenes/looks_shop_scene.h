#pragma once
// The scene "Shop": the sequin-look shop. A carousel of the five looks (the shapes of the
// sequins), each bought with coins, crystals or sparkles (the shop's own currency, earned by a
// video), the look's Sheen and Cloth upgrades, the button that puts the look on the board, the
// balances, the promo-code window and the currency exchange. Back leads to the mode lists.
namespace scenes {

void BuildShop();

}  // namespace scenes
