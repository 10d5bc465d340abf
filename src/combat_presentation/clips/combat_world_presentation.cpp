/*
 * Turns combat happenings into on-screen effects: hits, nullified hits, stat and passive changes,
 * item effects and trails. The hit and stat handlers start several effects at once, gather their
 * tasks in one list and finish when the whole list is done; healing numbers are detached instead,
 * so nobody waits for them. Hero effects go through the HUD panel, its portrait and the effects
 * canvas, while enemy effects hang on the enemy's own view or canvas. A trail first needs both of
 * its entities resolved to positions in effects canvas units, and is dropped if either fails.
 */
#include "combat_presentation/clips/combat_world_presentation.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "combat_presentation/clips/pooled_task_list.h"
#include "combat_presentation/effects/effect_controller.h"
#include "combat_world/combat_world.h"
#include "combat_world/player_panel.h"
#include "core/screen/cam.h"
#include "core/utilities/big_number_visualizer.h"
#include "kit/addresses/resource_utils.h"
#include "platform/console.h"
#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/screen.h"
#include "platform/tasks/detached.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "run/entities/entity.h"
#include "widgets/ui_utils.h"

namespace Game {

using Effects::EffectController;
using platform::CancellationToken;
using platform::Task;

namespace {

// Opaque red marks a hit that got through, and the cyan below one that did nothing. Both kinds
// share the same number and item animation, so the flash colour helps tell them apart.
constexpr platform::Color kHitFlash{1, 0, 0, 1};
constexpr platform::Color kNullifiedHitFlash{0, 1, 1, 1};
// Used for enemy healing only; the hero's healing number passes its own size of 100.
constexpr float kEnemyHealFontSize = 64;

// Null without a HUD. Callers must test the result, since the rest of a hit or stat change still
// plays when there is no panel.
IPlayerPanel* PanelOf(CombatWorld& world) {
    IIngameUIController* hud = world.GameUIController();
    return hud ? &hud->PlayerInformation() : nullptr;
}

// Folds a missing and a no longer alive canvas into one null result, so callers have a single
// pointer to test.
platform::Transform* EffectsCanvas(CombatWorld& world) {
    platform::Canvas* canvas = world.Settings().canvasEffects;
    return platform::IsAlive(canvas) ? &canvas->transform() : nullptr;
}

// Moves an effect to a world position before it plays.
auto MoveTo(platform::Vector3 position) {
    // The position is captured by value because the mover is handed to an effect call and must not
    // depend on the caller's locals. The type test is done at compile time: a Transform is moved
    // directly, while other effects are reached through their transform(), and only the branch
    // that fits the type has to compile.
    return [position](auto* effect) {
        if (!effect) return;
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(effect)>>,
                                     platform::Transform>)
            effect->SetPosition(position);
        else
            effect->transform().SetPosition(position);
    };
}

// Work nobody waits for: its cancellation is swallowed, other failures logged.
template <class F>
void Detach(F&& start) {
    // Callers pass lambdas that capture block locals by reference, so the callable has to be
    // invoked before this function returns.
    platform::LogFailures(StartedTask(std::forward<F>(start))).Forget();
}

// Shared by hero and enemy healing so both get the same rounding and colour; only the side and the
// font size differ.
Effects::TextUIData HealData(float statAmount, EntityType side, float fontSize) {
    Effects::TextUIData data(CombatWorldPresentation::HealText(statAmount), Effects::TextType::Normal,
                             fontSize);
    data.entityType = side;
    data.AddColor(EffectController::Color::HEAL);
    return data;
}

// The hero's number and item-animation indicator on the effects canvas, moved to the portrait.
// Without an effects canvas there is nowhere to draw them.
void AddHeroHitEffects(CombatWorld& world, IPlayerPanel* panel, const AttackClip& clip, TaskList& tasks,
                       CancellationToken token) {
    // The started tasks are only appended to the caller's list; the caller does the waiting. An
    // early return here leaves the list as it was, so the caller's other effects still run.
    platform::Transform* canvas = EffectsCanvas(world);
    if (!canvas) return;
    platform::RectTransform* portrait = panel ? panel->GetRectPortrait() : nullptr;
    // Without a panel or portrait the effects appear at the canvas's own position rather than
    // being dropped.
    const platform::Vector3 at = portrait ? portrait->position() : canvas->position();
    tasks.push_back(StartedTask(
        [&] { return EffectController::ShowDamageScreenIndicatorAsync(canvas, clip, MoveTo(at), token); }));
    tasks.push_back(StartedTask([&] {
        return EffectController::ShowItemAnimEffectAsync(Effects::ItemAnimEffectData{clip, ""}, canvas,
                                                         MoveTo(at), token);
    }));
}

}  // namespace

