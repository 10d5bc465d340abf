#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "run/entities/stage_events/dialogue_state.h"
#include "run/has_reward_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// An encounter whose choice becomes the day's reward: it fills the run's current record and hands
// the day to the rewarding state, which closes it with EndPhaseDialogDescription. The shared
// instance keeps that text from one choice to the next.
class RewardDay : public Gameplay::StageEvents::StageEventBase, public IHasRewardState {
public:
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using DialogueChoice = DialogueState::DialogueChoice;
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;
    using Reward = Gameplay::Modes::Base::Rewards::Reward;

    std::string EndPhaseDialogDescription() const override { return endPhaseDialogDescription_; }
    // Shows the opening step.
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;

    virtual DialogueState GetStartPhaseDialog() = 0;

protected:
    RewardDay(StageEventType type, std::string endPhaseDialogDescription)
        : StageEventBase(type, EventGroup::Encounter, FortuneType::Normal),
          endPhaseDialogDescription_(std::move(endPhaseDialogDescription)) {}

    // A choice other than the next day (−1).
    virtual platform::Task<> ChooseAsync(int32_t choiceIndex,
                                         platform::CancellationToken cancellationToken) = 0;
    // Fills the current record's reward with what `makeReward` builds and hands the day to the
    // rewarding state; without a current record the error is logged, nothing is drawn and the
    // day ends.
    void GrantReward(const std::function<Reward()>& makeReward, std::string endPhaseDialogDescription);

    std::string endPhaseDialogDescription_;
};

// A treasure chest: its one choice opens a pick of items (MysteriousTreasure) or perks
// (MysteriousTreasure1) of level 1 with one reroll. It draws nothing itself.
class MysteriousTreasureBase : public RewardDay {
public:
    static constexpr const char* DESCRIPTION = "mysterious-treasure-storytelling-start-1";
    DialogueState GetStartPhaseDialog() override;

protected:
    explicit MysteriousTreasureBase(StageEventType type) : RewardDay(type, DESCRIPTION) {}
    platform::Task<> ChooseAsync(int32_t choiceIndex, platform::CancellationToken cancellationToken) override;
};

class MysteriousTreasure final : public MysteriousTreasureBase {
public:
    static constexpr StageEventType TYPE = StageEventType::MysteriousTreasure;
    MysteriousTreasure() : MysteriousTreasureBase(TYPE) {}
    Reward GetReward(BaseGameplayModeData& runData) override;
};

class MysteriousTreasure1 final : public MysteriousTreasureBase {
public:
    static constexpr StageEventType TYPE = StageEventType::MysteriousTreasure1;
    MysteriousTreasure1() : MysteriousTreasureBase(TYPE) {}
    Reward GetReward(BaseGameplayModeData& runData) override;
};

// SanctuaryAltar: lift one curse (met only while the hero carries one) or perks of level 2.
class SanctuaryAltar final : public RewardDay {
public:
    static constexpr StageEventType TYPE = StageEventType::SanctuaryAltar;
    SanctuaryAltar() : RewardDay(TYPE, {}) {}
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;
    DialogueState GetStartPhaseDialog() override;
    Reward GetReward(BaseGameplayModeData& runData) override;

protected:
    platform::Task<> ChooseAsync(int32_t choiceIndex, platform::CancellationToken cancellationToken) override;
};

// SanctuaryAltar1: items of level 2 or perks of level 1.
class SanctuaryAltar1 final : public RewardDay {
public:
    static constexpr StageEventType TYPE = StageEventType::SanctuaryAltar1;
    SanctuaryAltar1() : RewardDay(TYPE, {}) {}
    DialogueState GetStartPhaseDialog() override;
    Reward GetReward(BaseGameplayModeData& runData) override;
    Reward GetRewardPerk(BaseGameplayModeData& runData);

protected:
    platform::Task<> ChooseAsync(int32_t choiceIndex, platform::CancellationToken cancellationToken) override;
};

// The cursed altar: level-3 perks together with one curse, or leave with the hero's line.
class CursedAltar final : public RewardDay {
public:
    static constexpr StageEventType TYPE = StageEventType::CursedAltar;
    static constexpr const char* END_ACCEPTED = "curse-altar-storytelling-end-1";
    static constexpr const char* END_LEFT = "curse-altar-storytelling-end-2";
    CursedAltar() : RewardDay(TYPE, END_LEFT) {}
    // The closing text is the leave's again, whatever an earlier day chose.
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    DialogueState GetStartPhaseDialog() override;
    // Level-3 perks (floored PerkRewardAmount, one reroll) and one curse from the CurseKey stream.
    Reward GetReward(BaseGameplayModeData& runData) override;

protected:
    platform::Task<> ChooseAsync(int32_t choiceIndex, platform::CancellationToken cancellationToken) override;
};

}  // namespace Game::StageEvents
