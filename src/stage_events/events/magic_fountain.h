#pragma once

#include "run/mode/ports/alchemist_popups.h"
#include "stage_events/events/item_offering_event.h"

namespace Game::StageEvents {

// The fountain: an offered item below Legendary comes back as a random item one rarity up on a
// good draw, one down (never below Common) on a bad one, at rank 0. A long press shows the item's
// information with an offer button.
class MagicFountain final : public ItemOfferingEvent, public IItemHoldingController {
public:
    static constexpr StageEventType TYPE = StageEventType::MagicFountain;
    static constexpr const char* kNotSelectable = "Items with rarity greater than Epic cannot be selected";
    MagicFountain();

    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override;
    std::string EndPhaseDialogDescription() const override { return "magic-fountain-dialogue-end-leave"; }
    using ItemOfferingEvent::SelectAsync;
    // The chooser's or the offer button's answer. The new item is drawn before the offered one is
    // removed: with no pool item of the target rarity one of the offered item's rarity is taken;
    // with none of that either the offering is refused (logged) and the item kept.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;
    void OnHolding(int32_t itemIndex, const Id& itemId) override;
    void OnSelectItemWithInfoPopup(int32_t itemIndex);
    DialogueState GetActorEndPhaseDialog(bool isPositive) const;
    DialogueState GetOutComeDialog(const ItemEntity& selectedItem, const ItemEntity& rewardItemEntity) const;

protected:
    bool IsOfferable(Rarity rarity) const override { return rarity < Rarity::Legendary; }
    platform::Task<> OfferFromInfoPopupAsync(int32_t itemIndex, platform::CancellationToken token);
    std::shared_ptr<ChooseItemPopupState> ChooserState() override;
};

}  // namespace Game::StageEvents