std::string CombatWorldPresentation::HealText(float statAmount) {
    // Rounds down before formatting, so 12.9 is converted from 12 and 0.4 from 0.
    return Quendar::Core::BigNumberVisualizer::Convert(std::floor(statAmount), 1);
}

// Plays a hit on either side and completes when its effects do. The clip is taken by value so the
// coroutine keeps its own copy across the wait, but the world and the view are references and must
// outlive the task.
Task<> CombatWorldPresentation::EntityTakeDamageAsync(CombatWorld& world, IGameWorldEntity& view,
                                                      EntityType kind, AttackClip clip,
                                                      CancellationToken token) {
    // Leaves before anything starts: an amount of 0 causes no view reaction, number, flash or
    // change of face.
    if (clip.trueDamageAmount < 1) co_return;
    // Stays null for an enemy, which also switches off the panel steps after the wait.
    IPlayerPanel* panel = kind == EntityType::Player ? PanelOf(world) : nullptr;
    PooledTaskList tasks;
    tasks->push_back(StartedTask([&] { return view.TakeDamageAsync(clip, token); }));
    if (kind == EntityType::Player) {
        // The hurt face is set before the wait and replaced by UpdateHealthEmotion after it, so it
        // lasts as long as the slowest effect of the hit.
        if (panel) panel->SetEmotion(ActorState::Emotion::Hurt);
        AddHeroHitEffects(world, panel, clip, *tasks, token);
        // The flash needs only the panel, so it plays even when the missing effects canvas has
        // kept the number and animation away.
        if (panel)
            tasks->push_back(StartedTask([&] { return panel->ActivePostprocessing(kHitFlash, token); }));
    }
    // A run stopped mid-hit lets the panel go before the hit's motions are killed at shutdown.
    auto* panelObject = dynamic_cast<platform::Component*>(panel);
    // Has to be taken before the wait: afterwards the raw panel pointer may dangle and could no
    // longer be asked whether it is alive.
    const std::weak_ptr<const void> panelKept =
        panelObject ? std::weak_ptr<const void>(panelObject->weak_from_this()) : std::weak_ptr<const void>();
    // A panel that is no Component, or is not owned by a shared_ptr, gives a weak_ptr that is
    // expired from the start. Recording that here keeps "never tracked" apart from "gone during
    // the wait"; without it such a panel would never get its face updated.
    const bool tracked = !panelKept.expired();
    Task<> all = AwaitAllTasks(*tasks);
    co_await all;
    // Runs for an untracked panel or a tracked one still alive, and is skipped for a tracked one
    // that has gone. If the wait throws, this line is not reached.
    if (panel && (!tracked || !panelKept.expired())) panel->UpdateHealthEmotion();
}

// The hero's counterpart of EntityTakeDamageAsync for a nullified hit: same number and item
// animation, but no TakeDamageAsync on the view and no test of the damage amount.
Task<> CombatWorldPresentation::EntityInvincibleAsync(CombatWorld& world, IGameWorldEntity& view,
                                                      EntityType kind, AttackClip clip,
                                                      CancellationToken token) {
    (void)view;
    // Only the hero shows a hit that did nothing; its face stays as it is.
    if (kind != EntityType::Player) co_return;
    IPlayerPanel* panel = PanelOf(world);
    PooledTaskList tasks;
    AddHeroHitEffects(world, panel, clip, *tasks, token);
    if (panel)
        tasks->push_back(StartedTask([&] { return panel->ActivePostprocessing(kNullifiedHitFlash, token); }));
    // The panel is not touched after this wait, so no weak_ptr is needed to guard it here.
    Task<> all = AwaitAllTasks(*tasks);
    co_await all;
}

