/*
 * Turns one clip into calls on the combat world's views. PlayAsync waits out the clip's delay,
 * then Dispatch switches on the kind, unpacks the payload through a Clips type and calls the
 * machine, board, screen or world, with the longer sequences in coroutines of their own. Awaited
 * work makes the clip's task last as long as its presentation, while a melee hit and a passive's
 * display change are detached and may outlast it. A needed payload, machine, board or screen that
 * is absent throws and so faults the task. The world is held by reference and must outlive the
 * task.
 */
#include "combat_presentation/clips/clip_handler.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "claw_machine/visuals/item_visual.h"
#include "combat_presentation/clips/pooled_task_list.h"
#include "combat_world/combat_world.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/passives/visuals/passive_visual.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/clips.h"
#include "run/entities/enemy_entity.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game {

// These names reach the error texts through EnumName, as in "Animation ChangePoolWaterType not
// found". A kind added to the enum needs its name here as well as a case in Dispatch.
ENUM_NAMES(AnimationClip::Type, Interval, ChangeStat, ScaleItems, AddWaterToPool, ChangePoolWaterType,
           TriggerPassive, SetupEnemyFormation, ItemEffect, TrailEffect, BeforeAttack, Attack, Dead,
           ReceiveDamage, DropItemToPool, SummonEnemy, ShowUIOnEnemy, ChangePassive, PrepareGrabber,
           StartControlGrabber, PushGrabberTokens, LostGrabberTokens, PredictionEnemyIntent,
           ShowEnemiesIntents, SetupPlayerInformation, UpdateCurrency, UseItem, ShowChestAfterCombat,
           UpdateNextDayUI, ActiveWarningEnemy, AddItemEffect, DisposeCurrentEnemyInBoard, RemoveItemFromPool,
           EnemyIntent, EnemyCastSpell, EnemyTag, EnemyLeave, SetupRecruitPhase, TransformItemInPool,
           SpawnItemsInPool, TriggerSpell, AddSpell, UpdateSpell, UpdateItemSprite)

using platform::CancellationToken;
using platform::Task;
using Type = AnimationClip::Type;

