#pragma once

#include <memory>

#include "kit/audio/core_sfx_id.h"
#include "platform/enums/enum.h"
#include "platform/math/vector.h"
#include "platform/tween/ease.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Tween;
class Transform;
}  // namespace platform

namespace Quendar::Core::Utils {

enum class InteractionType { SinglePress, RepeatOnHeld, HoldOrPress };
ENUM_NAMES(InteractionType, SinglePress, RepeatOnHeld, HoldOrPress)

// Told how far a hold-or-press has come: 0 upward while held (1 complete), −1 when it ends.
class IAdvanceButtonHoldingProcessor {
public:
    virtual ~IAdvanceButtonHoldingProcessor() = default;
    virtual void OnHolding(float holdingProgress) = 0;
};

class AdvanceButton;

// Scales the button when the pointer enters and leaves it.
class AdvanceButtonMotion : public platform::Component {
public:
    struct Settings {
        platform::Transform* rect = nullptr;  // the button's own rectangle when empty
        platform::Vector2 baseScale{1, 1};
        float scaleAmount = 1.05f;
        bool isHasHoverMotion = true;
        bool isHasOverHoverMotion = true;
    };
    Settings settings;

    virtual void OnHover();
    virtual void OnClick() {}
    virtual void OnOutHover();
    virtual void OnDown() {}
    virtual void OnUp() {}

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override;
    platform::Transform* Rect() const;
    // Kills the running scale tween and starts one to `scale` (depth 0) on unscaled time.
    void ScaleTo(platform::Vector2 scale, float duration, platform::Ease ease);

    std::shared_ptr<platform::Tween> _currentMotion;
    AdvanceButton* _button = nullptr;
};

// The touch variant: scales on press and release instead of hover.
class AdvanceButtonMotionMobile : public AdvanceButtonMotion {
public:
    struct Style {
        platform::Ease ease = platform::Ease::Linear;
        float duration = 0.25f;
    };
    Style downStyle, upStyle;

    void OnHover() override {}
    void OnOutHover() override {}
    void OnDown() override;
    void OnUp() override;

    std::shared_ptr<platform::Component> Clone() const override;
};

// A button that can repeat its click while held, or tell a hold from a press, with its own
// interface sounds and an optional scale motion.
class AdvanceButton : public platform::Button {
public:
    static constexpr float HOLDING_THRESHOLD = 0.5f;
    static constexpr float HOLDING_REQUIRED_TIME = 0.3f;
    // The repeat interval never drops below this however the factor shrinks it.
    static constexpr float kMinHoldingInterval = 0.05f;

    struct Settings {
        Audio::CoreSfxId onClickCoreSfxId = Audio::CoreSfxId::None;
        Audio::CoreSfxId onHoverCoreSfxId = Audio::CoreSfxId::None;
        Audio::CoreSfxId onOutCoreSfxId = Audio::CoreSfxId::None;
        AdvanceButtonMotion* motion = nullptr;
        InteractionType type = InteractionType::SinglePress;
        float holdingIntervalTime = 0.1f;
        float timeIntervalDecreaseOverTimeFactor = 1;
    };
    Settings advance;

    platform::UiEvent<> onHeld;
    bool IsPressing = false;

    void SetHoldingProcessor(IAdvanceButtonHoldingProcessor* processor) { _holdingProcessor = processor; }
    void AddMotion();
    void AddMobileMotion();

    float currentHoldingIntervalTime() const noexcept { return _currentHoldingIntervalTime; }
    bool isHeld() const noexcept { return _isHeld; }

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    uint32_t Hooks() const override { return platform::kUpdateHook; }
    void Update() override;
    void OnDisable() override;

private:
    bool ActiveAndInteractable() const { return isActiveAndEnabled() && IsInteractable(); }
    void ReportHolding(float progress) {
        if (_holdingProcessor) _holdingProcessor->OnHolding(progress);
    }

    bool _isHeld = false;
    float _currentHoldingIntervalTime = 0.1f;
    float _holdingTime = 0;
    IAdvanceButtonHoldingProcessor* _holdingProcessor = nullptr;
};

}  // namespace Quendar::Core::Utils
