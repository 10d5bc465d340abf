#pragma once

#include <string>

#include "platform/draw/sprite.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Hud {

// A sprite straight from the asset loader by address, its handle kept for the process. A missing
// sprite fails the task with "path not found: <address>".
platform::Task<platform::SpritePtr> LoadSpriteByAddressAsync(std::string address,
                                                             platform::CancellationToken token = {});

}  // namespace Game::Hud
