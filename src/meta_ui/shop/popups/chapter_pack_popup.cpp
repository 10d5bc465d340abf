/*
 * Shows a popup holding a column of chapter packs for sale, in three layers: the popup takes a
 * state, hands its collection part to the column, and the column hands one element state to each
 * card. Setup must run before show: it places the cards off to the side and transparent, and show
 * slides them in. While that entrance plays, the column's IsShowMotion is true, and the popup's
 * close buttons read it to decide between finishing the motion and closing. When resources are
 * gained, the popup builds a fresh state and refreshes through the same layers without motion,
 * reusing cards and icons already made.
 */
#include "meta_ui/shop/popups/chapter_pack_popup.h"

#include <algorithm>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/model/chapter_pack_operations.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "navigation/popup/popup_controller.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "widgets/base/ui_operations.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Shop {
namespace {

using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using ::Game::Widgets::EconomyElement;
using ::Game::Widgets::UIOperations;

// Fills the first "{0}" and then the first "{1}" of a text; a mark that is absent is skipped. The
// 3 is the length of a mark. "{0}/{1}" with "2" and "5" becomes "2/5". With second left out, a
// "{1}" in the line is replaced by nothing. The second search runs over the already changed line,
// so first must not contain "{1}" itself; the callers here pass numbers.
std::string PackLine(std::string line, const std::string& first, const std::string& second = {}) {
    for (const auto& [mark, value] :
         {std::pair<const char*, const std::string&>{"{0}", first}, {"{1}", second}})
        if (const auto at = line.find(mark); at != std::string::npos) line.replace(at, 3, value);
    return line;
}

// Maps through the owning game object and takes the rect of the result; a null reference stays
// null.
platform::RectTransform* RemapPackRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    return rect ? platform::AsRect(map.Map(&rect->gameObject())) : nullptr;
}

}  // namespace

// ---- a card ----

platform::Task<Quendar::Core::Result<>> ChapterPackElement::InitializeAsync(platform::CancellationToken) {
    if (btnBuy) btnBuy->SetAction(this, [this] { OnClickBuy(); });
    co_return Quendar::Core::Result<>::Ok();
}

// Called for the first showing and again on each refresh, so it must leave a used card as correct
// as a new one. The column sets isShowMotion before calling.
platform::Task<> ChapterPackElement::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    if (textSale) textSale->SetText(::Game::Widgets::UIUtils::FormattedSale(_state.textSale));
    // With motion, the card starts 300 to the right and invisible, and stays so until ShowAsync.
    // Without it, CompleteShow also stops an entrance still running, so a refresh in mid-slide
    // leaves the card at its resting place.
    if (isShowMotion) {
        if (rectContent) rectContent->SetAnchoredPosition({300, 0});
        if (alphaContent) alphaContent->SetAlpha(0);
    } else {
        CompleteShow();
    }
    // Set before SetupElementsAsync, which reads it for the tick on each reward icon.
    _isOutOfStock = _state.goods.goodsState == GoodsState::OutOfStock;
    if (textChapter) textChapter->SetText(PackLine(kChapter, std::to_string(_state.chapterId)));
    if (timerCountdown) {
        if (_state.duration == State::kNoCountdown) {
            timerCountdown->gameObject().SetActive(false);
        } else {
            timerCountdown->gameObject().SetActive(true);
            // A refreshed card may still be counting down from its previous state, so the old
            // countdown is stopped before the new duration starts.
            timerCountdown->StopTime();
            timerCountdown->StartTime(_state.duration);
        }
    }
    if (textLimit)
        textLimit->SetText(
            PackLine(kLimit, std::to_string(_state.remainingPack), std::to_string(_state.goods.quantity)));
    if (btnBuy) btnBuy->SetTitle(_state.productPrice);
    if (goSoldout) goSoldout->SetActive(_isOutOfStock);
    co_await SetupElementsAsync(token);
}

