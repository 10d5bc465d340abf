/*
 * Turns the JSON properties of the shared popup parts into their settings. Most fields are bound
 * by the macros near the end; the two styles of PopupTweening go through StyleOf, which starts
 * from the component's present style and overrides just the fields the layout gives. A wrong value
 * ends in Fail with the field's name. RegisterCommonLayoutReaders has to run before a layout using
 * these parts is built.
 */
#include "navigation/common/common_layout_readers.h"

#include <string>

#include "navigation/common/base_toast_element.h"
#include "navigation/common/black_blank_motion.h"
#include "navigation/common/common_popup.h"
#include "navigation/common/loading_popup.h"
#include "navigation/common/popup_tweening.h"
#include "navigation/common/toast_notification.h"
#include "platform/layout/layout_fields.h"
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

using platform::ComponentEntry;

// Null stands for a field that was not given and keeps the fallback; anything else must be exactly
// two numbers. The reads in the last line rely on Fail throwing.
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
    // A style the layout leaves out keeps the component's own defaults whole.
    if (!e.props.contains(key)) return style;
    const nlohmann::json& s = e.props[key];
    const std::string name = key;
    if (!s.is_object()) e.Fail(name + " is not an object");
    if (s.contains("type")) {
        const auto& t = s["type"];
        // Comparing a JSON value of another kind with a text is simply false, so a type of 3 also
        // ends in Fail; dump() prints it whatever its kind.
        if (t == "Scale")
            style.type = PopupTweening::Type::Scale;
        else if (t == "Position")
            style.type = PopupTweening::Type::Position;
        else
            e.Fail(name + ".type " + t.dump() + " is neither Scale nor Position");
    }
    // An absent key becomes null here, which makes Vec2Of return the value the style already has.
    style.initValue = Vec2Of(e, s.value("initValue", nlohmann::json()), name + ".initValue", style.initValue);
    style.targetValue =
        Vec2Of(e, s.value("targetValue", nlohmann::json()), name + ".targetValue", style.targetValue);
    if (s.contains("duration")) {
        // Zero seconds is accepted, a negative duration is not.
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
            // A named ease has to switch the custom one off, as the style passed in may already
            // have it on.
            style.customEase = false;
            style.easeType = *known;
        } else {
            e.Fail("unknown " + name + ".easeType \"" + ease + "\"");
        }
    }
    if (s.contains("customCurve")) {
        const auto& keys = s["customCurve"];
        if (!keys.is_array()) e.Fail(name + ".customCurve is not a list of keys");
        // The layout's keys replace the style's earlier ones instead of adding to them; an empty
        // list therefore leaves no curve.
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
    // Checked last, once both fields are read, because the ease and the keys may each come from
    // the layout or from the style passed in. Custom with "customCurve": [] fails here, while a
    // named ease with no keys passes.
    if (style.customEase && style.customCurve.empty())
        e.Fail(name + " eases by \"Custom\" but has no customCurve keys");
    return style;
}

void ReadStyles(const ComponentEntry& e, PopupTweening& tweening) {
    tweening.settings.showStyle = StyleOf(e, "showStyle", tweening.settings.showStyle);
    tweening.settings.hideStyle = StyleOf(e, "hideStyle", tweening.settings.hideStyle);
}

}  // namespace

// The styles are read by hand: an ease is a name or "Custom" with its curve's keys, checked together.
LAYOUT_SETTINGS(PopupTweening, alphaGroup, rectContent)
LAYOUT_MORE(PopupTweening, ReadStyles, "showStyle", "hideStyle")
LAYOUT_SETTINGS(BlackBlankMotion, alphaGroup, rectTransform, duration, delay)
LAYOUT_FIELDS(ToastElement, settings.rectContent, settings.alphaContent, settings.initPos, settings.targetPos,
              settings.initSize, settings.targetSize, text)
LAYOUT_SETTINGS(ToastNotification, rectContent, alphaContent, textDescription, stripTemplate)
LAYOUT_SETTINGS(CommonPopup, rectContent, popupTweening, textDescription, btnReject, btnAccept, btnHide)
LAYOUT_SETTINGS(LoadingPopup, canvasGroup, rectContent)

void RegisterCommonLayoutReaders() {
    // Lists the same six types as the macros above; a new shared part needs its entry in both
    // places.
    platform::RegisterLayoutReaders<PopupTweening, BlackBlankMotion, ToastElement, ToastNotification,
                                    CommonPopup, LoadingPopup>();
}

}  // namespace Game::Navigation::Common
