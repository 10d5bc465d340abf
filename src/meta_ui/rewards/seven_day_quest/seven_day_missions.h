/*
 * Declares the day strip and the mission list of the event popup, each as components that are
 * drawn from a state value. A state carries the data together with a callback, and SetupAsync
 * hands it over, so data flows down and taps flow back up. A day tap goes from the button through
 * DayElementState to the strip and on through ContainerDaysState to the popup; a claim tap goes
 * from the cell through MissionElementState to the list and out through ContainerMissionsState.
 * The raw pointers to scene objects are filled by the layout readers and are not owned here.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "meta/seven_days/seven_days_operations.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "platform/ui/list/virtual_list.h"
#include "widgets/base/i_element_highlight.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class LayoutElement;
class RectTransform;
class Text;
class UIEffect;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
}

namespace Game::Frontend::UI::Popup::SevenDays {

using RetentionLayer::SevenDaysQuestSystems::DayService;

// ---- The day strip ----

struct DayElementState {
    bool isSelection = false;
    bool isLocked = false;
    bool isNoti = false;
    int32_t _day = 0;
    // May be empty, in which case a tap does nothing. It passes the highlight along with the day
    // so that the strip can tell which button was tapped without searching for it.
    std::function<void(int32_t, Widgets::IElementHighlight*)> _onDayChanged;

    DayElementState() = default;
    // The three flags are all bool and come in another order than the fields, so a mix-up compiles
    // without a word. DayElementState(3, true, false, false, f) is day 3, locked, without a mark
    // and not chosen.
    DayElementState(int32_t day, bool locked, bool noti, bool selection,
                    std::function<void(int32_t, Widgets::IElementHighlight*)> onDayChanged)
        : isSelection(selection),
          isLocked(locked),
          isNoti(noti),
          _day(day),
          _onDayChanged(std::move(onDayChanged)) {}
    // The state is a plain value that does not know its button, so the caller has to supply the
    // highlight.
    void OnClickDay(Widgets::IElementHighlight* highlight) const {
        if (_onDayChanged) _onDayChanged(_day, highlight);
    }
};

// One day button: 172 wide while chosen, 134 otherwise; a locked day's lock is grey unless chosen.
class DayElement final : public platform::Component, public Widgets::IElementHighlight {
public:
    using State = DayElementState;
    static constexpr float kSelectedWidth = 172;
    static constexpr float kWidth = 134;
    static constexpr float kWidthDuration = 0.15f;

    platform::LayoutElement* layoutElement = nullptr;
    platform::GameObject* selectionObject = nullptr;
    platform::GameObject* notiObject = nullptr;
    platform::UIEffect* bgUiEffect = nullptr;
    platform::UIEffect* iconLockUiEffect = nullptr;
    // May be empty: the layout reader does not require it, while it does require the other
    // references of this button.
    std::vector<platform::Text*> texts;
    platform::Button* btnOnClick = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Activate(bool isImmediate) override;
    void Deactivate() override;
    void UpdateLayoutWidth(float value);
    void OnClickDay();

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void TweenWidth(float to);

    State _state;
    platform::TweenPtr _doWidth;
};

struct ContainerDaysState {
    int32_t maxDayUnlocked = 0;
    int32_t daySelection = 0;
    // Shared ownership: the day services stay alive for as long as this state holds them, even if
    // the popup has moved on to a newer set.
    std::vector<std::shared_ptr<DayService>> Days;
    std::function<void(int32_t)> _onDayChanged;

    ContainerDaysState() = default;
    // Selection comes first here although maxDayUnlocked is the first field. ContainerDaysState(2,
    // 3, days, f) means daySelection 2 and maxDayUnlocked 3; swapped arguments would still
    // compile.
    ContainerDaysState(int32_t selection, int32_t maxUnlocked, std::vector<std::shared_ptr<DayService>> days,
                       std::function<void(int32_t)> onDayChanged)
        : maxDayUnlocked(maxUnlocked),
          daySelection(selection),
          Days(std::move(days)),
          _onDayChanged(std::move(onDayChanged)) {}
    // Passes on only the day; the highlight stays a matter between the strip and its buttons.
    void OnDayChanged(int32_t dayIndex) const {
        if (_onDayChanged) _onDayChanged(dayIndex);
    }
};

// The strip of day buttons; a tap moves the choice itself, then tells the popup.
class ContainerDays final : public platform::Component {
public:
    using State = ContainerDaysState;

    std::vector<DayElement*> days;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Fails when the state has fewer days than the strip has buttons.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Show();
    void Hide();
    void OnDayChanged(int32_t dayIndex, Widgets::IElementHighlight* highlight);

    int32_t selectionDay() const noexcept { return _selectionDay; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    // Starts at -1 and selectionDay() returns it unfiltered, so a caller that asks early has to
    // expect a value that is no day.
    int32_t _selectionDay = -1;
    // Borrowed, not owned: it refers to a highlight that lives elsewhere, such as a DayElement,
    // and is null at the start.
    Widgets::IElementHighlight* _elementHighlight = nullptr;
};

// ---- The mission list ----

struct MissionElementState {
    DayService::State Quest;
    bool isLocked = false;
    std::function<void(int32_t)> _onClickQuest;

    MissionElementState() = default;
    MissionElementState(DayService::State quest, bool locked, std::function<void(int32_t)> onClickQuest)
        : Quest(std::move(quest)), isLocked(locked), _onClickQuest(std::move(onClickQuest)) {}
    // Reports the quest's own index, not the cell's place in the list, because the popup sorts the
    // quests before showing them. A state without quest data reports nothing; the test must stay
    // ahead of the read of index.
    void OnClickQuest() const {
        if (_onClickQuest && Quest.data) _onClickQuest(Quest.data->index);
    }
};

// One mission: its text with the count on the right, the event XP, the bar, up to three rewards
// (ticked once claimed) and the claim button of an Unclaimed mission on an open day.
class MissionElement final : public platform::VirtualListCellView {
public:
    using State = MissionElementState;
    static constexpr size_t MAX_ECONOMIES = 3;
    // The "\n" here is the two characters backslash and n, which the label turns into a break.
    static constexpr const char* FORMAT_TITLE =
        "<align=left>{0}<line-height=0>\\n<align=right>({1}/{2})<line-height=1em>";
    static constexpr float kEnterFromX = 100;
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kFadeDuration = 0.35f;

    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;
    platform::UIEffect* uiEffect = nullptr;
    platform::GameObject* claimObject = nullptr;
    platform::GameObject* lockedObject = nullptr;
    platform::GameObject* claimedObject = nullptr;
    platform::RectTransform* rectProgressContainer = nullptr;
    platform::RectTransform* rectProgressFill = nullptr;
    platform::Text* textTitle = nullptr;
    platform::Text* textPoint = nullptr;
    std::vector<Widgets::EconomyElement*> economies;
    platform::Button* btnClaim = nullptr;
    // The single pointer of this cell that the layout reader leaves optional, so it can be null in
    // a valid layout.
    platform::Button* btnGoto = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void ShowMotion(bool isMotion, int cellIdx);
    void SetupProgress(float current, float goal, Status status);
    platform::Task<> SetupEconomies(const std::vector<Resource>& resources, bool isClaimed,
                                    platform::CancellationToken token);
    void OnClickQuest();
    void RefreshCellView() override;

    // Follows FORMAT_TITLE, with text at {0}, shown at {1} and goal at {2}. The zero line height
    // ahead of the break keeps the count level with the text, and 1em restores the normal height
    // after it.
    static std::string FormatTitle(const std::string& text, float shown, float goal);

    const State& state() const noexcept { return _state; }
    bool isMotionShowing() const noexcept { return _isMotionShowing; }
    // The entry motion's delay of the last ShowMotion with motion.
    float motionDelay() const noexcept { return _motionDelay; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void StopSequence();

    State _state;
    platform::SequencePtr _sequence;
    bool _isMotionShowing = false;
    float _motionDelay = 0;
};

// The popup fills this with braces in field order: quests, locked, motion, callback. Reordering
// the fields would swap the two bools silently, so change the popup's initialisers together with
// them.
struct ContainerMissionsState {
    std::vector<DayService::State> Quests;
    bool isLocked = false;
    bool isMotion = false;
    std::function<void(int32_t)> _onClickQuest;

    void OnClickQuest(int32_t questIndex) const {
        if (_onClickQuest) _onClickQuest(questIndex);
    }
};

// The chosen day's missions on a recycling list of 285-high cells; a set-up scrolls to the top and
// the cells slide in one after another until the player first scrolls.
class ContainerMissions final : public platform::Component, public platform::IVirtualListDelegate {
public:
    using State = ContainerMissionsState;
    static constexpr float CELL_SIZE = 285;

    platform::VirtualList* scroller = nullptr;
    MissionElement* cellTemplate = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Runs many times on one instance: at the popup's own set-up, when another day is chosen and
    // after a quest update. The last two are not awaited by the popup, so a new run may begin
    // while an earlier one is still pending.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Show();
    void Hide();
    // Takes the quest's own index as given by MissionElementState, which is what the popup hands
    // to the day service.
    void OnClickQuest(int32_t questIndex);

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;
    void CellViewInstantiated(platform::VirtualList& list, platform::VirtualListCellView* view);
    void ScrollingChanged(platform::VirtualList& list, bool isScrolling);

    const State& state() const noexcept { return _state; }
    bool isMotion() const noexcept { return _isMotion; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    State _state;
    std::vector<MissionElementState> _questsState;
    bool _isMotion = false;
    bool _initialized = false;
    // Weak, so it does not keep the component alive; once that component is gone, lock() gives
    // null instead of a dangling pointer.
    std::weak_ptr<platform::Component> listAlive_;
    uint64_t created_ = 0, scrolling_ = 0;
};

}  // namespace Game::Frontend::UI::Popup::SevenDays