// Makes icons only for rewards beyond those it already has: 3 rewards with 1 icon make 2 more,
// while 2 rewards with 3 icons give -1 and make none. Without a template or a content rect no
// icons are added and the rest still runs.
platform::Task<> ChapterPackElement::SetupElementsAsync(platform::CancellationToken token) {
    // Work stops when the caller cancels or when this card is destroyed, whichever comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto& rewards = _state.goods.item;
    const auto r = static_cast<int32_t>(rewards.size());
    const int32_t missing = r - static_cast<int32_t>(_elements.size());
    if (missing > 0 && iconTemplate && itemContentRect) {
        auto made = co_await UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::MiddleCenter, *iconTemplate, *itemContentRect, missing, linked.Token());
        _elements.insert(_elements.end(), made.begin(), made.end());
    }
    UIOperations::CenterLayout(_elements, platform::RectAxis::Horizontal, r, ELEMENT_SIZE, ELEMENT_SCALE,
                               ELEMENT_SPACING);
    // The setups are collected and awaited together, so the card is ready only once its slowest
    // icon is.
    std::vector<platform::Task<>> setups;
    for (int32_t i = 0; i < r && i < static_cast<int32_t>(_elements.size()); ++i) {
        EconomyElement* icon = _elements[static_cast<size_t>(i)];
        // An icon kept from an earlier setup can have been destroyed since; its slot is passed
        // over.
        if (!platform::IsAlive(icon)) continue;
        setups.push_back(icon->SetupAsync(
            std::make_shared<const EconomyElement::State>(i, rewards[static_cast<size_t>(i)]),
            linked.Token()));
        icon->ActiveTick(_isOutOfStock);
    }
    co_await platform::WhenAll(std::move(setups));
}

// Slides the card to its place in 0.5 seconds with a slight overshoot, while a 0.3 second fade,
// joined to the slide, runs from the same start. The delay holds back both. The link ties the
// sequence to the card's game object, and the stored handle lets CompleteShow cut it short.
platform::Task<> ChapterPackElement::ShowAsync(float delay, platform::CancellationToken token) {
    if (!rectContent || !alphaContent) co_return;
    auto sequence = platform::Tweens::Sequence();
    auto slide = platform::Tweens::AnchorPos(rectContent, {0, 0}, 0.5f);
    slide->SetEase(platform::Ease::OutBack);
    sequence->Append(slide);
    sequence->Join(platform::Tweens::Fade(alphaContent, 1, 0.3f));
    sequence->SetDelay(delay);
    sequence->SetLink(&gameObject());
    _sequence = sequence;
    co_await sequence->AwaitCompletion(token);
}

// Jumps to the end of the entrance. Tweens are killed before the final values are written, since a
// live one would overwrite them on its next update. It needs no running sequence, so it also
// serves to place a card that never moved.
void ChapterPackElement::CompleteShow() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    if (rectContent) {
        platform::Tweens::Kill(rectContent);
        rectContent->SetAnchoredPosition({0, 0});
    }
    if (alphaContent) {
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(1);
    }
}

void ChapterPackElement::OnClickBuy() {
    if (_state.onBuyPack) _state.onBuyPack(_state.id);
}

// Copies the scene references and the motion flag only. State, icons and sequence start empty, so
// a copy makes its own icons. Until RemapReferences runs, the copied pointers still lead to the
// source's objects; a new reference field belongs in both methods.
std::shared_ptr<platform::Component> ChapterPackElement::Clone() const {
    auto copy = std::make_shared<ChapterPackElement>();
    copy->rectContent = rectContent;
    copy->alphaContent = alphaContent;
    copy->textChapter = textChapter;
    copy->timerCountdown = timerCountdown;
    copy->itemContentRect = itemContentRect;
    copy->iconTemplate = iconTemplate;
    copy->textLimit = textLimit;
    copy->btnBuy = btnBuy;
    copy->textSale = textSale;
    copy->goSoldout = goSoldout;
    copy->isShowMotion = isShowMotion;
    return copy;
}

void ChapterPackElement::RemapReferences(const platform::CloneMap& map) {
    rectContent = RemapPackRect(map, rectContent);
    alphaContent = map.MapComponent(alphaContent);
    textChapter = map.MapComponent(textChapter);
    timerCountdown = map.MapComponent(timerCountdown);
    itemContentRect = RemapPackRect(map, itemContentRect);
    iconTemplate = map.MapComponent(iconTemplate);
    textLimit = map.MapComponent(textLimit);
    btnBuy = map.MapComponent(btnBuy);
    textSale = map.MapComponent(textSale);
    goSoldout = map.Map(goSoldout);
}

// ---- the column ----

