/*
 * Fills, measures and animates a dialog made of a name, a pool of stat rows and a description.
 * SetupAsync has to come first: it stores the state, grows the pool and sets the texts. OnShow
 * then reads that state and pool, stacks rows and description downward from zero, sizes the
 * scrolled content and the box around it, and starts the motions. Each row is first put in its
 * start pose by SetupMotionStat and released by ShowMotionStat once the layout is done. Clone and
 * RemapReferences together give a copied dialog pointers to its own nodes.
 */
#include "meta_ui/ascension/container_ascend_dialog.h"

#include "meta_ui/ascension/ascension_ui_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "widgets/actor_dialogue.h"

namespace Game::Frontend::UI::View::AscendEquipment {
namespace {

using namespace Detail;

}  // namespace

// ---- StatElement ----

std::string StatElement::FormatValue(float value) {
    // 32 characters are more than the shortest form of a float can take (sign, nine digits, point
    // and exponent), so the error code needs no check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

platform::Task<> StatElement::SetupAsync(Stat stat, platform::CancellationToken) {
    if (textName) textName->SetText(stat.name);
    if (textBaseValue) textBaseValue->SetText(FormatValue(stat.baseValue));
    if (textToValue) textToValue->SetText(FormatValue(stat.toValue));
    co_return;
}

// Copies the pointers as they are; they still aim at the source's nodes until RemapReferences has
// run on the copy.
std::shared_ptr<platform::Component> StatElement::Clone() const {
    auto copy = std::make_shared<StatElement>();
    copy->rectContent = rectContent;
    copy->alphaContent = alphaContent;
    copy->textName = textName;
    copy->textBaseValue = textBaseValue;
    copy->textToValue = textToValue;
    return copy;
}

void StatElement::RemapReferences(const platform::CloneMap& map) {
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    alphaContent = map.MapComponent(alphaContent);
    textName = map.MapComponent(textName);
    textBaseValue = map.MapComponent(textBaseValue);
    textToValue = map.MapComponent(textToValue);
}

// ---- ContainerAscendDialog ----

platform::Task<> ContainerAscendDialog::SetupAsync(State state, platform::CancellationToken token) {
    // Stored before the first suspension, because OnShow reads the state and may be called while
    // the rows are still being set up.
    _state = std::move(state);
    if (textName) {
        const bool named = !_state.EquipmentName.empty();
        Show(textName, named);
        if (named) textName->SetText(_state.EquipmentName);
    }
    platform::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    // Rows are made only when the pool is too small and are kept afterwards: three stats followed
    // by one leave three rows, and a later call with five adds two.
    while (_statElements.size() < _state.Stats.size()) {
        if (!statPrefab) {
            platform::Console::Error("ContainerAscendDialog: no stat row template");
            break;
        }
        platform::GameObject* made = platform::GameObject::Instantiate(
            &statPrefab->gameObject(), content ? &content->gameObject() : nullptr);
        auto* row = made ? made->GetComponent<StatElement>() : nullptr;
        // Leaving the loop matters here: without a new row the pool would not grow and the
        // condition would stay true for ever.
        if (!row) break;
        _statElements.push_back(row);
    }
    // Row set-ups stop when the caller cancels or when the dialog is destroyed. The source lives
    // in this coroutine until the rows have been awaited.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> rows;
    for (size_t i = 0; i < _statElements.size(); ++i) {
        if (i < _state.Stats.size()) {
            Show(_statElements[i], true);
            rows.push_back(_statElements[i]->SetupAsync(_state.Stats[i], linked.Token()));
        } else {
            Show(_statElements[i], false);
        }
    }
    if (textDescription) {
        const bool described = !_state.Description.empty();
        Show(textDescription, described);
        if (described) {
            // A reveal still running from the previous text would go on changing the visible count
            // of the new one.
            platform::Tweens::Kill(textDescription);
            // With rows above, the description starts with a line break, which leaves an empty
            // line between the two and counts towards its preferred height.
            textDescription->SetText(_state.Stats.empty() ? _state.Description : "\n" + _state.Description);
        }
    }
    co_await platform::WhenAll(std::move(rows));
}

// The two counts can differ either way: one stat on a pool of three gives 1, and three stats
// without a row template give 0.
size_t ContainerAscendDialog::ShownRows() const {
    return std::min(_state.Stats.size(), _statElements.size());
}

void ContainerAscendDialog::OnShow(bool isImmediate) {
    // Positions run downward, so the offset is negative: a name 30 high gives -30, a hidden or
    // missing one 0.
    const float nameOffset = IsActive(textName) ? -textName->preferredHeight() : 0;
    float y = 0;
    for (size_t i = 0; i < ShownRows(); ++i) {
        StatElement* row = _statElements[i];
        platform::RectTransform* rect = RectOf(row);
        if (rect) rect->SetAnchoredPosition({0, y});
        SetupMotionStat(isImmediate, row->rectContent, row->alphaContent);
        // With rows 40 high, the tops are 0, -40 and -80, and the description follows at -120.
        if (rect) y -= rect->rect().height;
    }
    if (textDescription) platform::Tweens::Kill(textDescription);
    const bool described = IsActive(textDescription);
    if (described) {
        const int length = ::Game::Widgets::ActorDialogue::VisibleCharacterCount(*textDescription);
        // Only the mode decides here; isImmediate does not shorten the reveal.
        if (_state.ShowMode == DialogShowMode::DoMove) {
            textDescription->SetMaxVisibleCharacters(0);
            platform::Tweens::MaxVisibleCharacters(textDescription, length, kRevealDuration)
                ->SetEase(platform::Ease::Linear);
        } else {
            textDescription->SetMaxVisibleCharacters(length);
        }
        textDescription->gameObject().SetAsLastSibling();
        if (auto* rect = RectOf(textDescription)) rect->SetAnchoredPosition({0, y});
        float h = textDescription->preferredHeight();
        // A lone short prompt is given the whole lower limit: with a limit of 100, a text 30 high
        // gets 100. Stat rows switch this off, and the text keeps its own height.
        if (isLimitContainerSize && h < minContainerSize && _state.Stats.empty()) h = minContainerSize;
        if (layoutTextDescription) layoutTextDescription->SetMinHeight(h);
        y -= h;
    }
    // Two rows 40 high without a description make 80 + 20 = 100; with a description its height is
    // already in y and no padding is added.
    const float contentHeight = std::abs(y) + (described ? 0 : kBottomPadding);
    if (scrollRect) {
        if (auto* content = scrollRect->content())
            content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, contentHeight);
        if (auto* view = RectOf(scrollRect)) {
            view->SetAnchoredPosition({view->anchoredPosition().x, nameOffset});
            view->SetOffsetMin({0, 0});
            view->SetOffsetMax({0, nameOffset});
        }
    }
    float height = std::abs(nameOffset) + contentHeight;
    // clamp requires its lower bound not to exceed the upper, so an upper limit below the lower
    // one is raised to it: limits of 100 and 0 always give 100. Only the box is limited; taller
    // content scrolls.
    if (isLimitContainerSize)
        height = std::clamp(height, minContainerSize, std::max(minContainerSize, maxContainerSize));
    _containerHeight = height;
    if (rectContainer) {
        platform::Tweens::Kill(rectContainer);
        if (isImmediate)
            rectContainer->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, _containerHeight);
        else
            platform::Tweens::SizeDelta(rectContainer, {rectContainer->sizeDelta().x, _containerHeight},
                                        kResizeDuration)
                ->SetEase(platform::Ease::OutQuad);
    }
    // Scrolls back to the top, after the content has its new height.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    ShowMotionStat(isImmediate);
}

