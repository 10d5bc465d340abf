/*
 * Declares which layout properties fill which fields of the buttons, motions and tooltip
 * components, and registers the readers in one call. Plain fields need only their names, enums
 * given as text go through the name tables, and the two properties that belong to the selectable
 * are read by a function of their own.
 */
#include "kit/ui/interaction_layout_readers.h"

#include <string_view>
#include <utility>

#include "kit/particles/attachment_particle.h"
#include "kit/ui/advance_button.h"
#include "kit/ui/tooltip_element.h"
#include "kit/ui/tooltip_system.h"
#include "kit/ui/tooltip_trigger.h"
#include "platform/layout/layout_fields.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Quendar::Core::Utils {

namespace {

using platform::ComponentEntry;

// Pairs of layout text and enum value. The table sits inside a type so that it can be passed to
// platform::NamesFrom as a template argument; a new ease needs a pair here to get a name.
struct EaseNames {
    static constexpr std::pair<std::string_view, platform::Ease> kNames[] = {
        {"Linear", platform::Ease::Linear},   {"InQuad", platform::Ease::InQuad},
        {"OutQuad", platform::Ease::OutQuad}, {"InOutQuad", platform::Ease::InOutQuad},
        {"OutBack", platform::Ease::OutBack}, {"InSine", platform::Ease::InSine},
        {"OutSine", platform::Ease::OutSine}, {"InOutSine", platform::Ease::InOutSine},
    };
};

// The nine anchors, three heights by three sides, in the same form as the eases.
struct AnchorNames {
    using A = platform::TextAnchor;
    static constexpr std::pair<std::string_view, A> kNames[] = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight},
    };
};

}  // namespace

// The ease is listed with its property name and its table because it is written as text, while the
// duration is listed by name alone.
LAYOUT_FIELDS(AdvanceButtonMotionMobile::Style, (ease, "ease", platform::NamesFrom<EaseNames>), duration)
LAYOUT_SETTINGS(AdvanceButtonMotion, baseScale, scaleAmount, isHasHoverMotion, isHasOverHoverMotion, rect)
LAYOUT_FIELDS(AdvanceButtonMotionMobile, settings.baseScale, settings.scaleAmount, settings.isHasHoverMotion,
              settings.isHasOverHoverMotion, settings.rect, downStyle, upStyle)

// The button's own graphic unless a path names another; "interactable" is the selectable's.
void ReadSelectable(const ComponentEntry& e, AdvanceButton& b) {
    // Without this property the button keeps the state it has; SetInteractable is not called with
    // a default.
    if (e.props.contains("interactable")) {
        bool interactable = true;
        platform::LayoutKind<bool>::Read({e, e.props["interactable"], "interactable"}, interactable);
        b.SetInteractable(interactable);
    }
    // The property names an object, and the callback takes the Graphic from it. The button is
    // captured by reference, so it must still exist when the callback runs.
    if (e.props.contains("targetGraphic"))
        platform::BindLayoutReference(
            {e, e.props["targetGraphic"], "targetGraphic"},
            [&b](platform::GameObject* o) { b.SetTargetGraphic(o->GetComponent<platform::Graphic>()); });
}
// These fields live in the button's advance member. The two names that do not are passed to
// LAYOUT_MORE below, together with the function that reads them.
LAYOUT_FIELDS(AdvanceButton, advance.type, advance.onClickCoreSfxId, advance.onHoverCoreSfxId,
              advance.onOutCoreSfxId, advance.holdingIntervalTime, advance.timeIntervalDecreaseOverTimeFactor,
              advance.motion)
LAYOUT_MORE(AdvanceButton, ReadSelectable, "interactable", "targetGraphic")

LAYOUT_SETTINGS(TooltipSystem, canvasParent, rectTooltipPopup, rectTooltipElement, defaultElementTemplate,
                keywordTemplate, enemyIntentTemplate, economyTemplate)
LAYOUT_SETTINGS(TooltipTrigger, spaceType, (textAnchor, "textAnchor", platform::NamesFrom<AnchorNames>),
                rectAnchor)
LAYOUT_FIELDS(TooltipElement, rectContent)

void RegisterInteractionLayoutReaders() {
    // The particle readers belong to the same call, so a caller need not register them apart.
    Game::RegisterParticleLayoutReaders();
    platform::RegisterLayoutReaders<AdvanceButton, AdvanceButtonMotion, AdvanceButtonMotionMobile,
                                    TooltipSystem, TooltipTrigger, TooltipElement>();
}

}  // namespace Quendar::Core::Utils
