/*
 * Scrolls a row of day icons toward a goal stage. Initialization makes four icons from a prefab,
 * and their order in the icons vector is their order on screen, with the hidden spare last. Each
 * setup far from the goal moves the first icon to the back and slides the others one place left;
 * from two stages before the goal the icons stand still and the fill grows instead. Initialization
 * must come first, since a setup with fewer than two icons stops after the final icon. Showing and
 * hiding the row is separate and works on its offset, alpha and flag.
 */
#include "combat_presentation/hud/container_day.h"

#include <algorithm>
#include <string>
#include <utility>

#include "combat_presentation/hud/icon_day_element.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace Game::Hud {

namespace {
// Dereferences without a check, so the component must sit on an object with a RectTransform.
platform::RectTransform& RectOf(const platform::Component& c) {
    return *platform::AsRect(&c.gameObject());
}
}  // namespace

platform::Task<Quendar::Core::Result<>> ContainerDay::InitializeAsync(platform::CancellationToken) {
    // The flag starts from the object's real state, so a first request for that same state does
    // nothing.
    _isActive = gameObject().activeSelf();
    if (settings.rectFill) settings.rectFill->SetSizeDelta({0, settings.rectFill->sizeDelta().y});
    if (settings.iconPrefab && settings.rectContentIcon) {
        // The bound is inclusive: MAX_ICON_SHOWER is 3, so four icons are made, three to show and
        // one spare.
        for (int32_t i = 0; i <= MAX_ICON_SHOWER; ++i) {
            auto* object = platform::GameObject::Instantiate(&settings.iconPrefab->gameObject(),
                                                             &settings.rectContentIcon->gameObject());
            object->SetName("icon_" + std::to_string(i));
            object->SetActive(true);
            platform::AsRect(object)->SetAnchoredPosition(GetPosition(i));
            icons.push_back(object->GetComponent<IconDayElement>());
        }
    }
    SetMaskIcon(kMaskHidden);
    co_return Quendar::Core::Result<>::Ok();
}

void ContainerDay::SetMaskIcon(float value) {
    if (settings.maskToFinal) settings.maskToFinal->SetRight(value);
}

void ContainerDay::ResizeFill(float width) {
    if (!settings.rectFill) return;
    platform::Tweens::Kill(settings.rectFill);
    platform::Tweens::SizeDelta(settings.rectFill, {width, kFillHeight}, 0.2f);
}

