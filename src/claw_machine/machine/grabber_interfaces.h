#pragma once

#include "core/singletons/async_initializable.h"
#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/tasks/task.h"

namespace platform {
class GameObject;
}

namespace Game {

// A pair of arms: closing holds what is between them, opening lets it fall.
class IClaw : public Quendar::Core::IAsyncInitializable {
public:
    virtual platform::Task<> GrabAsync() = 0;
    virtual platform::Task<> ReleaseAsync() = 0;
};

// The claw as the crane moves it: velocities on its bodies, a stop, a size and the arms.
class IGrabber : public IClaw {
public:
    // The claw's own scene object.
    virtual platform::GameObject& GrabberObject() const = 0;
    // The head's position.
    virtual platform::Vector2 Position() const = 0;
    virtual void MoveUp(float speed) = 0;
    virtual void MoveDown(float speed) = 0;
    virtual void MoveHorizontal(float speed) = 0;
    virtual void Stop() = 0;
    virtual void Scale(float scale) = 0;
};

class IHitGroundChecker {
public:
    virtual ~IHitGroundChecker() = default;
    virtual platform::Event<>& OnHitGround() = 0;
};

}  // namespace Game
