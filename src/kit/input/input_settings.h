#pragma once

#include <string_view>

#include "core/result.h"
#include "kit/input/input_types.h"

namespace Quendar::Core {

// The gesture thresholds the boot hands the input manager, kept in one catalogued settings file.
class InputSettings {
public:
    static constexpr const char* kAddress = "input/gestures";

    // The values the settings file carries, for a boot that cannot read it. World units are 100
    // screen pixels on the reference camera: a tap stays within 30 px and a quarter second, a
    // swipe covers 100 px within half a second, and a press counts as moved past 10 px (0.1
    // squared), the UI's own drag threshold.
    static constexpr InputConfiguration kDefaults{0.3f, 0.25f, 1.0f, 0.5f, 0.01f};

    // The five values from a settings document; a missing, non-numeric or negative one is an
    // error naming it.
    static Result<InputConfiguration> Parse(std::string_view json);
    // The catalogued file; an error names the address or the field.
    static Result<InputConfiguration> Load();
};

}  // namespace Quendar::Core
