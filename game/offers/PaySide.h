// The payment side as the runner plays it: buying a diamond pack happens outside the game, so
// the payment side reports the paid order to the server itself, with the secret it shares with
// the server (never part of the game's own requests, never logged), naming the pack; the server
// prices it from its own table. Its answer says what the order credits, and the game credits
// the pack (ShopScene::addGold) once per order id, remembered in the store: a report asked again
// after a lost answer credits an order not credited yet, and nothing twice.
#pragma once

#include <string>

namespace payside {

// Reports order as paid by the logged-in account for the pack at position (from 1) of the
// recharge list, carrying secret; false when the list has no such pack.
bool reportPaidPack(int position, const std::string& order, const std::string& secret);

// Credits a paid order (rmb yuan, gold diamonds, goldsong given on a first purchase) unless it
// was credited before; the order's mark and its credit are one store write, so a game killed
// in between finds neither and credits the order at its next report. False when credited before.
bool creditOrder(const std::string& order, int rmb, int gold, int goldsong);

}  // namespace payside
