#pragma once

#include "core/result.h"
#include "kit/ui/tooltip_types.h"
#include "platform/event.h"
#include "platform/math/vector.h"

namespace Quendar::Core::Utils {

// The one open tooltip, closed when the player presses elsewhere. The press that opened it never
// closes it. Main thread only.
class GlobalTooltipController {
public:
    static constexpr const char* kProcessorAlreadySet = "Processor already set";

    // Listens to the input manager's releases, once however often it is called.
    static void Initialize();
    // The tooltip just opened; the same one again is an error and changes nothing.
    static Result<> SetTooltipProcessor(ITooltipProcessor* processor);
    static bool SetTooltipPointerProcessor(ITooltipPointerProcessor* processor);
    static void HideTooltip();
    static void ClearProcessor();
    static void OnPointerPressed(platform::Vector2 point);
    static bool IsInPos(platform::Vector2 point);
    static void Dispose();

    static ITooltipProcessor* tooltipProcessor() noexcept { return _tooltipProcessor; }
    static bool tooltipShowing() noexcept { return _tooltipShowing; }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    static void EnsureDisposerRegistered();

    inline static ITooltipProcessor* _tooltipProcessor = nullptr;
    inline static ITooltipPointerProcessor* _tooltipPointerProcessor = nullptr;
    inline static bool _tooltipShowing = false;
    inline static platform::Subscription _pressed;
    inline static bool _disposerRegistered = false;
};

}  // namespace Quendar::Core::Utils
