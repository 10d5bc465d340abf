/*
 * Runs one step of the stage-event screen by handing it to four parts and awaiting their shows.
 * InitializeAsync comes first, then SetupAsync and ShowAsync for a step; both set-up forms end in
 * Apply, which stores the state and works out what the log and the skip need. ShowAsync and the
 * touch handler meet in skipDialogueTokenSource_: a tap cancels it, and ShowAsync then puts the
 * parts in their end state. Beside this, an idle countdown brings up the hint over the choices,
 * and a tap or leaving the screen takes it away.
 */
#include "run_ui/stage_event/stage_event_view.h"

#include <memory>
#include <utility>

#include "kit/input/g_input_manager.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"
#include "run/factories/stage_event_type_extensions.h"
#include "run/services/ports/features_api.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/shared_timer_api.h"
#include "run_ui/stage_event/container_choice.h"
#include "run_ui/stage_event/container_dialogue.h"
#include "run_ui/stage_event/container_illust.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

using Gameplay::StageEvents::DialogueSystem;

namespace {

// The view's boxed state for the navigation form of the set-up.
struct StageEventViewStateBox final : Quendar::Navigation::IViewState {
    StageEventViewState state;
};

}  // namespace

bool StageEventView::AlchemistUnlocked() {
    using Port = GameSystem::Port<GameSystem::IFeaturesApi>;
    // The installed check comes first, so the port is not asked for a service it does not hold.
    return Port::IsInstalled() && Port::Get().IsHasMechanic(RetentionLayer::FeaturesType::UnlockAlchemist);
}

platform::Task<Quendar::Core::Result<>> StageEventView::InitializeAsync(platform::CancellationToken) {
    isShowingActorDialogue_ = false;
    // Below the first stage, 0, so that the first set-up counts as a new day even at stage 0.
    currentStage_ = -1;
    if (Alive(settings.containerIllust)) settings.containerIllust->Initialize();
    if (Alive(settings.containerDialogue)) settings.containerDialogue->Initialize();
    if (Alive(settings.containerChoice)) settings.containerChoice->Initialize();
    if (Alive(settings.containerFortune)) settings.containerFortune->Initialize();
    if (Alive(settings.alchemistButton)) {
        // Removed before it is added, so initialising twice still leaves one listener and one call
        // per click.
        settings.alchemistButton->onClick.RemoveListener(this);
        settings.alchemistButton->onClick.AddListener(this, [this] { OnClickAlchemist(); });
        // Decided once for the life of the view.
        settings.alchemistButton->gameObject().SetActive(AlchemistUnlocked());
    }
    // The handler holds a bare `this`, so the subscription must end before the view does; Dispose
    // and OnDestroy both see to it.
    press_ = Quendar::Core::GInputManager::OnPressed().Subscribe(
        [this](platform::Vector2) { OnClickTouchScreen(); });
    isInitialized_ = true;
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> StageEventView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                            platform::CancellationToken) {
    auto box = std::dynamic_pointer_cast<const StageEventViewStateBox>(viewState);
    // A null state fails the cast just as a foreign one does, and both throw here.
    if (!box)
        platform::Throw(platform::ExceptionKind::InvalidCast,
                        "StageEventView is set up with a StageEventView.State, not another view state.");
    Apply(box->state);
    co_return;
}

platform::Task<> StageEventView::SetupAsync(const StageEventViewState& state, platform::CancellationToken) {
    Apply(state);
    co_return;
}

void StageEventView::Apply(const StageEventViewState& state) {
    state_ = state;
    const auto& d = state.dialogData;
    // Read before it is overwritten: the log opens a new day when the stage has risen. From 0 to 1
    // it does, from 1 to 1 it does not, and after Dispose the -1 makes it do so again.
    const int32_t previous = currentStage_;
    currentStage_ = d.stage;
    if (Alive(settings.containerIllust))
        settings.containerIllust->Setup(
            {d.dialogTag, d.type, StageEventTypeExtensions::ToFortuneType(d.type), d.actorState});
    if (Alive(settings.containerChoice))
        settings.containerChoice->Setup({d.dialogTag, DialogueSystem::Choice::Parse::GetChoices(d)});
    if (Alive(settings.containerDialogue))
        settings.containerDialogue->Setup(
            {d.type, d.stage, previous < d.stage, DialogueSystem::Dialog::Parse::GetDialogStageEvent(d)});
    if (Alive(settings.containerFortune))
        settings.containerFortune->Setup({d.dialogTag, StageEventTypeExtensions::ToFortuneType(d.type)});
    isShowingActorDialogue_ = !(d.actorState == ActorState::Invalid());
}

