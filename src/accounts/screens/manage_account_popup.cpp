/*
 * Drives the manage-account popup on three levels: the popup shows one content, the content walks
 * its row of steps, and a step sends its button clicks back to the content. An opening arrives in
 * SetupAsync, which sets up the content named by the state and hides the rest; SwitchAsync takes
 * the same path with another type. InitializeAsync has to run before that, because it hands the
 * contents their parent and wires the close buttons, whose clicks share one throttled queue.
 */
#include "accounts/screens/manage_account_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "widgets/button_general.h"

namespace Game::Accounts::Screens {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Quendar::Core::Utils::UIUtils;

// An overlap, not equality: a single type passes against a set of features holding it, while None
// overlaps with nothing.
bool SharesBit(ContentType a, ContentType b) {
    return (a & b) != ContentType::None;
}

}  // namespace

// ---- ManageAccountStep ----

void ManageAccountStep::Init(State state) {
    _state = std::move(state);
    Index = _state.Index;
    PreviousIndex = _state.PreviousIndex;
    ManageAccountContent* parent = _state.Parent;
    // The click handlers keep the content as a raw pointer, so it must outlive both subscriptions;
    // without a parent a click does nothing.
    if (btnPrevious && btnPrevious->Btn())
        _previous = UIUtils::WithConfig(*btnPrevious->Btn())
                        .InjectAsync([parent](platform::CancellationToken token) -> platform::Task<> {
                            if (parent) co_await parent->PreviousStepAsync(std::move(token));
                        });
    if (btnNext && btnNext->Btn())
        _next = UIUtils::WithConfig(*btnNext->Btn())
                    .InjectAsync([parent](platform::CancellationToken token) -> platform::Task<> {
                        if (parent) co_await parent->NextStepAsync(std::move(token));
                    });
}

void ManageAccountStep::Show() {
    gameObject().SetActive(true);
    if (_state.OnShow) _state.OnShow();
}

void ManageAccountStep::Hide() {
    gameObject().SetActive(false);
}

bool ManageAccountStep::IsPassCondition() const {
    // A step given no condition can always be left.
    return _state.Condition ? _state.Condition() : true;
}

// Sets the button only; NextStepAsync still asks IsPassCondition when the click arrives.
void ManageAccountStep::SetUINextButton(bool canNext) {
    if (!btnNext) return;
    btnNext->SetInteractable(canNext);
    btnNext->SetGrayscale(!canNext);
}

platform::Task<> ManageAccountStep::FinishAsync(platform::CancellationToken token) {
    if (!_state.OnFinish) co_return;
    // Held in a local so the source lives until the finish has been awaited; the caller's token or
    // the step's destruction cancels it.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto finish = _state.OnFinish(linked.Token());
    co_await finish;
}

// Copies the references and indices but neither _state nor the subscriptions, so the copy needs
// its own Init. Until RemapReferences runs, the copied pointers still name the source's buttons.
std::shared_ptr<platform::Component> ManageAccountStep::Clone() const {
    auto copy = std::make_shared<ManageAccountStep>();
    copy->btnNext = btnNext;
    copy->btnPrevious = btnPrevious;
    copy->Index = Index;
    copy->PreviousIndex = PreviousIndex;
    return copy;
}

void ManageAccountStep::RemapReferences(const platform::CloneMap& map) {
    btnNext = map.MapComponent(btnNext);
    btnPrevious = map.MapComponent(btnPrevious);
}

// ---- ManageAccountContent ----

platform::Task<> ManageAccountContent::SetupAsync(platform::CancellationToken) {
    gameObject().SetActive(true);
    co_return;
}

void ManageAccountContent::Hide() {
    gameObject().SetActive(false);
}

platform::Task<> ManageAccountContent::NextStepAsync(platform::CancellationToken) {
    if (!_currentStep) co_return;
    if (!_currentStep->IsPassCondition()) co_return;
    // With three steps, Index 1 gives 2 and that step is shown; Index 2 gives 3, past the end, so
    // the finish runs instead.
    const size_t next = static_cast<size_t>(_currentStep->Index + 1);
    if (next < steps.size()) {
        _currentStep->Hide();
        ShowStep(next);
        co_return;
    }
    auto finish = _currentStep->FinishAsync(LifetimeToken());
    co_await finish;
    // Reached only when the finish did not throw; after a failure the last step stays current and
    // Next can run it again.
    _currentStep = nullptr;
    // The popup's own hide hook: nothing for this popup, kept as the step machine's last act.
    if (_parent) co_await _parent->HideAsync(LifetimeToken());
}

platform::Task<> ManageAccountContent::PreviousStepAsync(platform::CancellationToken) {
    if (!_currentStep) return platform::CompletedTask();
    // A first step has -1 here: the flow ends with no current step, and the step's object is left
    // active.
    if (_currentStep->PreviousIndex < 0) {
        _currentStep = nullptr;
        return _parent ? _parent->HideAsync(LifetimeToken()) : platform::CompletedTask();
    }
    const auto previous = static_cast<size_t>(_currentStep->PreviousIndex);
    _currentStep->Hide();
    ShowStep(previous);
    return platform::CompletedTask();
}

void ManageAccountContent::ShowStep(size_t index) {
    if (index >= steps.size() || !steps[index]) return;
    // Must be set before Show, because OnShow callbacks reach their step through _currentStep and
    // would otherwise act on the one being left.
    _currentStep = steps[index];
    _currentStep->Show();
}