namespace {

// Work the handler does not wait for: its cancellation is swallowed, other failures logged.
template <class F>
void Detach(F&& start) {
    // The callable is started right here, and what is dropped is the wait for its task. A failure
    // therefore reaches the log and not the clip that started the work.
    platform::LogFailures(StartedTask(std::forward<F>(start))).Forget();
}

// Kinds that read a payload go through here, so a clip without one fails with its kind's name in
// the message instead of reading an empty value. Kinds such as UseItem or LostGrabberTokens never
// call it and play without data.
const AnimationClip::Data& Payload(const AnimationClip& clip) {
    if (!clip.data)
        platform::Throw(
            platform::ExceptionKind::Argument,
            "The clip of kind " + std::string(platform::EnumName(clip.type())) + " has no payload.");
    return *clip.data;
}

// Being noreturn, it lets the accessors below dereference right after their check without an else
// branch.
[[noreturn]] void Missing(const char* what) {
    platform::Throw(platform::ExceptionKind::InvalidOperation,
                    std::string("The combat world has no ") + what + ".");
}

// The parts of the world are checked when a clip asks for them, so a world without a claw machine
// still plays the clips that never touch it. The same holds for the board and the combat screen
// below.
IClawMachine& Machine(CombatWorld& world) {
    if (!world.ClawMachine()) Missing("claw machine");
    return *world.ClawMachine();
}

IBoard& Board(CombatWorld& world) {
    if (!world.EnemyBoard()) Missing("enemy board");
    return *world.EnemyBoard();
}

ICombatView& View(CombatWorld& world) {
    if (!world.CombatView()) Missing("combat screen");
    return *world.CombatView();
}

// Hands back the very reference it was given, so the unpacked clip that owns the pointer must stay
// alive while the result is used. The callers keep that clip in a local variable for this reason.
const std::shared_ptr<Entity>& Required(const std::shared_ptr<Entity>& entity, Type type) {
    if (!entity)
        platform::Throw(platform::ExceptionKind::Argument,
                        "The clip of kind " + std::string(platform::EnumName(type)) + " names no entity.");
    return entity;
}

// The view of an entity by its id and its own kind; a miss is logged by the container.
IGameWorldEntity* ViewOf(CombatWorld& world, const Entity& entity) {
    IGameWorldEntity* view = nullptr;
    // The view counts only when the look-up reports success. Callers get null for a miss and then
    // leave out that part of the clip without failing it.
    return world.TryGetGameWorldEntity(entity.guid, entity.type, view) ? view : nullptr;
}

bool IsEnemySource(const EventContext& context) {
    // Casting an empty pointer gives an empty pointer, so an event without a source counts as not
    // coming from an enemy. Callers may read context.Source once this has returned true.
    return std::dynamic_pointer_cast<EnemyEntity>(context.Source) != nullptr;
}

// Delay counts scaled time, so a length divided by the scale here is divided twice in real time: 1
// s at scale 2 becomes 0.5 s of scaled time, which passes in 0.25 real seconds. The scale is read
// once at the call, and a later change does not alter the length already computed.
double ScaledByTimeScale(double seconds) {
    const double scale = platform::Time::timeScale();
    // A stopped clock, with scale 0, would divide by zero; the length is then passed on unchanged.
    return scale > 0 ? seconds / scale : seconds;
}

void PlaySfx(GameSystem::Audio::SfxKey key) {
    // Without a sound service the key is dropped, so clips also play where no audio was set up.
    if (GameSystem::Audio::AudioShortcut::Sfx) GameSystem::Audio::AudioShortcut::Sfx->Play(key);
}

}  // namespace

size_t ClipHandler::PooledListsCreated() noexcept {
    return PooledTaskList::Created();
}

// The clip is taken by value, which keeps it alive in the coroutine for the whole play even if the
// caller lets go of it. What is thrown inside, the null check included, shows up as a faulted
// task.
Task<> ClipHandler::PlayAsync(AnimationClipPtr clip, CombatWorld& world, CancellationToken token) {
    if (!clip) platform::Throw(platform::ExceptionKind::ArgumentNull, "clip");
    // A delay that is not a number counts as none.
    if (clip->delay > 0) co_await platform::Delay(clip->delay, token);
    // The clip and token are not used here again, so both are moved on. Dispatch then holds the
    // clip for as long as it runs.
    co_await Dispatch(std::move(clip), world, std::move(token));
}

