/*
 * Defines a popup that lists stored resources, with a bar that filters them by kind and cells that
 * can carry a new mark. The popup's State brings the full list, the marks and a close callback.
 * The popup passes list and marks to the grid in a ContainerStorageEconomyState, and the grid
 * makes one cell state per resource. The marks travel as a plain pointer all the way, so the map
 * must outlive the popup state and the grid. The public pointers are scene references, which Clone
 * copies and RemapReferences redirects.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/types/meta_resource_kinds.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "navigation/popup/base_popup.h"
#include "platform/enums/enum.h"
#include "platform/math/color.h"
#include "widgets/base/generic_toggle_control.h"
#include "widgets/base/generic_toggle_element.h"
#include "widgets/container_economy.h"
#include "widgets/economy_element.h"

namespace platform {
// The members below hold only pointers to these classes, so declaring them is enough here.
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Shop {

using CacheMarks = std::map<RetentionLayer::CacheType, bool>;

// None stands for no filter, with all kinds listed. A further kind also needs a case in
// StoragePopup::SetupFilteredEconomyAsync, which throws on values it does not know.
enum class StorageToggleType : uint8_t { None = 0, Cache = 1, EquipmentMaterial = 2, Gacha = 3 };
ENUM_NAMES(StorageToggleType, None, Cache, EquipmentMaterial, Gacha)

class StorageToggle final : public ::Game::Widgets::GenericToggleElement<StorageToggleType> {
public:
    std::shared_ptr<platform::Component> Clone() const override;
};

// The storage's filter bar; the all-kinds label shows whether all kinds are listed.
class StorageToggleControl final
    : public ::Game::Widgets::GenericToggleControl<StorageToggleType, StorageToggle> {
public:
    // May be null; the colour changes are then skipped.
    platform::Text* textTitleAll = nullptr;
    platform::Color selectionColor{1, 1, 1, 1};
    platform::Color disabledColor{0.6f, 0.6f, 0.6f, 1};

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    // Both overrides colour the all-kinds label and then call the base, which does the rest of the
    // toggle display.
    void SetupUIWithType(StorageToggleType value) override;
    void SetupUIAll() override;
};

// A stored resource's cell with its new mark, hidden as soon as it is tapped.
class StorageEconomyElement final : public ::Game::Widgets::EconomyElement {
public:
    class State final : public ::Game::Widgets::EconomyElementState {
    public:
        // Also gives the base state an action that hides the resource info.
        State(int32_t index, Resource resource, OnClickCallback onClick, bool hasNoti_);
        // Decided when the state is built; a tap hides the cell's mark without changing this
        // value.
        bool hasNoti = false;
    };

    platform::GameObject* noti = nullptr;

    platform::Task<> SetupAsync(::Game::Widgets::EconomyElementStatePtr state,
                                platform::CancellationToken token) override;
    void OnClick() override;
    void ActiveNoti(bool active);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// Adds the marks to the base grid state. They survive only in the grid's own member, since the
// base setup receives the base part alone.
struct ContainerStorageEconomyState : ::Game::Widgets::ContainerEconomyState {
    ContainerStorageEconomyState(bool isShowMotion, std::vector<Resource> resources,
                                 CacheMarks* newAddedCaches_, OnChooseResource onChooseResource);
    // The inventory's own marks.
    CacheMarks* newAddedCaches = nullptr;
};

// The storage grid: a cache's cell carries its kind's new mark.
class ContainerStorageEconomy final : public ::Game::Widgets::ContainerEconomy {
public:
    // Takes the derived state, so it is an overload and not an override. The using line keeps the
    // base version callable, but that one leaves the marks pointer as it was.
    platform::Task<> SetupAsync(ContainerStorageEconomyState state, platform::CancellationToken token);
    using ContainerEconomy::SetupAsync;
    void ReloadResourcesState(const State& state) override;
    std::shared_ptr<platform::Component> Clone() const override;

private:
    // Not owned. Null means that no cell gets a mark.
    CacheMarks* _marks = nullptr;
};

// The storage popup (Storage): the materials, chest keys and caches, filtered by kind, with a new
// mark on caches added since it was last closed.
class StoragePopup final : public Navigation::Popup::BasePopup {
public:
    struct State final : GameSystem::IPopupState {
        State(std::vector<Resource> resources, CacheMarks* marks, std::function<void()> onClose)
            : Resources(std::move(resources)), newAddedCaches(marks), onClosePopup(std::move(onClose)) {}
        std::vector<Resource> Resources;
        // Not owned, and may be null when no marks are wanted.
        CacheMarks* newAddedCaches = nullptr;
        // May be empty. HideAsync calls it as its first step.
        std::function<void()> onClosePopup;
    };

    static constexpr const char* kAllTitle = "Storage";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    ContainerStorageEconomy* containerEconomy = nullptr;
    platform::GameObject* goEmpty = nullptr;
    StorageToggleControl* storageToggleControl = nullptr;
    platform::Text* textTitlePopup = nullptr;
    platform::Button* btnClose = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::Storage;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void DeselectSelectedResource();
    void ToggleTypeCallback(StorageToggleType type);
    void ToggleAllCallback();
    platform::Task<> SetupAllEconomyAsync();
    // Does nothing unless the popup is open; throws for None or an unknown kind when it is.
    platform::Task<> SetupFilteredEconomyAsync(StorageToggleType toggleType);

    StorageToggleType ToggleType() const noexcept { return _toggleType; }
    bool IsOpen() const noexcept { return _isOpen; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // The common end of the full and the filtered setup: updates the placeholder, drops the pick
    // and fills the grid.
    platform::Task<> SetupListAsync(std::vector<Resource> resources);

    bool _isOpen = false;
    // Holds the full, unfiltered list, so that switching filters needs no new state.
    std::shared_ptr<State> _popupState;
    StorageToggleType _toggleType = StorageToggleType::None;
};

}  // namespace Game::MetaUI::Shop
