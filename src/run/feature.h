#pragma once

#include <string>

namespace Game {

// An option of a stage event that a run can unlock (the merchant's gold membership). The run
// record only needs its key; unlocking comes with the events.
class IFeature {
public:
    virtual ~IFeature() = default;
    virtual std::string Key() const = 0;
};

}  // namespace Game
