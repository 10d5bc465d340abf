/*
 * Shows the rate-up resources as a horizontal row of cards with a countdown to the end of the
 * rotation. SetupAsync stores the service, adds missing cards, places them and leaves them
 * transparent; Show then starts the countdown and fades and lifts the cards in. Set-up also stops
 * a running countdown and entrance, so a Show has to follow it for the row to be seen. Both phases
 * share the card list, the entrance sequence and the rotation subscription.
 */
#include "meta_ui/shop/tabs/container_rate_up_equipment.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "kit/ui/ui_operation_helper.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/model/equipment_chest_model.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {
namespace {

using Quendar::Core::TickSpan;
using Rotation = RetentionLayer::RotatingChestSystems::API;

// The step from one card's centre to the next: a card's width plus one gap.
constexpr float kRatePitch =
    ContainerRateUpEquipment::ELEMENT_SIZE + ContainerRateUpEquipment::ELEMENT_SPACING;

// "[-]hh:mm:ss" of a span, for the log.
std::string FormatSpan(TickSpan span) {
    // The cast drops fractions towards zero, so -90.5 seconds prints as -00:01:30 and -0.4 prints
    // as 00:00:00 with no sign. Hours are not wrapped into days: 100 hours prints as 100:00:00.
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    const auto s = total < 0 ? -total : total;
    char text[48];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", total < 0 ? "-" : "",
                  static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
    return text;
}

}  // namespace

// A result above zero implies that the service exists, which SetupAsync relies on when it reads
// the resources.
size_t ContainerRateUpEquipment::Count() const {
    return _state.Service ? _state.Service->ResourcesRateUp().size() : 0;
}

void ContainerRateUpEquipment::StopCountdown() {
    if (platform::IsAlive(timerCountdown)) timerCountdown->StopTime();
}

platform::Task<> ContainerRateUpEquipment::SetupAsync(State state, platform::CancellationToken token) {
    StopCountdown();
    // One subscription at most, however often the row is set up.
    _rotationFinished.Dispose();
    _rotationFinished = Rotation::OnFinishRotatingChest().Subscribe([this] { OnFinishTime(); });
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _state = std::move(state);
    // A running entry motion would fade the row in again: the row stays hidden until Show.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    // Taken from the new _state, and only to see how many cards are missing. Existing cards are
    // reused.
    const size_t n = Count();
    auto* content = scrollRect ? scrollRect->content() : nullptr;
    if (n > _elements.size() && platform::IsAlive(elementTemplate) && content) {
        auto made = co_await Quendar::Core::Utils::UIOperationHelper::InstantiateElementsAsync(
            platform::TextAnchor::MiddleCenter, *elementTemplate, *content,
            static_cast<int32_t>(n - _elements.size()), linked.Token());
        for (auto* element : made) {
            if (!element) continue;
            element->transform().SetLocalScale({BASE_ELEMENT_SCALE, BASE_ELEMENT_SCALE, BASE_ELEMENT_SCALE});
            _elements.push_back(element);
        }
    }
    // Counted again because making cards may have suspended, and another set-up could have
    // replaced _state meanwhile.
    const size_t count = Count();
    _cellPerRow = static_cast<int32_t>(std::min<size_t>(count, kMaxCellsPerRow));
    // Centre of the first card, chosen so that a row of _cellPerRow cards is centred on zero. With
    // sample values of 100 for the size and 10 for the gap, three cards give -(300 + 20) / 2 + 50
    // = -110, then 0 and 110. Cards beyond the cap simply continue to the right.
    float x = -(static_cast<float>(_cellPerRow) * ELEMENT_SIZE +
                static_cast<float>(_cellPerRow - 1) * ELEMENT_SPACING) *
                  0.5f +
              ELEMENT_SIZE * 0.5f;
    float width = 0;
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < _elements.size(); ++i) {
        auto* element = _elements[i];
        if (!platform::IsAlive(element)) continue;
        if (i >= count) {
            element->gameObject().SetActive(false);
            continue;
        }
        element->gameObject().SetActive(true);
        // Invisible until Show moves it in.
        if (auto* alpha = element->settings.alphaContent) {
            // Killed first, or a fade still running would write over the zero.
            platform::Tweens::Kill(alpha);
            alpha->SetAlpha(0);
        }
        // Places the card's root; the entrance in Show moves the inner rectContent, so the two do
        // not fight over one position.
        platform::AsRect(&element->gameObject())->SetAnchoredPosition({x, 0});
        auto shown = std::make_shared<const ::Game::Widgets::EconomyElement::State>(
            static_cast<int32_t>(i), _state.Service->ResourcesRateUp()[i]);
        setups.push_back(element->SetupAsync(std::move(shown), linked.Token()));
        x += kRatePitch;
        // Counts a gap after the last card as well: three cards of the sample sizes give 330, not
        // 320.
        width += kRatePitch;
    }
    // Never narrower than the scroll view: 330 in a view 500 wide becomes 500.
    if (content)
        content->SetSizeWithCurrentAnchors(
            platform::RectAxis::Horizontal,
            std::max(width, platform::AsRect(&scrollRect->gameObject())->rect().width));
    co_await platform::WhenAll(std::move(setups));
}

