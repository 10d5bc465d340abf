/*
 * Holds two step flows of the popup: recovery, with a user name, a code with a new password, and a
 * last step leading to sign-in, and change-password, with the current password and a last step.
 * Initialize describes each step by its indices, condition and callbacks, and the base content
 * then moves between them. SetupAsync restarts a flow at step one, so it relies on Initialize
 * having run. Field edits set the current step's Next button, and the conditions check the field
 * again on the click.
 */
#include "accounts/screens/recovery_containers.h"

#include <utility>

#include "accounts/screens/base_input_field.h"
#include "accounts/screens/password_input_group.h"
#include "kit/localization/localize_utility.h"
#include "platform/scene/game_object.h"

namespace Game::Accounts::Screens {
namespace {

// A field absent from the layout counts as invalid, so a step that depends on it cannot be passed.
bool Valid(const BaseInputField* field) {
    return field && !field->IsInputValid().IsErr();
}

}  // namespace

// ---- RecoveryContainer ----

void RecoveryContainer::Initialize(ManageAccountPopup& parent) {
    _parent = &parent;
    _username =
        WatchField(inpUsername, [this](const Quendar::Core::Result<>& result) { OnEndEditUsername(result); });
    _code = WatchField(inpCode, [this](const Quendar::Core::Result<>& result) { OnEndEditCode(result); });
    // Looks the step up when called, not now: ShowStep has by then made the shown step current, so
    // one callback serves both steps.
    auto nextOff = [this] {
        if (_currentStep) _currentStep->SetUINextButton(false);
    };
    // Each step is bound only if the layout has it, so a shorter row is accepted.
    if (!steps.empty() && steps[0]) {
        ManageAccountStep::State first;
        first.Parent = this;
        first.Index = 0;
        first.PreviousIndex = -1;
        // Read at the moment of the click, so the field's present text decides and not the last
        // end-of-edit result.
        first.Condition = [this] { return Valid(inpUsername); };
        first.OnShow = nextOff;
        steps[0]->Init(std::move(first));
    }
    if (steps.size() > 1 && steps[1]) {
        ManageAccountStep::State second;
        second.Parent = this;
        second.Index = 1;
        second.PreviousIndex = 0;
        second.Condition = [this] { return Valid(inpCode); };
        second.OnShow = nextOff;
        steps[1]->Init(std::move(second));
    }
    if (steps.size() > 2 && steps[2]) {
        ManageAccountStep::State third;
        third.Parent = this;
        third.Index = 2;
        // Back from the third step leads to the first, past the code step. Having no Condition,
        // this step lets Next through at once, and as the last of three it runs OnFinish.
        third.PreviousIndex = 0;
        third.OnFinish = [this](platform::CancellationToken token) {
            return OnFinishAsync(std::move(token));
        };
        steps[2]->Init(std::move(third));
    }
    // Ties the group to step two, whose Next button then follows the match of the two passwords.
    if (steps.size() > 1 && steps[1] && inpPassword) inpPassword->Initialize(*steps[1]);
}

platform::Task<> RecoveryContainer::SetupAsync(platform::CancellationToken token) {
    co_await ManageAccountContent::SetupAsync(std::move(token));
    // Makes step one current and turns its Next off. This does not hide a step left open by an
    // earlier run, for example step three, which is why the other two are hidden explicitly.
    ShowStep(0);
    HideStep(1);
    HideStep(2);
    // The password group is not reset here; NextStepAsync does that once step two is current.
    if (inpUsername) inpUsername->Setup();
    if (inpCode) inpCode->Setup();
    if (_parent)
        _parent->SetTitle(LocalizeUtility::GetLocalizeString(LocalizeUtility::LOGIN_UI, "recovery_password"));
}

platform::Task<> RecoveryContainer::NextStepAsync(platform::CancellationToken token) {
    // Has to stay alive over both awaits, as its token also serves the password reset.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, LifetimeToken()});
    auto next = ManageAccountContent::NextStepAsync(linked.Token());
    co_await next;
    // The base call has already moved the flow, so this looks at the step now current. After a
    // finish there is none, and the reset is skipped.
    if (_currentStep && _currentStep->Index == 1 && inpPassword) {
        auto reset = inpPassword->ShowAsync(linked.Token());
        co_await reset;
    }
}

platform::Task<> RecoveryContainer::PreviousStepAsync(platform::CancellationToken token) {
    auto previous = ManageAccountContent::PreviousStepAsync(token);
    co_await previous;
    if (_currentStep && _currentStep->Index == 1 && inpPassword) {
        auto reset = inpPassword->ShowAsync(std::move(token));
        co_await reset;
    }
}

void RecoveryContainer::OnEndEditUsername(const Quendar::Core::Result<>& isValid) {
    // Acts on whichever step is current; before the first SetupAsync there is none and the edit
    // changes no button.
    if (_currentStep) _currentStep->SetUINextButton(!isValid.IsErr());
}

void RecoveryContainer::OnEndEditCode(const Quendar::Core::Result<>& isValid) {
    if (_currentStep) _currentStep->SetUINextButton(!isValid.IsErr());
}

// Runs inside the base NextStepAsync. When the opener allows Login, the switch hides this content
// and shows sign-in, and only then does the base drop the current step.
platform::Task<> RecoveryContainer::OnFinishAsync(platform::CancellationToken token) {
    if (_parent) co_await _parent->SwitchAsync(ContentType::Login, std::move(token));
}

std::shared_ptr<platform::Component> RecoveryContainer::Clone() const {
    auto copy = std::make_shared<RecoveryContainer>();
    CopyContentTo(*copy);
    copy->inpUsername = inpUsername;
    copy->inpCode = inpCode;
    copy->inpPassword = inpPassword;
    return copy;
}

// The steps live in the base class and are remapped by RemapContent; leaving it out would have the
// clone drive the source's steps.
void RecoveryContainer::RemapReferences(const platform::CloneMap& map) {
    RemapContent(map);
    inpUsername = map.MapComponent(inpUsername);
    inpCode = map.MapComponent(inpCode);
    inpPassword = map.MapComponent(inpPassword);
}

// ---- ChangePasswordContainer ----

void ChangePasswordContainer::Initialize(ManageAccountPopup& parent) {
    _parent = &parent;
    _currentPass = WatchField(
        inpCurrentPassword, [this](const Quendar::Core::Result<>& result) { OnEndEditCurrentPass(result); });
    if (!steps.empty() && steps[0]) {
        ManageAccountStep::State first;
        first.Parent = this;
        first.Index = 0;
        first.PreviousIndex = -1;
        // Only the first step is guarded by the field; the second has no condition, so its Next
        // goes straight to the finish.
        first.Condition = [this] { return Valid(inpCurrentPassword); };
        first.OnShow = [this] {
            if (_currentStep) _currentStep->SetUINextButton(false);
        };
        steps[0]->Init(std::move(first));
    }
    if (steps.size() > 1 && steps[1]) {
        ManageAccountStep::State second;
        second.Parent = this;
        second.Index = 1;
        second.PreviousIndex = 0;
        // The popup outlives the switch of steps, so `this` stays usable here; the token passed in
        // is the one FinishAsync of the step links to its own destruction.
        second.OnFinish = [this](platform::CancellationToken token) { return FinishAsync(std::move(token)); };
        steps[1]->Init(std::move(second));
    }
}

platform::Task<> ChangePasswordContainer::SetupAsync(platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, LifetimeToken()});
    co_await ManageAccountContent::SetupAsync(linked.Token());
    if (inpCurrentPassword) inpCurrentPassword->Setup();
    // Comes after the field's reset, so Next ends up off whatever the field held before; step two
    // is then hidden in case an earlier run stopped there.
    ShowStep(0);
    HideStep(1);
    if (_parent)
        _parent->SetTitle(LocalizeUtility::GetLocalizeString(LocalizeUtility::LOGIN_UI, "change_password"));
}

void ChangePasswordContainer::OnEndEditCurrentPass(const Quendar::Core::Result<>& isValid) {
    if (_currentStep) _currentStep->SetUINextButton(!isValid.IsErr());
}

platform::Task<> ChangePasswordContainer::FinishAsync(platform::CancellationToken token) {
    if (_parent) co_await _parent->HideAsync(std::move(token));
}

// The subscription and the parent are left out, so a clone reacts to no edits until its own
// Initialize.
std::shared_ptr<platform::Component> ChangePasswordContainer::Clone() const {
    auto copy = std::make_shared<ChangePasswordContainer>();
    CopyContentTo(*copy);
    copy->inpCurrentPassword = inpCurrentPassword;
    return copy;
}

void ChangePasswordContainer::RemapReferences(const platform::CloneMap& map) {
    RemapContent(map);
    inpCurrentPassword = map.MapComponent(inpCurrentPassword);
}

}  // namespace Game::Accounts::Screens