platform::Task<> StageEventView::ShowAsync(platform::CancellationToken token) {
    // Ends with the caller's token or with the view's own lifetime, whichever is cancelled first.
    auto cts = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    const platform::CancellationToken outer = cts.Token();
    if (Alive(settings.containerFortune)) co_await settings.containerFortune->OnShowAsync(outer);
    // Made after the banner, which runs on `outer`, so a tap cannot cut the banner short. Being
    // linked to `outer`, the skip token also falls when the caller cancels, which is why the
    // handler below has to look at `outer` to tell the two apart.
    skipDialogueTokenSource_.emplace(platform::CancellationTokenSource::CreateLinkedTokenSource({outer}));
    RegisterTimer();
    const platform::CancellationToken skip = skipDialogueTokenSource_->Token();
    bool skipped = false;
    // Held instead of rethrown inside the handler, so the skip source is cleared on a failure too
    // before the exception leaves.
    std::exception_ptr failure;
    try {
        std::vector<platform::Task<>> parts;
        if (Alive(settings.containerIllust)) parts.push_back(settings.containerIllust->OnShowAsync(skip));
        if (Alive(settings.containerChoice)) parts.push_back(settings.containerChoice->OnShowAsync(skip));
        if (Alive(settings.containerDialogue)) parts.push_back(settings.containerDialogue->OnShowAsync(skip));
        co_await platform::WhenAll(std::move(parts));
    } catch (const platform::Exception& e) {
        // Only the skip's own cancellation is a skip; the caller's or the view's ends the task.
        if (e.IsCancellation() && !outer.IsCancellationRequested())
            skipped = true;
        else
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    skipDialogueTokenSource_.reset();
    if (failure) std::rethrow_exception(failure);
    // The cancelled shows may have stopped halfway, so the parts are set to their finished look
    // here.
    if (skipped) {
        isShowingActorDialogue_ = false;
        if (Alive(settings.containerIllust)) settings.containerIllust->OnShowImmediate();
        if (Alive(settings.containerChoice)) settings.containerChoice->OnShowImmediate();
        if (Alive(settings.containerDialogue)) settings.containerDialogue->OnShowImmediate();
        platform::Console::Warning("Cancelling dialogue!");
    }
}

platform::Task<> StageEventView::HideAsync(platform::CancellationToken) {
    // Going inactive leads to OnDisable, which takes the hint away and stops its countdown.
    gameObject().SetActive(false);
    co_return;
}

void StageEventView::OnClickTouchScreen() {
    // The press subscription outlives a hide, so presses still arrive while the view is off
    // screen.
    if (!gameObject().activeInHierarchy()) return;
    if (cursorShown_) ToggleCursor(false);
    RegisterTimer();
    if (!isShowingActorDialogue_ || !Alive(settings.containerDialogue) ||
        settings.containerDialogue->CurrentDialogState != ContainerDialogue::CurrentState::Running)
        return;
    // Cleared before the cancel, so a second tap returns above and one line is skipped once.
    isShowingActorDialogue_ = false;
    if (skipDialogueTokenSource_ && !skipDialogueTokenSource_->IsCancellationRequested())
        skipDialogueTokenSource_->Cancel();
}

void StageEventView::OnClickAlchemist() {
    if (state_ && state_->onClickAlchemist) state_->onClickAlchemist();
}

void StageEventView::Dispose() {
    // The next set-up opens a day again. As the press subscription goes too, taps reach the view
    // again only after another InitializeAsync.
    currentStage_ = -1;
    if (Alive(settings.containerDialogue)) settings.containerDialogue->Dispose();
    press_.Dispose();
}

// Leaves currentStage_ untouched, so replayed days do not count as shown live, and leaves the view
// inactive whatever it was before.
void StageEventView::InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>& dialogueStates,
                                    platform::CancellationToken) {
    // Laid out unseen: the log measures its cells on an active object.
    if (Alive(canvasGroup)) canvasGroup->SetAlpha(0);
    gameObject().SetActive(true);
    if (Alive(settings.containerDialogue)) settings.containerDialogue->InsertDialogue(dialogueStates);
    gameObject().SetActive(false);
    if (Alive(canvasGroup)) canvasGroup->SetAlpha(1);
}

