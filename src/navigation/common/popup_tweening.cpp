/*
 * Turns a popup's show and hide styles into tween sequences and keeps its touch flags in step with
 * them. Setup stops running motions and writes the start values; Show and Hide each build a
 * sequence, tie it to the game object and await its end. The three share a motion counter: each
 * call raises it, and a Show or Hide whose number is no longer the latest leaves the flags alone
 * when it wakes. A missing canvas group or content panel just drops its half of the motion.
 */
#include "navigation/common/popup_tweening.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Game::Navigation::Common {

namespace {

using platform::Ease;

constexpr std::array<std::pair<std::string_view, Ease>, 31> kEaseNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

// Depth becomes 0, so a scale written through here also sets the panel's z scale to 0, not 1.
platform::Vector3 Flat(platform::Vector2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

std::optional<Ease> PopupTweening::EaseByName(std::string_view name) {
    // A linear, case-sensitive search: "InSine" is found, while "insine" or an empty name gives
    // nullopt.
    for (const auto& [n, ease] : kEaseNames)
        if (n == name) return ease;
    return std::nullopt;
}

void PopupTweening::ApplyEase(platform::Tween& tween, const Style& style) const {
    // The custom flag wins: easeType is ignored while it is set, and customCurve is ignored while
    // it is not.
    if (style.IsEased())
        tween.SetEase(platform::MakeCurve(style.customCurve));
    else
        tween.SetEase(style.easeType);
}

void PopupTweening::Setup() {
    // Raising the counter marks any Show or Hide still waiting as outdated.
    ++motion_;
    isShowing_ = false;
    auto* group = settings.alphaGroup;
    auto* content = settings.rectContent;
    // Tweens are stopped before the values below are written; one still running would overwrite
    // them on its next step.
    if (group) platform::Tweens::Kill(group);
    if (content) platform::Tweens::Kill(content);
    if (group) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(true);
    }
    if (!content) return;
    const Style& show = settings.showStyle;
    // Only the property the show style animates is reset, so a sliding panel keeps its scale and a
    // scaling one keeps its position.
    if (show.type == Type::Position)
        content->SetAnchoredPosition(show.initValue);
    else
        content->SetLocalScale(Flat(show.initValue));
}

// Fade and movement are joined with the same duration, so they start and end together. Only end
// values are given; the start is what Setup wrote. For a slide with OutQuad, half the time gives
// group progress 0.75, and the linear children follow it: alpha is 0.75. Easing the children as
// well would give about 0.94.
platform::SequencePtr PopupTweening::BuildShow() const {
    const Style& style = settings.showStyle;
    auto sequence = platform::Tweens::Sequence();
    platform::TweenPtr fade, move;
    if (settings.alphaGroup) fade = platform::Tweens::Fade(settings.alphaGroup, 1, style.duration);
    if (settings.rectContent) {
        if (style.type == Type::Position)
            move = platform::Tweens::AnchorPos(settings.rectContent, style.targetValue, style.duration);
        else
            move = platform::Tweens::Scale(settings.rectContent, Flat(style.targetValue), style.duration);
    }
    // A slide eases the group as a whole; a scale eases each tween. The other level is Linear,
    // never the project default, so the ease applies once.
    for (auto& tween : {fade, move}) {
        if (!tween) continue;
        if (style.type == Type::Scale)
            ApplyEase(*tween, style);
        else
            tween->SetEase(Ease::Linear);
        sequence->Join(tween);
    }
    if (style.type == Type::Scale)
        sequence->SetEase(Ease::Linear);
    else
        ApplyEase(*sequence, style);
    return sequence;
}

// Starts from the values the popup has at that moment, and never reads the hide style's initValue.
platform::SequencePtr PopupTweening::BuildHide() const {
    const Style& style = settings.hideStyle;
    auto sequence = platform::Tweens::Sequence();
    platform::TweenPtr fade, move;
    if (settings.alphaGroup) fade = platform::Tweens::Fade(settings.alphaGroup, 0, style.duration);
    if (settings.rectContent) {
        if (style.type == Type::Position)
            move = platform::Tweens::AnchorPos(settings.rectContent, style.targetValue, style.duration);
        else
            move = platform::Tweens::Scale(settings.rectContent, Flat(style.targetValue), style.duration);
    }
    // Both types ease the group as a whole.
    for (auto& tween : {fade, move}) {
        if (!tween) continue;
        tween->SetEase(Ease::Linear);
        sequence->Join(tween);
    }
    ApplyEase(*sequence, style);
    return sequence;
}

platform::Task<> PopupTweening::Show(platform::CancellationToken token) {
    // Remembers this call's number across the wait. After Setup (1) and Show (2), a Hide (3) makes
    // the show find 2 against 3 and return without enabling the group.
    const uint32_t motion = ++motion_;
    auto sequence = BuildShow();
    // Setup's stop by target reaches the group through the canvas group.
    if (settings.alphaGroup)
        sequence->SetTarget(settings.alphaGroup);
    else if (settings.rectContent)
        sequence->SetTarget(settings.rectContent);
    sequence->SetLink(&gameObject());
    co_await sequence->AwaitCompletion(token);
    // A show stopped by Setup, or overtaken by a hide, leaves the flags to what came after it.
    if (!sequence->IsComplete() || motion != motion_) co_return;
    if (settings.alphaGroup) {
        settings.alphaGroup->SetInteractable(true);
        settings.alphaGroup->SetBlocksRaycasts(true);
    }
    isShowing_ = true;
}

platform::Task<> PopupTweening::Hide(platform::CancellationToken token) {
    const uint32_t motion = ++motion_;
    isShowing_ = false;
    // Input to the popup's own controls is cut before the motion, but raycasts stay blocked until
    // the end so that touches do not fall through to what lies beneath.
    if (settings.alphaGroup) settings.alphaGroup->SetInteractable(false);
    auto sequence = BuildHide();
    if (settings.alphaGroup)
        sequence->SetTarget(settings.alphaGroup);
    else if (settings.rectContent)
        sequence->SetTarget(settings.rectContent);
    sequence->SetLink(&gameObject());
    co_await sequence->AwaitCompletion(token);
    // Releasing the raycasts after a newer Setup or Show would open a popup that is in use again
    // to touches passing through.
    if (!sequence->IsComplete() || motion != motion_) co_return;
    if (settings.alphaGroup) settings.alphaGroup->SetBlocksRaycasts(false);
}

std::shared_ptr<platform::Component> PopupTweening::Clone() const {
    auto copy = std::make_shared<PopupTweening>();
    // Only the settings are copied, so the copy starts not showing and with its counter at 0. Its
    // pointers still name the source's objects until RemapReferences runs.
    copy->settings = settings;
    return copy;
}

void PopupTweening::RemapReferences(const platform::CloneMap& map) {
    settings.alphaGroup = map.MapComponent(settings.alphaGroup);
    // The rect is mapped by way of its game object, so it has to be checked for null before that
    // object is reached.
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
}

}  // namespace Game::Navigation::Common