Task<> ClipHandler::Dispatch(AnimationClipPtr clip, CombatWorld& world, CancellationToken token) {
    // This reference stays valid across the awaits because the clip parameter is owned by this
    // coroutine.
    const AnimationClip& c = *clip;
    switch (c.type()) {
        case Type::Interval:
            co_await platform::Delay(ScaledByTimeScale(Clips::IntervalClip(Payload(c)).duration), token);
            break;
        case Type::ChangeStat:
            co_await ChangeStatAsync(clip, world, token);
            break;
        case Type::ScaleItems: {
            // The unpacked clip is a named local so that it lives through the await; the machine
            // is handed its item list while the scaling runs. Other cases that await with several
            // fields do the same.
            const Clips::ScaleItems scale(Payload(c));
            co_await Machine(world).ScaleItemsAsync(scale.items, scale.scale, token);
            break;
        }
        case Type::AddWaterToPool:
            Machine(world).WaterController().SetWaterLevel(Clips::AddWaterToPool(Payload(c)).waterLevel);
            break;
        case Type::TriggerPassive: {
            const Clips::TriggerPassiveClip passive(Payload(c));
            if (IGameWorldEntity* view = ViewOf(world, *Required(passive.entity, c.type())))
                view->TriggerPassive(passive.configId);
            break;
        }
        case Type::SetupEnemyFormation: {
            const AnimationClip::Data& data = Payload(c);
            // The list is optional in the payload and is dereferenced in the next step, so its
            // absence has to fail the clip first.
            if (!data.entities) platform::Throw(platform::ExceptionKind::Argument, "entities");
            co_await world.SetupEnemyFormationAsync(*data.entities, data.formationType, token);
            break;
        }
        case Type::ItemEffect:
            co_await world.PlayItemEffectAsync(Clips::ItemEffectClip(Payload(c)), token);
            // Holds the clip a little longer once the effect itself is done. At time scale 2 this
            // asks for 0.075 s of scaled time.
            co_await platform::Delay(ScaledByTimeScale(0.15), token);
            break;
        case Type::TrailEffect:
            co_await world.PlayTrailEffectAsync(Clips::TrailEffectClip(Payload(c)), c.eventContext, token);
            break;
        case Type::BeforeAttack:
            co_await BeforeAttackAsync(clip, world, token);
            break;
        case Type::Attack: {
            const Clips::Attack attack(Payload(c));
            // The hit is started and not awaited, so this clip completes at once and the next can
            // play while the damage is still being shown. A failure of the hit is logged and does
            // not fault the clip.
            Detach([&] { return world.ExecuteMeleeAttackAsync(attack.attackClip, token); });
            break;
        }
        case Type::Dead:
            co_await Board(world).ShowEntityDeadAsync(Clips::Dead(Payload(c)).guids, token);
            break;
        case Type::ReceiveDamage: {
            const Clips::ReceiveDamage damage(Payload(c));
            if (!damage.clips) platform::Throw(platform::ExceptionKind::Argument, "attackClips");
            Board(world).ReceiveDamage(*damage.clips, token);
            break;
        }
        case Type::DropItemToPool: {
            const Clips::DropItemToPool drop(Payload(c));
            // The machine is fetched before the sound is played, so a world without one fails
            // without a stray sound.
            IClawMachine& machine = Machine(world);
            PlaySfx(GameSystem::Audio::SfxKey::DropItemIntoMachine);
            co_await machine.DropItemsIntoPoolAsync(drop.items, drop.random, token);
            break;
        }
        case Type::SummonEnemy:
            co_await Board(world).SpawnEnemyAsync(Clips::SummonEnemyEntity(Payload(c)).entity, token);
            break;
        case Type::ShowUIOnEnemy:
            world.ShowUIEnemy(Clips::ShowEnemyEntity(Payload(c)).uiType);
            break;
        case Type::ChangePassive:
            co_await ChangePassiveAsync(clip, world, token);
            break;
        case Type::PrepareGrabber: {
            const Clips::PrepareGrabber prepare(Payload(c));
            // Fetching the machine first means a missing one is found before a token leaves the
            // queue. The pop is then awaited in full before the next grabber is prepared.
            IClawMachine& machine = Machine(world);
            co_await View(world).TokenQueue().PopAsync(token);
            co_await machine.PrepareNextGrabberAsync(prepare.configId, prepare.scale, token);
            break;
        }
        case Type::StartControlGrabber:
            Machine(world).SetActiveControlGrabber(Clips::ActiveControlGrabber(Payload(c)).isActive);
            break;
        case Type::PushGrabberTokens:
            co_await PushGrabberTokensAsync(clip, world, token);
            break;
        case Type::LostGrabberTokens:
            co_await View(world).TokenQueue().LostAsync(token);
            break;
        case Type::ShowEnemiesIntents: {
            const Clips::ShowEnemiesIntents intents(Payload(c));
            auto found = Board(world).GetGameWorldEntity(Required(intents.entity, c.type())->guid);
            // The board answers with a result, so the miss is reported here. The second test
            // covers a success that carries no view, where the message may be absent and the
            // default text stands in. Either way the clip ends without a fault.
            if (found.IsErr() || !found.Value) {
                platform::Console::Error(found.Message.value_or(kEntityNotFound));
                break;
            }
            co_await found.Value->ShowIntentsAsync(intents.intents, token);
            break;
        }
        case Type::SetupPlayerInformation:
            co_await world.SetupPlayerInformation(Clips::SetupPlayerInformationClip(Payload(c)).playerEntity,
                                                  token);
            break;
        case Type::UpdateCurrency: {
            const Clips::UpdateCurrencyQuantityClip currency(Payload(c));
            // Only the player has a currency display to update; a clip that names an enemy or no
            // entity ends here quietly.
            if (!currency.entity || currency.entity->type != EntityType::Player) break;
            co_await world.UpdatePlayerCurrencyAsync(currency.currencyType, currency.quantity,
                                                     currency.isAutoHide, token);
            break;
        }
        case Type::UseItem:
            co_await View(world).ItemQueueCollection().PopAsync(token);
            break;
        case Type::ShowChestAfterCombat:
            co_await world.ShowUIChestAfterCombat(Clips::ShowChestAfterCombatClip(Payload(c)).isShow, token);
            break;
        case Type::UpdateNextDayUI: {
            const Clips::UpdateIconDayStageEventClip day(Payload(c));
            co_await world.SetupNextDayUI(day.stageEventType, day.currentStage, day.goalStage, token);
            break;
        }
        case Type::ActiveWarningEnemy:
            co_await world.ActiveWarningEnemy(Clips::WarningEnemyClip(Payload(c)).battleDifficulty, token);
            break;
        case Type::AddItemEffect:
            // The item is named by the clip's own sourceGuid and no payload is read, so this kind
            // plays with empty data.
            Machine(world).AddItemEffect(c.sourceGuid);
            break;
        case Type::DisposeCurrentEnemyInBoard:
            co_await Board(world).DisposeCurrentEnemiesAsync(token);
            break;
        case Type::RemoveItemFromPool: {
            const Clips::RemoveItemFromPool remove(Payload(c));
            Machine(world).RemoveItem(remove.guid, remove.isSteal, token);
            break;
        }
        case Type::EnemyIntent: {
            const Clips::EnemyPlayIntent intent(Payload(c));
            // The cast yields null both for a missing view and for a view that is not a board
            // enemy, for instance the player's. In both cases the clip does nothing more.
            if (auto* enemy = dynamic_cast<IBoardEnemy*>(ViewOf(world, *Required(intent.entity, c.type()))))
                enemy->PlayIntentAnimation(intent.intentIndex);
            break;
        }
        case Type::EnemyCastSpell: {
            // The payload is unpacked as EnemyLeaving because that type carries the one field
            // needed here, the entity. The EnemyLeave case reads the same type and acts on it
            // differently.
            const Clips::EnemyLeaving cast(Payload(c));
            if (auto* enemy = dynamic_cast<IBoardEnemy*>(ViewOf(world, *Required(cast.entity, c.type()))))
                co_await enemy->PlayCastSpellAnimationAsync(token);
            break;
        }
        case Type::EnemyTag: {
            const Clips::EnemyTag tag(Payload(c));
            const Entity& entity = *Required(tag.entity, c.type());
            // The container is chosen by the entity's own kind, so an entity that is no enemy can
            // be found here. It is then dropped by the cast below instead of being reported as an
            // error.
            auto found = world.GetContainer(entity.type).GetGameWorldEntity(entity.guid);
            if (found.IsErr()) {
                platform::Console::Error(found.Message.value_or(kEntityNotFound));
                break;
            }
            if (auto* enemy = dynamic_cast<IBoardEnemy*>(found.Value)) enemy->UpdateTag(tag.tag, tag.isAdded);
            break;
        }
        case Type::EnemyLeave: {
            const Clips::EnemyLeaving leave(Payload(c));
            // Leaving just switches the enemy's node off; this case does not ask the board to
            // remove the enemy. An enemy without a node is left as it is.
            if (auto* enemy = dynamic_cast<IBoardEnemy*>(ViewOf(world, *Required(leave.entity, c.type()))))
                if (platform::GameObject* node = enemy->Node()) node->SetActive(false);
            break;
        }
        case Type::SetupRecruitPhase:
            co_await world.ShowRecruitPhase(Clips::SetupRecruitPhaseClip(Payload(c)).Type(), token);
            break;
        case Type::TransformItemInPool: {
            const Clips::TransformItemInPool transform(Payload(c));
            if (!transform.itemEntity) platform::Throw(platform::ExceptionKind::Argument, "itemEntities");
            co_await Machine(world).TransformItemAsync(transform.itemEntity->guid, transform.newConfigId);
            break;
        }
        case Type::SpawnItemsInPool:
            co_await Machine(world).SpawnItemsIntoPoolAsync(Clips::SpawnItemsToPool(Payload(c)).items, token);
            break;
        case Type::TriggerSpell:
            co_await world.TriggerSpellAsync(Clips::TriggerSpell(Payload(c)).configId, token);
            break;
        case Type::AddSpell: {
            const Clips::AddSpell add(Payload(c));
            co_await world.AddSpellAsync(add.slot, add.configId, token);
            break;
        }
        case Type::UpdateSpell: {
            const Clips::UpdateSpell update(Payload(c));
            co_await world.UpdateSpellAsync(update.configId, update.maxCooldown, update.currentCooldown,
                                            token);
            break;
        }
        case Type::UpdateItemSprite: {
            const AnimationClip::Data& data = Payload(c);
            // The entities are checked for absence and for emptiness because the first one is
            // taken by index below. Further entities in the list are not used by this kind.
            if (!data.itemEntities || data.itemEntities->empty())
                platform::Throw(platform::ExceptionKind::Argument, "itemEntities");
            co_await world.UpdateItemSpriteAsync((*data.itemEntities)[0], token);
            break;
        }
        default:  // ChangePoolWaterType, PredictionEnemyIntent and any kind without a presentation
            co_await UnhandledAsync(c.type(), token);
            break;
    }
}

