/*
 * Turns the hits of one attack clip into item effects that play side by side over the enemies they
 * struck. ExecuteAsync looks up each hit's target on the enemy board, has the factory build an
 * effect clip at a jittered point, starts it through the world's clip handler and then waits for
 * them all. The coroutine works through a reference to the world, so the world must outlive the
 * returned task.
 */
#include "content/passives/visuals/passive_visual_attack.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "combat_world/board.h"
#include "combat_world/clip_handler.h"
#include "combat_world/combat_world.h"
#include "platform/exception.h"
#include "platform/random/shared_random.h"
#include "platform/scene/transform.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas.h"
#include "run/combat_model/animation_clip_factory.h"

namespace Game::Passives::Visual {

namespace {

// A handler that throws before making its task fails only that effect, after the others ran.
platform::Task<> Play(IClipHandler& handler, AnimationClipPtr effect, CombatWorld& world,
                      platform::CancellationToken token) {
    try {
        // This is not a coroutine, so a throw from PlayAsync itself would escape into the caller's
        // loop and skip the remaining hits.
        return handler.PlayAsync(std::move(effect), world, std::move(token));
    } catch (...) {
        return platform::FromException(std::current_exception());
    }
}

}  // namespace

platform::Task<> Passive_Visual_Attack::ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                                     platform::CancellationToken token) {
    if (!clip || !clip->data || !clip->data->attackClips || clip->data->attackClips->empty()) co_return;
    IBoard* board = combatWorld.EnemyBoard();
    if (!board) co_return;  // no board, no enemy to draw over
    IClipHandler* handler = combatWorld.Settings().clipHandler.get();

    // The attack list is shared with the clip, which this frame keeps alive.
    const std::vector<AttackClip>& attacks = *clip->data->attackClips;
    AnimationClipFactory factory;
    std::vector<platform::Task<>> effects;
    effects.reserve(attacks.size());
    for (const AttackClip& attack : attacks) {
        IBoardEnemy* enemy = board->FindEnemy(attack.targetGuid);
        if (!enemy) continue;
        // Checked only once an enemy is found, so a world without a handler still completes
        // quietly when no hit has a target.
        if (!handler)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The combat world has no clip handler.");
        // Drawn after the lookup, so a skipped hit uses up no random numbers.
        const platform::Vector2 position =
            enemy->GetImpactPosition() + platform::SharedRandom::InsideUnitCircle() * RANDOM_RANGE;
        platform::Canvas* canvas = enemy->Canvas();
        platform::Transform* anchor = canvas ? &canvas->transform() : nullptr;
        AnimationClipPtr effect =
            factory.PlayItemEffect(attack, anchor, platform::Vector3{position.x, position.y, 0}, EFFECT_NAME);
        effects.push_back(Play(*handler, std::move(effect), combatWorld, token));
    }
    // Waiting starts only after every effect has been started.
    co_await platform::WhenAll(std::move(effects));
}

}  // namespace Game::Passives::Visual
