/*
 * Runs a row of milestone cards: fills them, highlights the middle one and slides them one slot to
 * the left. The container's InitializeAsync starts the selection motions and hides the spare; its
 * SetupAsync writes the states and, when asked to move, calls MoveElementsAsync, which rotates the
 * card list and gives each shown slot to SetupElementAsync. The order of settings.chapterElements
 * ties it together: index 1 is selected and the last card is the spare, so whatever changes the
 * order must also move the rects. New motions kill the running ones on their target first.
 */
#include "meta_ui/rewards/campaign/chapter_element.h"

#include <string>
#include <utility>

#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::Popup {
namespace {

// Turns a step with a result into a plain Task<> so that it fits the one vector given to WhenAll.
// The result is dropped, but an exception still passes through the co_await.
platform::Task<> DropRowResult(platform::Task<Quendar::Core::Result<>> task) {
    (void)co_await std::move(task);
}

// Wraps a tween's wait as a Task<> for WhenAll. The handle is taken by value, so the coroutine
// frame holds its own copy until the wait ends.
platform::Task<> AwaitRowTween(platform::TweenPtr tween, platform::CancellationToken token) {
    co_await tween->AwaitCompletion(token);
}

}  // namespace

// ---- ChapterElement ----

std::string ChapterElement::DayText(int32_t day) {
    return "<size=82>" + std::to_string(day) + "</size>\n<size=30>Days</size>";
}

platform::RectTransform* ChapterElement::Rect() {
    return platform::AsRect(&gameObject());
}

