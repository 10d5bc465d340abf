/*
 * Registers openers for two popups, the item merge and the item chooser, filled with fixed sample
 * data. Each opener builds a new state when it is called, passes it to the installed popup
 * controller and returns that controller's task. From then on the popup works through the
 * callbacks and the selector held in the state, which log to the console. The controller's port is
 * looked up on opening and again on closing, not at registration.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/preview_samples.h"
#include "platform/console.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

namespace {

// The mirror's chooser: five run items, one that cannot be offered, the rarity filter and the
// confirm button. A choice is logged and closes the popup; a tap on the locked item is logged.
class SampleChooser final : public ISelectorAsync<int32_t>, public IItemHoldingController {
public:
    // An empty list is the refused choice: it is logged and the popup stays open. Otherwise the
    // first entry is logged and the popup hidden. The list is a reference, which a coroutine does
    // not copy, so it is read before the wait and not after it.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options, platform::CancellationToken) override {
        if (options.empty()) {
            platform::Console::Log("Chooser: that item cannot be offered");
            co_return;
        }
        platform::Console::Log("Chooser: item " + std::to_string(options.front()) + " chosen");
        co_await GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
            GameSystem::PopupIndex::ChooseItem, {});
    }
    void OnHolding(int32_t itemIndex, const Id& itemId) override {
        platform::Console::Log("Chooser: item " + std::to_string(itemIndex) + " (" + itemId.ToString() +
                               ") held");
    }
};

// A recipe of three materials, the first filled: a slot tap logs what it asks for, merge logs.
std::shared_ptr<MergeItemPopupState> SampleRecipe() {
    auto state = std::make_shared<MergeItemPopupState>();
    state->record.name = "Crystal Ball";
    state->record.item.id = Id(1005);
    // Each ingredient sets a different field, a rarity, a material or an exact id, so the recipe
    // shows three kinds of request.
    Config::AlchemistIngredientRecord rare, gold, named;
    rare.rarity = Rarity::Rare;
    gold.material = ItemEntityMaterial::Gold;
    named.id = Id(1003);
    state->record.materials = {rare, gold, named};
    state->record.price = 40;
    state->tokens = {SelectionToken::FromItemConfigId(Id(1023), 0, 1, true), SelectionToken::Empty,
                     SelectionToken::Empty};
    // Only the slot's index is logged; the tokens are left as they were, so a tap does not fill
    // the slot.
    state->selectMaterial = [](const Config::AlchemistIngredientRecord&, int32_t index) {
        platform::Console::Log("Merge: slot " + std::to_string(index) + " asks for a material");
    };
    state->onClickMerge = [] { platform::Console::Log("Merge: merge pressed"); };
    return state;
}

}  // namespace

void RegisterChooseItemSamples() {
    RegisterPopupSample(GameSystem::PopupIndex::MergeItem, [] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::MergeItem, SampleRecipe(), {});
    });
    RegisterPopupSample(GameSystem::PopupIndex::ChooseItem, [] {
        // Static because the state keeps this object's address and the popup can still call it
        // after the opener has returned. It has no fields, so repeated openings carry nothing
        // over.
        static SampleChooser chooser;
        auto state = std::make_shared<ChooseItemPopupState>();
        state->titlePopup = "Available items";
        state->requirementTitle = "Offer an item to the mirror";
        for (int32_t id : {1001, 1005, 1003, 1023, 1004, 1006})
            state->items.push_back(SelectionToken::FromItemConfigId(Id(id), 0, 1, true));
        // The final false sets this item apart from those added in the loop, which pass true.
        state->items.push_back(SelectionToken::FromItemConfigId(Id(1002), 0, 1, false));
        state->selectorAsync = &chooser;
        state->itemHoldingController = &chooser;
        state->isRarityFilterOption = true;
        state->isShowButton = true;
        state->buttonTitle = "Confirm";
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ChooseItem, state, {});
    });
}

}  // namespace Game::App
