/*
 * Registers a sample for each popup a stage event can open, so each can be shown without playing a
 * run. A registered function builds sample data, wraps it in the popup's state and returns the
 * task of showing it through the installed popup controller. Samples that back a state are held in
 * function statics, because the popup goes on using them after the function has returned. The
 * reward sample is written out here, while the traders come from the gallery.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery/trading_samples.h"
#include "app/preview_samples.h"
#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/choose_reward_popup.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

namespace {

// Writes a comma before every number but the first: {4, 7} gives "[4,7]" and an empty list gives
// "[]".
std::string Listed(const std::vector<int32_t>& options) {
    std::string text = "[";
    for (size_t i = 0; i < options.size(); ++i) text += (i ? "," : "") + std::to_string(options[i]);
    return text + "]";
}

// A battle's reward as the rewarding state offers it: three items, skip for 15 coins, rerolls 2 of
// 3 left. A claim or skip is logged and closes the popup; a reroll draws three other items.
class SampleReward final : public IHasSelectionTokens,
                           public ISelectorAsync<int32_t>,
                           public ISkippable,
                           public IRerollable {
public:
    std::vector<SelectionToken> tokens = {SelectionToken::FromItemConfigId(Id(1001), 0, 1, true),
                                          SelectionToken::FromItemConfigId(Id(1002), 0, 1, true),
                                          SelectionToken::FromItemConfigId(Id(1004), 0, 1, true)};
    // Counts the rerolls already used, not those left. Starting at 1 of 3, CanReroll allows two
    // more and refuses once the count is 3.
    int32_t rerolls = 1;

    // Builds a new state whose four interface pointers all lead back to this object. The state
    // does not own the sample, so the sample has to stay at the same address for as long as a
    // popup holds the state. Both the first showing and each reroll take their state from here.
    std::shared_ptr<GameSystem::ChooseRewardPopupState> State() {
        auto state = std::make_shared<GameSystem::ChooseRewardPopupState>();
        state->rewardType = Gameplay::Modes::Base::Rewards::Reward::RewardType::Item;
        state->hasSelectionTokens = this;
        state->selectorAsync = this;
        state->skippable = this;
        state->rerollable = this;
        state->playerInventoryCurrencies = {{CurrencyType::Coin, 245}, {CurrencyType::PerkGem, 3}};
        state->onClickPlayerInventory = [] {
            platform::Console::Log("The reward's inventory button tapped");
        };
        return state;
    }
    const std::vector<SelectionToken>& SelectionTokens() const override { return tokens; }
    // Claiming changes nothing in the sample: it logs the chosen options and hides the popup
    // through the same port that showed it.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options, platform::CancellationToken) override {
        platform::Console::Log("Reward claimed: " + Listed(options));
        co_await GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
            GameSystem::PopupIndex::ChooseReward, {});
    }
    std::optional<Resource> SkipReward() const override {
        return Resource::GameCurrency(CurrencyType::Coin, 15);
    }
    int32_t MaxRerollTimes() const override { return 3; }
    int32_t CurrentRerollTimes() const override { return rerolls; }
    bool CanReroll() const override { return rerolls < 3; }
    // Counts the reroll and replaces the tokens first, then hands the open popup a new state, so
    // the refresh reads the new items. A call past the limit returns an error and leaves the count
    // and tokens as they were.
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken) override {
        if (!CanReroll()) co_return Quendar::Core::Result<>::Err(std::string("Cannot reroll"));
        ++rerolls;
        // Each id moves up by 3: 1001, 1002 and 1004 become 1004, 1005 and 1007, and a second
        // reroll gives 1007, 1008 and 1010. The ids reached this way need item rows as much as the
        // first three do.
        for (auto& token : tokens)
            token = SelectionToken::FromItemConfigId(Id(token.configId.MainId() + 3), 0, 1, true);
        platform::Console::Log("Reward rerolled");
        auto view = co_await GameSystem::Port<GameSystem::IPopupController>::Get().GetPopupAsync(
            GameSystem::PopupIndex::ChooseReward, {});
        // If the controller returns no view, or one of another type, the refresh is skipped and
        // the reroll still counts as done.
        if (auto* popup = dynamic_cast<GameSystem::IChooseRewardPopup*>(view.get()))
            co_await popup->RefreshAsync(State(), {});
        co_return Quendar::Core::Result<>::Ok();
    }
};

}  // namespace

void RegisterStageEventPopupSamples() {
    RegisterPopupSample(GameSystem::PopupIndex::ChooseReward, [] {
        static SampleReward reward;
        // Assigning over the static resets the tokens and the reroll count for each opening, while
        // the address that the states point to stays the same.
        reward = SampleReward{};
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ChooseReward, reward.State(), {});
    });
    // The merchant's store with the membership on offer; its upgrade button opens the upgrade store.
    RegisterPopupSample(GameSystem::PopupIndex::MerchantStore, [] {
        // The static keeps the merchant alive after this function has returned its task. Each
        // opening replaces it, so changes made in an earlier showing do not carry over.
        static std::unique_ptr<Gallery::SampleMerchant> kept;
        kept = std::make_unique<Gallery::SampleMerchant>();
        auto& merchant = *kept;
        // Marks the second item as sold out on top of what the sample builds, so the sample needs
        // at least two items.
        merchant.items[1].goodsState = GoodsState::OutOfStock;
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::MerchantStore, merchant.StoreState(), {});
    });
    // The upgrade store of four held items; an item opens its upgrade dialog.
    RegisterPopupSample(GameSystem::PopupIndex::BlacksmithStore, [] {
        // This static is separate from the one of the merchant's store. Opening the upgrade store
        // from there therefore does not destroy the merchant that the first popup was built on.
        static std::unique_ptr<Gallery::SampleMerchant> kept;
        kept = std::make_unique<Gallery::SampleMerchant>();
        auto& merchant = *kept;
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::BlacksmithStore, merchant.SmithState(), {});
    });
    // The collector's four treasures, the second one traded; a treasure only logs.
    RegisterPopupSample(GameSystem::PopupIndex::CollectorTreasure, [] {
        // Held in a static for the same reason as the merchants: the popup outlasts this call.
        static std::unique_ptr<Gallery::SampleCollector> kept;
        kept = std::make_unique<Gallery::SampleCollector>();
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::CollectorTreasure, kept->TreasureState(), {});
    });
    // A trade with item 1002 offered for treasure 1005 (the rarity warning); its buttons only log.
    RegisterPopupSample(GameSystem::PopupIndex::TradingItem, [] {
        // No static is kept here; the state returned by SampleTrade is handed straight to the
        // popup.
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::TradingItem, Gallery::SampleTrade(true), {});
    });
    // The alchemist's four recipes, the third locked; a recipe only logs.
    RegisterPopupSample(GameSystem::PopupIndex::AlchemistStore, [] {
        static std::unique_ptr<Gallery::SampleAlchemist> kept;
        kept = std::make_unique<Gallery::SampleAlchemist>();
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::AlchemistStore, kept->StoreState(), {});
    });
    // Opens the upgrade dialog directly, without the upgrade store beneath it, on a merchant of
    // its own.
    RegisterPopupSample(GameSystem::PopupIndex::UpgradeItem, [] {
        static std::unique_ptr<Gallery::SampleMerchant> kept;
        kept = std::make_unique<Gallery::SampleMerchant>();
        auto& merchant = *kept;
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::UpgradeItem, merchant.UpgradeState(1), {});
    });
    // Two curses gained after an altar; closing it logs.
    RegisterPopupSample(GameSystem::PopupIndex::ItemResult, [] {
        auto state = std::make_shared<ItemResultPopupState>();
        state->effectUI = ItemResultPopupState::EffectUI::Negative;
        // The number put into the title is written by hand and has to match the count of ids in
        // the loop below, here two.
        const platform::FormatArgument count[] = {int32_t{2}};
        state->popupTitle = LocalizeUtility::GetLocalizeString("RetentionUILocalize", "gain-curse", count);
        for (int32_t id : {2000, 2001})
            state->itemTokens.emplace_back(SelectionToken::Type::Curse, Id(id), -1, 1,
                                           ItemEntityMaterial::None, std::nullopt, false);
        // The callback is a coroutine that captures nothing, so it can run at closing time, long
        // after this function's locals are gone.
        state->onHidePopupCallback = []() -> platform::Task<> {
            platform::Console::Log("The item result closed");
            co_return;
        };
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ItemResult, state, {});
    });
}

}  // namespace Game::App
