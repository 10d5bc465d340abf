/*
 * Holds the record of one progression step and the shared behaviour of the cell that draws it. A
 * set-up stores the record, waits a frame, lets the subclass measure the height, and then connects
 * the cell to the record's lock properties. Values from those properties pass through SetLockState
 * and SetNextLockState to the reached or unreached look and to the connector's height. The first
 * set-up of a record ends by raising IsPopulatedData, and the subscriptions are made only when a
 * later set-up finds that flag raised.
 */
#include "meta_ui/class_progression/container_base_class_progression_element.h"

#include <cmath>
#include <typeinfo>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base_lock_element.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {

// A null list is replaced by an empty one, so readers of resources and descriptions can
// dereference the pointer and need only check for emptiness.
ContainerBaseClassProgressionElementState::ContainerBaseClassProgressionElementState(
    int32_t id_, ProgressionRewardType rewardType_, int32_t rewardLevel_, Resources resources_,
    Descriptions descriptions_, LockState lockState_, OnClick onClick_, bool isClaimed_)
    : id(id_),
      rewardType(rewardType_),
      rewardLevel(rewardLevel_),
      resources(resources_ ? std::move(resources_) : std::make_shared<const std::vector<Resource>>()),
      descriptions(descriptions_ ? std::move(descriptions_)
                                 : std::make_shared<const std::vector<std::string>>()),
      lockState(std::make_shared<LockProperty>(lockState_)),
      isClaimed(isClaimed_),
      onClick(std::move(onClick_)) {}

ContainerBaseClassProgressionElementState::ContainerBaseClassProgressionElementState(
    int32_t id_, ProgressionRewardType rewardType_, int32_t rewardLevel_, Resources resources_,
    Descriptions descriptions_, LockState lockState_, LockState nextItemLockState_, OnClick onClick_,
    bool isClaimed_)
    : ContainerBaseClassProgressionElementState(id_, rewardType_, rewardLevel_, std::move(resources_),
                                                std::move(descriptions_), lockState_, std::move(onClick_),
                                                isClaimed_) {
    // Assigned in the body because a delegating constructor cannot initialise members in its own
    // list.
    nextItemLockState = std::make_shared<LockProperty>(nextItemLockState_);
}

void ContainerBaseClassProgressionElementState::SetNextItemLockState(LockState value) {
    // An existing property is written in place so that its subscribers hear the change. A property
    // created here has no listener until a cell next runs SetupLockUIElement on this record.
    if (nextItemLockState)
        nextItemLockState->SetValue(value);
    else
        nextItemLockState = std::make_shared<LockProperty>(value);
}

const Resource& ContainerBaseClassProgressionElementState::FirstResource() const {
    // front() on an empty vector is undefined, and the constructor allows empty lists, so the lack
    // is reported with the step's id. The returned reference points into the record's list and is
    // valid only as long as that list.
    if (resources->empty())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "Progression step " + std::to_string(id) + " has no resource to show");
    return resources->front();
}

const std::string& ContainerBaseClassProgressionElementState::FirstDescription() const {
    if (descriptions->empty())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "Progression step " + std::to_string(id) + " has no description to show");
    return descriptions->front();
}

bool operator==(const ContainerBaseClassProgressionElementState& a,
                const ContainerBaseClassProgressionElementState& b) noexcept {
    if (&a == &b) return true;
    // The measured size, the spacing and the populated flag take part too, so the result of a
    // comparison can change once a record has been laid out.
    return typeid(a) == typeid(b) && a.id == b.id && a.rewardType == b.rewardType &&
           a.rewardLevel == b.rewardLevel && a.resources == b.resources && a.descriptions == b.descriptions &&
           a.lockState == b.lockState && a.nextItemLockState == b.nextItemLockState &&
           a.isClaimed == b.isClaimed && a.onClick == b.onClick && a.cellSize_ == b.cellSize_ &&
           a.cellSpacing_ == b.cellSpacing_ && a.IsPopulatedData == b.IsPopulatedData;
}