platform::Task<> ChapterPackCollection::SetupAsync(State state, platform::CancellationToken token) {
    // First showing: turns motion on before the cards are set up, because SetupElementsAsync
    // copies the flag to each of them. Two packs or fewer leave the column fixed; a third makes it
    // scroll.
    _state = std::move(state);
    IsShowMotion = true;
    const bool scrolls = _state.elementStates.size() > 2;
    if (scrollRect) {
        scrollRect->settings().vertical = scrolls;
        scrollRect->SetVerticalNormalizedPosition(1);
    }
    if (clickableArea) clickableArea->SetRaycastTarget(scrolls);
    co_await SetupElementsAsync(token);
}

// Leaves the scroll position and scroll settings alone, so the player stays where they were in the
// list. With the flag off, each card that is set up goes straight to its resting place.
platform::Task<> ChapterPackCollection::RefreshAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    IsShowMotion = false;
    co_await SetupElementsAsync(token);
}

// Cards are topped up and reused as the icons inside a card are. The content size and the layout
// both get n, the number of packs, not the number of cards made.
platform::Task<> ChapterPackCollection::SetupElementsAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto n = static_cast<int32_t>(_state.elementStates.size());
    const int32_t missing = n - static_cast<int32_t>(_elements.size());
    if (missing > 0 && elementTemplate && contentRect) {
        auto made = co_await UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::MiddleCenter, *elementTemplate, *contentRect, missing, linked.Token());
        _elements.insert(_elements.end(), made.begin(), made.end());
    }
    if (contentRect)
        UIOperations::SetSizeWithElements(*contentRect, platform::RectAxis::Vertical, n, ELEMENT_SIZE,
                                          ELEMENT_SPACING, _state.minContentSize, 0);
    UIOperations::CenterLayout(_elements, platform::RectAxis::Vertical, n, ELEMENT_SIZE, 1, ELEMENT_SPACING);
    std::vector<platform::Task<>> setups;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(_elements.size()); ++i) {
        ChapterPackElement* card = _elements[static_cast<size_t>(i)];
        if (!platform::IsAlive(card)) continue;
        // Must come before SetupAsync, which reads the flag to choose between the hidden start and
        // the resting place.
        card->isShowMotion = IsShowMotion;
        setups.push_back(card->SetupAsync(_state.elementStates[static_cast<size_t>(i)], linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

// Starts the entrances of the cards in use, staggered by 0.1 seconds, and ends when the last one
// has finished. With 3 cards, index 2 waits 0.1 seconds and index 0 waits 0.3, so the whole takes
// about 0.8.
platform::Task<> ChapterPackCollection::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto n = static_cast<int32_t>(_state.elementStates.size());
    // Delays count from all cards held, not from n: with 5 cards and 3 packs, index 2 waits 0.3
    // seconds instead of 0.1.
    const auto cards = static_cast<int32_t>(_elements.size());
    std::vector<platform::Task<>> shows;
    // The top card (the highest index) first.
    for (int32_t i = 0; i < n && i < cards; ++i)
        if (platform::IsAlive(_elements[static_cast<size_t>(i)]))
            shows.push_back(_elements[static_cast<size_t>(i)]->ShowAsync(static_cast<float>(cards - i) * 0.1f,
                                                                         linked.Token()));
    co_await platform::WhenAll(std::move(shows));
    // From here on a tap on a close button closes the popup instead of skipping the entrance.
    IsShowMotion = false;
}

// Brings the cards in use to rest at once and clears the flag without waiting for ShowAsync, so
// the next close tap goes through.
void ChapterPackCollection::CompleteShow() {
    const auto n = static_cast<int32_t>(_state.elementStates.size());
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(_elements.size()); ++i)
        if (platform::IsAlive(_elements[static_cast<size_t>(i)]))
            _elements[static_cast<size_t>(i)]->CompleteShow();
    IsShowMotion = false;
}

// The copy starts with no cards and no state; its references point at the source's objects until
// RemapReferences.
std::shared_ptr<platform::Component> ChapterPackCollection::Clone() const {
    auto copy = std::make_shared<ChapterPackCollection>();
    copy->scrollRect = scrollRect;
    copy->clickableArea = clickableArea;
    copy->contentRect = contentRect;
    copy->elementTemplate = elementTemplate;
    return copy;
}

void ChapterPackCollection::RemapReferences(const platform::CloneMap& map) {
    scrollRect = map.MapComponent(scrollRect);
    clickableArea = map.MapComponent(clickableArea);
    contentRect = RemapPackRect(map, contentRect);
    elementTemplate = map.MapComponent(elementTemplate);
}

// ---- the popup ----

platform::Task<Quendar::Core::Result<>> ChapterPackPopup::InitializeAsync(platform::CancellationToken token) {
    for (platform::Button* button : {btnHide, btnClose})
        if (button) Quendar::Core::Utils::UIUtils::Inject(*button, this, [this] { OnClickClose(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> ChapterPackPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    _state = PopupStateOf<State>(state);
    // Registered before the cards are awaited, so the popup is already listening while they are
    // being built. RefreshAsync does not register again.
    Operations::RegisterGainingResourceListener(this);
    if (chapterPackCollection) co_await chapterPackCollection->SetupAsync(_state->collectionState, token);
}

platform::Task<> ChapterPackPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                platform::CancellationToken token) {
    _state = PopupStateOf<State>(state);
    if (chapterPackCollection) co_await chapterPackCollection->RefreshAsync(_state->collectionState, token);
}

platform::Task<> ChapterPackPopup::ShowAsync(platform::CancellationToken token) {
    if (chapterPackCollection) co_await chapterPackCollection->ShowAsync(token);
}

// Stops listening before the base hide is awaited, so gains that arrive during closing no longer
// start a refresh.
platform::Task<> ChapterPackPopup::HideAsync(platform::CancellationToken token) {
    Operations::UnregisterGainingResourceListener(this);
    co_await BasePopup::HideAsync(token);
}

// Covers a popup destroyed without being hidden: the registration holds this object's address and
// must not outlive it. After a normal hide it is a repeat.
void ChapterPackPopup::OnDestroy() {
    Operations::UnregisterGainingResourceListener(this);
}

// The first tap during the entrance only finishes it; the next one closes. The flag is already
// true from SetupAsync, so a tap before the slide begins counts as a skip too.
void ChapterPackPopup::OnClickClose() {
    if (chapterPackCollection && chapterPackCollection->IsShowMotion) {
        chapterPackCollection->CompleteShow();
        return;
    }
    ChapterPackOperations::CloseChapterPackPopup();
}

// True when this popup is on top, or directly under the loading overlay. With no controller
// installed the answer is false.
bool ChapterPackPopup::CanClaimProfitsImmediately(const std::string&) {
    if (!Popups::IsInstalled()) return false;
    const auto top = Popups::Get().GetTopPopup();
    if (top == GameSystem::PopupIndex::ChapterPack) return true;
    // The store's loading overlay is still up when a purchase's grant arrives; it does not hide
    // this popup from the player, so a grant with this popup right under it is this popup's.
    if (top != GameSystem::PopupIndex::Loading) return false;
    // The stack can be read only from the concrete controller; with another implementation of the
    // port, a grant under the overlay is not claimed.
    auto* controller = dynamic_cast<const Navigation::Popup::PopupController*>(&Popups::Get());
    if (!controller) return false;
    const auto stacked = controller->StackedIndices();
    // The last entry is the overlay, so the one before it decides: a stack ending in ChapterPack,
    // Loading gives true. The size test comes first because with a single entry the unsigned size
    // - 2 would wrap round.
    return stacked.size() >= 2 && stacked[stacked.size() - 2] == GameSystem::PopupIndex::ChapterPack;
}

// Ignores what was gained and rebuilds the whole state, so stock and remaining counts come from
// the operations rather than being adjusted here. The listener call cannot wait, so the refresh
// runs detached with its failures logged; its token is the application's, and the column and cards
// link in their own destruction.
void ChapterPackPopup::OnGainingResources(const std::string&, const std::vector<Resource>&) {
    auto state = std::make_shared<State>(ChapterPackOperations::GetPopupState());
    platform::LogFailures(RefreshAsync(std::move(state), platform::ApplicationExitToken())).Forget();
}

std::shared_ptr<platform::Component> ChapterPackPopup::Clone() const {
    auto copy = std::make_shared<ChapterPackPopup>();
    copy->chapterPackCollection = chapterPackCollection;
    copy->btnHide = btnHide;
    copy->btnClose = btnClose;
    return copy;
}

// Points the copy at its own column and buttons; without this its taps and refreshes would act on
// the source's.
void ChapterPackPopup::RemapReferences(const platform::CloneMap& map) {
    chapterPackCollection = map.MapComponent(chapterPackCollection);
    btnHide = map.MapComponent(btnHide);
    btnClose = map.MapComponent(btnClose);
}

}  // namespace Game::MetaUI::Shop