// Shows a stat change: the hero gets an indicator for every stat, while an enemy gets particles
// for health and block and an icon for the others. A health change adds a detached number on both
// sides.
Task<> CombatWorldPresentation::ShowStatAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                              Clips::ChangeStat data, CancellationToken token) {
    // The record depends on the stat and on whether it is being added or removed. A stat without a
    // record is still shown, with an empty sprite key.
    const Config::StatRecord* record = CombatWorld::GetStatRecord(data.statType, data.isAddingStat);
    const std::string spriteKey = record ? record->spriteKey : std::string();
    IPlayerPanel* panel = kind == EntityType::Player ? PanelOf(world) : nullptr;
    PooledTaskList tasks;
    if (kind == EntityType::Player) {
        platform::RectTransform* portrait = panel ? panel->GetRectPortrait() : nullptr;
        // Falls back to the hero's own view, so the indicator has an anchor even without a HUD.
        platform::Transform* at = portrait ? portrait : view.ViewTransform();
        tasks->push_back(StartedTask([&] {
            return EffectController::ShowStatScreenIndicatorAsync(at, Effects::StatIndicatorData(spriteKey),
                                                                  data.statType, nullptr, nullptr, token);
        }));
        if (data.statType == StatType::CurrentHealth) {
            platform::Transform* heroView = view.ViewTransform();
            Effects::TextUIData text = HealData(data.statAmount, EntityType::Player, 100);
            // Left out of the task list on purpose of timing: the method can complete while the
            // number is still on screen.
            Detach([&] {
                return EffectController::ShowTextScreenIndicatorAsync(heroView, text, nullptr, token);
            });
        }
    } else if (kind == EntityType::Enemy) {
        // Only an IBoardEnemy offers a canvas and an impact point. Another kind of view shows
        // nothing for health or block, but still gets the icon for other stats, which needs just
        // its transform.
        auto* enemy = dynamic_cast<IBoardEnemy*>(&view);
        const auto& particles = EffectController::Path::STAT_TYPE_TO_PATH();
        if (data.statType == StatType::CurrentHealth || data.statType == StatType::Block) {
            if (enemy) {
                platform::Canvas* canvas = enemy->Canvas();
                platform::Transform* parent = platform::IsAlive(canvas) ? &canvas->transform() : nullptr;
                const platform::Vector2 impact = enemy->GetImpactPosition();
                const platform::Vector3 at{impact.x, impact.y, 0};
                // Looked up only for health and block, so the table must hold an entry for both of
                // these and need not hold others for this code.
                const std::string& path = particles.at(data.statType);
                tasks->push_back(StartedTask([&] {
                    return EffectController::ShowParticleAsync<Effects::ParticleIndicator>(parent, path,
                                                                                           MoveTo(at), token);
                }));
                // Block stops at the particle; health also gets its number, placed at the same
                // impact point.
                if (data.statType == StatType::CurrentHealth) {
                    Effects::TextUIData text =
                        HealData(data.statAmount, EntityType::Enemy, kEnemyHealFontSize);
                    Detach([&] {
                        return EffectController::ShowTextScreenIndicatorAsync(parent, text, MoveTo(at),
                                                                              token);
                    });
                }
            }
        } else {
            platform::Transform* at = view.ViewTransform();
            tasks->push_back(StartedTask([&] {
                return EffectController::ShowStatWorldIndicatorAsync(
                    at, Effects::StatIndicatorData(spriteKey), token);
            }));
        }
    }
    // A run stopped mid-hit lets the panel go before the hit's motions are killed at shutdown.
    auto* panelObject = dynamic_cast<platform::Component*>(panel);
    // The same guard as in EntityTakeDamageAsync, again taken before the wait.
    const std::weak_ptr<const void> panelKept =
        panelObject ? std::weak_ptr<const void>(panelObject->weak_from_this()) : std::weak_ptr<const void>();
    const bool tracked = !panelKept.expired();
    Task<> all = AwaitAllTasks(*tasks);
    co_await all;
    // Refreshes the hero's face after a change of any stat, not just health; for an enemy the
    // panel is null and nothing happens.
    if (panel && (!tracked || !panelKept.expired())) panel->UpdateHealthEmotion();
}