// Handles the targets one after another, but for each target runs the stat indicator and the
// display update side by side. If both take two frames, one target costs two frames and not four,
// and two such targets cost four.
Task<> ClipHandler::ChangeStatAsync(AnimationClipPtr clip, CombatWorld& world, CancellationToken token) {
    const Clips::ChangeStat data(Payload(*clip));
    // A copy of the target ids is walked, held by this coroutine across the waits in the loop.
    const std::vector<EntityId> targets = data.guids;
    for (EntityId id : targets) {
        IGameWorldEntity* view = nullptr;
        // A target whose view has gone, such as an enemy removed before the clip plays, is passed
        // over so that the remaining targets still change.
        if (!world.TryGetGameWorldEntity(id, view)) continue;
        // The list is borrowed afresh for each target, so it starts without the tasks of the
        // target before.
        PooledTaskList tasks;
        if (data.playAnimation)
            tasks->push_back(StartedTask(
                [&] { return world.ShowStatAsync(*view, CombatWorld::KindOf(id), data, token); }));
        tasks->push_back(
            StartedTask([&] { return view->UpdateStatAsync(data.statType, data.statFinalValue, token); }));
        // Both tasks use this round's view and list, so they must end before the loop moves on.
        co_await AwaitAllTasks(*tasks);
    }
}