void StageEventView::SetInteractableChoice(bool interactable) {
    if (Alive(settings.containerChoice)) settings.containerChoice->SetInteractable(interactable);
}

void StageEventView::UnblockChoice() {
    if (Alive(settings.containerChoice)) settings.containerChoice->UnblockChoice();
}

void StageEventView::BreakAnimationChest() {
    if (Alive(settings.containerIllust)) settings.containerIllust->BreakAnimationChest();
}

void StageEventView::ToggleCursor(bool active) {
    cursorShown_ = active;
    if (Alive(settings.containerChoice)) settings.containerChoice->ToggleCursor(active);
}

void StageEventView::RegisterTimer() {
    using Port = GameSystem::Port<GameSystem::ISharedTimerApi>;
    // Without the meta clock (a headless run) the hint never comes on by itself.
    if (!Port::IsInstalled()) return;
    auto& timer = Port::Get();
    // The old countdown goes first, so each call starts the full five seconds anew.
    timer.UnregisterListener(SPACE_OUT_TIMER_KEY);
    timer.RegisterListener(SPACE_OUT_TIMER_KEY, SPACE_OUT_TIME,
                           [view = std::weak_ptr<platform::Component>(weak_from_this()), this] {
                               // `this` is used only after the weak pointer shows that the view
                               // still exists, as the timer may hold the callback longer than the
                               // view lives.
                               if (!view.expired()) ToggleCursor(true);
                           });
    timerRegistered_ = true;
}

void StageEventView::StopIdleHint() {
    if (cursorShown_) ToggleCursor(false);
    // OnDisable and OnDestroy both come here; the flag makes the second call leave the timer
    // alone.
    if (!timerRegistered_) return;
    timerRegistered_ = false;
    using Port = GameSystem::Port<GameSystem::ISharedTimerApi>;
    if (Port::IsInstalled()) Port::Get().UnregisterListener(SPACE_OUT_TIMER_KEY);
}

void StageEventView::OnDisable() {
    StopIdleHint();
}

void StageEventView::OnDestroy() {
    StopIdleHint();
    // Ends a ShowAsync still waiting, through the token it linked at its start.
    lifetime_.Cancel();
    press_.Dispose();
}

// Copies the layout's references and none of the running state: the copy has no step, no
// subscription and stage -1, and needs its own InitializeAsync.
std::shared_ptr<platform::Component> StageEventView::Clone() const {
    auto copy = std::make_shared<StageEventView>();
    copy->settings = settings;
    copy->canvasGroup = canvasGroup;
    return copy;
}

void StageEventView::RemapReferences(const platform::CloneMap& map) {
    // Until these are mapped the copy points at the source's parts. A reference added to Settings
    // needs its line here.
    settings.containerIllust = map.MapComponent(settings.containerIllust);
    settings.containerDialogue = map.MapComponent(settings.containerDialogue);
    settings.containerChoice = map.MapComponent(settings.containerChoice);
    settings.containerFortune = map.MapComponent(settings.containerFortune);
    settings.alchemistButton = map.MapComponent(settings.alchemistButton);
    canvasGroup = map.MapComponent(canvasGroup);
}

IStageEventScreen* MakeStageEventView(platform::GameObject& parent) {
    platform::GameObject* made = platform::LayoutLoader::Instantiate(kStageEventViewAddress, &parent);
    auto* view = made->GetComponent<StageEventView>();
    if (!view) {
        // The layout is already under `parent` at this point, so it is removed before the throw.
        platform::GameObject::Destroy(made);
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(kStageEventViewAddress) + " has no StageEventView at its root.");
    }
    return view;
}

}  // namespace Game::RunUI
