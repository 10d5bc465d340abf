#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run/entities/event_context.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// A fortune day with two fates: the start step offers them; the chosen one is applied inside a
// "stage-event" scope and played, recorded in the day's choices, and an end step shows it again
// with the next-day choice.
class ChoiceFortuneEvent : public Gameplay::StageEvents::StageEventBase {
public:
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using DialogueChoice = DialogueState::DialogueChoice;
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;

    std::string EndPhaseDialogDescription() const override { return {}; }
    // Shows the start step; nothing is applied here.
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;

    DialogueState GetStartPhaseDialog();
    // From the last recorded choice; an index other than 0 or 1 is refused with
    // "Invalid choice index".
    DialogueState GetEndPhaseDialog(const Data& stageEvent);
    // The two fates, built on first use and shared by every run.
    virtual const std::vector<DialogueChoice>& Choices() const = 0;

protected:
    ChoiceFortuneEvent(StageEventType type, Game::FortuneType fortuneType, DialogueState::DialogTag startTag,
                       std::string startDialogue)
        : StageEventBase(type, EventGroup::Fortune, fortuneType),
          startTag_(startTag),
          startDialogue_(std::move(startDialogue)) {}

    // Whether an index other than 0 or 1 is refused before anything opens (the wisps); the
    // trap opens and resolves its scope without an effect and refuses it at the end step.
    virtual bool RefusesUnknownChoiceFirst() const = 0;
    virtual std::string EndDialogue(int32_t choiceIndex) const = 0;
    // The fate of choice c; nothing for an index without one.
    virtual void ApplyChoice(int32_t choiceIndex, EventContext& context) = 0;
    void AddModifier(StatType stat, float amount, StatModifierType modifierType, const EventContext& context);

private:
    platform::Task<> SelectChoiceAsync(int32_t choiceIndex, platform::CancellationToken cancellationToken);

    DialogueState::DialogTag startTag_;
    std::string startDialogue_;
};

// Lose 10 % of the maximum health as a stage-event hit, or 5 % Defense; met above 20 % health.
class SpikeTrap final : public ChoiceFortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::SpikeTrap;
    static constexpr const char* START_DIALOGUE = "spike-trap-storytelling-start-1";
    static constexpr float HP_STAT_LOSS = 0.1f;
    static constexpr float DEF_STAT_LOSS = 0.05f;
    SpikeTrap();
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;
    const std::vector<DialogueChoice>& Choices() const override;

protected:
    bool RefusesUnknownChoiceFirst() const override { return false; }
    std::string EndDialogue(int32_t choiceIndex) const override;
    void ApplyChoice(int32_t choiceIndex, EventContext& context) override;

private:
    std::array<std::string, 2> _endDialogue{"spike-trap-storytelling-end-1", "spike-trap-storytelling-end-1"};
};

// Attack +5 % or CriticalChance +0.03.
class WillOfTheWisp final : public ChoiceFortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::WillOfTheWisp;
    static constexpr const char* START_DIALOGUE = "will-of-the-wisp-storytelling-start-1";
    static constexpr const char* END_DIALOGUE = "will-of-the-wisp-storytelling-end-1";
    static constexpr float ATK_STAT_GAIN = 0.05f;
    static constexpr float CRIT_STAT_GAIN = 0.03f;
    WillOfTheWisp();
    const std::vector<DialogueChoice>& Choices() const override;

protected:
    bool RefusesUnknownChoiceFirst() const override { return true; }
    std::string EndDialogue(int32_t) const override { return END_DIALOGUE; }
    void ApplyChoice(int32_t choiceIndex, EventContext& context) override;
};

// A heal of 10 % of the maximum health or Defense +5 %.
class WillOfTheWisp1 final : public ChoiceFortuneEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::WillOfTheWisp1;
    static constexpr const char* START_DIALOGUE = "will-of-the-wisp-storytelling-start-1";
    static constexpr const char* END_DIALOGUE = "will-of-the-wisp-storytelling-end-1";
    static constexpr float MAIN_STAT_GAIN_1 = 0.1f;
    static constexpr float MAIN_STAT_GAIN_2 = 0.05f;
    WillOfTheWisp1();
    const std::vector<DialogueChoice>& Choices() const override;

protected:
    bool RefusesUnknownChoiceFirst() const override { return true; }
    std::string EndDialogue(int32_t) const override { return END_DIALOGUE; }
    void ApplyChoice(int32_t choiceIndex, EventContext& context) override;
};

}  // namespace Game::StageEvents
