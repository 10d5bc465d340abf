#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery/gallery.h"
#include "app/gallery/pages.h"
#include "app/gallery/trading_samples.h"
#include "config/loader/loader.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/interaction_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "stage_event_ui/blacksmith_store_popup.h"
#include "stage_event_ui/choose_reward_popup.h"
#include "stage_event_ui/collector_treasure_popup.h"
#include "stage_event_ui/item_result_popup.h"
#include "stage_event_ui/merchant_store_popup.h"
#include "stage_event_ui/stage_event_ui_layout_readers.h"
#include "stage_event_ui/trading_item_popup.h"
#include "stage_event_ui/upgrade_item_popup.h"
#include "widgets/base/widgets_base_layout_readers.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace StageEventPopupSamples {

using RewardType = Gameplay::Modes::Base::Rewards::Reward::RewardType;

void Prepare() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsBaseLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    StageEventPopups::RegisterStageEventUiLayoutReaders();
    if (!Config::Loader::ItemConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
}

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// An offer as the rewarding state makes it; it answers nobody.
class SampleRewards final : public IHasSelectionTokens,
                            public ISelectorAsync<int32_t>,
                            public ISkippable,
                            public IRerollable {
public:
    std::vector<SelectionToken> tokens;
    std::optional<Resource> skip;
    bool canReroll = false;
    const std::vector<SelectionToken>& SelectionTokens() const override { return tokens; }
    platform::Task<> SelectAsync(const std::vector<int32_t>&, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    std::optional<Resource> SkipReward() const override { return skip; }
    int32_t MaxRerollTimes() const override { return 3; }
    int32_t CurrentRerollTimes() const override { return 1; }
    bool CanReroll() const override { return canReroll; }
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken) override {
        co_return Quendar::Core::Result<>::Ok();
    }
};

platform::GameObject* Quarter(platform::GameObject* root, int i, int of) {
    return PageColumn(root, i, of, "Moment", "gallery/moment");
}

// The reward popup in region `i` of `of`, set up, shown and every card flown in.
StageEventPopups::ChooseRewardPopup& OpenReward(platform::GameObject* root, int i, int of,
                                                std::shared_ptr<SampleRewards> rewards, RewardType type) {
    auto* made = platform::LayoutLoader::Instantiate("layouts/popups/stage_events/choose_reward_popup",
                                                     Quarter(root, i, of));
    // The offers live as long as the process: the page's popups point at them.
    static std::vector<std::shared_ptr<SampleRewards>> kept;
    kept.push_back(rewards);
    auto* popup = made->GetComponent<StageEventPopups::ChooseRewardPopup>();
    Steps(1);
    (void)popup->InitializeAsync({});
    auto state = std::make_shared<GameSystem::ChooseRewardPopupState>();
    state->rewardType = type;
    state->hasSelectionTokens = rewards.get();
    state->selectorAsync = rewards.get();
    state->skippable = rewards.get();
    state->rerollable = rewards.get();
    state->playerInventoryCurrencies = {{Game::CurrencyType::Coin, 245}, {Game::CurrencyType::PerkGem, 3}};
    auto setup = popup->SetupAsync(state, {});
    Steps(1);
    auto shown = popup->ShowAsync({});
    Steps(90);
    return *popup;
}

SelectionToken Item(int32_t id, bool selectable = true) {
    return SelectionToken::FromItemConfigId(Id(id), 0, 1, selectable);
}
SelectionToken Perk(int32_t id) {
    return {SelectionToken::Type::Perk, Id(id), -1, 1, ItemEntityMaterial::None, std::nullopt, true};
}
SelectionToken Curse(int32_t id) {
    return {SelectionToken::Type::Curse, Id(id), -1, 1, ItemEntityMaterial::None, std::nullopt, false};
}

