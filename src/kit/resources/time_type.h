#pragma once

#include <cstdint>

namespace Quendar::ResourceManagement {

// How long a hidden screen is kept before it is released.
enum class TimeType : uint8_t { Immediate = 0, Short = 1, Medium = 2, Long = 3 };

class TimeLive {
public:
    TimeLive() = delete;

    // Seconds of a time type; a byte outside the four (a corrupt or future value) is Short.
    static float GetTimeByType(TimeType type) noexcept {
        switch (type) {
            case TimeType::Immediate:
                return Immediate;
            case TimeType::Short:
                return Short;
            case TimeType::Medium:
                return Medium;
            case TimeType::Long:
                return Long;
        }
        return Short;
    }

private:
    static constexpr float Immediate = 10.0f;
    static constexpr float Short = 60.0f;
    static constexpr float Medium = 180.0f;
    static constexpr float Long = 300.0f;
};

}  // namespace Quendar::ResourceManagement
