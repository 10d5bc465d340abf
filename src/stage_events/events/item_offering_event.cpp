/*
 * Drives an event in which the player offers a held item at a stated chance. The start step shows
 * the good and bad odds; SelectAsync then ends the day, opens the item chooser or shows the
 * actor's closing line, depending on the choice index. The list in _selections links the parts:
 * choice 0 fills and sorts it, ChooserState hands it to the popup, and OfferedItem turns a
 * position in it back into an inventory item. Its order must therefore not change between showing
 * the chooser and resolving the pick.
 */
#include "stage_events/events/item_offering_event.h"

#include <string>
#include <utility>

#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/operations/selection_token_operations.h"
#include "run/stage_event_executer.h"
#include "stage_events/contract/chance_base_stage_event_operations.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/store_day.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::ChanceBaseStageEventOperations;
using Gameplay::StageEvents::DialogueSystem;
using GameSystem::PopupIndex;
using Factory = DialogueSystem::Outcome::Factory;

}  // namespace

ItemOfferingEvent::ItemOfferingEvent(StageEventType type, Texts texts)
    : StageEventBase(type, EventGroup::Encounter, Game::FortuneType::Normal), texts_(std::move(texts)) {}

// Clears what an earlier visit left behind, so a reused instance starts without a list or an
// offer.
void ItemOfferingEvent::Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                               ICombatWorld& combatWorld) {
    StageEventBase::Inject(runData, executer, combatWorld);
    _selections.clear();
    offered_ = false;
}

// Fills only the common part; callers add choices and a selector before showing the step.
DialogueState ItemOfferingEvent::Step(ActorState actor, std::string description, int32_t tag) const {
    DialogueState step;
    step.type = Type();
    step.stage = RunData().stage;
    step.actorState = actor;
    step.description = std::move(description);
    step.dialogTag = static_cast<DialogueState::DialogTag>(tag);
    return step;
}

DialogueState ItemOfferingEvent::GetStartPhaseDialog() const {
    // The two rows are complements: a rate of 0.6 shows 60 % for the good outcome and 40 % for the
    // bad one.
    const float rate = ChanceBaseStageEventOperations::GetRate(*this, RunData());
    auto step = Step(ActorState::Invalid(), texts_.start, 14);
    step.choices = {
        DialogueSystem::Choice::Factory::FromOutcomes(
            0, "choose-item-button-title-1",
            {Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, rate,
                                           TokenValueType::Percentage, texts_.goodKey,
                                           Factory::StatTagPattern::ValueKey, texts_.goodTag),
             Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 1.0f - rate,
                                           TokenValueType::Percentage, texts_.badKey,
                                           Factory::StatTagPattern::ValueKey, texts_.badTag)}),
        DialogueSystem::Choice::Factory::CustomLeave("leave-button-title", "leave-button-description")};
    // The selector pointer is not const while this method is, hence the cast. SelectAsync changes
    // the event through it, so the event itself must not be a const object.
    step.choiceSelector = const_cast<ItemOfferingEvent*>(this);
    return step;
}

// To be called after _selections is filled and sorted. `this` as selector brings the popup's
// answer back to the event.
std::shared_ptr<ChooseItemPopupState> ItemOfferingEvent::ChooserState() {
    auto state = std::make_shared<ChooseItemPopupState>();
    state->titlePopup = "available_items";
    state->requirementTitle = "offer-item-description";
    state->items = _selections;
    state->selectorAsync = this;
    state->isRarityFilterOption = true;
    state->isShowButton = true;
    state->buttonTitle = "btn-confirm";
    return state;
}

platform::Task<> ItemOfferingEvent::SelectAsync(
    const std::vector<Gameplay::StageEvents::ChoiceIndex>& options, platform::CancellationToken token) {
    // An empty list does nothing, not even end the day. Otherwise only the first option counts.
    if (options.empty()) co_return;
    switch (options.front().value) {
        case -1:
            Executer().EndDay();
            break;
        case 0: {
            // Rebuilt from the inventory at each opening; without the clear, a second opening
            // would add the same items again.
            _selections.clear();
            for (const auto& item : RunData().player->Inventory().Items()) {
                const auto record = EventPopups::RecordOf(*item);
                if (!record) continue;
                // Offerability is passed on as a flag rather than filtered here; an item is left
                // out only when no token comes back.
                if (auto token_ = EventPopups::HeldItemToken(*item, IsOfferable(record->rarity)))
                    Gameplay::Operations::SelectionTokenOperations::AddOrMerge(_selections, *token_);
            }
            Gameplay::Operations::SelectionTokenOperations::Sorting(_selections);
            auto& view = World().StageEventView();
            // The step's choices are off while the chooser is open, and back on once the popup
            // call has finished.
            view.SetInteractableChoice(false);
            co_await EventPopups::Popups().ShowPopupAsync(PopupIndex::ChooseItem, ChooserState(), token);
            view.SetInteractableChoice(true);
            break;
        }
        case 1: {
            // Tag 131 holds the choice back, so the UnblockChoicesAsync call below is needed for
            // the player to leave.
            auto step =
                Step(ActorState::Left(1, ActorState::Emotion::Spell), EndPhaseDialogDescription(), 131);
            step.choices = DialogueSystem::Choice::Factory::EndDay();
            step.choiceSelector = this;
            co_await Executer().Presenter().ShowDialogueAsync(step, token);
            co_await Executer().UnblockChoicesAsync(0, token);
            break;
        }
        default:
            break;
    }
}

std::shared_ptr<ItemEntity> ItemOfferingEvent::OfferedItem(int32_t position) const {
    // With three entries, positions 0 to 2 pass. The size is cast to a signed type so both sides
    // compare as signed numbers.
    if (position < 0 || position >= static_cast<int32_t>(_selections.size())) {
        platform::Console::Error("Offered item " + std::to_string(position) + " out of range");
        return nullptr;
    }
    // Looked up again by guid, because the list holds tokens and the item may have left the
    // inventory since. An error and a null value both end in null, which callers have to check.
    auto held = RunData().player->Inventory().GetItem(_selections[static_cast<size_t>(position)].guid);
    if (held.IsErr() || !held.Value) {
        platform::Console::Error("The offered item is no longer held");
        return nullptr;
    }
    return held.Value;
}

platform::Task<> ItemOfferingEvent::ShowResultAsync(std::shared_ptr<ItemResultPopupState> result,
                                                    platform::CancellationToken token) {
    auto& view = World().StageEventView();
    auto& popups = EventPopups::Popups();
    view.SetInteractableChoice(false);
    // Started without waiting, so the result popup opens while the chooser is still closing. The
    // empty token keeps the hiding independent of `token`.
    EventPopups::Detached(popups.HidePopupAsync(PopupIndex::ChooseItem, {}));
    co_await popups.ShowPopupAsync(PopupIndex::ItemResult, std::move(result), token);
    view.SetInteractableChoice(true);
}

// Both steps are taken by value, so they live in the coroutine until the second one has been
// shown.
platform::Task<> ItemOfferingEvent::ShowClosingAsync(DialogueState reaction, DialogueState outcome,
                                                     platform::CancellationToken token) {
    co_await Executer().Presenter().ShowDialogueAsync(reaction, token);
    co_await Executer().Presenter().ShowDialogueAsync(outcome, token);
}

}  // namespace Game::StageEvents