platform::GameObject* BuildChooseReward() {
    Prepare();
    platform::GameObject* root = PageCanvas("ChooseRewardPage", "#3A4A5CFF", 4 * 1080);
    // Three items, the second chosen.
    auto three = std::make_shared<SampleRewards>();
    three->tokens = {Item(1001), Item(1002), Item(1004)};
    auto& first = OpenReward(root, 0, 4, three, RewardType::Item);
    first.OnClickItem(1);
    Steps(30);
    // Four perks: the list scrolls, shown halfway down.
    auto four = std::make_shared<SampleRewards>();
    four->tokens = {Perk(1000), Perk(1002), Perk(1003), Perk(1005)};
    auto& second = OpenReward(root, 1, 4, four, RewardType::Perk);
    second.settings.scrollRect->SetVerticalNormalizedPosition(0.5f);
    // Curses that cannot be chosen: "Claim All".
    auto curses = std::make_shared<SampleRewards>();
    curses->tokens = {Curse(2000), Curse(2001)};
    OpenReward(root, 2, 4, curses, RewardType::GainCurse);
    // After a battle: skip for 15 coins, reroll 2 of 3 left.
    auto battle = std::make_shared<SampleRewards>();
    battle->tokens = {Item(1005), Item(1006), Item(1007)};
    battle->skip = Resource::GameCurrency(Game::CurrencyType::Coin, 15);
    battle->canReroll = true;
    OpenReward(root, 3, 4, battle, RewardType::Item);
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

// The result panel in region `i` of three, set up and shown to its end.
void OpenResult(platform::GameObject* root, int i, ItemResultPopupState::EffectUI effect, const char* key,
                std::vector<SelectionToken> tokens) {
    auto* made = platform::LayoutLoader::Instantiate("layouts/popups/stage_events/item_result_popup",
                                                     Quarter(root, i, 3));
    auto* popup = made->GetComponent<StageEventPopups::ItemResultPopup>();
    Steps(1);
    (void)popup->InitializeAsync({});
    auto state = std::make_shared<ItemResultPopupState>();
    state->effectUI = effect;
    const platform::FormatArgument count[] = {static_cast<int32_t>(tokens.size())};
    state->popupTitle = effect == ItemResultPopupState::EffectUI::Positive
                            ? LocalizeUtility::GetLocalizeString("RetentionUILocalize", key)
                            : LocalizeUtility::GetLocalizeString("RetentionUILocalize", key, count);
    state->itemTokens = std::move(tokens);
    auto setup = popup->SetupAsync(state, {});
    Steps(2);
    auto shown = popup->ShowAsync({});
    Steps(90);
}

platform::GameObject* BuildItemResult() {
    Prepare();
    platform::GameObject* root = PageCanvas("ItemResultPage", "#3A4A5CFF", 3 * 1080);
    using EffectUI = ItemResultPopupState::EffectUI;
    // The fountain's rarity up, two curses gained, three curses lifted.
    OpenResult(root, 0, EffectUI::Positive, "rarity_up",
               {SelectionToken::FromItemConfigId(Id(1002), 0, 1, false)});
    OpenResult(root, 1, EffectUI::Negative, "gain-curse", {Curse(2000), Curse(2001)});
    OpenResult(root, 2, EffectUI::Remove, "remove-curse", {Curse(2000), Curse(2001), Curse(2002)});
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

// A popup of `address` in region `i` of `of`, initialised, set up with `state` and shown to its end.
template <class T>
T& OpenTrading(platform::GameObject* root, int i, int of, const char* address,
               std::shared_ptr<Navigation::Popup::IPopupState> state) {
    auto* made = platform::LayoutLoader::Instantiate(address, Quarter(root, i, of));
    auto* popup = made->GetComponent<T>();
    Steps(1);
    (void)popup->InitializeAsync({});
    Steps(1);
    auto setup = popup->SetupAsync(state, {});
    Steps(2);
    auto shown = popup->ShowAsync({});
    Steps(90);
    return *popup;
}

SampleMerchant& KeptMerchant() {
    // The page's popups point at their merchants for the life of the process.
    static std::vector<std::unique_ptr<SampleMerchant>> kept;
    kept.push_back(std::make_unique<SampleMerchant>());
    return *kept.back();
}

constexpr const char* kMerchantLayout = "layouts/popups/stage_events/merchant_store_popup";

platform::GameObject* BuildMerchantStore() {
    Prepare();
    platform::GameObject* root = PageCanvas("MerchantStorePage", "#3A4A5CFF", 3 * 1080);
    // Opening with the second item sold out and the membership on offer.
    auto& opening = KeptMerchant();
    opening.items[1].goodsState = GoodsState::OutOfStock;
    OpenTrading<StageEventPopups::MerchantStorePopup>(root, 0, 3, kMerchantLayout, opening.StoreState());
    // The membership owned: every item on sale at half, the perks not.
    auto& member = KeptMerchant();
    member.membership = GoodsState::AlreadyOwned;
    for (auto& goods : member.items) goods.discount = 0.5f;
    OpenTrading<StageEventPopups::MerchantStorePopup>(root, 1, 3, kMerchantLayout, member.StoreState());
    // No reroll left: a red 0 and the advert mark; no upgrade left either.
    auto& spent = KeptMerchant();
    spent.rerolls = 2;
    spent.upgradesMade = 3;
    spent.membership = GoodsState::OutOfStock;
    OpenTrading<StageEventPopups::MerchantStorePopup>(root, 2, 3, kMerchantLayout, spent.StoreState());
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

platform::GameObject* BuildGoldMembershipTooltip() {
    Prepare();
    platform::GameObject* root = PageCanvas("GoldMembershipTooltipPage", "#3A4A5CFF", 2 * 1080);
    // Affordable: the unlock button; too dear: the red price and no button.
    auto& affordable = KeptMerchant();
    auto& first = OpenTrading<StageEventPopups::MerchantStorePopup>(root, 0, 2, kMerchantLayout,
                                                                    affordable.StoreState());
    first.OnClickShowGoldMemberShip();
    auto& dear = KeptMerchant();
    dear.membership = GoodsState::CannotAfford;
    dear.coins = 20;
    auto& second =
        OpenTrading<StageEventPopups::MerchantStorePopup>(root, 1, 2, kMerchantLayout, dear.StoreState());
    second.OnClickShowGoldMemberShip();
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

platform::GameObject* BuildUpgradeItem() {
    Prepare();
    platform::GameObject* root = PageCanvas("UpgradeItemPage", "#3A4A5CFF", 2 * 1080);
    auto& merchant = KeptMerchant();
    OpenTrading<StageEventPopups::UpgradeItemPopup>(
        root, 0, 2, "layouts/popups/stage_events/upgrade_item_popup", merchant.UpgradeState(1));
    // A failed attempt: the failed panel, then the refund over it, caught while they hold.
    auto& failed = OpenTrading<StageEventPopups::UpgradeItemPopup>(
        root, 1, 2, "layouts/popups/stage_events/upgrade_item_popup", merchant.UpgradeState(1));
    failed.ShowFailedPanel();
    Steps(6);
    failed.OnShowReturnPanel({3021, Resource::GameCurrency(Game::CurrencyType::Coin, 12)});
    Steps(24);
    return root;
}

platform::GameObject* BuildBlacksmithStore() {
    Prepare();
    platform::GameObject* root = PageCanvas("BlacksmithStorePage", "#3A4A5CFF", 1080);
    // Six rarities' rates; the last offer too dear, the second at its highest rank.
    auto& merchant = KeptMerchant();
    merchant.upgrades[1].goodsState = GoodsState::OutOfStock;
    OpenTrading<StageEventPopups::BlacksmithStorePopup>(
        root, 0, 1, "layouts/popups/stage_events/blacksmith_store_popup", merchant.SmithState());
    Steps(120);
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

platform::GameObject* BuildCollectorTreasure() {
    Prepare();
    platform::GameObject* root = PageCanvas("CollectorTreasurePage", "#3A4A5CFF", 1080);
    // Four treasures in two rows, the second one traded already.
    static std::vector<std::unique_ptr<SampleCollector>> kept;
    kept.push_back(std::make_unique<SampleCollector>());
    OpenTrading<StageEventPopups::CollectorTreasurePopup>(
        root, 0, 1, "layouts/popups/stage_events/collector_treasure_popup", kept.back()->TreasureState());
    Steps(120);
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

platform::GameObject* BuildTradingItem() {
    Prepare();
    platform::GameObject* root = PageCanvas("TradingItemPage", "#3A4A5CFF", 2 * 1080);
    constexpr const char* kTradingLayout = "layouts/popups/stage_events/trading_item_popup";
    // Choosing: only the treasure, the add slot and the centred "Add item" button.
    OpenTrading<StageEventPopups::TradingItemPopup>(root, 0, 2, kTradingLayout, SampleTrade(false));
    // Trading an Epic item for a Rare treasure: both cards and the rarity warning.
    OpenTrading<StageEventPopups::TradingItemPopup>(root, 1, 2, kTradingLayout, SampleTrade(true));
    platform::TweenManager::Main().KillAll(true);
    Steps(2);
    return root;
}

}  // namespace StageEventPopupSamples

std::vector<GalleryPage> StageEventPopupPages() {
    return {
        {"choose_reward", 2160, 1080, StageEventPopupSamples::BuildChooseReward},
        {"item_result", 1620, 1080, StageEventPopupSamples::BuildItemResult},
        {"merchant_store", 1620, 1080, StageEventPopupSamples::BuildMerchantStore},
        {"gold_membership_tooltip", 1080, 1080, StageEventPopupSamples::BuildGoldMembershipTooltip},
        {"upgrade_item", 1080, 1080, StageEventPopupSamples::BuildUpgradeItem},
        {"blacksmith_store", 540, 1080, StageEventPopupSamples::BuildBlacksmithStore},
        {"collector_treasure", 540, 1080, StageEventPopupSamples::BuildCollectorTreasure},
        {"trading_item", 1080, 1080, StageEventPopupSamples::BuildTradingItem},
    };
}

}  // namespace Game::App::Gallery
