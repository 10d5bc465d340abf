#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "run/entities/event_context.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// A fortune day: one narrated step showing what the hero meets, then its effects, applied once
// inside a "stage-event" scope after the step is shown, and played. The step's only choice is the
// next day. What a day draws lives in EnterAsync itself (HiddenStash keeps its coins on the
// instance until its next day). A step whose tag holds the choice back releases it at the end.
class FortuneEvent : public Gameplay::StageEvents::StageEventBase {
public:
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;

    std::string EndPhaseDialogDescription() const override { return description_; }
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    // The next day, whatever is chosen.
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;

protected:
    // What one day shows and does: the rows of the step and its effects, in the rows' order.
    struct Day {
        std::vector<DialogueState::OutcomeRow> rows;
        std::function<void(EventContext&)> effects;
    };

    FortuneEvent(StageEventType type, Game::FortuneType fortuneType, DialogueState::DialogTag tag,
                 std::string description)
        : StageEventBase(type, EventGroup::Fortune, fortuneType),
          tag_(tag),
          description_(std::move(description)) {}

    // Draws the day's values (step 1) and says what follows from them.
    virtual Day DrawDay() = 0;
    // The step shown for a drawn day.
    DialogueState GetStartPhaseDialog(std::vector<DialogueState::OutcomeRow> rows);
    // Adds this visit's amount to the modifier kept under the event's name.
    void AddModifier(StatType stat, float amount, StatModifierType modifierType, const EventContext& context,
                     float delay = 0);

private:
    DialogueState::DialogTag tag_;
    std::string description_;
};

// MaxHealth +7 % and Defense or HealAmplify +5 %; holds its choice back until the effects played.
class AncientBracelet final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::AncientBracelet;
    static constexpr float MAIN_STAT_GAIN = 0.07f;
    static constexpr float SUB_STAT_GAIN = 0.05f;
    AncientBracelet();

protected:
    Day DrawDay() override;
};

// Attack, Defense or HealAmplify −5 % for 20 coins.
class CursedCoin final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::CursedCoin;
    static constexpr int32_t COIN_AMOUNT = 20;
    static constexpr float STAT_PERCENTAGE = 0.05f;
    CursedCoin();

protected:
    Day DrawDay() override;
};

// Defense or HealAmplify +5 %.
class GlowingStone final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::GlowingStone;
    static constexpr float MAIN_STAT_GAIN = 0.05f;
    GlowingStone();

protected:
    Day DrawDay() override;
};

// Heals 10 to 15 % of the maximum health; met only below 80 % health.
class HealingLight final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::HealingLight;
    static constexpr int32_t MAIN_STAT_GAIN_MIN = 10;
    static constexpr int32_t MAIN_STAT_GAIN_MAX = 16;  // exclusive
    HealingLight();
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;

protected:
    Day DrawDay() override;
};

// 25 to 35 coins from the run's EventContent stream.
class HiddenStash final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::HiddenStash;
    static constexpr int32_t MAIN_STAT_GAIN_MIN = 25;
    static constexpr int32_t MAIN_STAT_GAIN_MAX = 36;  // exclusive
    HiddenStash();
    int32_t CoinGain() const noexcept { return _coinGain; }

protected:
    Day DrawDay() override;

private:
    int32_t _coinGain = 0;
};

// Attack or HealAmplify −5 %.
class PoisonGas final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::PoisonGas;
    static constexpr float MAIN_STAT_LOSS = 0.05f;
    PoisonGas();

protected:
    Day DrawDay() override;
};

// MaxHealth −3 % and, by the EventContent stream's lowest bit, CriticalDamage +0.15 or
// CriticalChance +0.05.
class ShadowBlade final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::ShadowBlade;
    static constexpr float MAIN_STAT_LOSS = 0.03f;
    static constexpr float MAIN_STAT_GAIN_1 = 0.05f;
    static constexpr float MAIN_STAT_GAIN_2 = 0.15f;
    ShadowBlade();

protected:
    Day DrawDay() override;
};

// MaxHealth +5 %.
class SpiritWhisper final : public FortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::SpiritWhisper;
    static constexpr float MAIN_STAT_GAIN = 0.05f;
    SpiritWhisper();

protected:
    Day DrawDay() override;
};

}  // namespace Game::StageEvents
