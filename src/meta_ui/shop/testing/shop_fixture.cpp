#include "meta_ui/shop/testing/shop_fixture.h"

#include "platform/ui/rect_transform.h"

namespace Game::MetaUI::Shop::Testing {

bool ShopFixture::ChestReplays(const std::function<void()>& act) {
    // Any earlier motion ends first; a replay then moves the content away from the mark.
    Step(30);
    constexpr float kMark = 7;
    Chest().rectContent->SetAnchoredPosition({0, kMark});
    act();
    return Chest().rectContent->anchoredPosition().y != kMark;
}

}  // namespace Game::MetaUI::Shop::Testing