Task<> CombatWorldPresentation::ShowPassiveAsync(CombatWorld& world, IGameWorldEntity& view, EntityType kind,
                                                 Clips::ChangePassive data, CancellationToken token) {
    (void)world;
    // Only the enemies show a passive's icon; a single wait needs no list.
    if (kind != EntityType::Enemy) co_return;
    // The icon's address is built from the passive's numeric id turned into text, so id 12 is
    // looked up as "12".
    Effects::StatIndicatorData icon(ResourceUtils::GetIconKeywordAddress(std::to_string(data.configId)));
    Task<> shown =
        EffectController::ShowPassiveWorldIndicatorAsync(view.ViewTransform(), std::move(icon), token);
    co_await shown;
}

Task<> CombatWorldPresentation::PlayItemEffectAsync(CombatWorld& world, Clips::ItemEffectClip clip,
                                                    CancellationToken token) {
    (void)world;
    // The sprite id picks the effect: without one the attack clip's item animation plays,
    // otherwise the id serves as the particle's path. Either way the effect's own task is
    // returned, so the caller waits on it directly.
    if (clip.spriteId.empty())
        return EffectController::ShowItemAnimEffectAsync(Effects::ItemAnimEffectData{clip.attackClip, ""},
                                                         clip.transform, MoveTo(clip.position), token);
    return EffectController::ShowParticleAsync<Effects::ParticleIndicator>(clip.transform, clip.spriteId,
                                                                           MoveTo(clip.position), token);
}

// Draws a trail between two entities. A missing canvas is logged, whereas an end that cannot be
// placed gives an already completed task, so a caller can wait on the result in each case.
Task<> CombatWorldPresentation::PlayTrailEffectAsync(CombatWorld& world, Clips::TrailEffectClip clip,
                                                     EventContext context, CancellationToken token) {
    platform::Transform* canvas = EffectsCanvas(world);
    if (!canvas) {
        platform::Console::Error("The combat world has no effects canvas: the trail is not shown.");
        return platform::CompletedTask();
    }
    platform::Vector2 start, end;
    // The null tests must come before the dereferences, and short-circuiting skips the end point
    // once the start has failed.
    if (!clip.sourceEntity || !clip.endEntity ||
        !TryGetCanvasPositionFromEntity(world, *clip.sourceEntity, context, start) ||
        !TryGetCanvasPositionFromEntity(world, *clip.endEntity, context, end))
        return platform::CompletedTask();
    // Both points are captured by value because the setup callback may run after this function has
    // returned.
    auto setup = [start, end](Effects::TrailIndicator* trail) {
        if (trail) trail->Setup({start.x, start.y, 0}, {end.x, end.y, 0});
    };
    return EffectController::ShowParticleAsync<Effects::TrailIndicator>(canvas, clip.spriteId, setup, token);
}

