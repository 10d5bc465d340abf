#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "kit/ui/advance_button.h"
#include "navigation/popup/base_popup.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_event.h"
#include "run/entities/selection/selector_async.h"
#include "run/mode/ports/alchemist_popups.h"
#include "widgets/container_economy.h"
#include "widgets/economy_collection.h"
#include "widgets/economy_element.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
}
namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Shop {

class ContainerInfo;

// One entry of an opened cache: what it grants and its chance (−1 for a selectable cache's entry).
struct CacheModel {
    Resource resource;
    float randomRate = -1;
    friend bool operator==(const CacheModel& a, const CacheModel& b) {
        return a.resource == b.resource && a.randomRate == b.randomRate;
    }
};
using CacheModels = std::vector<CacheModel>;

// The cache popup's amount chooser: − and + buttons and a slider over 1..max.
class CacheProgressControl final : public platform::Component {
public:
    static constexpr int32_t MIN_VALUE = 1;

    platform::RectTransform* rectContainer = nullptr;
    platform::Button* btnDecrease = nullptr;
    platform::Button* btnIncrease = nullptr;
    platform::Slider* slider = nullptr;
    platform::UiEvent<int32_t> onValueChange;

    void Initialize();
    // Value 1; the slider over 1..max, locked and full when max is 1.
    void Setup(int32_t maxValue);
    void OnValueChanged(float value);
    void OnClickIncrease();
    void OnClickDecrease();
    int32_t Value() const noexcept { return _value; }
    int32_t MaxValue() const noexcept { return _maxValue; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Step(int32_t delta);
    int32_t _maxValue = 1;
    int32_t _value = MIN_VALUE;
};

// One entry's cell: the economy element with its chance label, selection marks and the amount the
// chosen number of caches would grant. Its hold button reports completed holds to the holding
// controller when the state has one.
class CacheElement final : public ::Game::Widgets::EconomyElement,
                           public Quendar::Core::Utils::IAdvanceButtonHoldingProcessor {
public:
    class State final : public ::Game::Widgets::EconomyElementState {
    public:
        State(CacheProgressControl* progressControl_, int32_t index, Resource resource,
              OnClickCallback onClick, float randomRate_, int32_t multiplier_, bool isSelection_,
              IItemHoldingController* itemHoldingController_);
        CacheProgressControl* progressControl = nullptr;
        float randomRate = -1;
        int32_t multiplier = 1;
        bool isSelection = false;
        IItemHoldingController* itemHoldingController = nullptr;

        std::shared_ptr<const State> WithSelection(bool selection) const;
        std::shared_ptr<const State> WithMultiplier(int32_t value) const;
    };

    Quendar::Core::Utils::AdvanceButton* btnHolding = nullptr;
    platform::GameObject* rectRate = nullptr;
    platform::Text* textRate = nullptr;
    std::vector<platform::GameObject*> selections;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(::Game::Widgets::EconomyElementStatePtr state,
                                platform::CancellationToken token) override;
    void OnClick() override;
    void OnHolding(float holdingProgress) override;
    void Activate(bool isImmediate) override;
    void Deactivate() override;
    void UpdateMultipleAmount(int32_t multiple);

    const State* cacheState() const noexcept { return _cacheState.get(); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void ShowSelections(bool on);
    void Unsubscribe();
    std::shared_ptr<const State> _cacheState;
    int32_t _resourceAmount = 1;
    CacheProgressControl* _subscribed = nullptr;
    std::weak_ptr<platform::Component> _subscribedAlive;
};

// A row of cache cells: the cell that shows the selected entry becomes the grid's highlight.
class CacheCollection final : public ::Game::Widgets::EconomyCollection {
public:
    platform::Task<> SetupElement(::Game::Widgets::EconomyElement& element,
                                  ::Game::Widgets::EconomyElementStatePtr elementState,
                                  platform::CancellationToken token) override;
    std::shared_ptr<platform::Component> Clone() const override;
};

// What the cache grid lists: the entries, random or selectable, the chooser whose value scales
// the amounts, and who answers long presses.
struct ContainerCacheState : ::Game::Widgets::ContainerEconomyState {
    ContainerCacheState(CacheProgressControl* progressControl, bool isRandomMode, bool isShowMotion,
                        CacheModels cacheResources, IItemHoldingController* itemHoldingController,
                        OnChooseResource onChooseResource);
    bool isRandomMode = false;
    CacheModels CacheResources;
    CacheProgressControl* ProgressControl = nullptr;
    IItemHoldingController* itemHoldingController = nullptr;
};

// The cache popup's entry grid. A random cache's entries are never selected.
class ContainerCache final : public ::Game::Widgets::ContainerEconomy {
public:
    static constexpr float kRandomRowHeight = 275;
    static constexpr float kSelectableRowHeight = 210;
    static constexpr float kPlainRowHeight = 200;

    platform::RectTransform* rectScrollView = nullptr;

    platform::Task<> SetupAsync(ContainerCacheState state, platform::CancellationToken token);
    // A plain grid state: no cache entries, rows of 200.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    void ReloadResourcesState(const State& state) override;
    void OnClickResource(int32_t index, Resource resource,
                         Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
                         ::Game::Widgets::IElementHighlight* highlight) override;
    void TryDeselectResource() override;
    void UpdateMultiplier(int32_t multiplier);

    const ContainerCacheState* CacheState() const noexcept { return _cacheState ? &*_cacheState : nullptr; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void Replace(int32_t index, bool selection);
    void Unsubscribe();
    std::optional<ContainerCacheState> _cacheState;
    CacheProgressControl* _subscribed = nullptr;
    std::weak_ptr<platform::Component> _subscribedAlive;
};

// The cache popup (Cache): one kind of cache with its stock, its entries, the amount chooser and
// the open button. It changes no data: taps, long presses and the open button go to the state's
// selectors and holding controller.
class CachePopup final : public Navigation::Popup::BasePopup {
public:
    enum class UIStyle : int8_t { None = -1, SelectionCache = 0, SelectedCache = 1, RandomCache = 2 };
    using ProgressControl = CacheProgressControl;

    struct State final : GameSystem::IPopupState {
        State(UIStyle uiStyle_, Resource currentCache_, std::shared_ptr<CacheModels> resources_,
              std::shared_ptr<ISelectorAsync<int32_t>> immediateSelector_,
              std::shared_ptr<ISelectorAsync<int32_t>> confirmableSelector_,
              std::shared_ptr<IItemHoldingController> itemHoldingController_)
            : uiStyle(uiStyle_),
              currentCache(std::move(currentCache_)),
              resources(std::move(resources_)),
              immediateSelector(std::move(immediateSelector_)),
              confirmableSelector(std::move(confirmableSelector_)),
              itemHoldingController(std::move(itemHoldingController_)) {}
        UIStyle uiStyle = UIStyle::None;
        Resource currentCache;
        // The cache services' own list, shared, not copied.
        std::shared_ptr<CacheModels> resources;
        std::shared_ptr<ISelectorAsync<int32_t>> immediateSelector;
        std::shared_ptr<ISelectorAsync<int32_t>> confirmableSelector;
        std::shared_ptr<IItemHoldingController> itemHoldingController;

        friend bool operator==(const State& a, const State& b);
    };

    static constexpr float BASE_WIDTH_CONTENT = 1020;
    static constexpr float HEIGHT_CONTENT_SELECTION_CACHE = 1212;
    static constexpr float HEIGHT_CONTENT_SELECTED_CACHE = 1460;
    static constexpr float HEIGHT_CONTENT_RANDOM_CACHE = 1520;
    static constexpr float MIN_SCROLL_VIEW_SELECTION_CACHE = 660;
    static constexpr float MIN_SCROLL_VIEW_RANDOM_CACHE = 720;
    static constexpr float kStyleDuration = 0.2f;
    static constexpr const char* kRandomDescription = "Open to receive a random rewards below";
    static constexpr const char* kSelectedDescription = "$Select and claim 1 reward from the following list";
    static constexpr const char* kProgressFormat = "Amount Opened: <#5E9033>{0}";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::Text* textDesc = nullptr;
    platform::Text* textTip = nullptr;
    ContainerInfo* containerInfo = nullptr;
    ContainerCache* containerCache = nullptr;
    CacheProgressControl* progressControl = nullptr;
    platform::Text* textProgress = nullptr;
    platform::Button* btnHide = nullptr;
    ::Game::Widgets::ButtonGeneral* btnOpen = nullptr;

    // Shared by every instance: the show has ended; the list plays its show motion.
    inline static bool _isPopupOpen = false;
    inline static bool _isShowMotion = false;

    Navigation::Popup::PopupIndex PopupIndex() const override { return Navigation::Popup::PopupIndex::Cache; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void SetupUIStyle(UIStyle style);
    void SetProgressValueString(int32_t multiplier);
    void OnClickChooseCache(int32_t index, Resource resource, Quendar::Core::Utils::ITooltipProcessor*);
    void OnClickOpenItem();

    UIStyle CurrentStyle() const noexcept { return _currentStyle; }
    int32_t ResourceIndex() const noexcept { return _resourceIndex; }
    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }

    // Forgets that a popup is open or showing (the gallery shows several in turn).
    static void ResetOpenState() {
        _isPopupOpen = false;
        _isShowMotion = false;
    }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    UIStyle _currentStyle = UIStyle::None;
    std::shared_ptr<State> _popupState;
    int32_t _resourceIndex = -1;
};

}  // namespace Game::MetaUI::Shop
