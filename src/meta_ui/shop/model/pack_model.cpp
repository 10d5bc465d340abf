/*
 * Rebuilds the pack tab's cards from the current chapter packs, on construction and after each
 * grant passed to the model.
 */
#include "meta_ui/shop/model/pack_model.h"

#include "config/loader/loader.h"
#include "meta/offers/chapter_packs_api.h"
#include "meta_ui/shop/model/chapter_pack_operations.h"

namespace Game::MetaUI::Shop {

ShopViewOperation::Pack::Pack() {
    FetchPackCollectionState();
}

void ShopViewOperation::Pack::FetchPackCollectionState() {
    std::vector<ChapterPackElementState> states;
    for (const auto& record : RetentionLayer::ChapterPacks::API::GetCurrentPacks())
        states.push_back(ChapterPackOperations::CardOf(record, ChapterPackElementState::kNoCountdown));
    States = std::move(states);
}

bool ShopViewOperation::Pack::CanClaimProfitsImmediately(const std::string& key) {
    const auto table = Config::Loader::ChapterPackConfig();
    // A missing table or an unknown key means the grant is not this tab's.
    return table && !table->Get(key).IsErr();
}

void ShopViewOperation::Pack::OnGainingResources(const std::string&, const std::vector<Resource>&) {
    // Sold-out offers go first, or the rebuilt cards would still show them; the event comes last,
    // so listeners read the new list.
    RetentionLayer::ChapterPacks::API::RemoveTimerPack();
    FetchPackCollectionState();
    OnRefreshPopup.Invoke();
}

}  // namespace Game::MetaUI::Shop
