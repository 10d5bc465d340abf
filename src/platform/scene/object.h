#pragma once

#include <string>

#include "platform/tasks/cancellation.h"

namespace platform {

// What scene objects and components share: a name, and a life that ends at Destroy. A destroyed
// object is "not alive" at once (its destroy token fires then); it is removed at the end of the frame.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool IsAlive() const noexcept { return alive_; }
    CancellationToken GetDestroyCancellationToken() const { return destroyToken_.Token(); }

protected:
    void MarkDestroyed() {
        if (!alive_) return;
        alive_ = false;
        destroyToken_.Cancel();
    }

private:
    bool alive_ = true;
    CancellationTokenSource destroyToken_;
};

// An object reference that reads as empty once the object is destroyed.
template <class T>
bool IsAlive(const T* object) noexcept {
    return object && object->IsAlive();
}

}  // namespace platform
