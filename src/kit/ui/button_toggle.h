/*
 * Runs rows of tab buttons in two forms, one that awaits the row's answer to a click and one that
 * gets it at once. A click goes from the button to the tab's OnToggleChange and on to the parent's
 * TryOn, which decides whether the tab opens. In the awaited form the container then moves the
 * selection with SetTab or SwitchFillTo, and both switch the old and the new tab through SetOn,
 * which also blocks the open tab's button. Initialize has to come first, because it gives each tab
 * its parent and its value.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "kit/audio/g_audio.h"
#include "kit/ui/ui_behavior_extensions.h"
#include "kit/ui/ui_utils.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Quendar::Core::Utils {

// The row a tab asks when its button is clicked.
template <class T>
class IToggleGroupAsync {
public:
    virtual ~IToggleGroupAsync() = default;
    virtual platform::Task<> TryOn(T flag, platform::CancellationToken cancellation) = 0;
};

template <class T>
class IToggleGroup {
public:
    virtual ~IToggleGroup() = default;
    virtual bool TryOn(T flag) = 0;
};

// One tab of a row: its button asks the row to open the tab; the tab that is on cannot be clicked.
template <class T>
class ButtonToggleAsync : public platform::Component {
public:
    T Data{};
    bool IsInitialized = false;

    // The parent is replaced on every call, while the value, the button and the wiring come from
    // the first call only. A tab without a Button on its own object can still be switched by
    // SetOn, but no click reaches it.
    virtual void Init(IToggleGroupAsync<T>* parent, T data) {
        _parent = parent;
        if (IsInitialized) return;
        IsInitialized = true;
        _isActive = false;
        Data = data;
        btn = gameObject().template GetComponent<platform::Button>();
        if (btn) {
            // Replaces every earlier handler; clicks arriving while one is handled wait their turn.
            _wiring = UIUtils::WithConfig(*btn).InjectAsync(
                [this](platform::CancellationToken cancellation) { return OnToggleChange(cancellation); });
        }
        SetupBase();
    }

    // The test runs when the handler runs, not when the click arrives. A second quick click on the
    // same tab therefore sees what the first one did and ends at once.
    platform::Task<> OnToggleChange(platform::CancellationToken cancellation) {
        if (_isActive || !_parent) return platform::CompletedTask();
        return _parent->TryOn(Data, cancellation);
    }

    void SetOn(bool isOn) {
        // A tab starts as off, so SetOn(false) on a fresh tab never reaches SetupState. A look for
        // the off state has to be applied in SetupBase.
        if (isOn == _isActive) return;
        _isActive = isOn;
        if (btn) btn->SetInteractable(!isOn);
        SetupState(isOn);
    }

    bool isActive() const noexcept { return _isActive; }
    platform::Button* button() const noexcept { return btn; }

protected:
    virtual void SetupBase() {}
    virtual void SetupState(bool) {}

    platform::Button* btn = nullptr;
    IToggleGroupAsync<T>* _parent = nullptr;
    bool _isActive = false;

private:
    platform::Subscription _wiring;
};

// A row of tabs of which one is on, with a highlight that sits under it.
template <class T>
class ButtonToggleContainer : public platform::Component, public IToggleGroupAsync<T> {
public:
    static constexpr float kFillSlideDuration = 0.15f;

    platform::RectTransform* fill = nullptr;
    platform::CanvasGroup* canvasGroup = nullptr;
    std::vector<ButtonToggleAsync<T>*> toggles;

    virtual void Initialize(std::function<void(T)> onClickTab) {
        if (_isInit) return;
        _isInit = true;
        _onTab = std::move(onClickTab);
        InitToggles();
        _currentToggleIndex = -1;
    }

    // ToToggleType and ToIndex must undo each other over the positions in toggles: slot i is given
    // ToToggleType(i) as its value and is later found again through ToIndex.
    virtual T ToToggleType(int index) = 0;
    virtual int ToIndex(T type) = 0;

    virtual void InitToggles() {
        // A null slot is skipped but keeps its number, so the tabs after it do not move up.
        for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
            if (toggles[i]) toggles[i]->Init(this, ToToggleType(i));
    }

    virtual platform::Task<> OnShow(T tabShow, platform::CancellationToken cancellation) = 0;

    void SetTab(T tab) {
        const int index = ToIndex(tab);
        // This return comes before the canvas group is touched, so choosing the open tab again
        // does not unlock a row that a slide has locked.
        if (index == _currentToggleIndex) return;
        if (canvasGroup) canvasGroup->SetInteractable(true);
        Switch(index);
        // Both coordinates are written, so the highlight's y becomes 0 whatever it was.
        if (fill && Valid(index))
            fill->SetAnchoredPosition(
                {UIBehaviorExtensions::GetRectTransform(*toggles[index])->anchoredPosition().x, 0});
    }

    virtual platform::Task<> SwitchFillTo(T tab, platform::CancellationToken cancellation) {
        const int index = ToIndex(tab);
        if (index == _currentToggleIndex) co_return;
        if (canvasGroup) canvasGroup->SetInteractable(false);
        // The tabs and the index change before the slide begins, so during the slide
        // currentToggleIndex already names the new tab.
        Switch(index);
        if (fill && Valid(index)) {
            // Ends an earlier tween of the highlight, so that two slides do not pull it to
            // different places.
            platform::Tweens::Kill(fill);
            auto slide = platform::Tweens::AnchorPosX(
                fill, UIBehaviorExtensions::GetRectTransform(*toggles[index])->anchoredPosition().x,
                kFillSlideDuration);
            slide->SetEase(platform::Ease::OutQuad);
            co_await slide->AwaitCompletion(cancellation);
            // A cancelled switch leaves by exception here at the latest, before the group is made
            // interactable again.
            cancellation.ThrowIfCancellationRequested();
        }
        if (canvasGroup) canvasGroup->SetInteractable(true);
    }

    int currentToggleIndex() const noexcept { return _currentToggleIndex; }
    bool isInit() const noexcept { return _isInit; }

protected:
    int _currentToggleIndex = -1;
    bool _isInit = false;
    std::function<void(T)> _onTab;

private:
    // False for -1, for an index past the end and for a null slot, which lets Switch take whatever
    // ToIndex returns.
    bool Valid(int index) const {
        return index >= 0 && index < static_cast<int>(toggles.size()) && toggles[index];
    }
    void Switch(int index) {
        if (Valid(_currentToggleIndex)) toggles[_currentToggleIndex]->SetOn(false);
        if (Valid(index)) toggles[index]->SetOn(true);
        // Stored even when the index names no tab; the old tab is then off and none is on.
        _currentToggleIndex = index;
    }
};

// The synchronous tab: the group answers at once whether it may open.
template <class T>
class ButtonToggle : public platform::Component {
public:
    T Data{};
    bool IsInitialized = false;

    virtual void Init(IToggleGroup<T>* parent, T data) {
        _parent = parent;
        if (IsInitialized) return;
        _isActive = false;
        IsInitialized = true;
        Data = data;
        btn = gameObject().template GetComponent<platform::Button>();
        if (btn) UIUtils::Inject(*btn, this, [this] { OnToggleChange(); });
    }

    void OnToggleChange() {
        if (_isActive || !_parent) return;
        // A yes from the group blocks the button and applies the style but leaves _isActive alone;
        // that flag changes only in SetOn. After a no, the button stays clickable and no sound
        // plays.
        if (_parent->TryOn(Data)) {
            if (btn) btn->SetInteractable(false);
            Audio::GAudio::PlayAudio(Audio::CoreSfxId::OnButtonClick);
            SetupState(true);
        }
    }

    // No equality test: the button and the style are restated every time.
    void SetOn(bool isOn) {
        _isActive = isOn;
        if (btn) btn->SetInteractable(!isOn);
        SetupState(isOn);
    }

    bool isActive() const noexcept { return _isActive; }

protected:
    virtual void SetupState(bool) {}

    platform::Button* btn = nullptr;
    IToggleGroup<T>* _parent = nullptr;
    bool _isActive = false;
};

}  // namespace Quendar::Core::Utils
