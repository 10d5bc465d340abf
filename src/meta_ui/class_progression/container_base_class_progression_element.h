#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/values/lock_state.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/delegate.h"
#include "platform/enums/enum.h"
#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/reactive_property.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"
#include "widgets/base/i_scroll_cell_data.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class BaseLockElement;
}  // namespace Game::Widgets

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {

// The kind of a step of a class's progression track; each kind has its own cell.
enum class ProgressionRewardType : uint8_t {
    ClaimReward = 0,
    UnlockRecipe = 1,
    UnlockClaw = 2,
    GainPassive = 3,
    UnlockItem = 4,
    UnlockPerk = 5,
};
ENUM_NAMES(ProgressionRewardType, ClaimReward, UnlockRecipe, UnlockClaw, GainPassive, UnlockItem, UnlockPerk)

using LockProperty = platform::ReactiveProperty<LockState>;

// One step of the track. A single object shared by the popup, the list and the cell showing it:
// a claim or a measured height written through one holder is seen by all. Equal by identity of its
// lists and lock properties, so two records built apart never compare equal.
class ContainerBaseClassProgressionElementState final : public Widgets::IScrollCellData {
public:
    using OnClick = platform::Delegate<int32_t>;
    using Resources = std::shared_ptr<const std::vector<Resource>>;
    using Descriptions = std::shared_ptr<const std::vector<std::string>>;

    ContainerBaseClassProgressionElementState(int32_t id, ProgressionRewardType rewardType,
                                              int32_t rewardLevel, Resources resources,
                                              Descriptions descriptions, LockState lockState, OnClick onClick,
                                              bool isClaimed);
    ContainerBaseClassProgressionElementState(int32_t id, ProgressionRewardType rewardType,
                                              int32_t rewardLevel, Resources resources,
                                              Descriptions descriptions, LockState lockState,
                                              LockState nextItemLockState, OnClick onClick, bool isClaimed);

    const int32_t id;
    const ProgressionRewardType rewardType;
    const int32_t rewardLevel;
    const Resources resources;
    const Descriptions descriptions;
    const std::shared_ptr<LockProperty> lockState;
    // None for the last step of the track.
    std::shared_ptr<LockProperty> nextItemLockState;
    bool isClaimed = false;
    const OnClick onClick;
    bool IsPopulatedData = false;

    float CellSize() const override { return cellSize_; }
    void SetCellSize(float value) noexcept { cellSize_ = value; }
    float CellSpacing() const noexcept { return cellSpacing_; }
    void SetCellSpacing(float value) noexcept { cellSpacing_ = value; }

    void SetNextItemLockState(LockState value);

    // The first resource and description, or an error naming the step and what it lacks.
    const Resource& FirstResource() const;
    const std::string& FirstDescription() const;

    friend bool operator==(const ContainerBaseClassProgressionElementState& a,
                           const ContainerBaseClassProgressionElementState& b) noexcept;

private:
    float cellSize_ = 0;
    float cellSpacing_ = 0;
};

using StatePtr = std::shared_ptr<ContainerBaseClassProgressionElementState>;

// The cell of one step: its level text, the reached or unreached look and the connector to the next
// step. A record's first set-up only measures it (the cell stays transparent); later set-ups draw
// the look and show it. Each kind's subclass measures its own height.
class ContainerBaseClassProgressionElement : public platform::VirtualListCellView,
                                             public Quendar::Core::IAsyncInitializable,
                                             public Quendar::Core::IAsyncSetup<StatePtr> {
public:
    using State = ContainerBaseClassProgressionElementState;
    enum class FillType : int32_t { None = 0, Half = 1, Full = 2 };

    static constexpr const char* kLockedColor = "#908b84";
    static constexpr const char* kUnlockedColor = "#d6b58a";
    static constexpr float kConnectorMargin = 15;

    platform::CanvasGroup* canvasGroup = nullptr;
    Widgets::BaseLockElement* lockElement = nullptr;
    platform::GameObject* goLock = nullptr;
    platform::GameObject* goUnlock = nullptr;
    platform::Image* divider = nullptr;
    platform::Text* textLevel = nullptr;
    platform::RectTransform* fillBar = nullptr;

    virtual ProgressionRewardType RewardType() const = 0;
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(StatePtr state, platform::CancellationToken token) override;
    virtual void OnHide();
    virtual void OnShow();
    virtual void CalculateCellSize() = 0;
    virtual void Lock();
    virtual void Unlock();

    void SetupLockUIElement(const StatePtr& state);
    void SetLockState(LockState value);
    void SetNextLockState(LockState value);
    void UpdateFillBar(FillType fillType);

    const StatePtr& state() const noexcept { return _state; }
    platform::Color colorLocked() const noexcept { return _colorLocked; }
    platform::Color colorUnlocked() const noexcept { return _colorUnlocked; }

protected:
    void OnDestroy() override;
    // The editor references of this base, for a subclass's Clone and RemapReferences.
    void CopyBaseTo(ContainerBaseClassProgressionElement& other) const;
    void RemapBase(const platform::CloneMap& map);
    // floor((width + spacing) / (spacing + size)), at least 1: a grid narrower than one slot still
    // shows a column (and says so once per measure).
    int32_t CellsPerRow(float width, float spacingX, float size) const;

    StatePtr _state;

private:
    void DisposeSubscriptions();

    platform::Subscription lockDisposable;
    platform::Subscription nextLockDisposable;
    platform::Color _colorLocked{};
    platform::Color _colorUnlocked{};
};

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections
