#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/types/currency_type.h"
#include "config/values/resource.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/selection/has_selection_tokens.h"
#include "run/entities/selection/rerollable.h"
#include "run/entities/selection/selection_token.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/selection/skippable.h"
#include "run/entities/stage_events/choice_index.h"
#include "run/factories/item_reward_factory.h"
#include "run/factories/perk_reward_factory.h"
#include "run/reward.h"
#include "run/services/ports/choose_reward_popup.h"
#include "run/stage_event_presenter.h"

namespace Game::Gameplay::Modes::Base {

// The last step of a day: the day's reward becomes a chest and a stack of choice popups (the last
// random choice first, the fixed rewards last), the claims add up, skip rewards and rerolls
// (paid by a rewarded advert) apply to the entry on screen, and only the next-day step grants the
// total, saves and shows the closing dialogue. Entering at or past the goal stage wins the run.
//
// The claim, skip and reroll calls come from the popups; the open-reward and end-of-day choices
// from the stage-event view, which may send a choice twice: the next-day step and the move to the
// next day run once per entering, a repeat is logged and ignored.
class RewardingStageEventState final : public Quendar::Core::AsyncHierarchyStateMachine,
                                       public ISelectorAsync<int32_t>,
                                       public ISelectorAsync<StageEvents::ChoiceIndex>,
                                       public IRerollable,
                                       public IHasSelectionTokens,
                                       public ISkippable {
public:
    using Reward = Rewards::Reward;
    using RewardType = Reward::RewardType;

    static constexpr const char* kRerollAdvertKey = "watch_ads_to_run_reward_stage_event_state_reroll";
    const Resource ITEM_SKIP_CURRENCY_REWARD = Resource::GameCurrency(CurrencyType::Coin, 20);
    const Resource PERK_SKIP_CURRENCY_REWARD = Resource::GameCurrency(CurrencyType::PerkGem, 1);

    // One choice popup still to be offered.
    struct RewardEntry {
        RewardType kinds = RewardType::None;
        int32_t rewardLevel = -1;
        int32_t amount = -1;
        std::vector<SelectionToken> options;
        RewardType skipKind = RewardType::None;
        int32_t rerollTimes = 0;
    };

    RewardingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root, ICombatWorld& combatWorld,
                             BaseGameplayModeData& data, std::shared_ptr<IStageEventPresenter> presenter);

    // A claim (the chosen option indices) or, with none, a skip, of the entry on screen. An index
    // off the entry is an argument error and nothing is popped.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken cancellation) override;
    // The open-reward and end-of-day choices; the index is not examined.
    platform::Task<> SelectAsync(const std::vector<StageEvents::ChoiceIndex>& options,
                                 platform::CancellationToken cancellation) override;

    int32_t MaxRerollTimes() const override { return maxRerollTimes_; }
    int32_t CurrentRerollTimes() const override { return currentRerollTimes_; }
    bool CanReroll() const override;
    // Succeeds at once when a reroll is allowed: the options change once the advert was watched.
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken cancellation) override;
    const std::vector<SelectionToken>& SelectionTokens() const override { return _selectionTokens; }
    std::optional<Resource> SkipReward() const override { return skipReward_; }

    std::optional<Resource> GetSkipReward(RewardType skipKind) const;
    // The hero's currencies, with today's skip rewards added (they are granted only at the end).
    std::map<CurrencyType, int32_t> GetPlayerCurrentCurrency() const;
    void OnClickPlayerInventory();
    // The options of a reward's fixed part, none selectable: its items, perks, curses to remove
    // (stack -1) and curses to gain; `kinds` names the lists that gave some.
    static bool TryExtractRewards(const Reward& reward, RewardType& kinds,
                                  std::vector<SelectionToken>& tokens);

    // What the day has claimed so far and the entries still to offer (tests).
    const Reward& ClaimedReward() const noexcept { return _claimedReward; }
    const std::vector<RewardEntry>& RewardsStack() const noexcept { return _rewardsStack; }

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    platform::Task<> ShowRewardAfterCombatAsync(platform::CancellationToken token);
    platform::Task<> ReShowRewardPopupAsync(platform::CancellationToken token);
    platform::Task<> NextDayAsync();
    // Starts the next-day step unless this entering already did.
    void StartNextDay(const char* from);
    void SendNextDay(const char* from);
    void Reroll();
    void AddToClaim(const SelectionToken& token);
    std::shared_ptr<GameSystem::ChooseRewardPopupState> ChooseRewardState(RewardType kinds,
                                                                          bool withSkipAndReroll);
    void FlyRewardTrail(bool toPortrait);
    StageEvents::DialogueState Step(StageEventType type) const;

    BaseGameplayModeData& _data;
    ICombatWorld& _combatWorld;
    std::shared_ptr<IStageEventPresenter> _presenter;
    std::vector<RewardEntry> _rewardsStack;  // the back is the top
    std::vector<SelectionToken> _selectionTokens;
    std::unique_ptr<Factories::ItemRewardFactory> _itemRewardFactory;
    std::unique_ptr<Factories::PerkRewardFactory> _perkRewardFactory;
    Reward _claimedReward;
    std::map<CurrencyType, int32_t> _skipRewardReceived;
    std::vector<int32_t> _currentRewardOptions;
    int32_t maxRerollTimes_ = 0;
    int32_t currentRerollTimes_ = 0;
    std::optional<Resource> skipReward_;
    bool nextDayStarted_ = false;
    bool nextDaySent_ = false;
};

}  // namespace Game::Gameplay::Modes::Base