void ManageAccountContent::HideStep(size_t index) {
    if (index < steps.size() && steps[index]) steps[index]->Hide();
}

platform::CancellationToken ManageAccountContent::LifetimeToken() const {
    return GetDestroyCancellationToken();
}

void ManageAccountContent::CopyContentTo(ManageAccountContent& copy) const {
    copy.steps = steps;
}

void ManageAccountContent::RemapContent(const platform::CloneMap& map) {
    for (auto*& step : steps) step = map.MapComponent(step);
}

// ---- ManageAccountPopup ----

// The close buttons' clicks as one stream: the first within any 0.3 s is kept, and the kept ones
// close the popup one after another.
struct ManageAccountPopup::CloseQueue : std::enable_shared_from_this<CloseQueue> {
    double throttleUntil = -1;
    int32_t queued = 0;
    bool running = false;
    platform::CancellationToken lifetime;

    void Click() {
        const double now = platform::FrameLoop::Main().Time();
        // A click at 10.0 s blocks until 10.3 s: one at 10.2 is dropped without lengthening the
        // window, one at 10.4 is kept.
        if (now < throttleUntil) return;
        throttleUntil = now + kCloseWindow;
        ++queued;
        // A single pump drains the queue; a click kept while a hide is still awaited only raises
        // the count.
        if (!running) platform::LogFailures(Pump(shared_from_this())).Forget();
    }

    // Takes the queue by shared pointer so that it survives the awaits even if the popup lets go
    // of it meanwhile.
    static platform::Task<> Pump(std::shared_ptr<CloseQueue> self) {
        self->running = true;
        while (self->queued > 0 && !self->lifetime.IsCancellationRequested()) {
            --self->queued;
            try {
                auto hide =
                    Popups::Get().HidePopupAsync(GameSystem::PopupIndex::ManageAccount, self->lifetime);
                co_await hide;
            } catch (...) {
                // Caught inside the loop, so one failed hide neither stops the later ones nor
                // leaves `running` set, which would block closing for good. Cancellation is
                // expected and not logged.
                auto error = std::current_exception();
                if (!platform::IsCancellation(error)) platform::Console::Exception(error);
            }
        }
        self->running = false;
    }
};

platform::Task<Quendar::Core::Result<>> ManageAccountPopup::InitializeAsync(
    platform::CancellationToken token) {
    for (ManageAccountContent* content : contents)
        if (content) content->Initialize(*this);
    // One queue for all close buttons, so the throttle window spans them together.
    _closes = std::make_shared<CloseQueue>();
    _closes->lifetime = GetDestroyCancellationToken();
    for (platform::Button* button : btnCloses) {
        if (!button) continue;
        // A weak reference keeps the button's handler from prolonging the queue's life; once the
        // popup has dropped it, a click is ignored.
        UIUtils::Inject(*button, this, [weak = std::weak_ptr<CloseQueue>(_closes)] {
            if (auto queue = weak.lock()) queue->Click();
        });
    }
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> ManageAccountPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                platform::CancellationToken token) {
    // A state of another type, or none, leaves the previous _state in force.
    if (auto* given = dynamic_cast<State*>(state.get())) _state = *given;
    _current = _state.Type;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    for (ManageAccountContent* content : contents) {
        if (!content) continue;
        // Compared whole, not by bit: a combined value such as All matches no single content and
        // hides them all.
        if (content->Type() == _state.Type) {
            setups.push_back(content->SetupAsync(linked.Token()));
        } else {
            content->Hide();
        }
    }
    auto all = platform::WhenAll(std::move(setups));
    co_await all;
}

platform::Task<> ManageAccountPopup::SwitchAsync(ContentType to, platform::CancellationToken token) {
    if (_current == to) co_return;
    // A type outside the features leaves _current alone, yet the setup below still runs. With
    // Login open and only Login allowed, asking for SignUp sets Login up afresh.
    if (SharesBit(to, _state.Features)) _current = to;
    gameObject().SetActive(true);
    // Carries the opener's features on, since SetupAsync replaces _state with this object.
    auto state = std::make_shared<State>(_current, _state.Features);
    auto setup = SetupAsync(state, token);
    co_await setup;
    auto show = ShowAsync(std::move(token));
    co_await show;
}

void ManageAccountPopup::SetTitle(const std::string& title) {
    if (textTitle) textTitle->SetText(title);
}

ManageAccountContent* ManageAccountPopup::ContentOf(ContentType type) const {
    for (ManageAccountContent* content : contents)
        if (content && content->Type() == type) return content;
    return nullptr;
}

// _state, _current and the close queue are not copied: a clone starts at None and has no working
// close buttons until its own InitializeAsync.
std::shared_ptr<platform::Component> ManageAccountPopup::Clone() const {
    auto copy = std::make_shared<ManageAccountPopup>();
    copy->textTitle = textTitle;
    copy->contents = contents;
    copy->btnCloses = btnCloses;
    return copy;
}

void ManageAccountPopup::RemapReferences(const platform::CloneMap& map) {
    textTitle = map.MapComponent(textTitle);
    for (auto*& content : contents) content = map.MapComponent(content);
    for (auto*& button : btnCloses) button = map.MapComponent(button);
}

}  // namespace Game::Accounts::Screens