platform::Task<Quendar::Core::Result<>> ChapterElement::InitializeAsync(bool isSelected,
                                                                        platform::CancellationToken token) {
    // Nobody awaits the motion started below, so its wait is tied to the card's destruction as
    // well as to the caller's token.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The source lives on in the motion it feeds.
    auto source = std::make_shared<platform::CancellationTokenSource>(std::move(linked));
    // The lambda captures nothing and takes everything as parameters: a coroutine copies its
    // parameters into its frame, but not its closure. This closure is a temporary, so captures
    // would dangle once the motion suspends.
    platform::LogFailures([](ChapterElement* self, bool selected,
                             std::shared_ptr<platform::CancellationTokenSource> keep) -> platform::Task<> {
        co_await self->ShowSelectionAsync(selected, keep->Token());
    }(this, isSelected, source))
        .Forget();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ChapterElement::SetupAsync(State state, platform::CancellationToken) {
    _state = state;
    // An empty card gets alpha 0 and keeps its old day text, which cannot be seen then. Any other
    // card gets alpha 1 at once, with no fade.
    const bool empty = _state.type == State::Type::IsEmpty;
    if (settings.canvasGroup) settings.canvasGroup->SetAlpha(empty ? 0 : 1);
    if (!empty && settings.textDay)
        settings.textDay->SetText(_state.type == State::Type::IsCleared ? "Clear" : DayText(_state.day));
    if (settings.textChapter)
        settings.textChapter->SetText(::Game::Widgets::UIUtils::FormattedChapterChest(_state.chapter));
    co_return;
}

platform::Task<> ChapterElement::ShowSelectionAsync(bool isSelected, platform::CancellationToken token) {
    // A fresh card has _selectedState false, so without _isInitialized a first call with false
    // would return here and leave highlight, scale and dark objects as the layout had them. Both
    // fields are set before the wait, so a repeated call during the motion returns without waiting
    // for it.
    if (_isInitialized && isSelected == _selectedState) co_return;
    _isInitialized = true;
    _selectedState = isSelected;
    if (settings.imageSelected) platform::Tweens::Kill(settings.imageSelected);
    for (auto* object : settings.darkensObjects)
        if (platform::IsAlive(object)) object->SetActive(!isSelected);
    auto* rect = Rect();
    // The old sequence goes first, or two of them would write the same scale and highlight.
    if (_selection && _selection->IsActive()) _selection->Kill();
    if (rect) platform::Tweens::Kill(rect);
    _selection = platform::Tweens::Sequence();
    _selection->SetLink(&gameObject());
    // Both tweens start at 0 and run side by side. Selecting takes 0.4 for highlight and growth;
    // deselecting clears the highlight in 0.2 while the scale takes 0.4 to return to 1.
    if (settings.imageSelected)
        _selection->Insert(0, platform::Tweens::Fade(settings.imageSelected, isSelected ? 1.f : 0.f,
                                                     isSelected ? 0.4f : 0.2f));
    if (rect) {
        auto scale = platform::Tweens::Scale(rect, isSelected ? kSelectedScale : 1.f, 0.4f);
        scale->SetEase(platform::Ease::OutQuad);
        _selection->Insert(0, scale);
    }
    // This source is a local of the awaiting coroutine, so it outlives the wait without the
    // shared_ptr that InitializeAsync needs.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // A later call may put a new sequence into _selection during the wait; the local handle keeps
    // this call on the one it started.
    auto sequence = _selection;
    co_await sequence->AwaitCompletion(linked.Token());
}

platform::Task<> ChapterElement::ShowAsync(float duration, platform::Ease ease,
                                           platform::CancellationToken token) {
    // Reads the type stored by SetupAsync, so that has to run first: a default State counts as
    // empty and is not faded in.
    if (_state.type == State::Type::IsEmpty || !settings.canvasGroup) co_return;
    platform::Tweens::Kill(settings.canvasGroup);
    auto fade = platform::Tweens::Fade(settings.canvasGroup, 1, duration);
    fade->SetEase(ease);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await fade->AwaitCompletion(linked.Token());
}

platform::Task<> ChapterElement::HideAsync(float duration, platform::Ease ease,
                                           platform::CancellationToken token) {
    // The scale is reset at once, not animated, even without a canvas group: a card hidden while
    // at 1.3 drops straight to 1.
    if (auto* rect = Rect()) rect->SetLocalScale({1, 1, 1});
    if (!settings.canvasGroup) co_return;
    // A fade still running would overwrite the alpha set below, so it ends before either branch.
    platform::Tweens::Kill(settings.canvasGroup);
    // A fade of no length lands on its end: a Flash ease of an even count of flashes would bring
    // the card back to full opacity.
    if (duration <= 0) {
        settings.canvasGroup->SetAlpha(0);
        co_return;
    }
    auto fade = platform::Tweens::Fade(settings.canvasGroup, 0, duration);
    fade->SetEase(ease);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await fade->AwaitCompletion(linked.Token());
}

// The copy's settings point at the source's widgets until RemapReferences swaps them. State,
// selection flags and sequence are not copied, so the copy's first ShowSelectionAsync takes effect
// whatever its value.
std::shared_ptr<platform::Component> ChapterElement::Clone() const {
    auto copy = std::make_shared<ChapterElement>();
    copy->settings = settings;
    return copy;
}

void ChapterElement::RemapReferences(const platform::CloneMap& map) {
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.textDay = map.MapComponent(settings.textDay);
    settings.textChapter = map.MapComponent(settings.textChapter);
    settings.imageSelected = map.MapComponent(settings.imageSelected);
    for (auto*& object : settings.darkensObjects)
        if (object) object = map.Map(object);
}

// ---- ContainerChapterElement ----

platform::Task<Quendar::Core::Result<>> ContainerChapterElement::InitializeAsync(
    platform::CancellationToken token) {
    std::vector<platform::Task<>> steps;
    // With four cards, card 1 starts selected and card 3 is hidden. Destroyed cards are skipped
    // here, whereas SetupAsync throws for them.
    for (size_t i = 0; i < settings.chapterElements.size(); ++i) {
        auto* card = settings.chapterElements[i];
        if (!platform::IsAlive(card)) continue;
        steps.push_back(DropRowResult(card->InitializeAsync(i == 1, token)));
        // The spare is transparent from the start.
        if (i >= static_cast<size_t>(MAX_ICON_SHOWER))
            steps.push_back(card->HideAsync(0, platform::Ease::Flash, token));
    }
    // This does not cover the selection motions, which run on after each card's InitializeAsync
    // has returned.
    co_await platform::WhenAll(std::move(steps));
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerChapterElement::SetupAsync(State state, platform::CancellationToken token) {
    // The checks come before any change, so a refused call leaves the row and _state as they were.
    // MoveElementsAsync relies on them, as it uses the cards unchecked.
    if (settings.chapterElements.size() < static_cast<size_t>(MAX_ICON_SHOWER) + 1)
        platform::Throw(platform::ExceptionKind::Argument,
                        "ContainerChapterElement needs " + std::to_string(MAX_ICON_SHOWER + 1) +
                            " cards, the layout has " + std::to_string(settings.chapterElements.size()));
    if (state.chapterElementStates.size() != static_cast<size_t>(MAX_ICON_SHOWER))
        platform::Throw(platform::ExceptionKind::Argument,
                        "ContainerChapterElement shows " + std::to_string(MAX_ICON_SHOWER) + " cards, not " +
                            std::to_string(state.chapterElementStates.size()));
    for (auto* card : settings.chapterElements)
        if (!platform::IsAlive(card))
            platform::Throw(platform::ExceptionKind::Argument,
                            "ContainerChapterElement has a card destroyed");
    _state = std::move(state);
    const bool moving = _state.isMoving;
    if (moving && settings.canvasGroup) settings.canvasGroup->SetInteractable(false);
    // Moving, the states land on the cards that hold them once the row has slid.
    const size_t offset = moving ? 1 : 0;
    std::vector<platform::Task<>> steps;
    for (size_t i = 0; i < _state.chapterElementStates.size(); ++i)
        steps.push_back(
            settings.chapterElements[offset + i]->SetupAsync(_state.chapterElementStates[i], token));
    co_await platform::WhenAll(std::move(steps));
    if (!moving) co_return;
    // A slide that throws must not leave the row without input, so it is restored before the
    // exception goes on to the caller.
    try {
        co_await MoveElementsAsync(token);
    } catch (...) {
        if (settings.canvasGroup) settings.canvasGroup->SetInteractable(true);
        throw;
    }
    if (settings.canvasGroup) settings.canvasGroup->SetInteractable(true);
}

// A direct caller needs a non-empty list of living cards, since front() on an empty vector is
// undefined, and a _state that already holds the new row.
platform::Task<> ContainerChapterElement::MoveElementsAsync(platform::CancellationToken token) {
    auto& cards = settings.chapterElements;
    ChapterElement* leaving = cards.front();
    platform::RectTransform* leavingRect = leaving->Rect();
    std::vector<platform::Task<>> steps;
    platform::Tweens::Kill(leavingRect);
    steps.push_back(leaving->HideAsync(kLeaveDuration, platform::Ease::OutSine, token));
    // From slot 0 at x -344 the card slides out to -688, then jumps to 688, one width past the
    // last shown slot at 344.
    auto away = platform::Tweens::AnchorPos(leavingRect, GetHidePosition(), kLeaveDuration);
    away->SetEase(platform::Ease::OutSine);
    away->OnComplete([leavingRect] { leavingRect->SetAnchoredPosition(GetSparePosition()); });
    steps.push_back(AwaitRowTween(away, token));
    // Drawn above the others while it leaves.
    leaving->gameObject().SetAsLastSibling();
    // The rotation precedes the loop because SetupElementAsync looks cards up by their new index.
    // The loop stops short of the last entry, the card just sent away.
    cards.erase(cards.begin());
    cards.push_back(leaving);
    for (int i = 0; i + 1 < static_cast<int>(cards.size()); ++i) {
        auto* rect = cards[static_cast<size_t>(i)]->Rect();
        platform::Tweens::Kill(rect);
        steps.push_back(SetupElementAsync(token, i, rect, kMoveDuration, platform::Ease::OutQuad));
    }
    co_await platform::WhenAll(std::move(steps));
}

platform::Task<> ContainerChapterElement::SetupElementAsync(platform::CancellationToken token, int i,
                                                            platform::RectTransform* rectIcon,
                                                            float showDuration, platform::Ease showEase) {
    auto* card = settings.chapterElements[static_cast<size_t>(i)];
    const size_t stateIndex = static_cast<size_t>(i);
    // A row may have more cards than states: with five cards, index 3 finds no state and keeps its
    // content.
    if (stateIndex < _state.chapterElementStates.size())
        co_await card->SetupAsync(_state.chapterElementStates[stateIndex], token);
    std::vector<platform::Task<>> steps;
    // After a slide the former middle card sits at 0 and shrinks, and the one now at 1 grows. The
    // card at 2 was not selected before, so its call returns at once.
    steps.push_back(card->ShowSelectionAsync(i == 1, token));
    auto move = platform::Tweens::AnchorPos(rectIcon, GetPosition(i), showDuration);
    // The delays are 0, 0.085 and 0.17, so the third card arrives at 0.17 + 0.25 = 0.42, after the
    // leaving card's 0.2 and the selection's 0.4.
    move->SetDelay(static_cast<float>(i) * kMoveStagger);
    move->SetEase(showEase);
    steps.push_back(AwaitRowTween(move, token));
    // The card entering on the right.
    if (i == static_cast<int>(settings.chapterElements.size()) - 2)
        steps.push_back(card->ShowAsync(showDuration, showEase, token));
    co_await platform::WhenAll(std::move(steps));
}

std::shared_ptr<platform::Component> ContainerChapterElement::Clone() const {
    auto copy = std::make_shared<ContainerChapterElement>();
    copy->settings = settings;
    return copy;
}

void ContainerChapterElement::RemapReferences(const platform::CloneMap& map) {
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    // The list is copied in its current order, so a clone made after a slide starts from the
    // rotated row, not the layout's.
    for (auto*& card : settings.chapterElements) card = map.MapComponent(card);
}

}  // namespace Game::Frontend::UI::Popup