// Starts up to three parts together, the item's visual, the passive's visual and the enemy's
// attack animation, and ends when the slowest is done. Which parts play depends on what the event
// context names, not on the clip's payload.
Task<> ClipHandler::BeforeAttackAsync(AnimationClipPtr clip, CombatWorld& world, CancellationToken token) {
    using Quendar::Core::TypeBinder::Binded;
    const EventContext& context = clip->eventContext;
    PooledTaskList tasks;
    // Both the item and its config may be absent, and the config is needed for the key of the
    // visual.
    if (context.Item && context.Item->Config()) {
        std::shared_ptr<IItemVisual> visual;
        // A key with nothing bound to it adds no task and is no error, so the other parts still
        // play.
        if (Binded<IItemVisual>::TryGet(context.Item->Config()->triggerVisualAction, visual))
            tasks->push_back(StartedTask([&] { return visual->ExecuteAsync(world, clip, token); }));
    }
    if (context.Passive && context.Passive->Config()) {
        std::shared_ptr<IPassiveVisual> visual;
        if (Binded<IPassiveVisual>::TryGet(context.Passive->Config()->visual, visual))
            tasks->push_back(StartedTask([&] { return visual->ExecuteAsync(world, clip, token); }));
    }
    if (IsEnemySource(context)) {
        // The id is copied out of the context, so the board call below needs just this value and
        // not the source entity.
        const EntityId source = context.Source->guid;
        tasks->push_back(
            StartedTask([&] { return Board(world).PlayEnemyAttackAnimationAsync(source, token); }));
    }
    // With no part to play the clip completes at once, without a wait on an empty list.
    if (tasks->empty()) co_return;
    co_await AwaitAllTasks(*tasks);
}

