/*
 * Turns a clip's hits into effect clips, sounds and damage numbers. Each visual gets its hits from
 * HitsOf, looks up the targets on the enemy board and awaits PlayEffect before it makes a sound or
 * starts a number. The effect clip therefore holds up the visual, and its failure ends it, while
 * numbers and particles go through Start and hold up nothing. The callbacks for those come from
 * the one shared ItemImpactEffects, read anew at each start.
 */
#include "claw_machine/visuals/item_visuals.h"

#include <utility>
#include <vector>

#include "claw_machine/visuals/item_impact_effects.h"
#include "combat_world/board.h"
#include "combat_world/clip_handler.h"
#include "combat_world/combat_world.h"
#include "platform/exception.h"
#include "platform/random/shared_random.h"
#include "platform/scene/transform.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas.h"
#include "run/combat_model/animation_clip_factory.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game {

// Returns a reference to a set created at the first call, so an assignment through it changes what
// later hits use.
ItemImpactEffects& ItemImpactEffects::Current() {
    static ItemImpactEffects effects;
    return effects;
}

namespace {

// One null result covers no clip, no data, no list and an empty list, so callers may use front()
// after a single test. The pointer borrows from the clip, which the caller must keep alive.
const std::vector<AttackClip>* HitsOf(const AnimationClipPtr& clip) {
    if (!clip || !clip->data || !clip->data->attackClips || clip->data->attackClips->empty()) return nullptr;
    return clip->data->attackClips.get();
}

platform::Transform* AnchorOf(platform::Canvas* canvas) {
    return canvas ? &canvas->transform() : nullptr;
}

// Plays one item-effect clip through the world's handler, with a new factory for each hit.
platform::Task<> PlayEffect(CombatWorld& world, const AttackClip& hit, platform::Transform* anchor,
                            platform::Vector3 position, const std::string& spriteId,
                            platform::CancellationToken token) {
    IClipHandler* handler = world.Settings().clipHandler.get();
    if (!handler)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The combat world has no clip handler.");
    // The factory is gone when this returns, before the clip has ended; only the handler's task is
    // handed back to be awaited.
    AnimationClipFactory factory;
    return handler->PlayAsync(factory.PlayItemEffect(hit, anchor, position, spriteId), world,
                              std::move(token));
}

// Started effects are never awaited: a cancellation ends them silently, any other failure is
// logged, and neither reaches the clip player.
void Start(const std::function<platform::Task<>()>& start) {
    platform::StartLoggingFailures(start);
}

void StartDamageNumber(platform::Transform* anchor, const AttackClip& hit, platform::Vector3 position,
                       const platform::CancellationToken& token) {
    const auto& show = ItemImpactEffects::Current().showDamageNumber;
    if (!show) return;
    // The lambda borrows the arguments, so it has to be called before this function returns.
    Start([&] { return show(anchor, hit, position, token); });
}

void StartParticle(platform::Transform* anchor, const std::string& path, platform::Vector3 position,
                   const platform::CancellationToken& token) {
    const auto& show = ItemImpactEffects::Current().showParticle;
    if (!show) return;
    Start([&] { return show(anchor, path, position, token); });
}

}  // namespace

void PlayItemHitSound(float blocked) {
    using GameSystem::Audio::AudioShortcut;
    using GameSystem::Audio::SfxKey;
    if (!AudioShortcut::Sfx) return;  // no sound system (headless)
    // Any amount above zero counts: 1 blocked picks SlashWithBlock, 0 picks SlashWithoutBlock.
    AudioShortcut::Sfx->Play(blocked > 0 ? SfxKey::SlashWithBlock : SfxKey::SlashWithoutBlock);
}

platform::Task<> ScatteredItemVisual::ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                                   platform::CancellationToken token) {
    const std::vector<AttackClip>* hits = HitsOf(clip);
    if (!hits) co_return;
    std::vector<platform::Task<>> visuals;
    visuals.reserve(hits->size());
    // All tasks are created before any is awaited, so the hits overlap; an await inside the loop
    // would play them one after another.
    for (const AttackClip& hit : *hits) visuals.push_back(ExecuteVisualAsync(combatWorld, hit, token));
    co_await platform::WhenAll(std::move(visuals));
}

// The hit is taken by value, so the coroutine has its own copy across the awaits.
platform::Task<> ScatteredItemVisual::ExecuteVisualAsync(CombatWorld& combatWorld, AttackClip hit,
                                                         platform::CancellationToken token) {
    IBoard* board = combatWorld.EnemyBoard();
    IBoardEnemy* enemy = board ? board->FindEnemy(hit.targetGuid) : nullptr;
    if (!enemy) co_return;
    // Shifts the effect by at most half a unit: impact point (10, 20) with circle point (1, 0)
    // gives (10.5, 20). It is drawn once, so the number lands where the effect played.
    const platform::Vector2 p =
        enemy->GetImpactPosition() + platform::SharedRandom::InsideUnitCircle() * RANDOM_RANGE;
    const platform::Vector3 position{p.x, p.y, 0};
    // The view may leave the board while the effect plays: its canvas is held by the scene only.
    platform::Transform* anchor = AnchorOf(enemy->Canvas());
    // An error or cancellation here leaves the coroutine, so neither sound nor number follows.
    co_await PlayEffect(combatWorld, hit, anchor, position, SpriteId(), token);
    PlayItemHitSound(static_cast<float>(hit.blockDamageAmount));
    StartDamageNumber(anchor, hit, position, token);
}

platform::Task<> Visual_Row_Attack::ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                                 platform::CancellationToken token) {
    const std::vector<AttackClip>* hits = HitsOf(clip);
    if (!hits) co_return;
    IBoard* board = combatWorld.EnemyBoard();
    const AttackClip& first = hits->front();
    // Without a board or a middle canvas both the slash and the pause are skipped, but the sound
    // below still plays.
    if (platform::Canvas* row = board ? board->GetMiddlePositionCanvas(first.targetGuid) : nullptr) {
        co_await PlayEffect(combatWorld, first, &row->transform(), row->transform().position(),
                            ItemEffectPaths::SLASH, token);
        co_await platform::Delay(SLASH_PAUSE, token);
    }
    // One sound serves the whole row and follows the first hit alone: blocks of 0 and then 2 sound
    // unblocked.
    PlayItemHitSound(static_cast<float>(first.blockDamageAmount));
    if (!board) co_return;
    for (const AttackClip& hit : *hits) {
        // Looked up only after the slash and pause, so an enemy that left meanwhile is skipped and
        // the rest still show.
        IBoardEnemy* enemy = board->FindEnemy(hit.targetGuid);
        if (!enemy) continue;
        const platform::Vector2 p = enemy->GetImpactPosition();
        const platform::Vector3 position{p.x, p.y, 0};
        platform::Transform* anchor = AnchorOf(enemy->Canvas());
        StartParticle(anchor, ItemEffectPaths::HIT, position, token);
        StartDamageNumber(anchor, hit, position, token);
    }
}

}  // namespace Game
