#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/sound_manager.h"
#include "platform/exception.h"

namespace Quendar::Audio {

// Sets a library's mixer volume from a linear volume within [rangeMin, rangeMax]: clamped,
// normalised to 0..1, then 20·log10 in decibels (-80 for silence). A range with equal ends
// cannot be normalised; it is refused rather than dividing by zero.
inline void SetMixerVolume(platform::IMixerGroup* group, const std::string& parameter, float volume,
                           float rangeMin, float rangeMax) {
    if (rangeMax == rangeMin)
        platform::Throw(
            platform::ExceptionKind::Argument,
            "The volume range of " + parameter + " has equal ends (" + std::to_string(rangeMin) + ")");
    if (group == nullptr) return;
    if (volume > rangeMax) volume = rangeMax;
    if (volume < rangeMin) volume = rangeMin;
    const float normalised = (volume - rangeMin) / (rangeMax - rangeMin);
    const float decibels = normalised <= 0.0f ? -80.0f : 20.0f * std::log10(normalised);
    group->SetFloat(parameter, decibels);
}

}  // namespace Quendar::Audio
