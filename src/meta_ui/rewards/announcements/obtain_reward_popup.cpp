/*
 * Lays reward icons out in a centred grid and reveals them on one timeline. SetupAsync stores the
 * state and has SetupElementsAsync place the icons, with their content lowered and clear, which is
 * where the tweens of ShowAsync start. An early tap or the player's scrolling leads to EndReveal,
 * which kills the timeline and brings the shown icons quickly to their end. _isShowingReward
 * decides whether a tap ends the reveal or closes; it is static, so SetupAsync has to reset it for
 * each opening.
 */
#include "meta_ui/rewards/announcements/obtain_reward_popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "widgets/base/ui_operations.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup {

namespace {

// A reused icon may still have tweens from an earlier reveal, which would write over the start
// position and alpha set after this call.
void StopContent(Widgets::EconomyElement& element) {
    if (auto* rect = element.settings.rectContent) platform::Tweens::Kill(rect);
    if (auto* group = element.settings.alphaContent) platform::Tweens::Kill(group);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ObtainRewardPopup::InitializeAsync(
    platform::CancellationToken token) {
    if (settings.btnHide)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnHide, this, [this] { OnClickClose(); });
    // With no canvas the pointer stays null and its width counts as 0, which gives a single
    // column.
    if (auto* canvas = platform::CanvasOf(gameObject()))
        _rectCanvasParent = platform::AsRect(&canvas->gameObject());
    if (settings.scrollRect) {
        // Removed before it is added, so that initialising twice does not leave two listeners.
        settings.scrollRect->onValueChanged.RemoveListener(this);
        settings.scrollRect->onValueChanged.AddListener(this,
                                                        [this](platform::Vector2) { OnScrollChanged(); });
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> ObtainRewardPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                               platform::CancellationToken token) {
    _state = StateAs<State>(state);
    _isShowingReward = false;
    // Leftover momentum would move the content, count as scrolling and end the new reveal.
    if (settings.scrollRect) settings.scrollRect->StopMovement();
    co_await SetupElementsAsync(_state->resources, token);
}

platform::Task<> ObtainRewardPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                 platform::CancellationToken token) {
    // The setup must finish first: ShowAsync needs the start positions and the column count it
    // leaves behind.
    co_await SetupAsync(std::move(state), token);
    co_await ShowAsync(token);
}

// Icons are kept between openings and the list only grows. With 5 icons and 3 rewards, missing is
// -2, nothing is created, and the last two are switched off in the loop below.
platform::Task<> ObtainRewardPopup::SetupElementsAsync(const std::vector<Resource>& rewards,
                                                       platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto n = static_cast<int32_t>(rewards.size());
    auto* scroll = settings.scrollRect;
    platform::RectTransform* content = scroll ? scroll->content() : nullptr;
    const int32_t missing = n - static_cast<int32_t>(_obtainElements.size());
    if (missing > 0) {
        // Checked only when icons have to be made, so an empty reward list gets by without a
        // template.
        if (!platform::IsAlive(settings.elementTemplate) || !content)
            platform::Throw(platform::ExceptionKind::NullReference,
                            "ObtainRewardPopup needs its reward icon template and the scroll view's content");
        auto made = co_await Widgets::UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::UpperCenter, *settings.elementTemplate, *content, missing, linked.Token());
        for (auto* element : made) {
            // The icons are placed by hand, from the content's upper centre.
            auto* rect = platform::AsRect(&element->gameObject());
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            // Not awaited: an icon that fails to initialise is logged and does not hold up the
            // layout.
            platform::LogFailures(
                ::Game::Widgets::UIOperations::DropResult(element->InitializeAsync(linked.Token())))
                .Forget();
            _obtainElements.push_back(element);
        }
    }

