#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Game {

// The base of every pooled effect: the path of its pool, and whether it rests there.
class PoolableObject : public platform::Component {
public:
    std::string Key;
    bool IsReturned = false;

    // Once, after the pool made the object.
    virtual void OnCreate() {}
    // With true when the object goes back to its pool, with false whenever it is disabled.
    virtual void Disable(bool isDisabling) { (void)isDisabling; }

protected:
    void OnDisable() override { Disable(false); }
};

// Gives an effect back to the pool named by its key (the pools' registry does it).
void ReturnToPool(PoolableObject* effect);

}  // namespace Game
