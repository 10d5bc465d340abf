#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/types/meta_resource_kinds.h"
#include "config/values/lock_state.h"
#include "core/result.h"
#include "kit/ui/tooltip_element.h"
#include "kit/ui/tooltip_types.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
}  // namespace Game::Widgets

namespace Game::Frontend::UI::View::TalentTrees::ToolTips {

// Which kind of tooltip the talent view opened last.
enum class TalentTreeToolTipType : uint8_t { None = 0, Stat = 1, Perk = 2 };

// The talent tree's tooltip: the talent's name and description (a core talent's with its amount),
// its price and, while the talent can be unlocked, the unlock button. Its height follows its
// content. A press inside its content keeps the open talent tooltip open.
class TalentTreeTooltipElement final : public Quendar::Core::Utils::TooltipElement,
                                       public Quendar::Core::Utils::ITooltipPointerProcessor {
public:
    static constexpr const char* kStatAmountFormat = "<size=44>{0}";
    static constexpr const char* kFreeText = "Free";

    class State final : public TooltipElement::State {
    public:
        using OnClickUnlock = std::function<void()>;
        // A core (stat) talent.
        State(std::vector<std::string> contents, float statAmount, RetentionLayer::CurrencyType currencyType,
              int32_t currencyAmount, LockState lockState, GoodsState goodsState,
              OnClickUnlock onClickUnlock);
        // A perk talent.
        State(std::vector<std::string> contents, RetentionLayer::CurrencyType currencyType,
              int32_t currencyAmount, LockState lockState, GoodsState goodsState,
              OnClickUnlock onClickUnlock);

        const bool isStat;
        const std::string title;
        const std::string description;
        const RetentionLayer::CurrencyType currencyType;
        const int32_t currencyAmount;
        const LockState lockState;
        const GoodsState goodsState;
        const OnClickUnlock onClickUnlock;
        const float statAmount;
        bool playAnimation = false;
    };

    platform::CanvasGroup* canvasGroup = nullptr;
    platform::Image* rectImage = nullptr;
    platform::Text* title = nullptr;
    platform::Text* description = nullptr;
    platform::Button* btnUnlock = nullptr;
    Widgets::CurrencyElement* currencyElement = nullptr;
    float paddingY = 100;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Another kind of state leaves the tooltip without one (its button then does nothing).
    platform::Task<> SetupAsync(const TooltipElement::State& state,
                                platform::CancellationToken token) override;
    platform::Task<> SetupTitleAsync(platform::CancellationToken token);
    platform::Task<> SetupDescriptionAsync(platform::CancellationToken token);
    void Show();
    void Hide();
    void OnClickUnlock();
    // Inside the content rectangle, its right and top edges excluded.
    bool InSideObject(platform::Vector2 point) override;
    // The tutorial's price: "Free" until the next set-up.
    void TemporarySetFreeCurrency();
    platform::RectTransform* GetRectButtonUnlock() const;

    const State* state() const noexcept { return _state.get(); }
    bool IsShown() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<const State> _state;
};

}  // namespace Game::Frontend::UI::View::TalentTrees::ToolTips
