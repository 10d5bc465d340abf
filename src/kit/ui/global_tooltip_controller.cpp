/*
 * Holds the open tooltip in static pointers and decides on each pointer event whether to hide it.
 * SetTooltipProcessor stores the tooltip and raises a flag, OnPointerPressed spends that flag on
 * the first event, and later events are judged by the tooltip's turn-off type. HideTooltip clears
 * both pointers, so a pointer processor has to be set again afterwards.
 */
#include "kit/ui/global_tooltip_controller.h"

#include "core/screen/rect_utility.h"
#include "core/singletons/static_disposer.h"
#include "kit/input/g_input_manager.h"
#include "platform/console.h"

namespace Quendar::Core::Utils {

void GlobalTooltipController::EnsureDisposerRegistered() {
    if (_disposerRegistered) return;
    _disposerRegistered = true;
    StaticDisposer::Register([](bool) { Dispose(); });
}

void GlobalTooltipController::Initialize() {
    EnsureDisposerRegistered();
    _tooltipShowing = false;
    // The old subscription goes first, so a repeated Initialize does not handle one press twice.
    _pressed.Dispose();
    _pressed = GInputManager::OnPressed().Subscribe([](platform::Vector2 point) { OnPointerPressed(point); });
}

Result<> GlobalTooltipController::SetTooltipProcessor(ITooltipProcessor* processor) {
    EnsureDisposerRegistered();
    // Null while no tooltip is set also counts as the same processor and gives the error.
    if (processor == _tooltipProcessor) return Result<>::Err(std::string(kProcessorAlreadySet));
    if (_tooltipProcessor) _tooltipProcessor->Hide();
    _tooltipProcessor = processor;
    _tooltipShowing = true;
    return Result<>::Ok();
}

bool GlobalTooltipController::SetTooltipPointerProcessor(ITooltipPointerProcessor* processor) {
    if (processor == _tooltipPointerProcessor) {
        platform::Console::Log(kProcessorAlreadySet);
        return false;
    }
    _tooltipPointerProcessor = processor;
    return true;
}

void GlobalTooltipController::HideTooltip() {
    if (_tooltipProcessor) _tooltipProcessor->Hide();
    ClearProcessor();
}

void GlobalTooltipController::ClearProcessor() {
    _tooltipProcessor = nullptr;
    _tooltipPointerProcessor = nullptr;
}

void GlobalTooltipController::OnPointerPressed(platform::Vector2 point) {
    if (!_tooltipProcessor) return;
    if (_tooltipShowing) {
        _tooltipShowing = false;  // the release that opened it
        return;
    }
    const auto type = _tooltipProcessor->TurnOffType();
    // A press inside the rect keeps this type open. A type that matches neither test falls through
    // and is hidden by any press.
    if (type == TooltipTurnOffType::RequiredClickOutsideObject && IsInPos(point)) return;
    if (type == TooltipTurnOffType::SelfAndOtherObject && _tooltipPointerProcessor &&
        _tooltipPointerProcessor->InSideObject(point))
        return;
    HideTooltip();
}

// Without a tooltip or a rect the answer is false, so OnPointerPressed treats the press as
// outside.
bool GlobalTooltipController::IsInPos(platform::Vector2 point) {
    if (!_tooltipProcessor) return false;
    auto* rect = _tooltipProcessor->RectTransform();
    if (!rect) return false;
    if (_tooltipProcessor->SpaceType() == SpaceType::WorldSpace)
        return RectUtility::IsMouseOverUIWorldSpace(*rect, point);
    return RectUtility::IsMouseOverUI(*rect, point);
}

void GlobalTooltipController::Dispose() {
    _tooltipShowing = false;
    HideTooltip();
}

#ifndef CLAWRUN_RELEASE
// Drops the pointers without calling Hide, and lets the next use register the disposer again.
void GlobalTooltipController::ResetForTesting() {
    _tooltipProcessor = nullptr;
    _tooltipPointerProcessor = nullptr;
    _tooltipShowing = false;
    _pressed.Dispose();
    _disposerRegistered = false;
}
#endif

}  // namespace Quendar::Core::Utils
