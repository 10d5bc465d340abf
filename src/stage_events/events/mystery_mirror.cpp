/*
 * Offers the player's items to a chance draw that either adds a clone of the chosen item to the
 * inventory or removes the original. SelectAsync checks the answer, makes the draw, changes the
 * inventory and then shows a result popup. Hiding the popup leads to the closing dialogues, whose
 * last choice ends the day.
 */
#include "stage_events/events/mystery_mirror.h"

#include <utility>

#include "kit/localization/localize_utility.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/operations/item_operations.h"
#include "run/stage_event_executer.h"
#include "stage_events/contract/chance_base_stage_event_operations.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::StageEvents {
namespace {
using Gameplay::StageEvents::DialogueSystem;
}

// The base receives the opening text, then the labels for gain and loss, then their styles in the
// same order. Each style joins a colour and an arrow flag with a bitwise or.
MysteryMirror::MysteryMirror()
    : ItemOfferingEvent(TYPE, {"mystery-mirror-storytelling-start-1", "key-text-copy", "key-text-lost-it",
                               DialogueSystem::Outcome::Factory::GreenValueColor |
                                   DialogueSystem::Outcome::Factory::IncreaseArrowIcon,
                               DialogueSystem::Outcome::Factory::RedValueColor |
                                   DialogueSystem::Outcome::Factory::DecreaseArrowIcon}) {}

platform::Task<> MysteryMirror::EnterAsync(std::shared_ptr<Data>, platform::CancellationToken token) {
    co_await Executer().Presenter().ShowDialogueAsync(GetStartPhaseDialog(), token);
}

platform::Task<> MysteryMirror::SelectAsync(const std::vector<int32_t>& options,
                                            platform::CancellationToken token) {
    if (options.empty() || offered_) co_return;
    auto item = OfferedItem(options.front());
    // The order of the tests matters: the list is indexed only after OfferedItem has returned an
    // item. A position such as -1 has to be turned away there, since the cast to size_t would make
    // it a huge index.
    if (!item || !_selections[static_cast<size_t>(options.front())].isSelectable) co_return;
    // Set after the checks, so a refused answer leaves the mirror open, and before the first
    // await, so a second answer arriving while the popup is up is ignored.
    offered_ = true;
    auto& run = RunData();
    const bool positive =
        Gameplay::StageEvents::ChanceBaseStageEventOperations::IsPositiveOutcome(*this, run);
    // Cloned on both paths, before any removal, because the popup's token is built from the clone
    // either way. After a bad draw the clone never enters the inventory.
    auto copy = Gameplay::Operations::ItemOperations::CloneItem(*item);
    if (positive)
        (void)run.player->Inventory().AddItem(copy);
    else
        run.player->Inventory().RemoveItemWithGuid(item->guid);

    auto reaction = Step(
        ActorState::Left(1, positive ? ActorState::Emotion::Happy : ActorState::Emotion::Sad),
        positive ? "mystery-mirror-storytelling-end-positive" : "mystery-mirror-storytelling-end-negative",
        3);
    auto outcome = Step(ActorState::Invalid(), "", 14);
    outcome.outcome = {DialogueSystem::Outcome::Factory::FromItemConfigId(
        positive ? TokenModifierType::Increase : TokenModifierType::Decrease,
        positive ? copy->configId : item->configId, 1)};
    outcome.choices = DialogueSystem::Choice::Factory::EndDay();
    outcome.choiceSelector = this;

    auto result = std::make_shared<ItemResultPopupState>();
    result->effectUI =
        positive ? ItemResultPopupState::EffectUI::Positive : ItemResultPopupState::EffectUI::Remove;
    // A loss reads with the number of items shown.
    const platform::FormatArgument count[] = {int32_t{1}};
    result->popupTitle =
        positive ? LocalizeUtility::GetLocalizeString("RetentionUILocalize", "gain_thing")
                 : LocalizeUtility::GetLocalizeString("RetentionUILocalize", "remove_thing", count);
    result->itemTokens = {SelectionToken::FromItemEntity(*copy, false)};
    // The popup calls this later, so both dialogues are moved into the callback instead of being
    // referenced as locals. The event is captured as a bare pointer and must still exist when the
    // popup hides. The closing gets a default token, not the one passed to SelectAsync.
    result->onHidePopupCallback = [this, reaction = std::move(reaction), outcome = std::move(outcome)] {
        return ShowClosingAsync(reaction, outcome, {});
    };
    co_await ShowResultAsync(std::move(result), token);
}

}  // namespace Game::StageEvents
