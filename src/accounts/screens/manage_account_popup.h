#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "navigation/popup/base_popup.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/manage_account_popup_state.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
}

namespace Game::Accounts::Screens {

class ManageAccountContent;
class ManageAccountPopup;

using ContentType = GameSystem::ManageAccountPopupState::ContentType;

// One step of a content: a part of the screen with a Next button and an optional Previous one.
class ManageAccountStep final : public platform::Component {
public:
    struct State {
        ManageAccountContent* Parent = nullptr;
        int32_t Index = 0;
        int32_t PreviousIndex = -1;
        std::function<bool()> Condition;
        std::function<void()> OnShow;
        std::function<platform::Task<>(platform::CancellationToken)> OnFinish;
    };

    Widgets::ButtonGeneral* btnNext = nullptr;
    Widgets::ButtonGeneral* btnPrevious = nullptr;  // may be absent
    int32_t Index = 0;
    int32_t PreviousIndex = -1;

    // Binds the step; Next and Previous clicks run the content's steps one after another.
    void Init(State state);
    void Show();
    void Hide();
    bool IsPassCondition() const;
    // Pressable and in colour, or not and grey.
    void SetUINextButton(bool canNext);
    platform::Task<> FinishAsync(platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    platform::Subscription _next;
    platform::Subscription _previous;
};

// The base of the popup's contents: shown one at a time, each with its row of steps.
class ManageAccountContent : public platform::Component {
public:
    std::vector<ManageAccountStep*> steps;

    virtual ContentType Type() const = 0;
    virtual void Initialize(ManageAccountPopup& parent) { _parent = &parent; }
    // Shows the content.
    virtual platform::Task<> SetupAsync(platform::CancellationToken token);
    virtual void Hide();
    // From the current step to the next; on the last one its finish, then no step.
    virtual platform::Task<> NextStepAsync(platform::CancellationToken token);
    // To the current step's previous one; from a first step, no step.
    virtual platform::Task<> PreviousStepAsync(platform::CancellationToken token);

    ManageAccountStep* CurrentStep() const noexcept { return _currentStep; }
    ManageAccountPopup* Parent() const noexcept { return _parent; }

protected:
    // Makes the step at `index` current and shows it.
    void ShowStep(size_t index);
    void HideStep(size_t index);
    // The content's lifetime, for the actions it starts itself.
    platform::CancellationToken LifetimeToken() const;
    void CopyContentTo(ManageAccountContent& copy) const;
    void RemapContent(const platform::CloneMap& map);

    ManageAccountPopup* _parent = nullptr;
    ManageAccountStep* _currentStep = nullptr;
};

// The manage-account popup (ManageAccount, 52): one of its contents at a time, switching between
// those the opener allows.
class ManageAccountPopup final : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::ManageAccountPopupState;
    static constexpr double kCloseWindow = 0.3;

    platform::Text* textTitle = nullptr;
    std::vector<ManageAccountContent*> contents;
    std::vector<platform::Button*> btnCloses;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ManageAccount;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Shows exactly the content whose type is the state's; the others are hidden, all at once.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // To `to` when the features allow it, else the current content again from its first step.
    platform::Task<> SwitchAsync(ContentType to, platform::CancellationToken token);
    void SetTitle(const std::string& title);

    const State& PopupState() const noexcept { return _state; }
    ContentType Current() const noexcept { return _current; }
    ManageAccountContent* ContentOf(ContentType type) const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    struct CloseQueue;

    State _state{ContentType::None, ContentType::None};
    ContentType _current = ContentType::None;
    std::shared_ptr<CloseQueue> _closes;
};

}  // namespace Game::Accounts::Screens
