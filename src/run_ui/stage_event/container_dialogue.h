#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "stage_events/dialogue/dialogue_view_states.h"
#include "widgets/base/i_scroll_cell_data.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ActorDialogue;
class StatCollection;
}  // namespace Game::Widgets

namespace Game::RunUI {

class DialogueOutcomeCollection;

// A day header of the log: always 75 high.
struct NextDayHeaderState final : Widgets::IScrollCellData {
    explicit NextDayHeaderState(std::string t) : title(std::move(t)) {}
    std::string title;
    float CellSize() const override { return 75; }
};

// One line of the log; the cell view writes its measured height into it when first built.
struct DialogueCellData final : Widgets::IScrollCellData {
    explicit DialogueCellData(::Game::DialogueElement::State s) : state(std::move(s)) {}
    ::Game::DialogueElement::State state;
    float cellSize = 0;
    float CellSize() const override { return cellSize; }
};

class NextDayHeader final : public platform::VirtualListCellView {
public:
    struct Settings {
        platform::Text* headerText = nullptr;
        platform::RectTransform* rectDivider = nullptr;
    };
    Settings settings;
    void Setup(const NextDayHeaderState& state);
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A narrator line: the framed text, the stat rows and the outcome icons.
class NarratorDialogue final : public platform::Component {
public:
    using State = ::Game::NarratorDialogue::State;
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::RectTransform* rectText = nullptr;
        platform::RectTransform* rectStat = nullptr;
        platform::RectTransform* rectItemRewards = nullptr;
        platform::Image* containerBackground = nullptr;
        platform::GameObject* iconFortuneLucky = nullptr;
        platform::Text* descriptionText = nullptr;
        Widgets::StatCollection* statCollection = nullptr;
        DialogueOutcomeCollection* itemCollection = nullptr;
        platform::CanvasGroup* alphaContainer = nullptr;
    };
    Settings settings;
    static constexpr float kAppearDelay = 0.05f, kAppearScaleSeconds = 0.385f, kAppearFadeSeconds = 0.4f;

    // Fills the cell for `containerWidth` and measures it (CellSize); with `isMotion` it pops in
    // (grows from nothing with a small overshoot while it fades in), else it stands at once.
    void Setup(const State& state, float containerWidth, bool isMotion = false);
    void OnHide();
    float CellSize() const noexcept { return cellSize_; }
    // The narrator's text with its colour tag.
    static std::string TextOf(const State& state);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ShowMotion(bool isMotion);
    float cellSize_ = 0;
};

// One log cell: a narrator line or an actor's line.
class DialogueElement final : public platform::VirtualListCellView {
public:
    struct Settings {
        platform::LayoutElement* layoutElement = nullptr;
        NarratorDialogue* narratorDialogue = nullptr;
        Widgets::ActorDialogue* actorDialogue = nullptr;
    };
    Settings settings;

    // Fills the cell and writes its height into `cell`; `onComplete` runs when the line is whole
    // (a narrator line at once, an actor line when its reveal ends or is skipped).
    platform::Task<> OnSetupAsync(std::shared_ptr<DialogueCellData> cell, bool isMotion,
                                  std::function<void()> onComplete, platform::CancellationToken token);
    void OnShowImmediate();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The run's dialogue log: a data source of a recycling list holding every line of the run, with a
// day header before the first line of each day and a title marquee.
class ContainerDialogue final : public platform::Component, public platform::IVirtualListDelegate {
public:
    enum class CurrentState : uint8_t { Waiting = 0, Running = 1, Done = 2 };
    struct State {
        StageEventType stageEventType = StageEventType::None;
        int32_t stage = 0;
        bool isNextDay = false;
        ::Game::DialogueElement::State dialogue;
    };
    struct Settings {
        DialogueElement* cellDialoguePrefab = nullptr;
        NextDayHeader* nextDayHeaderPrefab = nullptr;
        platform::VirtualList* scroller = nullptr;
        // The title marquee's labels, used in turn: the old title leaves as the new one enters.
        std::vector<platform::Text*> titles;
    };
    Settings settings;
    static constexpr platform::Vector2 StartTextPosition{-100, -135}, WaitTextPosition{-100, -67},
        EndTextPosition{-100, 0};

    void Initialize();
    void Setup(State state);
    // Builds the new cells and waits until the last line is whole; a cancellation is the skip.
    platform::Task<> OnShowAsync(platform::CancellationToken token);
    void OnShowImmediate();
    // A saved history at once: a header naming the event before each new stage, nothing animated.
    void InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>& states);
    void Dispose();

    int GetNumberOfCells(platform::VirtualList& list) override;
    float GetCellViewSize(platform::VirtualList& list, int dataIndex) override;
    platform::VirtualListCellView* GetCellView(platform::VirtualList& list, int dataIndex,
                                               int cellIndex) override;

    CurrentState CurrentDialogState = CurrentState::Waiting;
    // The marquee label that shows the current title; -1 when none.
    int currentIndexTitle() const noexcept { return currentIndexTitle_; }
    const std::vector<std::shared_ptr<Widgets::IScrollCellData>>& cells() const noexcept {
        return dataState_;
    }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void OnCompleteCallback() { CurrentDialogState = CurrentState::Done; }
    void Reload();
    // A new day's title enters the marquee; the one shown leaves.
    void SetupTitle();

    std::vector<std::shared_ptr<Widgets::IScrollCellData>> dataState_;
    std::set<int> motions_;
    State state_;
    bool isCanShowMotion_ = false;
    DialogueElement* currentDialogue_ = nullptr;
    int currentIndexTitle_ = -1;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::RunUI