// Shows the indicator at the source first and waits for it, then starts the change on the target's
// own view without waiting. The clip thus lasts as long as the indicator, or no time at all when
// there is none.
Task<> ClipHandler::ChangePassiveAsync(AnimationClipPtr clip, CombatWorld& world, CancellationToken token) {
    const Clips::ChangePassive data(Payload(*clip));
    const EventContext& context = clip->eventContext;
    // The indicator shows at the enemy that applied the stacks, outside the battle's opening.
    if (data.stack >= 1 && IsEnemySource(context) && context.EventType != EventType::StartingCombat) {
        // The source may have left the board already. The indicator is then skipped, while the
        // target's change below still takes place.
        if (IBoardEnemy* source = Board(world).FindEnemy(context.Source->guid))
            co_await world.ShowPassiveAsync(*source, EntityType::Enemy, data, token);
    }
    if (IGameWorldEntity* view = ViewOf(world, *Required(data.entity, clip->type()))) {
        const int32_t configId = data.configId, stack = data.stack, finalValue = data.finalValue;
        // The passive's display on the target runs on by itself, so a slow view does not hold up
        // the next clip and a failure there ends in the log.
        Detach([&] { return view->ChangePassiveAsync(configId, stack, finalValue, token); });
    }
}

// The order is open the portal, wait for it, push the token, close the portal. The two flags are
// independent, so a run of pushes can open the portal with its first clip and close it with its
// last.
Task<> ClipHandler::PushGrabberTokensAsync(AnimationClipPtr clip, CombatWorld& world,
                                           CancellationToken token) {
    const Clips::PushGrabberTokens push(Payload(*clip));
    ICombatView& view = View(world);
    if (push.isShowPortal) {
        view.TokenPortal().Show();
        // The portal's own length, not divided by the time scale.
        co_await platform::Delay(view.TokenPortal().TransitionDuration(), token);
    }
    co_await view.TokenQueue().PushItemAsync(push.configIndex, token);
    // Closing comes after the awaited push, so the portal stays open until the queue has finished
    // taking the token in.
    if (push.isHidePortal) view.TokenPortal().Hide();
}

// A kind without a presentation takes a random time between 0.5 and 1.5 s, logs its name and
// completes without a fault, so whoever waits for the clip carries on.
Task<> ClipHandler::UnhandledAsync(AnimationClip::Type type, CancellationToken token) {
    co_await platform::Delay(platform::SharedRandom::Range(0.5f, 1.5f), token);
    platform::Console::Error("Animation " + std::string(platform::EnumName(type)) + " not found");
}

}  // namespace Game
