/*
 * Runs the tutorial battle as a chain of states, each of which does its work inside EnteringAsync
 * and then, as its last act, sends the trigger that leads on. Control passes from preparing the
 * board, through dragging the claw, grabbing and using items, an enemy turn and the intent hint,
 * to the shield hint, which hands over to the defense loop. The states share the battle data and
 * its trigger scope: effects and clips are collected in named scopes, then played and awaited
 * before the next step relies on them. A BuildStep method only describes an overlay step; its
 * callbacks run later and hold raw pointers or references into the scene, so the scene must
 * outlive the step.
 */
#include "tutorial/run/lesson_states.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/crane_control_scheme_controller.h"
#include "claw_machine/machine/grabber_interfaces.h"
#include "combat/combat_steps.h"
#include "combat_world/board.h"
#include "combat_world/combat_view.h"
#include "combat_world/combat_world.h"
#include "combat_world/portal.h"
#include "core/class_name.h"
#include "core/logging/log_manager.h"
#include "platform/exception.h"
#include "platform/input/input_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/timeout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/combat_model/triggers.h"
#include "run/find_target.h"
#include "run/operations/calculating_enemies_intent_operation.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/stat_operations.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_api.h"

namespace Game::Gameplay::Modes::Tutorials {
namespace {

using GameSystem::CursorPreset;
using GameSystem::FocusState;
using GameSystem::FocusTarget;
using GameSystem::TutorialProvider;
using Operations::ClawMachineOperations;
using Operations::ItemOperations;
using Operations::StatOperations;
using ItemPtr = std::shared_ptr<ItemEntity>;
using Tr = Triggers::Combats::Tutorials;

constexpr float kMaskAlpha = 0.9f;

// Compares shared pointers, not contents: two different entities made from the same config id are
// both kept, while the same entity added twice stays in the list once.
void AddOnce(ItemList& list, const ItemPtr& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The cast gives null both for a world without a claw machine and for one of another
// implementation; either way the lesson stops with an exception that names the state.
ClawMachine& MachineOf(ICombatWorld& world, const std::string& state) {
    auto* machine = dynamic_cast<ClawMachine*>(Combat::RequireCombatWorld(world, state).ClawMachine());
    if (!machine)
        platform::Throw(platform::ExceptionKind::InvalidOperation, state + " needs the scene's claw machine");
    return *machine;
}

// A rectangle's focus as the overlay asks for it; a scene without that rectangle (the headless
// machine) gives no target rather than failing the lesson.
FocusTarget FocusOf(const platform::RectTransform* rect) {
    return rect ? FocusTarget::FromRectTransform(*rect) : FocusTarget{};
}

// World units per unit of the rectangle's own layout (the canvas's scale; 1 without a rectangle).
float WorldUnit(const platform::RectTransform* rect) {
    // A rectangle that has not been laid out can have zero width, so this guards the division
    // below. For example, a layout width of 1000 shown 500 world units wide gives 0.5.
    if (!rect || rect->rect().width <= 0) return 1;
    return rect->WorldRect().width / rect->rect().width;
}

// The result can be null, so callers test it before use.
ICraneControlSchemeController* Scheme(ClawMachine& machine) {
    return machine.GetCrane().ControlSchemeContainer();
}

// The combat screen's rectangle as it lies when the overlay asks.
GameSystem::SharedFunction<FocusTarget()> CombatViewArea(ICombatWorld& world) {
    // The rectangle is read on each call, so a change of layout is followed. The world is captured
    // by reference and must outlive the returned function.
    return [&world] { return FocusTarget::FromScreenRect(world.CombatViewScreenRect()); };
}

// A world point as the screen (and the overlay's canvas) sees it.
platform::Vector3 OnScreen(platform::Vector3 world) {
    // Without a main camera the point is passed through unchanged, so callers still get a usable
    // value.
    if (const auto* camera = platform::Camera::main()) return camera->WorldToScreenPoint(world);
    return world;
}

FindTarget::Targets LivingEnemies(const BaseGameplayModeData& data) {
    auto enemies = FindTarget::FindAliveTarget(data, EntityType::Enemy, -1, TargetType::AllAllies);
    // The finder's order is not relied on: enemies act in ascending index, and the stable sort
    // keeps the found order for equal indices.
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    return enemies;
}

// Only waits and leaves the item in the queue for the caller to take. The queue is held by
// reference across the suspension, so it must outlive the task.
platform::Task<> WaitForQueuedItemAsync(const std::deque<ItemPtr>& queue, platform::CancellationToken token) {
    co_await platform::WaitUntil([&queue] { return !queue.empty(); }, std::move(token));
}

}  // namespace

// StartCombatState

platform::Task<> StartCombatState::EnteringAsync(Quendar::Core::IContext* context,
                                                 platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    const bool finished = GameSystem::Port<GameSystem::ITutorialsApi>::Get().IsFinishTutorial(
        RetentionLayer::TutorialsType::BattleMechanics);
    // This class does not derive from TutorialState, so it goes through the combat helper with
    // itself as the sender instead of calling Send.
    Combat::SendDetached(*this, finished ? Triggers::Combats::NewRound : Tr::Prepare, token);
}

// PrepareTutorial

platform::Task<> PrepareTutorial::EnteringAsync(Quendar::Core::IContext* context,
                                                platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    auto& scene = Scene();
    auto& battle = Battle();
    auto& scope = *_data.triggerScope;
    auto& clips = _data.animationClipFactory();
    const auto& player = _data.player;
    scene.ToggleFeatures(IIngameUIController::Features::None);
    // Must be set before UpdateNewRound further down, which opens the lesson's round 0.
    battle.playerTurnCount = -1;

    scope.New("spawn-wave", EventContext::Empty);
    for (const auto& enemy : battle.enemyFormation.entities) {
        // Formation slots may be empty, so null is checked before the entity is asked whether it
        // is dead.
        if (!enemy || enemy->IsDead()) continue;
        const EventContext starting(EventType::StartingCombat, enemy, enemy);
        // The maximum goes first so that the current value is not set above a lower old maximum:
        // an enemy at 50/50 passes through 50/82 on its way to 82/82.
        StatOperations::Set(_data, StatType::MaxHealth, kEnemyHealth, starting);
        StatOperations::Set(_data, StatType::CurrentHealth, kEnemyHealth, starting);
    }
    // The new health has to be resolved before UpdateCombatView reads the data, otherwise the view
    // would show the old values.
    co_await ResolveAndPlayAsync(token);
    co_await platform::NextFrame(token);
    scene.UpdateCombatView({&_data});

    scope.New("prepare-grabber", EventContext(EventType::None, player, nullptr));
    // The clip has to be appended before the drop below, because after it current() no longer
    // refers to this scope.
    scope.current().AppendAnimationClip(clips.CreatePrepareGrabber(1, 1));
    scope.DropCurrentScope();
    co_await PlayAndResetAsync(token);

    scope.New("dropping-items", EventContext::Empty);
    ItemList items;
    for (const auto& fixed : kItems) {
        auto item = ItemOperations::CreateEntityFromConfigId(Id(fixed.configId), 0, player->guid);
        // Temporary data the factory already attached is kept and only its position is
        // overwritten; the object is created just when it is absent.
        if (!item->temporaryData) item->temporaryData = std::make_unique<ItemTemporaryData>();
        item->temporaryData->position = fixed.position;
        items.push_back(std::move(item));
    }
    // Each item must carry its position by now, since the spawn takes the list as it stands.
    ClawMachineOperations::SpawnItems(_data, items, ItemEntityConsumeType::Battle);
    co_await PlayAndResetAsync(token);

    const EventContext round(EventType::None, player, player);
    scope.New("update-new-round", round);
    // Comes before the view refresh and the player information clip, so both are made from the new
    // round's data.
    battle.UpdateNewRound();
    scene.UpdateCombatView({&_data});
    scope.current().AppendAnimationClip(clips.CreateSetupPlayerInformation(player));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    scope.New("calculating-enemy-intents", round);
    const Operations::CalculatingEnemiesIntentOperation operation(battle.enemyFormation.entities);
    // Nothing is played between the previous scope and this one, so the player information clip
    // and the intent clips go out together in the single PlayAndResetAsync below.
    std::vector<AnimationClipPtr> intents = co_await operation.ExecuteAsync(round, token);
    scope.current().AddAnimationClip(std::move(intents));
    scope.current().AppendAnimationClip(clips.CreateShowUIOnEnemy(Clips::ShowEnemyUIType::All));
    scope.DropCurrentScope();
    co_await PlayAndResetAsync(token);

    co_await scene.ShowCombatView({&_data}, token);
    // A scene may have no enemy board, in which case the lesson goes on without activating one.
    if (IBoard* board = scene.EnemyBoard()) board->gameObject().SetActive(true);
    Send(Tr::TutorialMovingClaw, token);
}

// TutorialMovingClaw

TutorialProvider TutorialMovingClaw::BuildStep() {
    ClawMachine& machine = MachineOf(_world, ShortName());
    platform::RectTransform* pool = machine.uiRectTransform();
    const FocusTarget now = FocusOf(pool);
    // The offsets are the reference layout's units; positions are world ones, so both are scaled
    // by the canvas (1 on a screen of the reference size).
    const float unit = WorldUnit(pool);
    // The focus size is in layout units and the position in world units, so only the width is
    // scaled here. With a centre x of 0, a width of 1000 and a unit of 0.5, w is 500 and the swipe
    // runs from -122 to 122, 54 above the centre. The pool must be wider than 512 layout units, or
    // the swipe would run from right to left.
    const float x = now.position.x, y = now.position.y, w = now.size.x * unit;
    const auto swipe = CursorPreset::Swipe({x - w / 2 + 256 * unit, y + 108 * unit},
                                           {x + w / 2 - 256 * unit, y + 108 * unit});
    GameSystem::SharedFunction<FocusTarget()> poolArea = [pool] { return FocusOf(pool); };
    FocusState focus;
    focus.rectAreaOnClick = poolArea;
    // Re-reads the pool on each call but keeps the scale measured when the step was built. The
    // shift is a world distance and is scaled; the height is in layout units and is not. At a unit
    // of 1, a pool 800 high gives a frame 600 high whose centre lies 108 higher, which leaves out
    // the pool's lower part.
    focus.rectAreaSelected = [pool, unit] {
        FocusTarget frame = FocusOf(pool);
        frame.position.y += 108 * unit;
        frame.size.y -= 200;
        return frame;
    };
    ClawMachine* claw = &machine;
    TutorialProvider::WaitForInteraction drag =
        [claw](platform::Button*, platform::CancellationToken token) -> platform::Task<> {
        claw->SetActiveControlGrabber(true);
        Crane& crane = claw->GetCrane();
        if (auto* scheme = Scheme(*claw)) scheme->MoveDown();
        // The player may steer but not grab yet.
        if (auto* grab = crane.GrabAction()) grab->Disable();
        // The overlay has to let pointer input through here, or the drag would never reach the
        // claw beneath it.
        Overlay().SetBlockRaycasts(false);
        // The middle is x = 0 and the test is strict: a grabber at 0 or to the left keeps the
        // lesson waiting, and the first position to the right of it ends the wait.
        co_await platform::WaitUntil([claw] { return claw->GrabberPosition().x > 0; }, token);
    };
    // Undoes the drag set-up. The grabber is stopped before it is placed at 0, so that leftover
    // motion does not carry it off again. The grab action stays disabled; the grab lesson turns it
    // back on.
    TutorialProvider::OnFinishStep recentre = [claw](platform::CancellationToken) -> platform::Task<> {
        Crane& crane = claw->GetCrane();
        if (IGrabber* grabber = crane.Grabber()) grabber->Stop();
        crane.MoveGrabberToPositionX(0);
        Overlay().SetBlockRaycasts(true);
        claw->SetActiveControlGrabber(false);
        co_return;
    };
    return TutorialProvider::InvertMask(kMaskAlpha, std::move(focus),
                                        LessonActor({0, 512}, "tutorial_dragging"), poolArea, swipe,
                                        std::move(drag), std::move(recentre));
}

platform::Task<> TutorialMovingClaw::EnteringAsync(Quendar::Core::IContext* context,
                                                   platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    auto step = BuildStep();
    // The step is built before this call, so a scene without a claw machine fails in BuildStep
    // before the buttons are touched.
    Combat::RequireCombatWorld(_world, ShortName()).OnTutorialActiveButton(false);
    co_await RunOneStepAsync(std::move(step), false, token);
    Combat::SendDetached(*this, Tr::TutorialGrabbingItem1, token);
}

// TutorialGrabbingItem

TutorialProvider TutorialGrabbingItem::BuildStep() {
    ClawMachine* claw = &Machine();
    platform::RectTransform* pool = claw->uiRectTransform();
    auto* scheme = Scheme(*claw);
    // Without a control scheme the button is null, and FocusOf then turns it into an empty target.
    platform::RectTransform* button = scheme ? scheme->GrabButtonRectTransform() : nullptr;
    GameSystem::SharedFunction<FocusTarget()> buttonArea = [button] { return FocusOf(button); };
    FocusState focus;
    focus.rectAreaOnClick = [pool] { return FocusOf(pool); };
    // Widens the frame around the button in total, not per side: a 200 by 200 button gets a frame
    // of 392 by 328. The click area above is the whole pool instead.
    focus.rectAreaSelected = [button] {
        FocusTarget frame = FocusOf(button);
        frame.size.x += 192;
        frame.size.y += 128;
        return frame;
    };
    TutorialProvider::WaitForInteraction grab =
        [claw](platform::Button* click, platform::CancellationToken token) -> platform::Task<> {
        Crane& crane = claw->GetCrane();
        if (auto* scheme = Scheme(*claw)) scheme->MoveUp();
        // Reverses the Disable from the drag lesson; without it the wait below could end only
        // through the overlay's click.
        crane.ActiveGrabAction(true);
        Overlay().SetBlockRaycasts(true);
        // Shared between the listener and the wait's predicate, so the flag stays valid for
        // whichever of the two is released last.
        auto clicked = std::make_shared<bool>(false);
        uint64_t listener = 0;
        if (click) listener = click->onClick.AddListener([clicked] { *clicked = true; });
        // Removes the listener however the wait ends, be it a press, a cancellation or an
        // exception. The button may have been destroyed in the meantime, hence the check that it
        // is alive.
        struct Unhook {
            platform::Button* button;
            uint64_t id;
            ~Unhook() {
                if (button && platform::IsAlive(button)) button->onClick.RemoveListener(id);
            }
        } unhook{click, listener};
        // A named wait, not a temporary inside the co_await: GCC 12 released the predicate's
        // captured `clicked` once too often when the lambda was a temporary there.
        auto wait = platform::WaitUntil(
            [clicked, &crane] {
                // The action is fetched again on each poll and may be null; then only the click
                // can end the wait.
                const auto* action = crane.GrabAction();
                return *clicked || (action && action->WasPerformedThisFrame());
            },
            token);
        co_await wait;
    };
    // Captures this, so the state object must stay alive until the step has finished.
    TutorialProvider::OnFinishStep use = [this](platform::CancellationToken token) {
        return GrabAndUseAsync(std::move(token));
    };
    return TutorialProvider::InvertMask(kMaskAlpha, std::move(focus),
                                        LessonActor({0, 512}, "tutorial_button"), buttonArea,
                                        CursorPreset::PressDown, std::move(grab), std::move(use));
}

platform::Task<> TutorialGrabbingItem::GrabAndUseAsync(platform::CancellationToken overlayToken) {
    auto& scene = Scene();
    ClawMachine& claw = Machine();
    auto& battle = Battle();
    // The overlay is put away first so that the grab and the item uses are seen without the mask.
    Overlay().TemporaryDisable();
    claw.GetCrane().Grab();
    const auto grabbed = co_await scene.GrabAsync(overlayToken);
    // The counter's live collection: an item counted late still joins the uses.
    const ItemList& items = grabbed.get();
    // Emptied before any use, because UseGrabbedItemsAsync adds to this list and it must hold this
    // grab's items only.
    battle.itemUsedThisGrab.clear();
    co_await scene.FocusOnGrabbingZoneAsync(overlayToken);
    for (const auto& item : items) AddOnce(battle.grabbedItemsOfCurrentToken, item);
    auto& queue = scene.ItemQueue();
    // Decided once, before the uses empty the queue, and kept in a variable so that Show and Hide
    // are governed by the same answer.
    const bool portal = std::any_of(queue.begin(), queue.end(), [](const ItemPtr& item) {
        return ItemOperations::IsUsableItem(item.get());
    });
    if (portal && scene.CombatView()) scene.CombatView()->ItemPortal().Show();
    // The uses run under the state's token, not the overlay's, so they are tied to the life of the
    // state and not to that of the overlay step.
    co_await UseGrabbedItemsAsync(_data, scene, items, kItemWaitSeconds, stateToken_);
    battle.grabbedItemsOfCurrentToken.clear();
    // Must come after the uses: items refers to the counter's live collection, and the loop reads
    // its size on every pass.
    claw.ResetItemCounter();
    if (portal && scene.CombatView()) scene.CombatView()->ItemPortal().Hide();
}

platform::Task<> TutorialGrabbingItem::EnteringAsync(Quendar::Core::IContext* context,
                                                     platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    // Stored before the step runs, because GrabAndUseAsync reads it from within the step's finish
    // callback.
    stateToken_ = token;
    co_await RunOneStepAsync(BuildStep(), false, token);
    Send(Tr::EnemyActing, token);
}

platform::Task<> UseGrabbedItemsAsync(BaseGameplayModeData& data, CombatWorld& world,
                                      const ItemList& grabbedItems, double waitSeconds,
                                      platform::CancellationToken token) {
    auto& battle = *data.combatData;
    auto& scope = *data.triggerScope;
    auto& queue = world.ItemQueue();
    const auto player = data.player;
    // The size is read again on each pass, so late items extend the loop, and an empty list ends
    // it at once. Since unusable items do not raise the count, three grabbed items with one
    // unusable give two uses, then a third wait that ends by timeout.
    for (int32_t used = 0; used < static_cast<int32_t>(grabbedItems.size());) {
        // A fresh source for each pass: a cancelled one cannot be reused, and linking it to the
        // state's token lets leaving the state end the wait as well.
        auto cts = platform::CancellationTokenSource::CreateLinkedTokenSource({token});
        bool timedOut = false;
        try {
            auto wait = platform::Timeout(WaitForQueuedItemAsync(queue, cts.Token()), waitSeconds,
                                          platform::Scheduler::Clock::Scaled, cts);
            co_await wait;
        } catch (const platform::Exception& e) {
            // Only a timeout means that no more items are coming; other failures are passed on to
            // the caller.
            if (e.Kind() != platform::ExceptionKind::Timeout) throw;
            timedOut = true;
        }
        if (timedOut) break;
        // Copied before the pop, so the item stays alive after the queue lets go of it. Popping it
        // here also keeps the next wait from seeing the same item again.
        const ItemPtr item = queue.front();
        queue.pop_front();
        if (!ItemOperations::IsUsableItem(item.get())) {
            ClawMachineOperations::RemoveItemFromPool(data, item, true, false);
            continue;  // not counted
        }
        const EventContext usingItem(EventType::UsingItem, player, item, nullptr);
        scope.New("using-item", usingItem);
        ClawMachineOperations::UseItem(data, item, usingItem);
        ClawMachineOperations::RemoveItemFromPool(data, item, true, false);
        // Both lists are updated before the ItemUsed passives are triggered, so a passive that
        // looks at them finds this item already included.
        AddOnce(battle.itemUsedThisGrab, item);
        AddOnce(battle.itemUsedThisTurn, item);
        BaseGameplayModeData::AddPassiveTrigger(scope,
                                                EventContext(EventType::ItemUsed, player, item, nullptr));
        BaseGameplayModeData::TriggerAllActionInScope(scope, data);
        scope.DropCurrentScope();
        co_await Combat::PlayCurrentScopeAsync(data, world, cts.Token());
        // Counted only after the clips have played, so the next item is not taken while this one
        // is still being shown.
        ++used;
    }
}

// EnemyActing

platform::Task<> EnemyActing::EnteringAsync(Quendar::Core::IContext* context,
                                            platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    (void)Battle();  // the enemies and the hero act in a battle only
    auto& scope = *_data.triggerScope;
    auto& clips = _data.animationClipFactory();
    // The list is taken once, before the first attack, and is not checked again: an enemy that
    // dies during the loop still gets its turn.
    for (const auto& entity : LivingEnemies(_data)) {
        EventContext enemyContext(EventType::EnemyIntentTriggering, entity, nullptr);
        scope.New("enemy-attack", enemyContext);
        const auto enemy = std::dynamic_pointer_cast<EnemyEntity>(entity);
        // A copy, so the loop is unaffected if performing an intent changes the manager's own
        // list. An entity that is not an EnemyEntity gets an empty list but still receives the
        // stop clip below.
        const auto intents = enemy ? enemy->intentManager.GetCurrentIntents() : std::vector<IntentState>{};
        for (size_t i = 0; i < intents.size(); ++i) {
            Combat::PerformIntent(_data, entity, intents[i], static_cast<int32_t>(i), enemyContext);
        }
        scope.current().AppendAnimationClip(clips.CreateEnemyStopPlayIntent(entity));
        co_await ResolveAndPlayAsync(token);
    }
    co_await Combat::ScopeStepAsync(
        _data, _world, "trigger-end-turn-passive", EventContext::Empty,
        [&] {
            // Living enemies are looked up again, so those that died during the attacks get no
            // EndingTurn trigger. Capturing by reference works because the step is awaited within
            // this method.
            for (const auto& enemy : LivingEnemies(_data))
                _data.triggerScope->current().data.AddPassiveTrigger(
                    EventContext(EventType::EndingTurn, enemy, nullptr));
        },
        token);
    Send(Tr::TutorialEnemyIntent, token);
}

// TutorialEnemyIntent

TutorialProvider TutorialEnemyIntent::BuildStep() {
    const auto& slot = Battle().enemyFormation[kBoardSlot];
    if (!slot)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The tutorial needs an enemy in board slot 1");
    auto& scene = Scene();
    IBoard* board = scene.EnemyBoard();
    IBoardEnemy* view = board ? board->FindEnemy(slot->guid) : nullptr;
    FocusTarget enemy;
    // A board without views (the headless one) gives no targets.
    if (!view || !view->ViewTransform()) {
        // The text is still shown over the combat view, so the lesson can go on without anything
        // to point at.
        FocusState none;
        none.rectAreaOnClick = [] { return FocusTarget{}; };
        return TutorialProvider::InvertMask(kMaskAlpha, std::move(none),
                                            LessonActor({0, 0}, "tutorial_intent"), CombatViewArea(_world),
                                            CursorPreset::None);
    }
    // Position and size are fixed when the step is built and captured by value below, so the frame
    // does not follow an enemy that moves afterwards.
    enemy.position = OnScreen(view->ViewTransform()->position());
    enemy.position.y += 128;
    enemy.position.z = 0;
    enemy.size = {512, 512};
    enemy.scale = {1, 1};
    // Starts as the enemy's own frame, which remains in use when the view has no intent row.
    FocusTarget queue = enemy;
    if (platform::RectTransform* row = view->IntentQueueRect()) {
        const platform::Rect local = row->rect();
        const platform::Vector2 pivot = row->pivot();
        queue.position = OnScreen(row->position());
        // Moves from the pivot to the centre of the row: a row 300 wide with its pivot at 0 is
        // shifted by 150, at 0.5 by nothing, and at 1 by -150.
        queue.position.x += (0.5f - pivot.x) * local.width;
        queue.position.y += (0.5f - pivot.y) * local.height;
        queue.position.z = 0;
        // A square taken from the row's height alone, so the number of intents does not stretch
        // it: a height of 64 gives 128 by 128.
        queue.size = {local.height + 64, local.height + 64};
        queue.scale = {row->localScale().x, row->localScale().y};
    }
    FocusState focus;
    focus.rectAreaOnClick = [enemy] { return enemy; };
    focus.rectAreaSelected = [queue] { return queue; };
    return TutorialProvider::InvertMask(kMaskAlpha, std::move(focus), LessonActor({0, 0}, "tutorial_intent"),
                                        CombatViewArea(_world), CursorPreset::None);
}

platform::Task<> TutorialEnemyIntent::EnteringAsync(Quendar::Core::IContext* context,
                                                    platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    auto& scope = *_data.triggerScope;
    scope.New("calculating-enemy-intents", EventContext::Empty);
    const Operations::CalculatingEnemiesIntentOperation operation(Battle().enemyFormation.entities);
    std::vector<AnimationClipPtr> intents = co_await operation.ExecuteAsync(EventContext::Empty, token);
    scope.current().AddAnimationClip(std::move(intents));
    scope.current().AppendAnimationClip(
        _data.animationClipFactory().CreateShowUIOnEnemy(Clips::ShowEnemyUIType::All));
    scope.DropCurrentScope();
    // Has to finish before BuildStep, which measures the enemy and its intent row as they lie at
    // that moment.
    co_await PlayAndResetAsync(token);
    co_await RunOneStepAsync(BuildStep(), true, token);
    Send(Tr::TutorialGainingBlock, token);
}

// TutorialGainingBlock

TutorialProvider TutorialGainingBlock::BuildStep() {
    // May be null, which FocusOf turns into an empty target. Only the click area is set for this
    // step; the selected area keeps its default.
    platform::RectTransform* shield = Machine().uiFocusShield();
    FocusState focus;
    focus.rectAreaOnClick = [shield] { return FocusOf(shield); };
    return TutorialProvider::InvertMask(kMaskAlpha, std::move(focus), LessonActor({0, 0}, "tutorial_shield"),
                                        CombatViewArea(_world), CursorPreset::None);
}

platform::Task<> TutorialGainingBlock::EnteringAsync(Quendar::Core::IContext* context,
                                                     platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    NoteEntered(*this);
    co_await RunOneStepAsync(BuildStep(), true, token);
    Send(Tr::DefenseLoops::Start, token);
}

}  // namespace Game::Gameplay::Modes::Tutorials
