/*
 * Ties the parts of the battle scene together: it makes the screens, opens and clears battles,
 * queues clips, runs the claw's grab and answers player input with popups. InitializeAsync has to
 * run before the combat screen is used, and InitializeGameplayModeData before input that needs the
 * run model. StartCombat connects the machine's collected items to the combat screen, and
 * DisposeCombat cuts that link. Clips pass through PlayClipsAsync into a queue drained by one
 * loop, and a generation counter parts the loops before a DisposeCombat from those after it.
 * Abandoning the run and returning to the menu run without the world's destroy token.
 */
#include "combat_world/combat_world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "combat_world/camera_shaker_manager.h"
#include "combat_world/item_information_utils.h"
#include "core/screen/cam.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/global_tooltip_controller.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/input/input_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/subscribe_sequential.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/triggers.h"
#include "run/entities/player_entity.h"
#include "run/mode/alchemist_service.h"
#include "run/mode/base_gameplay_mode.h"
#include "run/mode/game_mode_operations.h"
#include "run/mode/ports/toast_notification.h"
#include "run/operations/spell_operations.h"
#include "run/services/ports/inventory_popup_state.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/setting_popup_state.h"

namespace Game {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::Task;
using Quendar::Core::Result;

namespace {

// A token joined from `tokens` for the length of one call: cancelled when one of them already is,
// and never by a later cancellation of theirs. A link that ends with the call can only carry what
// has happened by then, so no link is made: an already cancelled token, or one that never is.
CancellationToken CallOnlyToken(std::initializer_list<CancellationToken> tokens) {
    // Given a live token followed by a cancelled one, the loop skips the first and answers with a
    // cancelled token for the second. With none cancelled it falls through to None, so the callee
    // cannot be stopped through these tokens afterwards.
    for (const CancellationToken& token : tokens) {
        if (!token.IsCancellationRequested()) continue;
        CancellationTokenSource cancelled;
        cancelled.Cancel();
        return cancelled.Token();
    }
    return CancellationToken::None();
}

// Used for required wiring that is null. In a plain method such as DisposeCombat the exception
// reaches the caller at the call; in a coroutine such as InitializeAsync it ends up in the
// returned task.
[[noreturn]] void MissingSetting(const char* name) {
    platform::Throw(platform::ExceptionKind::InvalidOperation,
                    std::string("The combat world has no ") + name + ".");
}

constexpr const char* kInventoryActionName = "Inventory";
constexpr float kToastSeconds = 0.5f;

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using GameSystem::PopupIndex;

// A toast that cannot be shown is logged and goes no further, so the click handler that asked for
// it carries on.
void ShowToast(std::string text) {
    try {
        ToastNotification::Show({std::move(text), kToastSeconds, ToastStyle::Box});
    } catch (...) {
        platform::Console::Exception(std::current_exception());
    }
}

bool IsApproximatelyZero(float x) {
    const float magnitude = std::fabs(x);
    return magnitude < std::max(1e-6f * magnitude, std::numeric_limits<float>::min() * 8);
}

}  // namespace

CombatWorld::CombatWorld(CombatWorldSettings settings) : settings_(std::move(settings)) {}

CombatWorld::~CombatWorld() = default;

IIngameUIController& CombatWorld::Hud() const {
    if (!settings_.gameUIController) MissingSetting("gameUIController");
    return *settings_.gameUIController;
}
IClawMachine& CombatWorld::Machine() const {
    if (!settings_.ClawMachine) MissingSetting("ClawMachine");
    return *settings_.ClawMachine;
}
IBoard& CombatWorld::Board() const {
    if (!settings_.EnemyBoard) MissingSetting("EnemyBoard");
    return *settings_.EnemyBoard;
}
// Null until InitializeAsync has run the factory, so StartCombat's item pushes, ShowCombatView and
// DisposeCombat all depend on that having happened.
ICombatView& CombatWorld::Combat() const {
    if (!combatView_) MissingSetting("CombatView (InitializeAsync makes it)");
    return *combatView_;
}
IStageEventScreen& CombatWorld::StageEvent() const {
    if (!stageEventView_) MissingSetting("StageEventView (InitializeAsync makes it)");
    return *stageEventView_;
}

IPlayerPanel& CombatWorld::PlayerPanel() const {
    return Hud().PlayerInformation();
}

CancellationToken CombatWorld::ForCall(CancellationToken token) const {
    return CallOnlyToken({token, GetDestroyCancellationToken()});
}

// Adds the action source to ForCall's tokens. DisposeCombat cancels that source and replaces it at
// once, so calls made afterwards look at the fresh one.
CancellationToken CombatWorld::ForAction(CancellationToken token) const {
    return CallOnlyToken({token, _actionCts.Token(), GetDestroyCancellationToken()});
}

// The raw pointer is for calls and the shared one for ownership; both change together, so the
// screen lives as long as the world points at it. Passing null drops both, which is why the show
// methods test the pointer first.
void CombatWorld::SetStageEventScreen(IStageEventScreen* view) {
    stageEventView_ = view;
    stageEventKeep_ = view ? view->shared_from_this() : nullptr;
}

// ---- Set-up -------------------------------------------------------------------------------------

Task<Result<>> CombatWorld::InitializeAsync(CancellationToken token) {
    if (isInitialized_) co_return Result<>::Ok();
    // The coroutine suspends several times below, and its frame would otherwise hold only a bare
    // `this`. The shared pointer keeps the world alive until the coroutine has ended; the other
    // coroutines with a `keep` do the same.
    auto keep = shared_from_this();
    // The screen canvas follows the camera's shakes when the main camera has a shaker.
    if (platform::Camera* camera = platform::Camera::main())
        if (auto* shaker = camera->gameObject().GetComponent<CameraShakerManager>())
            if (settings_.canvasWiggle) shaker->RegisterCanvasWiggle(settings_.canvasWiggle);
    // Unlike CallOnlyToken, this source lives in the coroutine's frame, so a cancellation of
    // either token reaches the awaits below while they are under way.
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const CancellationToken t = linked.Token();
    t.ThrowIfCancellationRequested();
    // The wiring is checked before a factory runs, so a missing setting or a missing HUD or board
    // does not leave one screen made and the other not.
    if (!settings_.canvasScreenspace) MissingSetting("canvasScreenspace");
    if (!settings_.stageEventViewFactory) MissingSetting("stageEventViewFactory");
    if (!settings_.combatViewFactory) MissingSetting("combatViewFactory");
    IIngameUIController& hud = Hud();
    IBoard& board = Board();

    stageEventView_ = settings_.stageEventViewFactory(*settings_.canvasScreenspace);
    combatView_ = settings_.combatViewFactory(*settings_.canvasScreenspace);
    if (!stageEventView_) MissingSetting("stage-event screen from its factory");
    stageEventKeep_ = stageEventView_->shared_from_this();
    if (!combatView_) MissingSetting("combat screen from its factory");

    // The order must match kSetupNames below, because a result is named in the log by its index:
    // results[2] is taken for the combat screen's.
    std::vector<Task<Result<>>> setups;
    setups.push_back(hud.InitializeAsync(*this, t));
    setups.push_back(stageEventView_->InitializeAsync(t));
    setups.push_back(combatView_->InitializeAsync(t));
    setups.push_back(board.InitializeAsync(t));
    Task<std::vector<Result<>>> all = platform::WhenAll(std::move(setups));
    std::vector<Result<>> results = co_await all;
    // Catches a cancellation that the set-ups answered with an ordinary result. The world then
    // does not count as initialised, and a later call goes through the whole set-up again.
    t.ThrowIfCancellationRequested();

    // Each failed set-up is named in the log; the first one is the answer.
    static constexpr const char* kSetupNames[] = {"IngameUIController", "StageEventView", "CombatView",
                                                  "Board"};
    Result<> answer = Result<>::Ok();
    for (size_t i = 0; i < results.size(); ++i) {
        if (!results[i].IsErr()) continue;
        platform::Console::Error(std::string(kSetupNames[i]) +
                                 " set-up failed: " + results[i].Message.value());
        if (!answer.IsErr()) answer = results[i];
    }

    // Both screens wait inactive until their show method turns them on. Those methods also read
    // the other screen's active flag to decide whether it has to be hidden.
    stageEventView_->gameObject().SetActive(false);
    combatView_->ViewComponent().gameObject().SetActive(false);
    combatView_->ViewComponent().gameObject().SetAsLastSibling();
    // Set whatever the set-ups answered: a failure is reported by this call, and later calls
    // return Ok at the top without repeating anything.
    isInitialized_ = true;
    co_return answer;
}

void CombatWorld::InitializeProfileController(PlayerRecordController& controller) {
    Hud().PlayerInformation().InitializeProfileController(controller);
}

// Keeps plain pointers to all three, so they must outlive the world's use of them. The chapter
// visuals are not waited for; a failure there ends in the log.
void CombatWorld::InitializeGameplayModeData(BaseGameplayMode& mode, BaseGameplayModeData& data,
                                             AlchemistService& alchemistService) {
    _baseGameplayMode = &mode;
    _data = &data;
    _alchemistService = &alchemistService;
    platform::LogFailures(Board().SetupChapterVisualAsync(data.chapterId, GetDestroyCancellationToken()))
        .Forget();
}

void CombatWorld::InitializeCamera() {
    platform::RectTransform* anchor = settings_.rectSafeAreaCamera;
    if (!anchor) MissingSetting("rectSafeAreaCamera");
    anchor->SetAnchoredPosition({0, 0});
    const float width = settings_.safeAreaSize.x;
    const float height = settings_.safeAreaSize.y;
    const float ratio = width > 0 ? height / width : 0;
    // Only areas more than twice as high as wide are shifted. 1000 by 2400 has ratio 2.4 and gives
    // 1200 - 1000 = 200, so the anchor goes to -200; 1000 by 1800 gives 0. At a ratio of exactly 2
    // the formula is 0 as well, so there is no jump. A width of zero or less counts as ratio 0.
    const float offset = ratio > 2 ? height / 2 - width : 0;
    anchor->SetAnchoredPosition({0, -offset});

    platform::Camera* camera = Quendar::Core::Cam::Main();
    if (!camera) return;  // Cam has said so
    // The anchor has to be in its final place by now, since its position is what gets converted.
    // The conversion also uses the camera where it stands at this moment. An anchor at world y
    // -1.5 moves the camera to y 1.5; x and z stay.
    const platform::Vector3 world = camera->ScreenToWorldPoint(anchor->position());
    platform::Vector3 position = camera->transform().position();
    position.y = -world.y;
    camera->transform().SetPosition(position);
}

// ---- Battles and the run ------------------------------------------------------------------------

void CombatWorld::StartCombat() {
    // Covers a battle started while an earlier one was not disposed: the old token is cancelled
    // and the old subscription ended before the parts restart.
    if (_combatCts) {
        if (!_combatCts->IsCancellationRequested()) _combatCts->Cancel();
        _combatCts->Dispose();
    }
    _disposable.Dispose();
    _combatCts.emplace(CancellationTokenSource::CreateLinkedTokenSource({GetDestroyCancellationToken()}));

    // The machine has to start before the subscription below is made. Its StartCombat renews
    // CollectedItems(), so subscribing earlier would listen to the property of the battle before.
    Hud().StartCombat();
    Machine().StartCombat();
    Board().StartCombat();
    _isInCombat = true;

    // One item at a time, each after the previous push; disposed in DisposeCombat and on destroy.
    _disposable = platform::SubscribeSequential<ItemPtr>(
        Machine().CollectedItems(), [this](ItemPtr item, CancellationToken token) {
            return HandleCollectedItemAsync(std::move(item), token);
        });
}

Task<> CombatWorld::HandleCollectedItemAsync(ItemPtr item, CancellationToken token) {
    // Recorded before the filter, so itemQueue_ also holds items that never reach the combat
    // screen. Without an isUsableItem predicate, each item counts as usable.
    itemQueue_.push_back(item);
    const bool usable = settings_.isUsableItem ? settings_.isUsableItem(*item) : true;
    if (!usable) co_return;
    Task<> push = Combat().ItemQueueCollection().PushAsync(item, token);
    co_await push;
}

// Not a coroutine: everything up to the return happens during the call, so the queue and flags are
// cleared even for a caller that forgets the task. The task itself covers only the clearing of the
// pool and the grabber, which run side by side.
Task<> CombatWorld::DisposeCombat(CancellationToken token) {
    _disposable.Dispose();
    // Sequences already queued hold no link to the old source, so this stops none of them.
    _actionCts.Cancel();
    // A fresh source is needed at once, because PlayClipsAsync would otherwise hand a cancelled
    // token to sequences queued from now on.
    _actionCts = CancellationTokenSource();
    _actionSequenceQueue.clear();
    // Tells a loop that is still playing that the queue is no longer its own. A loop started at
    // generation 4 finishes its sequence, finds 5 and leaves without taking another or touching
    // isActiveClip_, which may belong to a newer loop by then.
    ++queueGeneration_;
    _isInCombat = false;
    isActiveClip_ = false;

    Board().Clear();
    itemQueue_.clear();
    Hud().DisposeCombat();
    Combat().DisposeCombat();

    const CancellationToken t = CallOnlyToken({token, GetDestroyCancellationToken()});
    IClawMachine& machine = Machine();
    Task<> pool = machine.ClearPoolAsync(t);
    Task<> grabber = machine.ClearGrabberAsync(t);
    return platform::WhenAll(std::move(pool), std::move(grabber));
}

void CombatWorld::DisposeRun() {
    Hud().DisposeRun();
}

// ---- Screens ------------------------------------------------------------------------------------

Task<> CombatWorld::ShowCombatView(CombatViewState state, CancellationToken token) {
    auto keep = shared_from_this();
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const CancellationToken t = linked.Token();
    ICombatView& combat = Combat();
    // The screen is filled while it may still be inactive, then activated before the stage-event
    // screen is hidden, so one of the two is active throughout the change.
    co_await combat.SetupAsync(state, t);
    co_await platform::NextFrame(t);
    combat.ViewComponent().gameObject().SetActive(true);
    if (stageEventView_ && stageEventView_->gameObject().activeSelf()) co_await stageEventView_->HideAsync(t);
    co_await combat.ShowAsync(t);
    co_await Hud().ActiveNextDayUI(false, t);
}

void CombatWorld::UpdateCombatView(const CombatViewState& state) {
    if (!state.data || !state.data->combatData) {
        platform::Console::Error("UpdateCombatView needs a run model with battle data.");
        return;
    }
    Combat().UpdateTurn(*state.data->combatData);
}

// Mirrors ShowCombatView with the screens swapped, and ends by turning the next-day UI on instead
// of off. A change to the order of steps in one usually belongs in the other too.
Task<> CombatWorld::ShowStageEventView(StageEventViewState state, CancellationToken token) {
    auto keep = shared_from_this();
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const CancellationToken t = linked.Token();
    IStageEventScreen& stage = StageEvent();
    co_await stage.SetupAsync(state, t);
    co_await platform::NextFrame(t);
    stage.gameObject().SetActive(true);
    if (combatView_ && combatView_->ViewComponent().gameObject().activeSelf())
        co_await combatView_->HideAsync(t);
    co_await stage.ShowAsync(t);
    co_await Hud().ActiveNextDayUI(true, t);
}

void CombatWorld::ToggleFeatures(IIngameUIController::Features features) {
    Hud().ToggleFeatures(features);
}

void CombatWorld::OnTutorialActiveButton(bool active) {
    Hud().PlayerInformation().ActiveButton(active);
    Hud().SpellContainer().ActiveButton(active);
    Combat().ActiveButton(active);
    // Only while the action set that held it is still loaded.
    if (_inventoryAction &&
        platform::InputSystem::Main().FindAction(kInventoryActionName) == _inventoryAction) {
        // Reached only when the lookup by name gives the very pointer held. Comparing does not
        // dereference it, so an action that went with its set is left untouched.
        if (active)
            _inventoryAction->Enable();
        else
            _inventoryAction->Disable();
    }
}

// ---- Life cycle ---------------------------------------------------------------------------------

void CombatWorld::Awake() {
    TakeInventoryAction();
    // On quitting, this clean-up can be followed by the one in OnDestroy, so both steps must bear
    // being run twice.
    quitRegistration_ = platform::ApplicationExitToken().Register([this] {
        DisposeStageEventView();
        ReleaseInventoryAction();
    });
}

void CombatWorld::OnDestroy() {
    // First of all, because the registered callback captures `this` and must not fire once the
    // world is going down.
    quitRegistration_.Dispose();
    _disposable.Dispose();
    DisposeStageEventView();
    ReleaseInventoryAction();
}

void CombatWorld::TakeInventoryAction() {
    platform::InputAction* action = platform::InputSystem::Main().FindAction(kInventoryActionName);
    if (!action) {
        platform::Console::Error("The input configuration has no action \"Inventory\".");
        return;
    }
    _inventoryAction = action;
    action->Enable();
    inventoryStarted_ = action->started.Subscribe([this](platform::InputAction& context) {
        // A fault of one press must not stop the input poll.
        try {
            OnClickInventory(context);
        } catch (...) {
            platform::Console::Exception(std::current_exception());
        }
    });
}

void CombatWorld::ReleaseInventoryAction() {
    // The handler captures `this`, so the subscription has to end before the world does. With the
    // pointer cleared, OnTutorialActiveButton leaves the action alone from then on.
    inventoryStarted_.Dispose();
    _inventoryAction = nullptr;
}

void CombatWorld::DisposeStageEventView() {
    // Also when the screen goes down with the world: the world keeps the object until then.
    if (stageEventView_) stageEventView_->Dispose();
}

// ---- The clip queue -----------------------------------------------------------------------------

Task<> CombatWorld::PlayClipsAsync(std::vector<AnimationClipPtr> clips, CancellationToken token) {
    if (clips.empty()) return platform::CompletedTask();
    // The link holds for this call only: a token cancelled later never reaches the sequence.
    const CancellationToken t = CallOnlyToken({token, _actionCts.Token(), GetDestroyCancellationToken()});
    // Queued before the loop is started, since a loop that finds the queue empty ends straight
    // away.
    _actionSequenceQueue.push_back(ActionSequence{std::make_shared<Sequence>(std::move(clips)), t});
    // The caller whose call starts the loop gets a task that lasts until the queue is drained.
    // While a loop is running, others get a completed task although their clips are still waiting;
    // WaitTillQueueActionFinishedAsync is the way to wait for those.
    return ActiveQueueActionAsync(token);
}

Task<> CombatWorld::ActiveQueueActionAsync(CancellationToken) {
    // Checked and set with no suspension between: one loop plays at a time.
    if (isActiveClip_) co_return;
    isActiveClip_ = true;
    auto keep = shared_from_this();
    // Remembered so that the loop can tell, after each suspension, whether a DisposeCombat has
    // come in between.
    const uint64_t generation = queueGeneration_;
    std::exception_ptr failure;
    try {
        while (generation == queueGeneration_ && !_actionSequenceQueue.empty()) {
            // Taken out of the queue before it plays: DisposeCombat may clear the queue during the
            // await, and the sequence in flight must survive that.
            ActionSequence next = std::move(_actionSequenceQueue.front());
            _actionSequenceQueue.pop_front();
            Task<> play = next.sequence->Play(*this, next.token);
            co_await play;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A loop orphaned by DisposeCombat leaves the flag and the queue to the loop after it.
    if (generation == queueGeneration_) {
        // Cleared before the new loop is started, which would otherwise return at its first check.
        // If A fails with B and C waiting, the flag is set again within this step, so a waiter
        // does not see the queue idle before B and C have played.
        isActiveClip_ = false;
        // Sequences behind a failed one still play (claw clips change the pool), on a loop of their own.
        if (failure && !_actionSequenceQueue.empty())
            platform::LogFailures(ActiveQueueActionAsync({})).Forget();
    }
    // Comes last, after the queue has been handed on. An orphaned loop also passes its failure to
    // the caller that started it.
    if (failure) std::rethrow_exception(failure);
}

// Waits for the flag, not for particular clips: DisposeCombat clears the flag, so a wait can end
// successfully while an orphaned loop is still finishing its sequence.
Task<> CombatWorld::WaitTillQueueActionFinishedAsync(CancellationToken token) {
    const CancellationToken t = CallOnlyToken({token, GetDestroyCancellationToken()});
    // Kept apart from `t`, which shows only what was cancelled at the call; this one is read anew
    // on each look.
    const CancellationToken destroyed = GetDestroyCancellationToken();
    // A weak pointer, so that waiting does not itself keep the world alive.
    std::weak_ptr<platform::Component> weak = weak_from_this();
    const auto gone = [weak, destroyed] { return weak.expired() || destroyed.IsCancellationRequested(); };
    // gone() has to be asked first, because isActiveClip_ is read through `this` and may be looked
    // at only while the world exists. A world that has gone also ends the wait; the check after it
    // turns that into a cancellation.
    std::function<bool()> idle = [gone, this] { return gone() || !isActiveClip_; };
    // A named awaiter: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    auto wait = platform::WaitUntil(std::move(idle), t);
    co_await wait;
    // A world that went meanwhile finished nothing: its caller must not go on as if the clips
    // had played (its own state may have gone with the scene).
    if (gone()) throw platform::OperationCanceled();
}

// ---- The grab and the board moves ---------------------------------------------------------------

Task<std::reference_wrapper<const IClawMachine::ItemCollection>> CombatWorld::GrabAsync(
    CancellationToken token) {
    auto keep = shared_from_this();
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const CancellationToken t = linked.Token();
    IClawMachine& machine = Machine();
    {
        // Released when the block is left, also by a failure, which then passes to the caller.
        platform::AsyncStream<GrabbingState> stream = machine.GrabAsync(t);
        while (true) {
            const bool more = co_await stream.MoveNextAsync();
            if (!more) break;
            switch (stream.Current()) {
                case GrabbingState::WaitingToMove:
                    // From here OnActiveSkillButtonClicked answers with a toast instead of opening
                    // the cast panel.
                    _canUseSpell = false;  // until the grabbing state allows spells again
                    break;
                case GrabbingState::MovingRight:
                    // Not awaited, because waiting here would hold back the next MoveNextAsync and
                    // with it the claw's next phase. A failure of the slide is logged and does not
                    // fail the grab.
                    platform::LogFailures(MoveEnemyBoardToLeftSideAsync(t)).Forget();
                    break;
                default:
                    break;
            }
        }
    }
    co_await platform::Delay(1, t);
    // Hands out a reference to the machine's live collection, so a caller that needs the items
    // beyond the next counter reset has to copy them.
    co_return std::cref(machine.GetGrabbedItems());
}

Task<> CombatWorld::MoveEnemyBoardToLeftSideAsync(CancellationToken token) {
    co_await platform::Delay(1, token);
    IBoard& board = Board();
    platform::Transform* transform = &board.transform();
    auto tween = platform::Tweens::To([transform] { return transform->position().x; },
                                      [transform](float x) {
                                          // Reads the whole position at each step and replaces x
                                          // alone, so changes made to y or z during the slide are
                                          // kept.
                                          platform::Vector3 p = transform->position();
                                          p.x = x;
                                          transform->SetPosition(p);
                                      },
                                      5.0f, 1.0f);
    // The accessors above hold a bare pointer to the board's transform, so the tween is tied to
    // the life of the board's object.
    tween->SetLink(&board.gameObject());
    Task<> done = tween->AwaitCompletion(token);
    co_await done;
}

Task<> CombatWorld::FocusOnGrabbingZoneAsync(CancellationToken token) {
    if (_focusCombatZoneSequence && _focusCombatZoneSequence->IsPlaying()) {
        // A second caller joins the move under way.
        auto running = _focusCombatZoneSequence;
        Task<> joined = running->AwaitCompletion(token);
        co_await joined;
        co_return;
    }
    IBoard& board = Board();
    platform::Transform* boardTransform = &board.transform();
    const float x = boardTransform->position().x;
    // Also keeps the division below away from zero. A board at x 5, where
    // MoveEnemyBoardToLeftSideAsync puts it, gets 10 / 5 = 2; one at 2.5 gets 4. The sign is
    // dropped, so both sides take equally long.
    if (IsApproximatelyZero(x)) co_return;
    // Slower as the board comes closer to the centre: not proportional to the distance.
    const float duration = 10.0f / std::fabs(x);

    auto sequence = platform::Tweens::Sequence();
    auto moveX = [duration](platform::Transform* transform) {
        return platform::Tweens::To([transform] { return transform->position().x; },
                                    [transform](float value) {
                                        platform::Vector3 p = transform->position();
                                        p.x = value;
                                        transform->SetPosition(p);
                                    },
                                    0.0f, duration);
    };
    platform::Camera* camera = Quendar::Core::Cam::Main();
    if (camera) {
        // Join runs the board's move beside the camera's. Both use the duration worked out from
        // the board's x, so they reach 0 together even from different distances. Without a camera
        // the board moves alone.
        sequence->Append(moveX(&camera->transform()));
        sequence->Join(moveX(boardTransform));
    } else {
        sequence->Append(moveX(boardTransform));
    }
    sequence->SetLink(&board.gameObject());
    // Stored before the await, so that a second caller arriving meanwhile finds the running move
    // and does not start a rival one.
    _focusCombatZoneSequence = sequence;
    Task<> done = sequence->AwaitCompletion(token);
    co_await done;
}

// ---- Player input -------------------------------------------------------------------------------

void CombatWorld::StartDetached(const std::function<Task<>()>& start) const {
    // Callers pass lambdas that capture their locals by reference, so `start` has to be called
    // before this returns. Keeping it for a later frame would leave it reading locals that no
    // longer exist.
    platform::StartLoggingFailures(start);
}

void CombatWorld::OnClickInventory(platform::InputAction&) {
    // Bound to the action's start only: holding or releasing the key opens nothing.
    if (!Popups::IsInstalled()) {
        platform::Console::Error(std::string(GameSystem::IPopupController::kPortName) + " is not installed");
        return;
    }
    if (Popups::Get().GetTopPopup() == PopupIndex::Inventory) {
        platform::Console::Log("Inventory is existing");
        return;
    }
    // Outside a battle the same key opens the player record instead of the machine's items.
    if (!_isInCombat) {
        Hud().PlayerInformation().OnClickPlayerRecord();
        return;
    }
    auto state = std::make_shared<GameSystem::InventoryPopupState>();
    state->popupTitle = LocalizeUtility::GetLocalizeString("RetentionUILocalize", "machine_item_title");
    if (_data && _data->combatData) state->items = _data->combatData->hand;
    // The popup may outlive the world, so its handler holds a weak pointer and checks it before
    // using `this`. The other popup and button handlers below follow the same rule.
    std::weak_ptr<platform::Component> weak = weak_from_this();
    state->itemClicked = [weak, this](int32_t index, Id itemId) {
        if (weak.lock()) OnClickItemInPool(index, std::move(itemId));
    };
    state->isShowIconMachine = true;
    const CancellationToken lifetime = GetDestroyCancellationToken();
    StartDetached([&] { return Popups::Get().ShowPopupAsync(PopupIndex::Inventory, state, lifetime); });
}

void CombatWorld::OnClickItemInPool(int32_t itemIndex, Id) {
    static const ItemList kNoItems;
    const ItemList& hand = _data && _data->combatData ? _data->combatData->hand : kNoItems;
    // The index was chosen in the popup's list but is checked against the hand as it is now, which
    // may have shrunk since. An empty place in the hand is refused like an index out of range.
    if (itemIndex < 0 || itemIndex >= static_cast<int32_t>(hand.size()) ||
        !hand[static_cast<size_t>(itemIndex)]) {
        platform::Console::Log("Item out of range");
        return;
    }
    const ItemPtr item = hand[static_cast<size_t>(itemIndex)];

    using State = GameSystem::ItemInformationPopupState;
    GameSystem::ContainerEnhancementState enhancement;
    if (_data && _data->player) {
        const auto& byType = _data->player->PassiveManager().passiveByTypes;
        // Flattens the two levels of item-effect passives into one list for the popup. Null
        // entries and those with configId -1 are left out, and without such passives the list
        // stays empty.
        if (const auto effects = byType.find(PassiveType::ItemEffect); effects != byType.end()) {
            for (const auto& group : effects->second)
                for (const auto& entry : group.second) {
                    const auto& passive = entry.second;
                    if (!passive || passive->configId == -1) continue;
                    enhancement.EnhancementList.push_back({passive->configId,
                                                           "ID: " + std::to_string(passive->configId),
                                                           GameSystem::EnhancementSourceType::None});
                }
        }
    }
    GameSystem::ContainerKeywordState keyword;
    keyword.KeywordList = ItemInformationUtils::GetKeywords(item->configId, SelectionToken::Type::Item);
    keyword.OnClickSubKeyword = &ItemInformationUtils::OnClickSubKeyword;
    std::weak_ptr<platform::Component> weak = weak_from_this();
    // Held weakly, so the open popup does not keep the item alive; once the item has gone, the
    // locate button does nothing.
    std::weak_ptr<ItemEntity> weakItem = item;
    // Locating only reports the item: the popup stays open.
    auto button = GameSystem::ItemInformation::ContainerButtonState::LocateItem([weak, weakItem, this] {
        auto self = weak.lock();
        auto located = weakItem.lock();
        if (self && located) OnClickLocateItem(*located);
    });
    auto state = std::make_shared<State>(State::ItemMachineWithoutTransformLinked(
        std::move(enhancement), GameSystem::ContainerItemState(SelectionToken::FromItemEntity(*item, false)),
        std::move(keyword), std::move(button)));
    const CancellationToken lifetime = GetDestroyCancellationToken();
    StartDetached([&] { return Popups::Get().ShowPopupAsync(PopupIndex::ItemInformation, state, lifetime); });
}

void CombatWorld::OnClickLocateItem(const ItemEntity& item) {
    platform::Console::Log("Locate item id: " + item.configId.ToString());
}

void CombatWorld::OnClickSetting() {
    auto state = std::make_shared<GameSystem::SettingPopupState>();
    std::weak_ptr<platform::Component> weak = weak_from_this();
    state->onClickAbandon = [weak, this] {
        if (weak.lock()) AbandonRun();
    };
    state->onClickQuit = [weak, this] {
        if (weak.lock()) ReturnToMainMenu();
    };
    const CancellationToken lifetime = GetDestroyCancellationToken();
    StartDetached([&] { return Popups::Get().ShowPopupAsync(PopupIndex::Setting, state, lifetime); });
}

void CombatWorld::AbandonRun() {
    if (!_baseGameplayMode) {
        platform::Console::Error("AbandonRun needs the run mode (InitializeGameplayModeData).");
        return;
    }
    // Not tied to the world: losing the run tears the scene down while the change runs.
    BaseGameplayMode* mode = _baseGameplayMode;
    // Captures the mode itself and not `this`, so the trigger can go on after the world has been
    // destroyed.
    StartDetached([mode] { return mode->SendTriggerAsync(Triggers::GameLose); });
}

void CombatWorld::ReturnToMainMenu() {
    // Not tied to the world either: loading the menu unloads the scene it starts from.
    StartDetached([] { return GameModeOperations::BackToMainMenuAsync(); });
}

void CombatWorld::OnClickAlchemist() {
    if (!_alchemistService) {
        platform::Console::Error("OnClickAlchemist needs the alchemist (InitializeGameplayModeData).");
        return;
    }
    AlchemistService* alchemist = _alchemistService;
    const CancellationToken lifetime = GetDestroyCancellationToken();
    StartDetached([&] { return alchemist->ShowPopupAsync(lifetime); });
}

Task<> CombatWorld::SetupSpellContainerAsync(const PlayerEntity& player, CancellationToken token) {
    ISpellBar::State state;
    for (const auto& [slot, spell] : player.SpellManager().spells) {
        (void)slot;
        // An empty slot still gets an entry, so the positions in the list keep in step with the
        // slots: spells 12, none and 7 give 12, -1, 7.
        state.spellIndices.push_back(spell ? spell->configId : -1);
    }
    std::weak_ptr<platform::Component> weak = weak_from_this();
    state.onActiveButtonClicked = [weak, this](int32_t configId, platform::Vector3 position) {
        if (weak.lock()) OnActiveSkillButtonClicked(configId, position);
    };
    state.onLockedButtonClicked = [weak, this] {
        if (weak.lock()) OnLockedSkillButtonClicked();
    };
    return Hud().SpellContainer().SetupAsync(std::move(state), std::move(token));
}

void CombatWorld::OnActiveSkillButtonClicked(int32_t configId, platform::Vector3 worldPosition) {
    if (!_canUseSpell) {
        ShowToast("Can't use spell now");
        return;
    }
    if (!_data || !_data->player) {
        platform::Console::Error("A spell button needs the run model (InitializeGameplayModeData).");
        return;
    }
    const EventContext input(EventType::UserInput, _data->player, nullptr);
    // Only informs the panel, which opens either way. OnActivateSpellAction relies on CastSpell's
    // own answer, since things may have changed by the time the player confirms.
    const bool canActivate =
        Gameplay::Operations::SpellOperations::CanCastSpell(*_data, _data->player, configId, input);
    const UsageScope scope = _isInCombat ? UsageScope::Battle : UsageScope::Stage;
    std::weak_ptr<platform::Component> weak = weak_from_this();
    std::function<void(int32_t)> onActivate = [weak, this](int32_t id) {
        if (weak.lock()) OnActivateSpellAction(id);
    };
    IIngameUIController& hud = Hud();
    const CancellationToken lifetime = GetDestroyCancellationToken();
    StartDetached([&] {
        // Moves onActivate out of the enclosing method, so this lambda can be run only once.
        return hud.ShowCastSpellPanelAsync(scope, configId, canActivate, worldPosition, std::move(onActivate),
                                           lifetime);
    });
}

void CombatWorld::OnLockedSkillButtonClicked() {
    ShowToast("Spell is locked");
}

void CombatWorld::OnActivateSpellAction(int32_t configId) {
    if (!_data || !_data->player) {
        platform::Console::Error("A spell cast needs the run model (InitializeGameplayModeData).");
        return;
    }
    const EventContext input(EventType::UserInput, _data->player, nullptr);
    if (!Gameplay::Operations::SpellOperations::CastSpell(*_data, _data->player, configId, input)) {
        ShowToast("Activate spell id: " + std::to_string(configId) + " failed!");
        return;
    }
    Quendar::Core::Utils::GlobalTooltipController::HideTooltip();
    auto& scope = *_data->triggerScope;
    // Copied out before Reset() below clears the scope that the cast has filled; the queue may
    // play the clips many frames later.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    const CancellationToken lifetime = GetDestroyCancellationToken();
    // The clips line up behind whatever is already playing.
    StartDetached([&] { return PlayClipsAsync(std::move(clips), lifetime); });
    scope.Reset();
}

// Before InitializeAsync, or for a screen without a rectangle, the answer is a default rectangle
// and not an error, so callers have to reckon with one.
platform::Rect CombatWorld::CombatViewScreenRect() {
    if (!combatView_) return {};
    if (auto* rect = combatView_->ScreenRect()) return rect->WorldRect();
    return {};
}

}  // namespace Game