platform::Task<> ContainerDay::SetupAsync(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                          int32_t goalStage, platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    const auto lifetime = linked.Token();
    if (settings.dayFinal)
        platform::LogFailures(
            settings.dayFinal->SetupAsync({goalStage, StageEventType::BossBattle}, lifetime))
            .Forget();
    if (icons.size() < 2) co_return;

    // With goal 10 this holds from stage 8. Stage 7 still scrolls, because it brings in 7, 8 and
    // 9, the last three days before the goal.
    const bool finalApproach = currentStage + 2 >= goalStage;
    if (!finalApproach) {
        // The first slot leaves on the left and comes back as the hidden spare on the right.
        IconDayElement* leaving = icons.front();
        auto& rect = RectOf(*leaving);
        leaving->gameObject().SetActive(true);
        platform::Tweens::Kill(&rect);
        auto slide = platform::Tweens::AnchorPos(&rect, GetHidePosition(), 0.3f);
        slide->SetEase(platform::Ease::OutSine);
        // The icon is hidden before it jumps to the spare place on the right, so the jump is not
        // seen. With four icons spare is 3, an x of 3 * 136 + 64 = 472.
        slide->OnComplete([leaving, &rect, spare = static_cast<int32_t>(icons.size()) - 1] {
            leaving->gameObject().SetActive(false);
            rect.SetAnchoredPosition(GetPosition(spare));
        });
        leaving->gameObject().SetAsLastSibling();
        platform::IgnoreCancellation(leaving->SetupSelectionAsync(false, lifetime)).Forget();
        icons.erase(icons.begin());
        icons.push_back(leaving);
    }

    // Stops the days at the last three before the goal: with goal 10, stages 5, 7 and 9 start at
    // 5, 7 and 7. A goal under 3 gives days below zero.
    const int32_t start = std::min(currentStage, goalStage - 3);
    // Leaves out the last icon, the spare.
    for (int32_t i = 0; i + 1 < static_cast<int32_t>(icons.size()); ++i) {
        IconDayElement* slot = icons[static_cast<size_t>(i)];
        auto& rect = RectOf(*slot);
        platform::Tweens::Kill(&rect);
        slot->gameObject().SetActive(true);
        const StageEventType type = i < static_cast<int32_t>(eventTypes.size())
                                        ? eventTypes[static_cast<size_t>(i)]
                                        : StageEventType::None;
        platform::LogFailures(slot->SetupAsync({start + i, type}, token)).Forget();
        if (finalApproach) {
            // The fill ends at the current icon: for stage 9 of 10, start is 7 and i is 2, so the
            // width is 272. At the goal itself no icon matches, and the fill is set after the
            // reveal.
            if (start + i == currentStage) ResizeFill(static_cast<float>(i) * WIDTH);
            platform::LogFailures(slot->SetupSelectionAsync(start + i == currentStage, lifetime)).Forget();
        } else {
            platform::LogFailures(slot->SetupSelectionAsync(i == 0, lifetime)).Forget();
            auto move = platform::Tweens::AnchorPos(&rect, GetPosition(i), 0.4f);
            // The icons follow one another: the third starts 0.17 s late and arrives at 0.57 s.
            move->SetDelay(static_cast<float>(i) * 0.085f);
            move->SetEase(platform::Ease::OutQuad);
        }
    }

    if (currentStage + 3 < goalStage) {
        SetMaskIcon(kMaskHidden);
        if (settings.dayFinal)
            platform::LogFailures(settings.dayFinal->SetupSelectionAsync(false, lifetime)).Forget();
        co_return;
    }
    IconDayElement* spare = icons.back();
    if (spare->gameObject().activeSelf()) spare->gameObject().SetActive(false);
    // Each call that gets this far plays the reveal from the hidden value again, even when the
    // mask is already open.
    auto reveal =
        platform::Tweens::Value(kMaskHidden, kMaskRevealed, 0.35f, [this](float v) { SetMaskIcon(v); });
    reveal->SetTarget(settings.maskToFinal);
    co_await reveal->AwaitCompletion(lifetime);
    // Comes after the awaited reveal, so the final icon lights up and the fill runs to it once the
    // mask has opened.
    if (currentStage >= goalStage) {
        if (settings.dayFinal)
            platform::LogFailures(settings.dayFinal->SetupSelectionAsync(true, lifetime)).Forget();
        ResizeFill(kFinalFillWidth);
    }
}

platform::Task<> ContainerDay::ActiveNextDayUIAsync(bool isActive, platform::CancellationToken) {
    if (isActive == _isActive) co_return;
    _isActive = isActive;
    if (settings.rectContent) platform::Tweens::Kill(settings.rectContent);
    if (settings.alphaContent) platform::Tweens::Kill(settings.alphaContent);
    if (isActive) {
        if (settings.alphaContent) {
            settings.alphaContent->SetAlpha(0);
            platform::Tweens::Fade(settings.alphaContent, 1, 0.3f);
        }
        if (settings.rectContent) {
            settings.rectContent->SetAnchoredPosition({0, 85});
            platform::Tweens::AnchorPosY(settings.rectContent, 0, 0.3f)->SetEase(platform::Ease::OutQuad);
        }
    } else if (settings.alphaContent) {
        platform::Tweens::Fade(settings.alphaContent, 0, 0.2f);
    }
}

void ContainerDay::HideAtOnce() {
    _isActive = false;
    if (settings.rectContent) platform::Tweens::Kill(settings.rectContent);
    if (settings.alphaContent) {
        platform::Tweens::Kill(settings.alphaContent);
        settings.alphaContent->SetAlpha(0);
    }
}

std::shared_ptr<platform::Component> ContainerDay::Clone() const {
    // The copy gets the settings but not the icons, which its own InitializeAsync makes.
    auto copy = std::make_shared<ContainerDay>();
    copy->settings = settings;
    return copy;
}

void ContainerDay::RemapReferences(const platform::CloneMap& map) {
    const auto rect = [&map](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    rect(settings.rectContent);
    rect(settings.rectContentIcon);
    rect(settings.rectFill);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.maskToFinal = map.MapComponent(settings.maskToFinal);
    settings.iconPrefab = map.MapComponent(settings.iconPrefab);
    settings.dayFinal = map.MapComponent(settings.dayFinal);
}

}  // namespace Game::Hud
