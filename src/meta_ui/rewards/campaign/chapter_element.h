#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/result.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Frontend::UI::Popup {

// One milestone card of the chapter row: the days to survive and the chapter. The selected card
// (the middle one) grows and shows its highlight.
class ChapterElement : public platform::Component {
public:
    struct State {
        enum class Type : uint8_t { Normal = 0, IsEmpty = 1, IsCleared = 2 };

        int32_t day = -1;
        int32_t chapter = -1;
        Type type = Type::IsEmpty;

        State() = default;
        State(int32_t chapter_, int32_t day_, Type type_) : day(day_), chapter(chapter_), type(type_) {}
        // No milestone: an invisible card.
        static const State Empty;

        friend bool operator==(const State&, const State&) = default;
    };

    struct Settings {
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Text* textDay = nullptr;
        platform::Text* textChapter = nullptr;
        platform::Graphic* imageSelected = nullptr;
        // Shown only while the card is not selected.
        std::vector<platform::GameObject*> darkensObjects;
    };
    Settings settings;

    static constexpr float kSelectedScale = 1.3f;

    // Starts the selection motion unawaited and returns at once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(bool isSelected,
                                                            platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // A repeated value after the first change is ignored.
    platform::Task<> ShowSelectionAsync(bool isSelected, platform::CancellationToken token);
    // An empty card stays as it is.
    platform::Task<> ShowAsync(float duration, platform::Ease ease, platform::CancellationToken token);
    platform::Task<> HideAsync(float duration, platform::Ease ease, platform::CancellationToken token);

    // The day text of a card: the number large with "Days" small below it.
    static std::string DayText(int32_t day);

    const State& CardState() const noexcept { return _state; }
    bool IsSelected() const noexcept { return _selectedState; }
    platform::RectTransform* Rect();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    bool _isInitialized = false;
    bool _selectedState = false;
    platform::SequencePtr _selection;
};

inline const ChapterElement::State ChapterElement::State::Empty{-1, -1, ChapterElement::State::Type::IsEmpty};

// The row of three milestone cards and a spare. After a claim the row slides one card to the left:
// the left card leaves and waits off the right end as the new spare, the others glide one slot on
// and the spare enters on the right.
class ContainerChapterElement : public platform::Component {
public:
    struct State {
        std::vector<ChapterElement::State> chapterElementStates;
        bool isMoving = false;
    };

    struct Settings {
        platform::CanvasGroup* canvasGroup = nullptr;
        // Left to right: the three shown cards, then the spare; the slide reorders it.
        std::vector<ChapterElement*> chapterElements;
    };
    Settings settings;

    static constexpr int MAX_ICON_SHOWER = 3;
    static constexpr float WIDTH = 344;
    static constexpr float START_POS_X = -344;
    static constexpr float kLeaveDuration = 0.2f;
    static constexpr float kMoveDuration = 0.25f;
    static constexpr float kMoveStagger = 0.085f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Fewer than four cards or a list not of three states: an argument error naming the row.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> MoveElementsAsync(platform::CancellationToken token);
    platform::Task<> SetupElementAsync(platform::CancellationToken token, int i,
                                       platform::RectTransform* rectIcon, float showDuration,
                                       platform::Ease showEase);
    static platform::Vector2 GetPosition(int index) { return {START_POS_X + index * WIDTH, 0}; }
    static platform::Vector2 GetHidePosition() { return {START_POS_X - WIDTH, 0}; }
    // Where a leaving card waits as the spare, off the right end.
    static platform::Vector2 GetSparePosition() { return {START_POS_X + MAX_ICON_SHOWER * WIDTH, 0}; }

    const State& RowState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::Frontend::UI::Popup
