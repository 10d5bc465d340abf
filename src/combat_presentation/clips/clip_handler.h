#pragma once

#include <cstddef>

#include "combat_world/clip_handler.h"

namespace Game {

// Plays one recorded clip on the battle scene's views: the board and its enemies, the player
// panel, the claw machine, the combat screen's queues and the world's presentation services.
// Holds no state; the only shared thing is the pool of task lists that ChangeStat and
// BeforeAttack wait on (the presentation's joint waits borrow from it too).
class ClipHandler final : public IClipHandler {
public:
    platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld& world,
                               platform::CancellationToken token) override;

    // How many task lists the shared pool has made since the process started.
    static size_t PooledListsCreated() noexcept;

private:
    static platform::Task<> Dispatch(AnimationClipPtr clip, CombatWorld& world,
                                     platform::CancellationToken token);
    static platform::Task<> ChangeStatAsync(AnimationClipPtr clip, CombatWorld& world,
                                            platform::CancellationToken token);
    static platform::Task<> BeforeAttackAsync(AnimationClipPtr clip, CombatWorld& world,
                                              platform::CancellationToken token);
    static platform::Task<> ChangePassiveAsync(AnimationClipPtr clip, CombatWorld& world,
                                               platform::CancellationToken token);
    static platform::Task<> PushGrabberTokensAsync(AnimationClipPtr clip, CombatWorld& world,
                                                   platform::CancellationToken token);
    static platform::Task<> UnhandledAsync(AnimationClip::Type type, platform::CancellationToken token);
};

}  // namespace Game
