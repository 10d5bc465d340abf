#pragma once

#include "stage_events/answerers/trading_answerers.h"

namespace Game::StageEvents::Answerers {

// The merchant store: the first CanBuy item bought once, then the store hidden and the merchant
// left (choice 1).
PopupAnswerer MerchantStore();

}  // namespace Game::StageEvents::Answerers
