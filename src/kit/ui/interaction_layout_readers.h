#pragma once

namespace Quendar::Core::Utils {

// Lets layouts carry the editor values of the hold-and-repeat button, its motions and the tooltip
// layer ("AdvanceButton", "AdvanceButtonMotion", "AdvanceButtonMotionMobile", "TooltipSystem",
// "TooltipTrigger", "TooltipElement"). Repeatable; the first call registers.
void RegisterInteractionLayoutReaders();

}  // namespace Quendar::Core::Utils
