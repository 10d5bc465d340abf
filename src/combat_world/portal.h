#pragma once

#include "platform/math/vector.h"

namespace Game {

// A portal over one of the combat screen's queues, opened and closed around a hand-over.
class IPortal {
public:
    virtual ~IPortal() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Seconds the open or close animation takes.
    virtual float TransitionDuration() const = 0;
    // Where it stands in the world: the item portal is where the HUD's passive trails start.
    virtual platform::Vector3 WorldPosition() const = 0;
};

}  // namespace Game