// A colour that fails to parse is logged and leaves the value-initialised one in place; the cell
// still reports success. Lock and Unlock read both colours, so this should run before the look is
// drawn.
platform::Task<Quendar::Core::Result<>> ContainerBaseClassProgressionElement::InitializeAsync(
    platform::CancellationToken) {
    if (auto locked = platform::Color::FromHex(kLockedColor))
        _colorLocked = *locked;
    else
        platform::Console::Error("Can not find locked color in progression element");
    if (auto unlocked = platform::Color::FromHex(kUnlockedColor))
        _colorUnlocked = *unlocked;
    else
        platform::Console::Error("Can not find unlocked color in progression element");
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerBaseClassProgressionElement::SetupAsync(StatePtr state,
                                                                  platform::CancellationToken token) {
    if (!state) co_return;
    // Stored before the wait, so that a set-up resuming after it can tell whether its record is
    // still the current one.
    _state = state;
    if (!state->IsPopulatedData) OnHide();
    // The texts a subclass set before this are measured a frame later.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {std::move(token), GetDestroyCancellationToken()});
    // The linked token ends the wait on the caller's cancellation or on the cell's destruction,
    // since the steps after it use the cell's members.
    co_await platform::NextFrame(linked.Token());
    // A later set-up of this (recycled) cell owns it now; it measures its own record.
    if (_state != state) co_return;
    // Measuring comes before the lock look because the connector's height is computed from the
    // record's cell size.
    CalculateCellSize();
    SetupLockUIElement(state);
    if (state->IsPopulatedData) OnShow();
    // Raised last: set any earlier, the first pass would already subscribe and show the cell.
    state->IsPopulatedData = true;
}

void ContainerBaseClassProgressionElement::DisposeSubscriptions() {
    lockDisposable.Dispose();
    nextLockDisposable.Dispose();
}

void ContainerBaseClassProgressionElement::SetupLockUIElement(const StatePtr& state) {
    // Dropped even when the method then returns early, so a recycled cell stops reacting to the
    // record it showed before.
    DisposeSubscriptions();
    if (!_state || !_state->IsPopulatedData) return;
    (void)state;
    // The callback captures a bare this while the property belongs to the shared record, which can
    // outlive the cell. The subscription must therefore be disposed no later than the cell's
    // destruction.
    lockDisposable = _state->lockState->Subscribe([this](const LockState& value) { SetLockState(value); });
    if (_state->nextItemLockState)
        nextLockDisposable =
            _state->nextItemLockState->Subscribe([this](const LockState& value) { SetNextLockState(value); });
    if (platform::IsAlive(textLevel))
        textLevel->SetText(Quendar::Core::Utils::UIUtils::FormattedLevelNumber(_state->rewardLevel));
}

void ContainerBaseClassProgressionElement::SetLockState(LockState value) {
    // CanBeUnlocked is drawn as locked; only Unlocked gets the reached look.
    if (value == LockState::Unlocked)
        Unlock();
    else
        Lock();
}

void ContainerBaseClassProgressionElement::SetNextLockState(LockState value) {
    // Any other value leaves the connector at the height Lock or Unlock gave it.
    if (value == LockState::Unlocked) UpdateFillBar(FillType::Full);
}

void ContainerBaseClassProgressionElement::Lock() {
    if (platform::IsAlive(goLock)) goLock->SetActive(true);
    if (platform::IsAlive(goUnlock)) goUnlock->SetActive(false);
    if (platform::IsAlive(lockElement)) {
        lockElement->SetGrayScale(true);
        lockElement->SetDarken(true);
    }
    if (platform::IsAlive(divider)) divider->SetColor(_colorLocked);
    UpdateFillBar(FillType::None);
}

// The connector depends on the next step as well: half when that step is Locked, full when it is
// Unlocked or when there is no next step.
void ContainerBaseClassProgressionElement::Unlock() {
    if (platform::IsAlive(goLock)) goLock->SetActive(false);
    if (platform::IsAlive(goUnlock)) goUnlock->SetActive(true);
    if (platform::IsAlive(lockElement)) {
        lockElement->SetGrayScale(false);
        lockElement->SetDarken(false);
    }
    if (platform::IsAlive(divider)) divider->SetColor(_colorUnlocked);
    if (!_state || !_state->nextItemLockState) {
        UpdateFillBar(FillType::Full);
        return;
    }
    switch (_state->nextItemLockState->Value()) {
        case LockState::Locked:
            UpdateFillBar(FillType::Half);
            break;
        case LockState::Unlocked:
            UpdateFillBar(FillType::Full);
            break;
        case LockState::CanBeUnlocked:
            break;
    }
}

// Sets the connector's height and keeps its width. With a cell size of 300 and a spacing of 10,
// full is 300 + 2 * 10 + 15 = 335 and half is 167.5. The size starts at 0 in a new record, so a
// call before measuring would yield only the spacing and margin.
void ContainerBaseClassProgressionElement::UpdateFillBar(FillType fillType) {
    if (!_state) return;
    const float full = _state->CellSize() + 2 * _state->CellSpacing() + kConnectorMargin;
    float height = 0;
    switch (fillType) {
        case FillType::None:
            height = 0;
            break;
        case FillType::Half:
            height = full / 2;
            break;
        case FillType::Full:
            height = full;
            break;
        default:
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, "fillType");
    }
    if (fillBar) fillBar->SetSizeDelta({fillBar->sizeDelta().x, height});
}

