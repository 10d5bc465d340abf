/*
 * Replaces the visual effects of combat with log lines followed by a wait. The public methods boil
 * their arguments down to a short text and pass it to Record, which logs it and returns a task
 * that waits the set number of frames. The world and entity arguments are not looked at; the text
 * comes from the clip data and, where there is one, the entity kind.
 */
#include "combat_world/headless/recording_combat_world_presentation.h"

#include <string>
#include <utility>

#include "platform/enums/enum.h"

namespace Game::Headless {

namespace {

// Writes the id's bare number, so the text doesn't depend on how ToString formats an id.
std::string IdText(EntityId id) {
    return std::to_string(id.value);
}

}  // namespace

// Not a coroutine: the line is logged during the call, before anyone awaits the result, so the log
// follows the order of calls and not the order in which they finish.
platform::Task<> RecordingCombatWorldPresentation::Record(std::string call,
                                                          platform::CancellationToken token) {
    log_->Add("Presentation." + std::move(call));
    return WaitFrames(frames, std::move(token));
}

// The id comes from the clip's target, not from the entity passed in. A hit of 4 on 300000001
// gives a line ending in "300000001 4".
platform::Task<> RecordingCombatWorldPresentation::EntityTakeDamageAsync(CombatWorld&, IGameWorldEntity&,
                                                                         EntityType kind, AttackClip clip,
                                                                         platform::CancellationToken token) {
    return Record("EntityTakeDamageAsync " + std::string(platform::EnumName(kind)) + " " +
                      IdText(clip.targetGuid) + " " + std::to_string(clip.trueDamageAmount),
                  std::move(token));
}

// Leaves out the damage amount, so the line ends with the target's id.
platform::Task<> RecordingCombatWorldPresentation::EntityInvincibleAsync(CombatWorld&, IGameWorldEntity&,
                                                                         EntityType kind, AttackClip clip,
                                                                         platform::CancellationToken token) {
    return Record(
        "EntityInvincibleAsync " + std::string(platform::EnumName(kind)) + " " + IdText(clip.targetGuid),
        std::move(token));
}

// Records which stat is shown but not its value.
platform::Task<> RecordingCombatWorldPresentation::ShowStatAsync(CombatWorld&, IGameWorldEntity&,
                                                                 EntityType kind, Clips::ChangeStat data,
                                                                 platform::CancellationToken token) {
    return Record("ShowStatAsync " + std::string(platform::EnumName(kind)) + " " +
                      std::string(platform::EnumName(data.statType)),
                  std::move(token));
}

platform::Task<> RecordingCombatWorldPresentation::ShowPassiveAsync(CombatWorld&, IGameWorldEntity&,
                                                                    EntityType kind,
                                                                    Clips::ChangePassive data,
                                                                    platform::CancellationToken token) {
    return Record(
        "ShowPassiveAsync " + std::string(platform::EnumName(kind)) + " " + std::to_string(data.configId),
        std::move(token));
}

platform::Task<> RecordingCombatWorldPresentation::PlayItemEffectAsync(CombatWorld&,
                                                                       Clips::ItemEffectClip clip,
                                                                       platform::CancellationToken token) {
    // An empty sprite id is written as "-", so the line keeps its second word:
    // "Presentation.PlayItemEffectAsync -".
    return Record("PlayItemEffectAsync " + (clip.spriteId.empty() ? std::string("-") : clip.spriteId),
                  std::move(token));
}

// Here the sprite id goes in as it is, so an empty one leaves the line ending in a space. The
// event context is not recorded.
platform::Task<> RecordingCombatWorldPresentation::PlayTrailEffectAsync(CombatWorld&,
                                                                        Clips::TrailEffectClip clip,
                                                                        EventContext,
                                                                        platform::CancellationToken token) {
    return Record("PlayTrailEffectAsync " + clip.spriteId, std::move(token));
}

}  // namespace Game::Headless
