#pragma once

#include <cstdint>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// The enemy board as the combat world drives it. A scene component: the world moves its
// transform's x between the battle view and the grabbing zone.
class IBoard : public platform::Component {
public:
    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> SetupChapterVisualAsync(int32_t chapterId,
                                                     platform::CancellationToken token) = 0;
    virtual void StartCombat() = 0;
    // Leaves the battle and disposes every enemy view.
    virtual void Clear() = 0;
};

}  // namespace Game
