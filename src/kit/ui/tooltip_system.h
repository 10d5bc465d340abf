/*
 * Start-up makes the popups from the templates in the settings, and later shows work on those
 * instances or on rows taken from a pool. A popup show goes through ShowAsync; an element show
 * sets up its rows, sizes the container and places it with SetupPosition. There is one container
 * and one stored point, so overlapping element shows share them and the latest request decides the
 * place. InitializeAsync has to run before the first show.
 */
#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/singletons/async_initializable.h"
#include "core/singletons/mono_singleton.h"
#include "kit/ui/base_tooltip_popup.h"
#include "kit/ui/tooltip_element.h"
#include "platform/math/vector.h"

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

namespace Quendar::Core::Utils {

// The tooltip layer above every screen: three popup tooltips made once, and element tooltips
// stacked from pooled rows and kept inside the canvas.
class TooltipSystem : public MonoSingleton<TooltipSystem>, public IAsyncInitializable {
public:
    // Smallest gap to the canvas edges, in canvas units: on a 1080-wide canvas a container that
    // fits stays between 24 and 1056.
    static constexpr float PADDING = 24;
    // Also added above the first row and below the last, so heights 40, 20 and 30 give 8 + 48 + 28
    // + 38 = 122.
    static constexpr float kRowSpacing = 8;

    struct Settings {
        platform::Canvas* canvasParent = nullptr;
        platform::RectTransform* rectTooltipPopup = nullptr;
        // The popups belong to the screens that show them; a layout without one leaves it unset.
        BaseTooltipPopup* keywordTemplate = nullptr;
        BaseTooltipPopup* enemyIntentTemplate = nullptr;
        BaseTooltipPopup* economyTemplate = nullptr;
        platform::RectTransform* rectTooltipElement = nullptr;
        TooltipElement* defaultElementTemplate = nullptr;
    };
    Settings settings;

    // Succeeds even when a popup template or the canvas is unset: that is logged, and the shows
    // that need it fail later. A second call keeps the popups already made.
    platform::Task<Result<>> InitializeAsync(platform::CancellationToken cancellation) override;

    // Sets up, waits a frame, then reveals above the other tooltips. A missing popup fails.
    static platform::Task<> ShowAsync(BaseTooltipPopup* popup,
                                      std::shared_ptr<const ITooltipPopupState> state,
                                      platform::CancellationToken cancellation);
    platform::Task<> ShowTooltipKeywordAsync(std::shared_ptr<const ITooltipPopupState> state,
                                             platform::CancellationToken cancellation);
    platform::Task<> ShowTooltipEnemyIntentAsync(std::shared_ptr<const ITooltipPopupState> state,
                                                 platform::CancellationToken cancellation);
    platform::Task<> ShowEconomyAsync(std::shared_ptr<const ITooltipPopupState> state,
                                      platform::CancellationToken cancellation);
    void HideEconomy();

    // `position` in screen pixels, `pivot` in [0,1]².
    platform::Task<> ShowElementTooltipAsync(std::vector<TooltipElement::State> states,
                                             platform::Vector2 pivot, platform::Vector3 position,
                                             platform::CancellationToken cancellation);
    platform::Task<> ShowElementTooltipAsync(TooltipElement* elementTemplate,
                                             std::vector<TooltipElement::State> states,
                                             platform::Vector2 pivot, platform::Vector3 position,
                                             platform::CancellationToken cancellation);
    void HideElementTooltip();
    // The live pool of that concrete row class, idle rows included, so its size is not the number
    // of rows on show.
    std::vector<TooltipElement*>& GetElementsList(std::type_index rowClass);
    // Takes no point: it uses the one kept from the latest show request. Where the margins can't
    // all be met, the right and top ones win.
    void SetupPosition(platform::Vector2 pivot, platform::Vector2 size);

    BaseTooltipPopup* keywordTooltip() const noexcept { return _keywordTooltip; }
    BaseTooltipPopup* enemyIntentTooltip() const noexcept { return _enemyIntentTooltip; }
    BaseTooltipPopup* economyTooltip() const noexcept { return _economyTooltip; }

private:
    platform::Task<> ShowElementAsync(TooltipElement* elementTemplate,
                                      std::vector<TooltipElement::State> states, platform::Vector2 pivot,
                                      platform::Vector3 position, platform::CancellationToken cancellation);
    BaseTooltipPopup* MakePopup(BaseTooltipPopup* existing, BaseTooltipPopup* popupTemplate);

    platform::RectTransform* _rectCanvas = nullptr;
    platform::Vector3 _originalRectTooltipElementPosition{};
    std::optional<std::type_index> _currentTypeTooltipElement;
    // Stays null when its template is unset.
    BaseTooltipPopup* _keywordTooltip = nullptr;
    BaseTooltipPopup* _enemyIntentTooltip = nullptr;
    BaseTooltipPopup* _economyTooltip = nullptr;
    std::unordered_map<std::type_index, std::vector<TooltipElement*>> _tooltipElements;
};

}  // namespace Quendar::Core::Utils
