#pragma once

#include <memory>

#include "combat_world/game_world_entity.h"
#include "config/types/actor_state.h"
#include "platform/math/color.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace Game {

class PlayerEntity;
class PlayerRecordController;

// The HUD's player panel: the hero's view in battle (hits, stats and passives aimed at the hero
// land here) and the hero's side as a container, which always answers the hero.
class IPlayerPanel : public IGameWorldEntity, public IEntityContainer {
public:
    virtual void InitializeProfileController(PlayerRecordController& controller) = 0;
    virtual void ActiveButton(bool active) = 0;
    // Opens the player profile popup.
    virtual void OnClickPlayerRecord() = 0;
    virtual platform::Task<> SetupAsync(std::shared_ptr<PlayerEntity> player,
                                        platform::CancellationToken token) = 0;
    // The portrait's face; started, not awaited.
    virtual void SetEmotion(ActorState::Emotion emotion) = 0;
    // LowHealth below half health, else Normal.
    virtual void UpdateHealthEmotion() = 0;
    // The screen-wide vignette flash in that colour.
    virtual platform::Task<> ActivePostprocessing(platform::Color color,
                                                  platform::CancellationToken token) = 0;
    // Where flying rewards land; null for a panel without a portrait.
    virtual platform::RectTransform* GetRectPortrait() = 0;
    virtual platform::Task<> ActiveMotionGetRewardAsync(platform::CancellationToken token) = 0;
};

}  // namespace Game
