#include "meta_ui/rewards/power_toast/power_notification.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/cells/cell_text.h"
#include "core/utilities/big_number_visualizer.h"
#include "kit/ui/ui_utils.h"
#include "meta/equipment/equipments_api.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/entities/selection/token.h"
#include "widgets/color_utils.h"

namespace Game::Frontend::UI::Popup {
namespace {

using platform::Ease;
namespace Tweens = platform::Tweens;

// Equal within a millionth of the larger magnitude, or within eight of the smallest positive
// (subnormal) floats near 0.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

// A number counted on screen: the short form, one decimal at most.
std::string Counted(float x) {
    return Quendar::Core::BigNumberVisualizer::Convert(x, 1);
}

const std::string& ModifierColor(TokenModifierType type) {
    return Widgets::ColorUtils::HexColorByModifierType().at(type);
}

}  // namespace

void PowerNotification::Initialize() {
    MonoSingleton::Initialize();
    Hide();
}

void PowerNotification::InitializeProperty() {
    using Equipments = RetentionLayer::Progressions::Equipments::API;
    // The member ends the subscription with the toast; a second call replaces the first.
    _disposable = Equipments::PowerProperty().Subscribe([this](float value) { OnValueChange(value); });
    Equipments::UpdatePowerProperty();
}

void PowerNotification::Hide() {
    if (settings.rectContent) settings.rectContent->gameObject().SetActive(false);
}

bool PowerNotification::IsShowing() const {
    return settings.rectContent && settings.rectContent->gameObject().activeSelf();
}

std::string PowerNotification::BonusText(float amount) const {
    return Quendar::Core::Utils::UIUtils::WithColor(Counted(amount), _color);
}

void PowerNotification::OnValueChange(float value) {
    auto* content = settings.rectContent;
    auto* contentAlpha = settings.alphaContent;
    auto* textValue = settings.textValue;
    auto* textBonus = settings.textBonus;
    auto* arrow = settings.rectArrow;
    auto* arrowAlpha = settings.alphaArrow;
    if (!content || !contentAlpha || !textValue || !textBonus || !arrow || !arrowAlpha) return;

    // 1. No change worth telling: only hidden, the value kept.
    if (Approximately(value, _currentValue)) {
        Hide();
        return;
    }
    // 2. The difference and its colour.
    const float from = _currentValue;
    const float diff = std::fabs(value - from);
    const bool up = from < value;
    _color = ModifierColor(up ? TokenModifierType::Increase : TokenModifierType::Decrease);
    // 3. The arrow pictures.
    if (settings.arrowIncrease) settings.arrowIncrease->gameObject().SetActive(up);
    if (settings.arrowDecrease) settings.arrowDecrease->gameObject().SetActive(value <= from);
    // 4-5. The texts start at the old value and the whole difference.
    Tweens::Kill(textValue);
    textValue->SetText(Configurations::Converter::CellText::FormatFloat(from));
    textValue->SetFontSize(kValueFontSize);
    Tweens::Kill(textBonus);
    textBonus->SetText(Quendar::Core::Utils::UIUtils::WithColor(
        Configurations::Converter::CellText::FormatFloat(diff), _color));
    textBonus->SetColor({1, 1, 1, 1});
    // 6. The content's pose, shown.
    Tweens::Kill(contentAlpha);
    contentAlpha->SetAlpha(0);
    Tweens::Kill(content);
    content->SetLocalScale({0.5f, 0.5f, 0.5f});
    content->SetAnchoredPosition(kContentPose);
    content->gameObject().SetActive(true);
    // 7. The arrow's pose: flipped when the power drops, entering from below or above.
    _scaleArrow.y = up ? 1.0f : -1.0f;
    Tweens::Kill(arrow);
    arrow->SetLocalScale(_scaleArrow);
    arrow->SetAnchoredPosition(up ? kArrowPoseUp : kArrowPoseDown);
    Tweens::Kill(arrowAlpha);
    arrowAlpha->SetAlpha(0);

    // 8. The motion, started again from the pose on every change.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    auto sequence = Tweens::Sequence();
    // The entry, 0.5 s.
    sequence->Join(Tweens::Fade(contentAlpha, 1, 0.2f));
    auto grow = Tweens::Scale(content, platform::Vector3{1, 1, 1}, 0.4f);
    grow->SetEase(Ease::OutBack);
    sequence->Join(grow);
    sequence->Join(Tweens::Fade(arrowAlpha, 1, 0.25f));
    auto rise = Tweens::AnchorPosY(arrow, 0, 0.5f);
    rise->SetEase(Ease::OutBack);
    sequence->Join(rise);
    sequence->AppendInterval(0.2f);
    // The counts, 0.3 s: the value to its target, the difference down to nothing, then the
    // difference fades out.
    auto count = Tweens::To([from] { return from; }, [textValue](float x) { textValue->SetText(Counted(x)); },
                            value, 0.3f);
    sequence->Append(count);
    auto countDown = Tweens::To([diff] { return diff; },
                                [this, textBonus](float x) { textBonus->SetText(BonusText(x)); }, 0, 0.3f);
    countDown->OnComplete([textBonus] {
        (void)Tweens::ColorTo(textBonus, platform::Color{0, 0, 0, 0}, 0.2f);
    });
    sequence->Join(countDown);
    sequence->AppendInterval(0.15f);
    // The value swells and settles.
    auto swell = Tweens::FontSize(textValue, kValuePeakFontSize, 0.15f);
    swell->From(kValueFontSize).SetEase(Ease::OutQuad);
    sequence->Append(swell);
    sequence->AppendInterval(0.08f);
    auto settle = Tweens::FontSize(textValue, kValueFontSize, 0.2f);
    settle->From(kValuePeakFontSize).SetEase(Ease::OutQuad);
    sequence->Append(settle);
    sequence->AppendInterval(0.5f);
    // The exit, 0.5 s.
    sequence->Append(Tweens::AnchorPosY(content, kContentExitY, 0.5f));
    auto fadeOut = Tweens::Fade(contentAlpha, 0, 0.35f);
    fadeOut->SetDelay(0.1f);
    sequence->Join(fadeOut);
    sequence->OnComplete([this] { Hide(); });
    sequence->SetEase(Ease::Linear);
    sequence->SetLink(&gameObject());
    _sequence = sequence;

    // 9. The next change counts from here, whether or not this one finished playing.
    _currentValue = value;
}

void PowerNotification::Dispose() {
    _disposable.Dispose();
}

void PowerNotification::OnDestroy() {
    MonoSingleton::OnDestroy();
    Dispose();
}

std::shared_ptr<platform::Component> PowerNotification::Clone() const {
    auto copy = std::make_shared<PowerNotification>();
    copy->settings = settings;
    return copy;
}

void PowerNotification::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    if (settings.rectArrow) settings.rectArrow = platform::AsRect(map.Map(&settings.rectArrow->gameObject()));
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.textValue = map.MapComponent(settings.textValue);
    settings.textBonus = map.MapComponent(settings.textBonus);
    settings.alphaArrow = map.MapComponent(settings.alphaArrow);
    settings.arrowIncrease = map.MapComponent(settings.arrowIncrease);
    settings.arrowDecrease = map.MapComponent(settings.arrowDecrease);
}

#ifndef CLAWRUN_RELEASE
void PowerNotification::ResetForTesting() noexcept {
    MonoSingleton::ResetForTesting();
    _scaleArrow = {1, 1, 1};
}
#endif

}  // namespace Game::Frontend::UI::Popup
