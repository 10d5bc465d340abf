/*
 * Implements the drawing side of a combat world without a renderer, so combat code can run
 * headless. The object shares ownership of its call log with whoever passed it in. A caller may
 * set the public frame count before running the world, then reads the calls back through Log().
 */
#pragma once

#include <memory>

#include "combat_world/combat_world_presentation.h"
#include "combat_world/headless/call_log.h"

namespace Game::Headless {

// Draws nothing and records each drawing service as "Presentation.<call> ...", taking `frames`
// frames for each.
class RecordingCombatWorldPresentation : public ICombatWorldPresentation {
public:
    // The default argument is evaluated per construction, so each object built without a log gets
    // its own. Pass one pointer to several recorders to keep their calls in a single sequence.
    explicit RecordingCombatWorldPresentation(CallLogPtr log = std::make_shared<CallLog>())
        : log_(std::move(log)) {}

    platform::Task<> EntityTakeDamageAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                           AttackClip clip, platform::CancellationToken token) override;
    platform::Task<> EntityInvincibleAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                           AttackClip clip, platform::CancellationToken token) override;
    platform::Task<> ShowStatAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                   Clips::ChangeStat data, platform::CancellationToken token) override;
    platform::Task<> ShowPassiveAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                      Clips::ChangePassive data, platform::CancellationToken token) override;
    platform::Task<> PlayItemEffectAsync(CombatWorld& world, Clips::ItemEffectClip clip,
                                         platform::CancellationToken token) override;
    platform::Task<> PlayTrailEffectAsync(CombatWorld& world, Clips::TrailEffectClip clip,
                                          EventContext context, platform::CancellationToken token) override;

    int32_t frames = 0;
    // Dereferences the pointer unchecked, so the constructor must be given a non-null log.
    CallLog& Log() const noexcept { return *log_; }

private:
    // Takes the text by value, so it does not depend on the caller's string staying alive.
    platform::Task<> Record(std::string call, platform::CancellationToken token);
    CallLogPtr log_;
};

}  // namespace Game::Headless