namespace {

// A canvas without a view camera counts as an overlay; a transform that is under no canvas does
// not.
bool OnOverlayCanvas(const platform::Transform& transform) {
    const platform::Canvas* canvas = platform::CanvasOf(transform.gameObject());
    return canvas && canvas->viewCamera() == nullptr;
}

// Screen pixels from the bottom-left into the effects canvas's units about its centre; the
// position as it stands without an effects canvas.
platform::Vector2 ScreenPointToEffectCanvas(CombatWorld& world, platform::Vector2 screen) {
    platform::Canvas* canvas = world.Settings().canvasEffects;
    const platform::Vector2 size = platform::Screen::Size();
    // The size test also prevents a division by zero below.
    if (!platform::IsAlive(canvas) || size.x <= 0 || size.y <= 0) return screen;
    const float w = canvas->rectTransform().rect().width, h = canvas->rectTransform().rect().height;
    // Scales each axis to a fraction of the screen, then shifts the origin from the corner to the
    // centre. With a 1920x1080 screen and a 1280x720 canvas, pixel (1920, 1080) becomes (640,
    // 360), (960, 540) becomes (0, 0) and (0, 0) becomes (-640, -360).
    return {screen.x / size.x * w - w / 2, screen.y / size.y * h - h / 2};
}

}  // namespace

// Finds where a trail should start or end for an entity. On false the position is left at (0, 0),
// since each branch writes it only once it is sure to succeed. The context matters for items
// alone.
bool CombatWorldPresentation::TryGetCanvasPositionFromEntity(CombatWorld& world, const Entity& entity,
                                                             const EventContext& context,
                                                             platform::Vector2& position) {
    position = {0, 0};
    switch (entity.type) {
        case EntityType::Enemy: {
            IGameWorldEntity* view = nullptr;
            if (!world.TryGetGameWorldEntity(entity.guid, EntityType::Enemy, view)) return false;
            auto* enemy = dynamic_cast<IBoardEnemy*>(view);
            if (!enemy) return false;
            // The impact point is a world position, so unlike the hero's it goes through the
            // camera.
            const platform::Vector2 impact = enemy->GetImpactPosition();
            return GetEffectCanvasPosition(world, {impact.x, impact.y, 0}, position);
        }
        case EntityType::Player: {
            IGameWorldEntity* view = nullptr;
            if (!world.TryGetGameWorldEntity(entity.guid, EntityType::Player, view)) return false;
            platform::Transform* transform = view->ViewTransform();
            if (!transform) return false;
            const platform::Vector3 at = transform->position();
            // Off an overlay canvas the transform's x and y are used as they are, with no camera
            // conversion.
            position = {at.x, at.y};
            // A hero drawn on an overlay canvas (the HUD's portrait) stands in screen pixels,
            // which the effects canvas would read half a screen off: take it into that canvas's
            // frame as an enemy's converted point is.
            if (OnOverlayCanvas(*transform)) position = ScreenPointToEffectCanvas(world, position);
            return true;
        }
        case EntityType::Item: {
            // While an item is being triggered its trail uses the fixed drop point, whichever item
            // it is; for other events the item is looked up by guid among those the claw machine
            // has grabbed.
            if (context.EventType == EventType::TriggeringItem) {
                platform::RectTransform* drop = world.Settings().rectItemDropPos;
                if (!drop) return false;
                position = drop->anchoredPosition();
                return true;
            }
            IClawMachine* machine = world.ClawMachine();
            IPoolItemView* item = nullptr;
            if (!machine || !machine->TryGetGrabbedItem(entity.guid, item) || !item) return false;
            return GetEffectCanvasPosition(world, item->WorldPosition(), position);
        }
        // Other entity types have no place on the canvas, so a trail to or from them is not drawn.
        default:
            return false;
    }
}

// Needs both a live effects canvas and a main camera; the position is written only when both are
// there.
bool CombatWorldPresentation::GetEffectCanvasPosition(CombatWorld& world, platform::Vector3 worldPosition,
                                                      platform::Vector2& position) {
    platform::Canvas* canvas = world.Settings().canvasEffects;
    if (!platform::IsAlive(canvas)) {
        platform::Console::Error("The combat world has no effects canvas.");
        return false;
    }
    platform::Camera* camera = Quendar::Core::Cam::Main();  // logs when the scene has none
    if (!camera) return false;
    position = Widgets::UIUtils::WorldSpaceToCanvas(canvas->rectTransform(), *camera, worldPosition);
    return true;
}

}  // namespace Game