void ContainerRateUpEquipment::Show() {
    const auto task = RetentionLayer::Timers::Timer::Instance().GetIntervalTask(kRotatingChestKey);
    // What is left of the interval: 24 hours with 20 elapsed gives 4. With no such task it is
    // zero, which leads to the warning and no countdown, though the entrance still plays.
    const TickSpan remaining = task ? task->interval - task->timeElapsed : TickSpan::zero();
    StopCountdown();
    if (remaining > TickSpan::zero()) {
        if (platform::IsAlive(timerCountdown))
            timerCountdown->StartTime(remaining, [this] { OnFinishTime(); });
    } else {
        platform::Console::Warning(std::string(kTimespanLessThanZero) + FormatSpan(remaining));
    }
    // A second Show would otherwise leave the earlier sequence running on the same cards.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    _sequence = platform::Tweens::Sequence();
    _sequence->SetLink(&gameObject());
    // Cards may be fewer than resources if some could not be made, so both limits apply.
    const size_t n = std::min(Count(), _elements.size());
    for (size_t i = 0; i < n; ++i) {
        auto* element = _elements[i];
        if (!platform::IsAlive(element)) continue;
        auto* alpha = element->settings.alphaContent;
        auto* rect = element->settings.rectContent;
        // A slight stagger: 0.005 for the first card, 0.015 for the second, 0.025 for the third.
        const float delay = static_cast<float>(i) * 0.01f + 0.005f;
        if (rect) {
            platform::Tweens::Kill(rect);
            rect->SetAnchoredPosition({0, -200});
            auto rise = platform::Tweens::AnchorPos(rect, {0, 0}, 0.45f);
            rise->SetEase(platform::Ease::OutBack).SetDelay(delay);
            // Joined, so that the cards move side by side and killing _sequence stops them all.
            _sequence->Join(rise);
        }
        if (alpha) {
            platform::Tweens::Kill(alpha);
            alpha->SetAlpha(0);
            // Shorter than the rise with the same delay, so the card is fully opaque before it
            // settles.
            auto fade = platform::Tweens::Fade(alpha, 1, 0.2f);
            fade->SetDelay(delay);
            _sequence->Join(fade);
        }
    }
}

// The countdown returns with the next Show, but the rotation subscription only with the next
// SetupAsync.
void ContainerRateUpEquipment::Hide() {
    _rotationFinished.Dispose();
    StopCountdown();
}

// Reached both from the countdown running out and from the rotation's finish event. It only stops
// the clock; cards and layout stay as they are.
void ContainerRateUpEquipment::OnFinishTime() {
    StopCountdown();
}

// The subscription's callback captures this, so it must not outlive the row.
void ContainerRateUpEquipment::OnDestroy() {
    _rotationFinished.Dispose();
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
}

// Takes only the three references. The copy starts with no cards, service or subscription and gets
// them in its own SetupAsync.
std::shared_ptr<platform::Component> ContainerRateUpEquipment::Clone() const {
    auto copy = std::make_shared<ContainerRateUpEquipment>();
    copy->elementTemplate = elementTemplate;
    copy->scrollRect = scrollRect;
    copy->timerCountdown = timerCountdown;
    return copy;
}

// Until this runs, the copy's template, scroll view and countdown are still the source's.
void ContainerRateUpEquipment::RemapReferences(const platform::CloneMap& map) {
    elementTemplate = map.MapComponent(elementTemplate);
    scrollRect = map.MapComponent(scrollRect);
    timerCountdown = map.MapComponent(timerCountdown);
}

}  // namespace Game::MetaUI::Shop
