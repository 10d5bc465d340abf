#pragma once

namespace Quendar::Core::Utils {

// Every layout reader of the kit: the hold-and-repeat button, its motions and the tooltip layer
// ("AdvanceButton", "AdvanceButtonMotion", "AdvanceButtonMotionMobile", "TooltipSystem",
// "TooltipTrigger", "TooltipElement", from their declarations), and the particles' readers.
// Repeatable.
void RegisterInteractionLayoutReaders();

}  // namespace Quendar::Core::Utils
