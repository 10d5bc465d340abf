#include "kit/ui/interaction_layout_readers.h"

#include <string>

#include "kit/ui/advance_button.h"
#include "kit/ui/tooltip_element.h"
#include "kit/ui/tooltip_system.h"
#include "kit/ui/tooltip_trigger.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Quendar::Core::Utils {

using Audio::CoreSfxId;
using platform::ComponentEntry;
using platform::GameObject;

namespace {

CoreSfxId Sfx(const ComponentEntry& e, const char* key) {
    return e.Enum(key, CoreSfxId::None,
                  {{"None", CoreSfxId::None},
                   {"OnButtonClick", CoreSfxId::OnButtonClick},
                   {"OnButtonHold", CoreSfxId::OnButtonHold},
                   {"OnButtonClickT2", CoreSfxId::OnButtonClickT2}});
}

platform::Ease EaseOf(const ComponentEntry& e, const nlohmann::json& style, platform::Ease fallback) {
    if (!style.contains("ease")) return fallback;
    static const std::pair<const char*, platform::Ease> names[] = {
        {"Linear", platform::Ease::Linear},   {"InQuad", platform::Ease::InQuad},
        {"OutQuad", platform::Ease::OutQuad}, {"InOutQuad", platform::Ease::InOutQuad},
        {"OutBack", platform::Ease::OutBack}, {"InSine", platform::Ease::InSine},
        {"OutSine", platform::Ease::OutSine}, {"InOutSine", platform::Ease::InOutSine},
    };
    const auto& v = style["ease"];
    if (v.is_string())
        for (auto& [name, ease] : names)
            if (v.get_ref<const std::string&>() == name) return ease;
    e.Fail("unknown ease " + v.dump());
}

AdvanceButtonMotionMobile::Style StyleOf(const ComponentEntry& e, const char* key) {
    AdvanceButtonMotionMobile::Style style;
    if (!e.props.contains(key)) return style;
    const auto& s = e.props[key];
    if (!s.is_object()) e.Fail(std::string(key) + " must be an object");
    style.ease = EaseOf(e, s, style.ease);
    if (s.contains("duration")) {
        if (!s["duration"].is_number()) e.Fail(std::string(key) + ".duration must be a number");
        style.duration = s["duration"].get<float>();
    }
    return style;
}

void ReadMotion(AdvanceButtonMotion& m, const ComponentEntry& e) {
    auto& s = m.settings;
    s.baseScale = e.Vec2("baseScale", s.baseScale);
    s.scaleAmount = e.Float("scaleAmount", s.scaleAmount);
    s.isHasHoverMotion = e.props.value("isHasHoverMotion", s.isHasHoverMotion);
    s.isHasOverHoverMotion = e.props.value("isHasOverHoverMotion", s.isHasOverHoverMotion);
    AdvanceButtonMotion* mp = &m;
    e.Reference("rect", [mp](GameObject* o) { mp->settings.rect = &o->transform(); });
}

void ReadAdvanceButton(const ComponentEntry& e) {
    auto* b = e.node.AddComponent<AdvanceButton>();
    b->SetInteractable(e.props.value("interactable", true));
    e.Reference("targetGraphic",
                [b](GameObject* o) { b->SetTargetGraphic(o->GetComponent<platform::Graphic>()); });
    auto& a = b->advance;
    a.type = e.Enum("type", InteractionType::SinglePress,
                    {{"SinglePress", InteractionType::SinglePress},
                     {"RepeatOnHeld", InteractionType::RepeatOnHeld},
                     {"HoldOrPress", InteractionType::HoldOrPress}});
    a.onClickCoreSfxId = Sfx(e, "onClickCoreSfxId");
    a.onHoverCoreSfxId = Sfx(e, "onHoverCoreSfxId");
    a.onOutCoreSfxId = Sfx(e, "onOutCoreSfxId");
    a.holdingIntervalTime = e.Float("holdingIntervalTime", a.holdingIntervalTime);
    a.timeIntervalDecreaseOverTimeFactor =
        e.Float("timeIntervalDecreaseOverTimeFactor", a.timeIntervalDecreaseOverTimeFactor);
    platform::LayoutContext* ctx = &e.ctx;
    e.Reference("motion", [b, ctx](GameObject* o) {
        b->advance.motion = o->GetComponent<AdvanceButtonMotion>();
        if (!b->advance.motion) ctx->Fail("AdvanceButton motion names a node without a motion");
    });
}

void ReadTooltipSystem(const ComponentEntry& e) {
    auto* t = e.node.AddComponent<TooltipSystem>();
    e.Reference("canvasParent",
                [t](GameObject* o) { t->settings.canvasParent = o->GetComponent<platform::Canvas>(); });
    e.Reference("rectTooltipPopup",
                [t](GameObject* o) { t->settings.rectTooltipPopup = platform::AsRect(o); });
    e.Reference("rectTooltipElement",
                [t](GameObject* o) { t->settings.rectTooltipElement = platform::AsRect(o); });
    e.Reference("defaultElementTemplate", [t](GameObject* o) {
        t->settings.defaultElementTemplate = o->GetComponent<TooltipElement>();
    });
    e.Reference("keywordTemplate",
                [t](GameObject* o) { t->settings.keywordTemplate = o->GetComponent<BaseTooltipPopup>(); });
    e.Reference("enemyIntentTemplate", [t](GameObject* o) {
        t->settings.enemyIntentTemplate = o->GetComponent<BaseTooltipPopup>();
    });
    e.Reference("economyTemplate",
                [t](GameObject* o) { t->settings.economyTemplate = o->GetComponent<BaseTooltipPopup>(); });
}

void ReadTooltipTrigger(const ComponentEntry& e) {
    auto* t = e.node.AddComponent<TooltipTrigger>();
    t->settings.spaceType =
        e.Enum("spaceType", SpaceType::ScreenSpace,
               {{"ScreenSpace", SpaceType::ScreenSpace}, {"WorldSpace", SpaceType::WorldSpace}});
    using platform::TextAnchor;
    t->settings.textAnchor = e.Enum("textAnchor", TextAnchor::UpperLeft,
                                    {{"UpperLeft", TextAnchor::UpperLeft},
                                     {"UpperCenter", TextAnchor::UpperCenter},
                                     {"UpperRight", TextAnchor::UpperRight},
                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                     {"MiddleRight", TextAnchor::MiddleRight},
                                     {"LowerLeft", TextAnchor::LowerLeft},
                                     {"LowerCenter", TextAnchor::LowerCenter},
                                     {"LowerRight", TextAnchor::LowerRight}});
    e.Reference("rectAnchor", [t](GameObject* o) { t->settings.rectAnchor = platform::AsRect(o); });
}

}  // namespace

