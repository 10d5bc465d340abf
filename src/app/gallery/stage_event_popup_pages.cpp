#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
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
#include "platform/ui/scroll_rect.h"
#include "stage_event_ui/choose_reward_popup.h"
#include "stage_event_ui/item_result_popup.h"
#include "stage_event_ui/stage_event_ui_layout_readers.h"
#include "widgets/base/widgets_base_layout_readers.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace StageEventPopupSamples {

using nlohmann::json;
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
    const json region = {{"name", "Moment" + std::to_string(i)},
                         {"rect",
                          {{"anchorMin", {static_cast<double>(i) / of, 0}},
                           {"anchorMax", {static_cast<double>(i + 1) / of, 1}},
                           {"size", {0, 0}}}}};
    return platform::LayoutLoader::Build(region.dump(), root, "gallery/moment");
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

}  // namespace StageEventPopupSamples

std::vector<GalleryPage> StageEventPopupPages() {
    return {
        {"choose_reward", 2160, 1080, StageEventPopupSamples::BuildChooseReward},
        {"item_result", 1620, 1080, StageEventPopupSamples::BuildItemResult},
    };
}

}  // namespace Game::App::Gallery
