#pragma once

namespace Game::MetaUI::Shop {

// The layout addresses of the shop view and its popups.
inline constexpr const char* kShopViewAddress = "layouts/shop_view";
inline constexpr const char* kEconomyInfoPopupAddress = "layouts/popups/economy_info";
inline constexpr const char* kEconomyExchangePopupAddress = "layouts/popups/economy_exchange";
inline constexpr const char* kWatchAdsConfirmPopupAddress = "layouts/popups/watch_ads_confirm";
inline constexpr const char* kEquipmentRatePopupAddress = "layouts/popups/equipment_rate";
inline constexpr const char* kGachaResultAddress = "layouts/popups/gacha_result";

// The readers of the shop's components (assets/catalogue.d/meta_ui_shop.json). Every part the
// screens cannot go without is required, and the view needs its four tab buttons, so a layout
// missing one fails when it is read, naming it.
void RegisterShopLayoutReaders();

}  // namespace Game::MetaUI::Shop
