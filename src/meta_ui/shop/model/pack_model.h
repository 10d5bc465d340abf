#pragma once

#include <string>
#include <vector>

#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/states/chapter_pack_states.h"
#include "platform/event.h"

namespace Game::MetaUI::Shop {

// The pack tab's model of one visit: a card per unlocked chapter pack with stock, whether or not
// its timed offer still runs, without countdowns. A chapter pack grant claimed by the tab retires
// the sold-out offers, rebuilds the cards and raises OnRefreshPopup. Never disposed.
class ShopViewOperation::Pack final
    : public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    Pack();

    std::vector<ChapterPackElementState> States;
    platform::Event<> OnRefreshPopup;

    // A new list from the chapter packs in unlock order.
    void FetchPackCollectionState();
    // A grant is this tab's when it is a chapter pack purchase.
    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    friend bool operator==(const Pack& a, const Pack& b) { return a.States == b.States; }
};

}  // namespace Game::MetaUI::Shop
