/*
 * Fills one day cell with its number, icon and frame, and animates its selected look. SetupAsync
 * resets the icon's scale and loads both sprites side by side; SetupSelectionAsync grows or
 * shrinks the icon while fading the highlight. Both kill the icon's running tweens before they
 * touch its scale, so the latest call decides the size. Both link the caller's token with
 * lifetime_, which OnDestroy cancels.
 */
#include "combat_presentation/hud/icon_day_element.h"

#include <string>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Hud {

using Quendar::ResourceManagement::ResourcesContext;

// Every type other than BossBattle, None included, falls to the second address, so the result is
// never null.
const char* IconDayElement::FrameAddress(StageEventType type) noexcept {
    return type == StageEventType::BossBattle ? "icon_event-stg-selected_01" : "icon_event-stg-selected_02";
}

float IconDayElement::FrameSize(StageEventType type) noexcept {
    return type == StageEventType::BossBattle ? 104 : 97;
}

platform::Task<> IconDayElement::SetupAsync(State state, platform::CancellationToken token) {
    state_ = state;
    if (settings.textStage) settings.textStage->SetText(std::to_string(state.stage));
    if (settings.imageIconWave) {
        // A grow or shrink still running from SetupSelectionAsync would go on writing the scale
        // after this reset, so it is killed first.
        platform::Tweens::Kill(&settings.imageIconWave->transform());
        settings.imageIconWave->transform().SetLocalScale({1, 1, 1});
    }
    if (settings.imageBorder) {
        // The frame is square: 104 by 104 for a boss battle, 97 by 97 otherwise.
        const float size = FrameSize(state.stageEventType);
        platform::AsRect(&settings.imageBorder->gameObject())->SetSizeDelta({size, size});
    }
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    co_await platform::WhenAll(
        ResourcesContext::SetSpriteAsync(settings.imageIconWave,
                                         ResourceUtils::GetIconStageEventAddress(state.stageEventType),
                                         linked.Token()),
        ResourcesContext::SetSpriteAsync(settings.imageBorder, FrameAddress(state.stageEventType),
                                         linked.Token()));
}

platform::Task<> IconDayElement::SetupSelectionAsync(bool isSelection, platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    auto* highlight = settings.objectSelected;
    auto* icon = settings.imageIconWave ? &settings.imageIconWave->transform() : nullptr;
    if (highlight) platform::Tweens::Kill(highlight);
    if (icon) platform::Tweens::Kill(icon);
    auto sequence = platform::Tweens::Sequence();
    if (isSelection) {
        // Growth starts from 1 each time, so selecting again replays the step from 1 to 1.25
        // instead of going on from a half-finished scale.
        if (icon) icon->SetLocalScale({1, 1, 1});
        if (highlight) {
            auto fade = platform::Tweens::Fade(highlight, 1, 0.25f);
            fade->SetEase(platform::Ease::OutQuad);
            sequence->Join(fade);
        }
        if (icon) {
            auto grow = platform::Tweens::Scale(icon, SCALE_SELECTION, 0.3f);
            grow->SetEase(platform::Ease::OutBack);
            sequence->Join(grow);
        }
    } else {
        // Deselecting sets no start value: highlight and icon leave from wherever the killed
        // tweens left them.
        if (highlight) sequence->Join(platform::Tweens::Fade(highlight, 0, 0.2f));
        if (icon) {
            auto shrink = platform::Tweens::Scale(icon, 1.0f, 0.3f);
            shrink->SetEase(platform::Ease::OutQuad);
            sequence->Join(shrink);
        }
    }
    co_await sequence->AwaitCompletion(linked.Token());
}

std::shared_ptr<platform::Component> IconDayElement::Clone() const {
    auto copy = std::make_shared<IconDayElement>();
    // The pointers still name the source's widgets until RemapReferences runs; state_ and
    // lifetime_ start fresh.
    copy->settings = settings;
    return copy;
}

void IconDayElement::RemapReferences(const platform::CloneMap& map) {
    settings.objectSelected = map.MapComponent(settings.objectSelected);
    settings.imageIconWave = map.MapComponent(settings.imageIconWave);
    settings.imageBorder = map.MapComponent(settings.imageBorder);
    settings.textStage = map.MapComponent(settings.textStage);
}

}  // namespace Game::Hud