// Puts a row in its start pose: transparent, and shifted by kRowSlide unless immediate. Older
// tweens are killed first, or they would keep moving the row away from it.
void ContainerAscendDialog::SetupMotionStat(bool isImmediate, platform::RectTransform* rect,
                                            platform::CanvasGroup* group) {
    if (rect) platform::Tweens::Kill(rect);
    if (group) {
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    if (rect) rect->SetAnchoredPosition({isImmediate ? 0.0f : kRowSlide, 0});
}

// Row i starts after 0.07 + 0.05 * i seconds, so the third waits 0.17 s. Immediate rows are
// already at x = 0, which leaves their move nothing to change, and their alpha is set at once.
void ContainerAscendDialog::ShowMotionStat(bool isImmediate) {
    for (size_t i = 0; i < ShownRows(); ++i) {
        StatElement* row = _statElements[i];
        const float delay = kRowFirstDelay + kRowDelayStep * static_cast<float>(i);
        if (row->rectContent)
            platform::Tweens::AnchorPos(row->rectContent, {0, 0}, kRowMoveDuration)
                ->SetEase(platform::Ease::OutQuad)
                .SetDelay(delay);
        if (!row->alphaContent) continue;
        if (isImmediate)
            row->alphaContent->SetAlpha(1);
        else
            platform::Tweens::Fade(row->alphaContent, 1, kRowFadeDuration)->SetDelay(delay);
    }
}

// State, height and row pool are left out, so a copy starts with an empty pool and makes its own
// rows in SetupAsync.
std::shared_ptr<platform::Component> ContainerAscendDialog::Clone() const {
    auto copy = std::make_shared<ContainerAscendDialog>();
    copy->rectContainer = rectContainer;
    copy->rectContent = rectContent;
    copy->alphaContent = alphaContent;
    copy->isLimitContainerSize = isLimitContainerSize;
    copy->minContainerSize = minContainerSize;
    copy->maxContainerSize = maxContainerSize;
    copy->textName = textName;
    copy->textDescription = textDescription;
    copy->layoutTextDescription = layoutTextDescription;
    copy->scrollRect = scrollRect;
    copy->statPrefab = statPrefab;
    return copy;
}

// Rects are mapped through their game object, which must not be read from a null pointer, hence
// the checks.
void ContainerAscendDialog::RemapReferences(const platform::CloneMap& map) {
    if (rectContainer) rectContainer = platform::AsRect(map.Map(&rectContainer->gameObject()));
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    alphaContent = map.MapComponent(alphaContent);
    textName = map.MapComponent(textName);
    textDescription = map.MapComponent(textDescription);
    layoutTextDescription = map.MapComponent(layoutTextDescription);
    scrollRect = map.MapComponent(scrollRect);
    statPrefab = map.MapComponent(statPrefab);
}

}  // namespace Game::Frontend::UI::View::AscendEquipment
