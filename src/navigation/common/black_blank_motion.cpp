/*
 * Restarts a backdrop's fade and its tip's slide whenever the component is enabled. OnEnable kills
 * the tweens still running, puts the start values back and starts both again, each skipped when
 * its target is not set.
 */
#include "navigation/common/black_blank_motion.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Game::Navigation::Common {

void BlackBlankMotion::OnEnable() {
    if (auto* group = settings.alphaGroup) {
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
        // The library's default ease, no delay.
        platform::Tweens::Fade(group, 1, settings.duration)->SetLink(&gameObject());
    }
    if (auto* tip = settings.rectTransform) {
        platform::Tweens::Kill(tip);
        // Set before the tween is made, so that the tip waits at its start during the delay. It
        // then travels from y -62 to 62, 124 units, in settings.duration.
        tip->SetAnchoredPosition(TipInitPosition);
        platform::Tweens::AnchorPos(tip, TipTargetPosition, settings.duration)
            ->SetEase(platform::Ease::OutSine)
            .SetDelay(settings.delay)
            .SetLink(&gameObject());
    }
}

std::shared_ptr<platform::Component> BlackBlankMotion::Clone() const {
    auto copy = std::make_shared<BlackBlankMotion>();
    copy->settings = settings;
    return copy;
}

void BlackBlankMotion::RemapReferences(const platform::CloneMap& map) {
    settings.alphaGroup = map.MapComponent(settings.alphaGroup);
    if (settings.rectTransform)
        settings.rectTransform = platform::AsRect(map.Map(&settings.rectTransform->gameObject()));
}

}  // namespace Game::Navigation::Common
