#pragma once

#include <utility>

namespace Quendar::Core {

// A box through which several holders share one value (the run's random streams).
template <class T>
class Wrapper {
public:
    T value;
    explicit Wrapper(T v) : value(std::move(v)) {}
};

}  // namespace Quendar::Core