    const float canvasWidth = _rectCanvasParent ? _rectCanvasParent->rect().width : 0;
    const float scrollDelta = scroll ? std::fabs(platform::AsRect(&scroll->gameObject())->sizeDelta().x) : 0;
    // A canvas narrower than one cell still shows one column.
    const auto columns =
        std::max(1, static_cast<int32_t>(std::floor((canvasWidth - scrollDelta - SPACING) / kPitch)));
    // A canvas 1080 wide with no scroll margin gives floor(1056 / 214) = 4 columns. Fewer rewards
    // than columns narrow the row, so it is still centred. With no rewards this is 0, which
    // ShowAsync checks before dividing.
    _cellPerRow = std::min(columns, n);
    const auto k = static_cast<float>(_cellPerRow);
    // The pivot is at the top centre, so x is the middle of a cell. Four columns are 832 wide,
    // which puts the first at -416 + 95 = -321 and the others at -107, 107 and 321.
    const float x0 = -(k * ELEMENT_SIZE + (k - 1) * SPACING) / 2 + ELEMENT_SIZE / 2;
    // One row with a gap above and below is 238 high, and each further row adds 214.
    float x = x0, y = -SPACING, height = ELEMENT_SIZE + 2 * SPACING;
    int32_t inRow = 0;

    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < _obtainElements.size(); ++i) {
        Widgets::EconomyElement* element = _obtainElements[i];
        if (!platform::IsAlive(element)) continue;
        if (static_cast<int32_t>(i) >= n) {
            element->gameObject().SetActive(false);
            continue;
        }
        element->gameObject().SetActive(true);
        // The setups are collected and awaited together at the end, after the layout is complete.
        setups.push_back(element->SetupAsync(
            std::make_shared<Widgets::EconomyElementState>(static_cast<int32_t>(i), rewards[i]),
            linked.Token()));
        platform::AsRect(&element->gameObject())->SetAnchoredPosition({x, y});
        ++inRow;
        x += kPitch;
        // A new row is opened only while rewards remain: 8 icons in rows of 4 give a height of
        // 452, with no empty third row.
        if (inRow == _cellPerRow && static_cast<int32_t>(i) < n - 1) {
            x = x0;
            y -= kPitch;
            height += kPitch;
            inRow = 0;
        }
        StopContent(*element);
        if (auto* rect = element->settings.rectContent) rect->SetAnchoredPosition({0, kRiseFromY});
        if (auto* group = element->settings.alphaContent) group->SetAlpha(0);
    }

    // Five rows are 1094 high and fit; six are 1308, so scrolling starts with the sixth row.
    const bool scrolls = height > BASE_VIEW_SCROLL;
    // Raised around the size and position changes, since their reports reach OnScrollChanged and
    // would end the reveal before it began.
    _layingOut = true;
    if (content) content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
    if (scroll) {
        if (auto* viewport = scroll->viewport())
            viewport->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                                std::min(height, BASE_VIEW_SCROLL));
        scroll->settings().vertical = scrolls;
        if (content) content->SetAnchoredPosition({0, 0});
        // The scroll view reports what the layout did on its next frame; it is taken here, so
        // that only the player's scrolling ends the reveal.
        scroll->OnLayoutRebuilt();
    }
    _layingOut = false;
    // While everything fits the mask is off, so the icons can rise from 200 below their cells
    // without being cut at the viewport's edge.
    if (settings.rectMask) settings.rectMask->SetEnabled(scrolls);

    co_await platform::WhenAll(std::move(setups));
}

// The list may hold more icons than this opening has rewards, and before the first setup there is
// no state at all; both limits keep the loops in range.
size_t ObtainRewardPopup::ShownCount() const {
    return std::min(_state ? _state->resources.size() : 0, _obtainElements.size());
}

