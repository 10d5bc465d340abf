#pragma once

#include <cstdint>
#include <memory>

#include "config/types/actor_state.h"
#include "core/result.h"
#include "platform/enums/enum.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class SkeletonGraphic;
class TrackEntry;
}  // namespace platform

namespace Game::Widgets {

// The characters' skeletons in the UI: their data by configuration id, and named animations on
// track 0.
class SkeletonAnimationUtils {
public:
    SkeletonAnimationUtils() = delete;

    enum class Name : uint8_t { Idle = 0, Attack = 1, Dead = 2, GetHit = 3, CastSpell = 4 };
    enum class Events : uint8_t { ATTACK_EVENT = 0, CAST_SPELL_EVENT = 1, HIT_EVENT = 2 };
    enum class Position : uint8_t { MIDDLE_IMPACT_POSITION = 0, INTENT_POSITION = 1 };

    using TrackEntryPtr = std::shared_ptr<platform::TrackEntry>;

    // Initialises the graphic afresh with its slots at the setup pose.
    static void Initialize(platform::SkeletonGraphic& graphic);
    // No animation row for the id: the error result (false, nothing logged), the graphic untouched.
    // Else loads "<resourcePrefix>_SkeletonData" (kept loaded), then clears the graphic, assigns
    // the data, initialises it and selects the row's skin. A failed or cancelled load ends the
    // awaitable with its error.
    static platform::Task<Quendar::Core::Result<bool>> SetupCharacterGraphicAsync(
        platform::SkeletonGraphic& graphic, int32_t id, platform::CancellationToken cancellationToken = {});
    // These return the entry playing on track 0 afterwards.
    static TrackEntryPtr SetAnimation(platform::SkeletonGraphic& graphic, Name name, bool loop);
    // The emotion's animation of the same name; Idle for Normal or one the skeleton lacks.
    static TrackEntryPtr SetAnimation(platform::SkeletonGraphic& graphic, ActorState::Emotion emotion,
                                      bool loop);
    // Queued after what plays; the entry returned is the one still playing, not the queued one.
    static TrackEntryPtr AddAnimation(platform::SkeletonGraphic& graphic, Name name, bool loop, float delay);
    static TrackEntryPtr GetCurrentEntry(const platform::SkeletonGraphic& graphic);
};
ENUM_NAMES(SkeletonAnimationUtils::Name, Idle, Attack, Dead, GetHit, CastSpell)
ENUM_NAMES(SkeletonAnimationUtils::Events, ATTACK_EVENT, CAST_SPELL_EVENT, HIT_EVENT)
ENUM_NAMES(SkeletonAnimationUtils::Position, MIDDLE_IMPACT_POSITION, INTENT_POSITION)

}  // namespace Game::Widgets
