#pragma once

#include <memory>

#include "kit/ui/base_tooltip_popup.h"
#include "kit/ui/tooltip_element.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/resource_operations.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {

// The economy tooltip's row: icon, title and an optional description under it.
class EconomyTooltipElement : public Quendar::Core::Utils::TooltipElement {
public:
    using State = GameSystem::EconomyTooltipElementState;

    platform::Image* iconEconomy = nullptr;
    platform::Text* textTitle = nullptr;
    platform::Text* textDescription = nullptr;

    // A row state of another kind is ignored. The returned task is the icon's load.
    platform::Task<> SetupAsync(const Quendar::Core::Utils::TooltipElement::State& state,
                                platform::CancellationToken cancellation) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The tooltip layer's popup that explains one resource next to what was tapped, kept inside
// the canvas.
class EconomyTooltip : public Quendar::Core::Utils::BaseTooltipPopup {
public:
    using State = GameSystem::EconomyTooltipState;
    static constexpr float PADDING = 24;

    platform::RectTransform* rectContent = nullptr;
    platform::RectTransform* rectArrow = nullptr;
    EconomyTooltipElement* tooltipElement = nullptr;

    void Initialize() override;
    // The texts come from the run's resource port.
    platform::Task<> SetupAsync(std::shared_ptr<const Quendar::Core::Utils::ITooltipPopupState> state,
                                platform::CancellationToken cancellation) override;
    void OnShow() override;
    void OnHide() override;
    void SetupPosition();

    const std::shared_ptr<const State>& CurrentState() const noexcept { return _state; }
    // Shared by every economy tooltip; looked up again when missing.
    static platform::RectTransform* RectCanvas() noexcept { return _rectCanvas; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void LoadRectCanvas();

    std::shared_ptr<const State> _state;
    inline static platform::RectTransform* _rectCanvas = nullptr;
    inline static std::weak_ptr<platform::Component> _rectCanvasAlive;
};

}  // namespace Game::Widgets
