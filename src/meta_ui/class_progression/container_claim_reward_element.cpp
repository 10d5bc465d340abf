/*
 * Drives the list cell of a step that grants resources, together with the reward elements in its
 * grid. Set-up stores the step's state, works out the cells per row and then runs the grid and the
 * base set-up side by side. Each element reads its resource from the stored state by index. Lock
 * and Unlock switch the whole cell between its looks, passing the lock part on to the elements,
 * and a tap on the claim button hands the step's id to the state's callback.
 */
#include "meta_ui/class_progression/container_claim_reward_element.h"

#include <cmath>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "widgets/base_lock_element.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {

// Locking also switches the claimed mark off, but unlocking leaves it as it was. A caller that
// unlocks must therefore set the mark itself, as ContainerClaimRewardElement::Unlock does.
void ProgressionRewardElement::SetLockState(bool isLocked) {
    if (platform::IsAlive(lockElement)) {
        lockElement->SetDarken(isLocked);
        lockElement->SetGrayScale(isLocked);
    }
    if (isLocked && platform::IsAlive(claimElement)) claimElement->ActiveObjects(false);
}

void ProgressionRewardElement::SetClaimState(bool isClaimed) {
    if (platform::IsAlive(claimElement)) claimElement->ActiveObjects(isClaimed);
}

// The copy starts with the source's element pointers; RemapReferences then swaps them for their
// counterparts in the map.
std::shared_ptr<platform::Component> ProgressionRewardElement::Clone() const {
    auto copy = std::make_shared<ProgressionRewardElement>();
    copy->settings = settings;
    copy->lockElement = lockElement;
    copy->claimElement = claimElement;
    return copy;
}

void ProgressionRewardElement::RemapReferences(const platform::CloneMap& map) {
    EconomyElement::RemapReferences(map);
    lockElement = map.MapComponent(lockElement);
    claimElement = map.MapComponent(claimElement);
}

platform::Task<Quendar::Core::Result<>> ContainerClaimRewardElement::InitializeAsync(
    platform::CancellationToken token) {
    // The handler captures this cell rather than a step, so a cell that is set up again for
    // another step claims the step it holds at the time of the tap.
    if (platform::IsAlive(buttonClaim))
        Quendar::Core::Utils::UIUtils::Inject(*buttonClaim, this, [this] { OnClickClaim(); });
    co_return co_await ContainerCellElements::InitializeAsync(std::move(token));
}

platform::Task<> ContainerClaimRewardElement::SetupAsync(StatePtr state, platform::CancellationToken token) {
    if (!state) co_return;
    // Stored before the grid starts, because SetupElementAsync reads the resources from _state and
    // not from a parameter.
    _state = state;
    CalculateCellPerRow();
    // The grid reads the populated flag before the base set-up sets it.
    auto grid = SetupElementsAsync(token);
    auto base = ContainerBaseClassProgressionElement::SetupAsync(std::move(state), token);
    co_await platform::WhenAll(std::move(grid), std::move(base));
}

void ContainerClaimRewardElement::CalculateCellSize() {
    const auto rows = static_cast<float>(Rows());
    // Spacing lies only between rows, hence rows - 1. With cellYOffset -10, spacing 8, cellSize
    // 100 and 2 rows the height is 20 + 8 + 200 = 228; abs keeps a negative offset from shrinking
    // the cell.
    _state->SetCellSize(std::abs(2 * cellYOffset) + cellSpacing.y * (rows - 1) + cellSize * rows);
}

void ContainerClaimRewardElement::Lock() {
    ContainerBaseClassProgressionElement::Lock();
    if (platform::IsAlive(imageLock)) imageLock->SetActive(true);
    if (platform::IsAlive(buttonClaim)) buttonClaim->gameObject().SetActive(false);
    if (platform::IsAlive(imageClaimed)) imageClaimed->SetActive(false);
    for (ProgressionRewardElement* element : elements)
        if (platform::IsAlive(element)) element->SetLockState(true);
}

void ContainerClaimRewardElement::Unlock() {
    ContainerBaseClassProgressionElement::Unlock();
    // A cell without a state counts as unclaimed. Once unlocked, the claim button and the claimed
    // image are opposites, so one flag decides both.
    const bool claimed = _state && _state->isClaimed;
    if (platform::IsAlive(imageLock)) imageLock->SetActive(false);
    for (ProgressionRewardElement* element : elements) {
        if (!platform::IsAlive(element)) continue;
        element->SetLockState(false);
        if (platform::IsAlive(element->claimElement)) element->claimElement->ActiveObjects(claimed);
    }
    if (platform::IsAlive(buttonClaim)) buttonClaim->gameObject().SetActive(!claimed);
    if (platform::IsAlive(imageClaimed)) imageClaimed->SetActive(claimed);
}

platform::Task<> ContainerClaimRewardElement::InitializeElementAsync(ProgressionRewardElement* element,
                                                                     platform::CancellationToken token) {
    // The element's Result is dropped, so a failure reported that way does not stop the cell's
    // initialization.
    if (platform::IsAlive(element)) (void)co_await element->InitializeAsync(std::move(token));
}

platform::Task<> ContainerClaimRewardElement::SetupElementAsync(ProgressionRewardElement* element,
                                                                int32_t idx,
                                                                platform::CancellationToken token) {
    auto state = std::make_shared<const Widgets::EconomyElementState>(
        idx, _state->resources->at(static_cast<size_t>(idx)));
    co_await element->SetupAsync(std::move(state), std::move(token));
}

void ContainerClaimRewardElement::OnClickClaim() {
    // A missing state or callback makes the tap a no-op. The cell does not change its own look
    // here; the claimed look comes from isClaimed when Unlock runs.
    if (_state && _state->onClick) _state->onClick(_state->id);
}

std::shared_ptr<platform::Component> ContainerClaimRewardElement::Clone() const {
    auto copy = std::make_shared<ContainerClaimRewardElement>();
    CopyGridTo(*copy);
    copy->buttonClaim = buttonClaim;
    copy->imageLock = imageLock;
    copy->imageClaimed = imageClaimed;
    return copy;
}

void ContainerClaimRewardElement::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
    buttonClaim = map.MapComponent(buttonClaim);
    imageLock = map.Map(imageLock);
    imageClaimed = map.Map(imageClaimed);
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections
