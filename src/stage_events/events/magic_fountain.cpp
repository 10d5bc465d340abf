/*
 * Turns one offered item into a random one of a neighbouring rarity. An answer reaches SelectAsync
 * either straight from the chooser or by way of a long press, whose information popup has an offer
 * button that hides it and passes the same position on. SelectAsync checks the position, draws the
 * outcome, finds a replacement, and only then changes the inventory. The result popup carries the
 * closing lines in its hide callback. Positions refer to the selection tokens of the open chooser,
 * not to inventory slots.
 */
#include "stage_events/events/magic_fountain.h"

#include <utility>

#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/tasks/scheduler.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/factories/item_reward_factory.h"
#include "run/operations/item_operations.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/stage_event_executer.h"
#include "stage_events/contract/chance_base_stage_event_operations.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/store_day.h"

namespace Game::StageEvents {
namespace {
using Gameplay::StageEvents::DialogueSystem;
using GameSystem::PopupIndex;
}  // namespace

MagicFountain::MagicFountain()
    : ItemOfferingEvent(TYPE, {"magic-fountain-storytelling-start-1", "key-text-rarity", "key-text-rarity",
                               DialogueSystem::Outcome::Factory::GreenValueColor |
                                   DialogueSystem::Outcome::Factory::IncreaseArrowIcon,
                               DialogueSystem::Outcome::Factory::RedValueColor |
                                   DialogueSystem::Outcome::Factory::DecreaseArrowIcon}) {}

platform::Task<> MagicFountain::EnterAsync(std::shared_ptr<Data>, platform::CancellationToken token) {
    co_await Executer().Presenter().ShowDialogueAsync(GetStartPhaseDialog(), token);
}

std::shared_ptr<ChooseItemPopupState> MagicFountain::ChooserState() {
    auto state = ItemOfferingEvent::ChooserState();
    // This is the one addition to the shared chooser state: with a holding controller set, long
    // presses come back to OnHolding.
    state->itemHoldingController = this;
    return state;
}

void MagicFountain::OnHolding(int32_t itemIndex, const Id&) {
    // Checked before the index is cast to size_t, where a negative number would turn into a huge
    // one.
    if (itemIndex < 0 || itemIndex >= static_cast<int32_t>(_selections.size())) {
        platform::Console::Error("out of range");
        return;
    }
    using State = GameSystem::ItemInformationPopupState;
    const SelectionToken& token = _selections[static_cast<size_t>(itemIndex)];
    // The offer hides the popup itself before it goes on.
    auto state = std::make_shared<State>(State::ItemOfferTrading(
        GameSystem::ContainerItemState(token), GameSystem::ContainerKeywordState::Invalid(),
        GameSystem::ItemInformation::ContainerButtonState::OfferWithDescription(
            [this, itemIndex] { OnSelectItemWithInfoPopup(itemIndex); }, "btn-offer",
            "magic-fountain-warning")));
    EventPopups::Detached(EventPopups::Popups().ShowPopupAsync(PopupIndex::ItemInformation, state, {}));
}

void MagicFountain::OnSelectItemWithInfoPopup(int32_t itemIndex) {
    // The button's callback is not a coroutine and cannot await, so the offering runs detached,
    // under the application's exit token and not one tied to the popup.
    EventPopups::Detached(OfferFromInfoPopupAsync(itemIndex, platform::ApplicationExitToken()));
}

platform::Task<> MagicFountain::OfferFromInfoPopupAsync(int32_t itemIndex,
                                                        platform::CancellationToken token) {
    co_await EventPopups::Popups().HidePopupAsync(PopupIndex::ItemInformation, token);
    // SelectAsync takes the options by reference and can suspend, so they live in this coroutine's
    // frame until it is done.
    std::vector<int32_t> options{itemIndex};
    co_await SelectAsync(options, token);
}

DialogueState MagicFountain::GetActorEndPhaseDialog(bool isPositive) const {
    return Step(
        ActorState::Left(1, isPositive ? ActorState::Emotion::Happy : ActorState::Emotion::Sad),
        isPositive ? "magic-fountain-storytelling-end-positive" : "magic-fountain-storytelling-end-negative",
        6);
}

DialogueState MagicFountain::GetOutComeDialog(const ItemEntity& selectedItem,
                                              const ItemEntity& rewardItemEntity) const {
    auto step = Step(ActorState::Invalid(), "", 14);
    step.outcome = {DialogueSystem::Outcome::Factory::FromItemConfigId(TokenModifierType::Increase,
                                                                       rewardItemEntity.configId, 1),
                    DialogueSystem::Outcome::Factory::FromItemConfigId(TokenModifierType::Decrease,
                                                                       selectedItem.configId, 1)};
    step.choices = DialogueSystem::Choice::Factory::EndDay();
    // The step needs a mutable selector although this method is const; through it the end-of-day
    // choice comes back to this event.
    step.choiceSelector = const_cast<MagicFountain*>(this);
    return step;
}

platform::Task<> MagicFountain::SelectAsync(const std::vector<int32_t>& options,
                                            platform::CancellationToken token) {
    // Tested before anything else, so a late answer, from the chooser or the offer button, gives
    // neither a toast nor a draw.
    if (offered_) co_return;
    if (options.empty()) {
        EventPopups::Toast(kNotSelectable);
        co_return;
    }
    const int32_t position = options.front();
    if (position < 0 || position >= static_cast<int32_t>(_selections.size())) {
        platform::Console::Error("out of range");
        co_return;
    }
    // The information popup opens for any token, so its offer button can name a Legendary item.
    if (!_selections[static_cast<size_t>(position)].isSelectable) {
        EventPopups::Toast(kNotSelectable);
        co_return;
    }
    // The token may outlive its item, for instance when the item was given away while the chooser
    // was open; then nothing is drawn.
    auto item = OfferedItem(position);
    if (!item) co_return;
    const auto record = EventPopups::RecordOf(*item);
    if (!record) co_return;

    auto& run = RunData();
    const bool positive =
        Gameplay::StageEvents::ChanceBaseStageEventOperations::IsPositiveOutcome(*this, run);
    const int32_t rarity = static_cast<int32_t>(record->rarity);
    // A rarity value of 2 becomes 3 or 1, and 0 stays 0 on a bad draw. There is no upper clamp
    // because tokens at Legendary or above were refused earlier, so the step up ends at Legendary
    // at most.
    const Rarity target = RarityExtensions::Get(positive ? rarity + 1 : (rarity <= 0 ? 0 : rarity - 1));
    Factories::ItemRewardFactory factory(run);
    auto ofRarity = [](Rarity wanted) {
        return [wanted](const Config::ItemRecord& candidate) { return candidate.rarity == wanted; };
    };
    auto ids = factory.GetRewardByCondition(1, ofRarity(target));
    if (ids.empty()) ids = factory.GetRewardByCondition(1, ofRarity(record->rarity));
    if (ids.empty()) {
        platform::Console::Error("The fountain has no item to give for " + item->configId.ToString() +
                                 "; the offering is refused");
        co_return;
    }
    // Set after the last refusal and before the first await: a second answer that arrives while
    // popups are moving returns at the top.
    offered_ = true;
    auto fresh =
        Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(ids.front(), 0, run.player->guid);
    run.player->Inventory().RemoveItemWithGuid(item->guid);
    (void)run.player->Inventory().AddItem(fresh);

    auto result = std::make_shared<ItemResultPopupState>();
    result->effectUI =
        positive ? ItemResultPopupState::EffectUI::Positive : ItemResultPopupState::EffectUI::Negative;
    // A loss reads with the number of items shown.
    const platform::FormatArgument count[] = {int32_t{1}};
    result->popupTitle =
        positive ? LocalizeUtility::GetLocalizeString("RetentionUILocalize", "rarity_up")
                 : LocalizeUtility::GetLocalizeString("RetentionUILocalize", "rarity_down", count);
    result->itemTokens = {SelectionToken::FromItemEntity(*fresh, false)};
    // Both steps are built now and captured by value, because they name the removed item, which
    // the callback itself does not keep. The callback also holds this event, which must still
    // exist when the popup is hidden.
    result->onHidePopupCallback = [this, reaction = GetActorEndPhaseDialog(positive),
                                   outcome = GetOutComeDialog(*item, *fresh)] {
        return ShowClosingAsync(reaction, outcome, {});
    };
    co_await ShowResultAsync(std::move(result), token);
}

}  // namespace Game::StageEvents