// Only the alpha changes; the object stays active while the set-up waits to measure it.
void ContainerBaseClassProgressionElement::OnHide() {
    if (platform::IsAlive(canvasGroup)) canvasGroup->SetAlpha(0);
}

void ContainerBaseClassProgressionElement::OnShow() {
    if (platform::IsAlive(canvasGroup)) canvasGroup->SetAlpha(1);
}

// A row of n slots needs n sizes but only n - 1 gaps, hence the one spacing added to the width.
// Width 830, spacing 10 and size 200 give 840 / 210 = 4, while width 829 gives 3.
int32_t ContainerBaseClassProgressionElement::CellsPerRow(float width, float spacingX, float size) const {
    const float per = std::floor((width + spacingX) / (spacingX + size));
    // Written as a negation so that NaN, for which every ordered comparison is false, also falls
    // back to one per row.
    if (!(per >= 1)) {
        platform::Console::Warning("Progression cell " + gameObject().name() +
                                   " is narrower than one grid slot; it shows one per row");
        return 1;
    }
    return static_cast<int32_t>(per);
}

void ContainerBaseClassProgressionElement::OnDestroy() {
    DisposeSubscriptions();
}

// Copies the pointers as they are, so they still refer to the source's objects until RemapBase
// runs on the copy. The record, subscriptions and parsed colours are left out; the copy gets its
// colours from its own InitializeAsync.
void ContainerBaseClassProgressionElement::CopyBaseTo(ContainerBaseClassProgressionElement& other) const {
    CopyCellViewTo(other);
    other.canvasGroup = canvasGroup;
    other.lockElement = lockElement;
    other.goLock = goLock;
    other.goUnlock = goUnlock;
    other.divider = divider;
    other.textLevel = textLevel;
    other.fillBar = fillBar;
}

void ContainerBaseClassProgressionElement::RemapBase(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    lockElement = map.MapComponent(lockElement);
    goLock = map.Map(goLock);
    goUnlock = map.Map(goUnlock);
    divider = map.MapComponent(divider);
    textLevel = map.MapComponent(textLevel);
    // Mapped through its game object and converted back to a rect; the null check is needed
    // because the pointer is dereferenced to reach that object.
    if (fillBar) fillBar = platform::AsRect(map.Map(&fillBar->gameObject()));
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections
