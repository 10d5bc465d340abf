#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/types/stat_type.h"
#include "config/values/lock_state.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "meta/equipment/equipments_api.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/view_controller.h"

namespace Game::RetentionLayer::Progressions::Equipments {

// What the item popup calls back into.
class ISelectionController {
public:
    virtual ~ISelectionController() = default;
    virtual Result<std::pair<Resource, Resource>> GetCosts(int32_t slotIndex) = 0;
    virtual int32_t GetCurrentAmountWithCost(ResourceType resourceType, const Id& id) = 0;
    virtual LockState GetLockState(int32_t guid) = 0;
    virtual platform::Task<> EquipAsync(int32_t slotIndex, int32_t guid,
                                        platform::CancellationToken token) = 0;
    virtual platform::Task<> UnequipAsync(int32_t slotIndex, int32_t guid,
                                          platform::CancellationToken token) = 0;
    virtual platform::Task<> UpgradeAsync(int32_t slotIndex, int32_t guid,
                                          platform::CancellationToken token) = 0;
    virtual platform::Task<> ToggleLockAsync(int32_t guid, platform::CancellationToken token) = 0;
};

// What the equipment and ascension views call back into.
class IAscendController {
public:
    virtual ~IAscendController() = default;
    virtual platform::Task<> AscendAsync(EquipmentModel equipmentModel, std::set<int32_t> materials,
                                         platform::CancellationToken token) = 0;
    virtual platform::Task<> QuickAscendAsync(platform::CancellationToken token) = 0;
};

// The screens' states and refresh operations, as the equipment screens define them.
namespace EquipmentView {
struct State final : GameSystem::IViewStateBase {
    std::shared_ptr<IAscendController> AscendController;
    explicit State(std::shared_ptr<IAscendController> c) : AscendController(std::move(c)) {}
    // The same controller object, not an equal one.
    friend bool operator==(const State& a, const State& b) {
        return a.AscendController == b.AscendController;
    }
};
// The loaded equipment view.
class IEquipmentView : public GameSystem::IView {
public:
    // Re-activates the type filter and refreshes the slots and the character stats.
    virtual void UpdateData() = 0;
    // Refreshes the slot row.
    virtual void UpdateSlot() = 0;
};
}  // namespace EquipmentView

namespace AscendEquipmentView {
struct State final : GameSystem::IViewStateBase {
    std::shared_ptr<IAscendController> AscendController;
    explicit State(std::shared_ptr<IAscendController> c) : AscendController(std::move(c)) {}
    // The same controller object, not an equal one.
    friend bool operator==(const State& a, const State& b) {
        return a.AscendController == b.AscendController;
    }
};
}  // namespace AscendEquipmentView

namespace SelectionEquipmentPopup {
enum class Functions : int32_t { None = 0, Equip = 1, Unequip = 2, Upgrade = 4, Preview = 16, MaxLevel = 32 };
struct FunctionsExtensions {
    // True when the two share any set bit.
    static constexpr bool HasFlagFast(int32_t value, Functions flag) {
        return (value & static_cast<int32_t>(flag)) != 0;
    }
};
struct State final : GameSystem::IPopupState {
    EquipmentModel equipmentModel;
    int32_t functions = 0;
    std::shared_ptr<ISelectionController> controller;
    State(EquipmentModel m, int32_t f, std::shared_ptr<ISelectionController> c)
        : equipmentModel(m), functions(f), controller(std::move(c)) {}
    static std::shared_ptr<State> Preview(EquipmentModel m, std::shared_ptr<ISelectionController> c) {
        return std::make_shared<State>(m, 16, std::move(c));
    }
    static std::shared_ptr<State> Equip(EquipmentModel m, std::shared_ptr<ISelectionController> c) {
        return std::make_shared<State>(m, 1, std::move(c));
    }
    static std::shared_ptr<State> Equipped(EquipmentModel m, std::shared_ptr<ISelectionController> c) {
        return std::make_shared<State>(m, 2 | 4, std::move(c));
    }
    static std::shared_ptr<State> MaxLevel(EquipmentModel m, std::shared_ptr<ISelectionController> c) {
        return std::make_shared<State>(m, 2 | 32, std::move(c));
    }
    bool HasFlagFast(Functions flag) const { return FunctionsExtensions::HasFlagFast(functions, flag); }
    // The item by its own equality (guid and config id), the flags, the same controller object.
    friend bool operator==(const State& a, const State& b) {
        return a.equipmentModel == b.equipmentModel && a.functions == b.functions &&
               a.controller == b.controller;
    }
};
// The loaded item popup.
class ISelectionEquipmentPopup : public GameSystem::IPopupView {
public:
    virtual void UpdateLockState(LockState lockState) = 0;
};
}  // namespace SelectionEquipmentPopup

namespace AscendEquipment::StatElement {
// One row of the ascend dialog: the stat's declared name, its value now and after ascending.
struct Stat {
    std::string name;
    float baseValue = 0;
    float toValue = 0;

    Stat() = default;
    Stat(std::string name_, float baseValue_, float toValue_)
        : name(std::move(name_)), baseValue(baseValue_), toValue(toValue_) {}
    static Stat Empty() { return {}; }
    friend bool operator==(const Stat&, const Stat&) = default;
};
}  // namespace AscendEquipment::StatElement

namespace ContainerAscendDialog {
enum class DialogShowMode : uint8_t { Immediate = 0, DoMove = 1 };

// The stat pairs (now, after) in the order they were added; a stat added twice keeps its first
// pair, so an item's rows come out in its own stat order.
class StatList {
public:
    using Entry = std::pair<StatType, std::pair<float, float>>;

    // False (and nothing changes) when the stat is already listed.
    bool Add(StatType type, float now, float next);
    // The pair of a listed stat, else null.
    const std::pair<float, float>* Find(StatType type) const;
    bool empty() const noexcept { return entries_.empty(); }
    size_t size() const noexcept { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const noexcept { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

struct State {
    std::string EquipmentName;
    std::string Description;
    DialogShowMode ShowMode = DialogShowMode::Immediate;
    // One row per listed stat, in the list's order, named as the stat type is declared.
    std::vector<AscendEquipment::StatElement::Stat> Stats;

    State() = default;
    State(std::string name, std::string description, DialogShowMode mode, const StatList& stats);
    State(std::string name, std::string description, DialogShowMode mode);
    State(std::string name, std::string description, const StatList& stats);
    static State Empty() { return {}; }
};
}  // namespace ContainerAscendDialog

namespace AscendResultPopup {
struct State final : GameSystem::IPopupState {
    std::vector<EquipmentModel> Equipments;
    ContainerAscendDialog::State AscendDialog;
    std::function<platform::Task<>()> OnClose;
    State(std::vector<EquipmentModel> list, ContainerAscendDialog::State dialog,
          std::function<platform::Task<>()> c)
        : Equipments(std::move(list)), AscendDialog(std::move(dialog)), OnClose(std::move(c)) {}
    State(EquipmentModel one, ContainerAscendDialog::State dialog, std::function<platform::Task<>()> c)
        : State(std::vector<EquipmentModel>{one}, std::move(dialog), std::move(c)) {}
};
}  // namespace AscendResultPopup

class SelectionController final : public ISelectionController,
                                  public std::enable_shared_from_this<SelectionController> {
public:
    Result<std::pair<Resource, Resource>> GetCosts(int32_t slotIndex) override;
    int32_t GetCurrentAmountWithCost(ResourceType resourceType, const Id& id) override;
    LockState GetLockState(int32_t guid) override;
    platform::Task<> EquipAsync(int32_t slotIndex, int32_t guid, platform::CancellationToken token) override;
    platform::Task<> UnequipAsync(int32_t slotIndex, int32_t guid,
                                  platform::CancellationToken token) override;
    platform::Task<> UpgradeAsync(int32_t slotIndex, int32_t guid,
                                  platform::CancellationToken token) override;
    platform::Task<> ToggleLockAsync(int32_t guid, platform::CancellationToken token) override;

    platform::Task<> BackToEquipmentViewAsync(int32_t guid, platform::CancellationToken token,
                                              Result<> result);
    platform::Task<> RefreshPopupWithUpgrageAsync(EquipmentModel item, platform::CancellationToken token);
    platform::Task<> RefreshViewWithUpgradeAsync(platform::CancellationToken token);
};

class AscendController final : public IAscendController,
                               public std::enable_shared_from_this<AscendController> {
public:
    platform::Task<> AscendAsync(EquipmentModel equipmentModel, std::set<int32_t> materials,
                                 platform::CancellationToken token) override;
    platform::Task<> QuickAscendAsync(platform::CancellationToken token) override;
    platform::Task<> RefreshWithAscendAsync();
    platform::Task<> RefreshWithQuickAscendAsync();
};

// Opens the equipment screens and builds the ascension dialog; the two controllers live for the process.
class Operations {
public:
    Operations() = delete;
    using Dialog = std::tuple<std::string, std::string, ContainerAscendDialog::StatList>;

    static const std::shared_ptr<SelectionController>& GetSelectionController();
    static const std::shared_ptr<AscendController>& GetAscendController();

    static platform::Task<> ShowEquipmentViewAsync(platform::CancellationToken token);
    // Fire and forget.
    static void ShowAscendEquipmentView();
    static platform::Task<> ShowEquipmentInfo(int32_t guid, platform::CancellationToken token);
    // Fire and forget.
    static void ShowEquipmentInfoPreview(const EquipmentModel& item);
    // An equipment resource: config id and rarity from its id; an id of fewer than two elements is
    // the argument error.
    static void ShowEquipmentInfoPreview(const Resource& resource);
    // From the item as passed (its current rarity) to the next rarity.
    static Dialog GetEquipmentDialog(const EquipmentModel& item);
    // Fills the grants' equipment preview link (the resource tooltips call it).
    static void InstallLinks();

    struct Localize {
        static std::string GetEquipmentName(int32_t equipmentId);
        static std::string GetEquipmentDescription(int32_t equipmentId);
        static std::string GetEquipmentSkillDescription(int32_t skillId);
        static std::string GetEquipmentType(EquipmentType equipmentType);
    };
};

}  // namespace Game::RetentionLayer::Progressions::Equipments
