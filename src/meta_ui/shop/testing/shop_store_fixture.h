#pragma once

// The shop's fixture with the simulated store behind the purchase facade (prices from the shipped
// purchase table, counts held by the process), popup refreshes through the popup controller, and
// the chapter pack links in place: what the money side's tests share.
#include <memory>
#include <string>
#include <vector>

#include "meta_ui/shop/testing/shop_fixture.h"
#include "platform/purchasing/simulated_purchasing_service.h"

namespace Game::MetaUI::Shop::Testing {

class ShopStoreFixture : public ShopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames until the purchase, its grant and the rewards popup have run.
    void Settle(int frames = 60) { Step(frames); }
    static int32_t Held(RetentionLayer::CurrencyType currency);
    // The account's purchase count of a chapter pack.
    static int32_t Bought(const std::string& key);
    void TapOn(platform::Component* part);
    std::vector<std::string> ToastTexts() const;
    // The stacked popups' indices, the top last.
    std::vector<PopupIndex> Stack() const;
    bool OnTop(PopupIndex index) const;
    // A tab chosen and its entrance run.
    void ShowTab(ShopToggleType type);
    void CloseRewards();

    std::shared_ptr<platform::SimulatedPurchasingService> store;
    std::vector<std::string> bought;  // product ids the store closed
};

}  // namespace Game::MetaUI::Shop::Testing
