/*
 * Draws one icon of the item chooser and routes its taps and holds. Setting an icon up stores its
 * chooser state in an optional that the tap and hold handlers read later; an icon set up from a
 * plain state has none and acts as a plain icon. A tap reaches the chooser's delegate first and
 * the base icon second. The selection mark is written both by set-up, at once, and by
 * ShowSelection, with tweens, so each stops the running tweens before touching it.
 */
#include "stage_event_ui/choose_item_element.h"

#include <utility>

#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run/mode/ports/alchemist_popups.h"

namespace Game::StageEventPopups {

ChooseItemElementState::ChooseItemElementState(int32_t index, Id id, int32_t rank, int32_t amount,
                                               bool isShowRanking, ClickCallback onClickIcon,
                                               bool isSelected_, bool isSelectable_,
                                               OnChooseItem onChooseItem_,
                                               IItemHoldingController* itemHolding_)
    : ItemIconElementState(index, std::move(id), rank, amount, isShowRanking, std::move(onClickIcon)),
      isSelected(isSelected_),
      isSelectable(isSelectable_),
      onChooseItem(std::move(onChooseItem_)),
      itemHolding(itemHolding_) {}

bool operator==(const ChooseItemElementState& a, const ChooseItemElementState& b) {
    // The casts pick the base class's comparison; without them this operator would call itself
    // without end.
    return static_cast<const Widgets::ItemIconElementState&>(a) ==
               static_cast<const Widgets::ItemIconElementState&>(b) &&
           a.isSelected == b.isSelected && a.isSelectable == b.isSelectable &&
           a.onChooseItem == b.onChooseItem && a.itemHolding == b.itemHolding;
}

platform::Task<Quendar::Core::Result<>> ChooseItemElement::InitializeAsync(
    platform::CancellationToken token) {
    co_return co_await ItemIconElement::InitializeAsync(std::move(token));
}

platform::Task<> ChooseItemElement::SetupAsync(Widgets::ItemIconElementState state,
                                               platform::CancellationToken token) {
    // Dropped before the base set-up, so a reused icon no longer reports taps or holds to the
    // chooser it served before.
    _elementState.reset();
    co_await ItemIconElement::SetupAsync(std::move(state), std::move(token));
}

platform::Task<> ChooseItemElement::SetupAsync(ChooseItemElementState state,
                                               platform::CancellationToken token) {
    // The icon's pictures arrive in the background; a token without item row fails only there.
    Widgets::ItemIconElementState icon = state;
    // Started but not awaited, so the mark and shade below do not wait for the pictures. The icon
    // part is copied out first because the state is moved away on the next line.
    platform::LogFailures(ItemIconElement::SetupAsync(std::move(icon), token)).Forget();
    _elementState = std::move(state);
    if (auto* selected = choose.selectedObject; platform::IsAlive(selected)) {
        // The fade runs on the image and the scale on its transform, so both are stopped. A tween
        // left from an earlier tap would overwrite the full colour and scale set here, which also
        // repair a mark stopped halfway.
        platform::Tweens::Kill(selected);
        platform::Tweens::Kill(&selected->transform());
        selected->SetColor({1, 1, 1, 1});
        selected->transform().SetLocalScale({1, 1, 1});
        selected->gameObject().SetActive(_elementState->isSelected);
    }
    SetDarken(!_elementState->isSelectable);
    SetHoldingProcessor(this);
    co_return;
}

platform::Task<> ChooseItemElement::Show(platform::CancellationToken) {
    co_return;
}

platform::Task<> ChooseItemElement::Hide(platform::CancellationToken) {
    co_return;
}

void ChooseItemElement::OnClickIcon() {
    if (_elementState) {
        // Copied first: the popup may set this icon up again from inside the call.
        const auto onChoose = _elementState->onChooseItem;
        const bool selectable = _elementState->isSelectable;
        onChoose(this);
        // The delegate has heard the tap by now, but an item that cannot be chosen never reaches
        // the base icon's click.
        if (!selectable) return;
    }
    ItemIconElement::OnClickIcon();
}

void ChooseItemElement::OnHolding(float holdingProgress) {
    // Zero counts as progress too: 0 and 0.5 return here, -1 goes on.
    if (holdingProgress >= 0) return;
    if (!_elementState || !_elementState->itemHolding) return;
    _elementState->itemHolding->OnHolding(_elementState->Index(), _elementState->ConfigId());
}

void ChooseItemElement::ShowSelection(bool show) {
    auto* selected = choose.selectedObject;
    if (!platform::IsAlive(selected)) return;
    platform::Tweens::Kill(selected);
    platform::Tweens::Kill(&selected->transform());
    if (!show) {
        selected->gameObject().SetActive(false);
        return;
    }
    // The tweens start from the current values, so the mark is made clear and zero-sized before it
    // is activated and does not flash at full size. Clear is white with no alpha, so the fade
    // changes only the alpha.
    selected->SetColor(Clear);
    selected->transform().SetLocalScale({0, 0, 0});
    selected->gameObject().SetActive(true);
    // Unscaled: the chooser also opens while the game's time stands still.
    platform::Tweens::Scale(&selected->transform(), 1, kSelectionScaleDuration)
        ->SetEase(choose.curveShowSelection)
        .SetUpdate(true);
    platform::Tweens::Fade(selected, 1, kSelectionFadeDuration)->SetUpdate(true);
}

// The chooser state is not copied: a clone has none until it is set up. The mark's pointer still
// names the source's image until RemapReferences runs.
std::shared_ptr<platform::Component> ChooseItemElement::Clone() const {
    auto copy = std::make_shared<ChooseItemElement>();
    CopyBaseIconTo(*copy);
    copy->itemSettings = itemSettings;
    copy->choose = choose;
    return copy;
}

void ChooseItemElement::RemapReferences(const platform::CloneMap& map) {
    ItemIconElement::RemapReferences(map);
    choose.selectedObject = map.MapComponent(choose.selectedObject);
}

std::shared_ptr<platform::Component> ChooseItemCollection::Clone() const {
    auto copy = std::make_shared<ChooseItemCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    return copy;
}

void ChooseItemCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
}

void ChooseItemContainer::Setup(std::vector<ChooseItemElementState> states, bool isShowMotion) {
    ShowStates(std::move(states), isShowMotion);
}

// This class adds no fields, so the grid helpers do all the work here and in RemapReferences; a
// new field would need its own line in both.
std::shared_ptr<platform::Component> ChooseItemContainer::Clone() const {
    auto copy = std::make_shared<ChooseItemContainer>();
    CopyGridTo(*copy);
    return copy;
}

void ChooseItemContainer::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
}

}  // namespace Game::StageEventPopups
