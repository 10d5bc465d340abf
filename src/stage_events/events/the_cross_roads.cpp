/*
 * Offers three destinations and hands the day over to the event behind the chosen one. Entering
 * stores the day's record and shows a single step whose selector is this event, so the answer
 * returns to SelectAsync. There the option is mapped to an event type, the type's name is looked
 * up in the event registry, and the event found is injected with the same run, executer and world
 * before it is entered. When no target can be found the day ends instead of stalling.
 */
#include "stage_events/events/the_cross_roads.h"

#include <string>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/stage_event_executer.h"

namespace Game::StageEvents {

using Gameplay::StageEvents::DialogueChoiceType;

TheCrossRoads::TheCrossRoads() : StageEventBase(TYPE, EventGroup::Encounter, Game::FortuneType::Normal) {}

// The second argument of each entry is the index TargetOf switches on, so the two must change
// together: button 1 carries 0 and leads to the blacksmith.
const std::vector<TheCrossRoads::DialogueChoice>& TheCrossRoads::Choices() {
    static const std::vector<DialogueChoice> choices = {
        DialogueChoice(DialogueChoiceType::Execution, 0, "the-crossroads-button-1"),
        DialogueChoice(DialogueChoiceType::Execution, 1, "the-crossroads-button-2"),
        DialogueChoice(DialogueChoiceType::Execution, 2, "the-crossroads-button-3")};
    return choices;
}

StageEventType TheCrossRoads::TargetOf(int32_t option) {
    switch (option) {
        case 0:
            return StageEventType::Blacksmith;
        case 1:
            return StageEventType::Merchant;
        case 2:
            return StageEventType::Campfire;
        default:
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                            "option: " + std::to_string(option) + " is not a cross-roads choice");
    }
}

TheCrossRoads::DialogueState TheCrossRoads::GetStartPhaseDialog() const {
    DialogueState step;
    step.type = TYPE;
    step.stage = RunData().stage;
    step.actorState = ActorState::Invalid();
    step.description = "the-cross-roads-storytelling-start-1";
    step.choices = Choices();
    // The step keeps a plain pointer to this event, so the event must outlive the step. The cast
    // is needed because this getter is const while answering isn't.
    step.choiceSelector = const_cast<TheCrossRoads*>(this);
    step.dialogTag = kTag;
    return step;
}

platform::Task<> TheCrossRoads::EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) {
    // Stored before the step is shown, so an answer arriving during the showing already finds it.
    record_ = std::move(data);
    co_await Executer().Presenter().ShowDialogueAsync(GetStartPhaseDialog(), token);
}

platform::Task<> TheCrossRoads::SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                            platform::CancellationToken token) {
    if (options.empty()) co_return;
    const int32_t option = options.front().value;
    // Checked before TargetOf, which would throw for -1.
    if (option == -1) {
        Executer().EndDay();
        co_return;
    }
    const StageEventType target = TargetOf(option);
    using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;
    const auto event = Registry::IsInitialized() ? Registry::Get(platform::EnumName(target)) : nullptr;
    if (!event) {
        Executer().EndDay();
        co_return;
    }
    auto record = record_;
    // Falls back to the run's current record when this event was entered without one.
    if (!record && RunData().stageEventData) record = RunData().stageEventData->currentStageEventData;
    event->Inject(RunData(), Executer(), World());
    co_await event->EnterAsync(record, token);
}

}  // namespace Game::StageEvents
