#include "navigation/common/common_layout_readers.h"

#include <string>

#include "navigation/common/base_toast_element.h"
#include "navigation/common/black_blank_motion.h"
#include "navigation/common/common_popup.h"
#include "navigation/common/loading_popup.h"
#include "navigation/common/popup_tweening.h"
#include "navigation/common/toast_notification.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
#include "platform/layout/layout_reader.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Navigation::Common {

namespace {

using platform::BindPart;
using platform::ComponentEntry;

platform::Vector2 Vec2Of(const ComponentEntry& e, const nlohmann::json& v, const std::string& field,
                         platform::Vector2 fallback) {
    if (v.is_null()) return fallback;
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        e.Fail(field + " is not an [x, y] pair");
    return {v[0].get<float>(), v[1].get<float>()};
}

// {"type": "Scale" | "Position", "initValue": [x, y], "targetValue": [x, y], "duration": s,
//  "easeType": "OutBack" | ... | "Custom", "customCurve": [[t, v, inTangent, outTangent], ...]}
PopupTweening::Style StyleOf(const ComponentEntry& e, const char* key, PopupTweening::Style style) {
    if (!e.props.contains(key)) return style;
    const nlohmann::json& s = e.props[key];
    const std::string name = key;
    if (!s.is_object()) e.Fail(name + " is not an object");
    if (s.contains("type")) {
        const auto& t = s["type"];
        if (t == "Scale")
            style.type = PopupTweening::Type::Scale;
        else if (t == "Position")
            style.type = PopupTweening::Type::Position;
        else
            e.Fail(name + ".type " + t.dump() + " is neither Scale nor Position");
    }
    style.initValue = Vec2Of(e, s.value("initValue", nlohmann::json()), name + ".initValue", style.initValue);
    style.targetValue =
        Vec2Of(e, s.value("targetValue", nlohmann::json()), name + ".targetValue", style.targetValue);
    if (s.contains("duration")) {
        if (!s["duration"].is_number() || s["duration"].get<float>() < 0)
            e.Fail(name + ".duration is not a number of seconds");
        style.duration = s["duration"].get<float>();
    }
    if (s.contains("easeType")) {
        const auto& v = s["easeType"];
        if (!v.is_string()) e.Fail(name + ".easeType is not a name");
        const std::string ease = v.get<std::string>();
        if (ease == "Custom") {
            style.customEase = true;
        } else if (auto known = PopupTweening::EaseByName(ease)) {
            style.customEase = false;
            style.easeType = *known;
        } else {
            e.Fail("unknown " + name + ".easeType \"" + ease + "\"");
        }
    }
    if (s.contains("customCurve")) {
        const auto& keys = s["customCurve"];
        if (!keys.is_array()) e.Fail(name + ".customCurve is not a list of keys");
        style.customCurve.clear();
        for (const auto& k : keys) {
            if (!k.is_array() || k.size() != 4)
                e.Fail(name + ".customCurve holds a key other than [t, v, inTangent, outTangent]");
            for (const auto& n : k)
                if (!n.is_number()) e.Fail(name + ".customCurve holds a key that is not four numbers");
            style.customCurve.push_back(
                {k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
        }
    }
    if (style.customEase && style.customCurve.empty())
        e.Fail(name + " eases by \"Custom\" but has no customCurve keys");
    return style;
}

void ReadPopupTweening(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<PopupTweening>()->settings;
    BindPart(e, "alphaGroup", s.alphaGroup);
    BindPart(e, "rectContent", s.rectContent);
    s.showStyle = StyleOf(e, "showStyle", s.showStyle);
    s.hideStyle = StyleOf(e, "hideStyle", s.hideStyle);
}

void ReadBlackBlankMotion(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<BlackBlankMotion>()->settings;
    BindPart(e, "alphaGroup", s.alphaGroup);
    BindPart(e, "rectTransform", s.rectTransform);
    s.duration = e.Float("duration", s.duration);
    s.delay = e.Float("delay", s.delay);
}

void ReadToastElementBase(const ComponentEntry& e, BaseToastElement::Settings& s) {
    BindPart(e, "rectContent", s.rectContent);
    BindPart(e, "alphaContent", s.alphaContent);
    s.initPos = e.Vec2("initPos", s.initPos);
    s.targetPos = e.Vec2("targetPos", s.targetPos);
    s.initSize = e.Vec2("initSize", s.initSize);
    s.targetSize = e.Vec2("targetSize", s.targetSize);
}

void ReadToastElement(const ComponentEntry& e) {
    auto* element = e.node.AddComponent<ToastElement>();
    ReadToastElementBase(e, element->settings);
    BindPart(e, "text", element->text);
}

void ReadToastNotification(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<ToastNotification>()->settings;
    BindPart(e, "rectContent", s.rectContent);
    BindPart(e, "alphaContent", s.alphaContent);
    BindPart(e, "textDescription", s.textDescription);
    BindPart(e, "stripTemplate", s.stripTemplate);
}

void ReadCommonPopup(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<CommonPopup>()->settings;
    BindPart(e, "rectContent", s.rectContent);
    BindPart(e, "popupTweening", s.popupTweening);
    BindPart(e, "textDescription", s.textDescription);
    BindPart(e, "btnReject", s.btnReject);
    BindPart(e, "btnAccept", s.btnAccept);
    BindPart(e, "btnHide", s.btnHide);
}

void ReadLoadingPopup(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<LoadingPopup>()->settings;
    BindPart(e, "canvasGroup", s.canvasGroup);
    BindPart(e, "rectContent", s.rectContent);
}

}  // namespace

void RegisterCommonLayoutReaders() {
    platform::LayoutLoader::RegisterReader("PopupTweening", ReadPopupTweening);
    platform::LayoutLoader::RegisterReader("BlackBlankMotion", ReadBlackBlankMotion);
    platform::LayoutLoader::RegisterReader("ToastElement", ReadToastElement);
    platform::LayoutLoader::RegisterReader("ToastNotification", ReadToastNotification);
    platform::LayoutLoader::RegisterReader("CommonPopup", ReadCommonPopup);
    platform::LayoutLoader::RegisterReader("LoadingPopup", ReadLoadingPopup);
}

}  // namespace Game::Navigation::Common