void RegisterInteractionLayoutReaders() {
    static const bool registered = [] {
        using platform::LayoutLoader;
        LayoutLoader::RegisterReader("AdvanceButton", ReadAdvanceButton);
        LayoutLoader::RegisterReader("AdvanceButtonMotion", [](const ComponentEntry& e) {
            ReadMotion(*e.node.AddComponent<AdvanceButtonMotion>(), e);
        });
        LayoutLoader::RegisterReader("AdvanceButtonMotionMobile", [](const ComponentEntry& e) {
            auto* m = e.node.AddComponent<AdvanceButtonMotionMobile>();
            ReadMotion(*m, e);
            m->downStyle = StyleOf(e, "downStyle");
            m->upStyle = StyleOf(e, "upStyle");
        });
        LayoutLoader::RegisterReader("TooltipSystem", ReadTooltipSystem);
        LayoutLoader::RegisterReader("TooltipTrigger", ReadTooltipTrigger);
        LayoutLoader::RegisterReader("TooltipElement", [](const ComponentEntry& e) {
            auto* row = e.node.AddComponent<TooltipElement>();
            e.Reference("rectContent", [row](GameObject* o) { row->rectContent = platform::AsRect(o); });
        });
        return true;
    }();
    (void)registered;
}

}  // namespace Quendar::Core::Utils
