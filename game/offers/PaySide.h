// The payment side as the runner plays it: buying a diamond pack happens outside the game, so
// a paid order is reported to the server as the payment side would, and once the server has
// taken the order the game credits the pack (ShopScene::addGold). An order the server already
// took is credited nothing again.
#pragma once

#include <string>

namespace payside {

// Reports order as paid for the pack at position (from 1) of the recharge list; false when the
// list has no such pack.
bool reportPaidPack(int position, const std::string& order);

}  // namespace payside