platform::Task<> ObtainRewardPopup::ShowAsync(platform::CancellationToken token) {
    if (_sequence) _sequence->Kill();
    _sequence = platform::Tweens::Sequence();
    _sequence->SetLink(&gameObject());
    // p runs on from icon to icon, and each adds its delay twice, before its move and before its
    // fade. In the first row the delay is 0.015, so the first icon moves at 0.015 and fades at
    // 0.03, the second at 0.045 and 0.06. The second row uses 0.025, so lower rows follow more
    // slowly.
    float p = 0;
    for (size_t i = 0; i < ShownCount(); ++i) {
        Widgets::EconomyElement* element = _obtainElements[i];
        const int32_t row = _cellPerRow > 0 ? static_cast<int32_t>(i) / _cellPerRow : 0;
        const float delay = static_cast<float>(row + 1) * 0.01f + 0.005f;
        p += delay;
        if (auto* rect = element->settings.rectContent) {
            auto move = platform::Tweens::AnchorPos(rect, {0, 0}, kMoveDuration);
            move->SetEase(platform::Ease::OutBack);
            _sequence->Insert(p, move);
        }
        p += delay;
        if (auto* group = element->settings.alphaContent)
            _sequence->Insert(p, platform::Tweens::Fade(group, 1, kFadeDuration));
    }
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // The timeline may outlast the popup, so the callback checks a weak pointer before it touches
    // any member.
    _sequence->OnComplete([this, alive] {
        if (auto self = alive.lock(); !self || !self->IsAlive()) return;
        _isShowingReward = true;
        if (settings.rectMask) settings.rectMask->SetEnabled(true);
    });
    // Held locally, because a later ShowAsync replaces the member while this one is still being
    // awaited.
    auto sequence = _sequence;
    co_await sequence->AwaitCompletion(token);
}

void ObtainRewardPopup::OnScrollChanged() {
    if (_layingOut) return;
    EndReveal();
}

// The flag is set first, so the many scroll reports of one drag start the short tweens only once.
void ObtainRewardPopup::EndReveal() {
    if (_isShowingReward) return;
    _isShowingReward = true;
    // Killed without completing: the mask stays as the layout left it.
    if (_sequence && _sequence->IsActive()) _sequence->Kill(false);
    for (size_t i = 0; i < ShownCount(); ++i) {
        Widgets::EconomyElement* element = _obtainElements[i];
        if (!platform::IsAlive(element)) continue;
        if (auto* group = element->settings.alphaContent) {
            // Each icon goes on from wherever the killed timeline left it, and they all arrive
            // together after 0.1 s.
            platform::Tweens::Kill(group);
            platform::Tweens::Fade(group, 1, kSkipDuration);
        }
        if (auto* rect = element->settings.rectContent) {
            platform::Tweens::Kill(rect);
            platform::Tweens::AnchorPos(rect, {0, 0}, kSkipDuration);
        }
    }
}

// If the reveal ran to its end, or scrolling cut it short, the flag is already set and the first
// tap closes.
void ObtainRewardPopup::OnClickClose() {
    if (_isShowingReward) {
        Close();
        return;
    }
    EndReveal();
}

platform::Task<> ObtainRewardPopup::HideAsync(platform::CancellationToken token) {
    if (_state && _state->onClose) {
        // Shared ownership keeps the token source alive for the callback, since HideAsync returns
        // without waiting for it.
        auto linked = std::make_shared<platform::CancellationTokenSource>(
            platform::CancellationTokenSource::CreateLinkedTokenSource(
                {token, GetDestroyCancellationToken()}));
        // Not awaited: the caller's work after the close is its own.
        auto onClose = _state->onClose;
        // The callback and the source are passed as parameters, which live in the coroutine's
        // frame. Captures would be lost with the temporary lambda at the end of this statement.
        platform::LogFailures(
            [](RetentionLayer::ObtainRewardPopup::OnClose close,
               std::shared_ptr<platform::CancellationTokenSource> source) -> platform::Task<> {
                co_await close(source->Token());
            }(std::move(onClose), linked))
            .Forget();
    }
    co_return;
}

// The copy starts without icons, state or timeline, so it creates its own icons at its first
// setup.
std::shared_ptr<platform::Component> ObtainRewardPopup::Clone() const {
    auto copy = std::make_shared<ObtainRewardPopup>();
    copy->settings = settings;
    return copy;
}

// _rectCanvasParent is not mapped: it is null in a new copy, and InitializeAsync looks it up.
void ObtainRewardPopup::RemapReferences(const platform::CloneMap& map) {
    settings.scrollRect = map.MapComponent(settings.scrollRect);
    settings.rectMask = map.MapComponent(settings.rectMask);
    settings.elementTemplate = map.MapComponent(settings.elementTemplate);
    settings.btnHide = map.MapComponent(settings.btnHide);
}

}  // namespace Game::Frontend::UI::Popup
