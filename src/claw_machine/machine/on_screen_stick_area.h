#pragma once

#include "platform/math/vector.h"
#include "platform/tasks/task.h"
#include "platform/ui/on_screen_stick.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Game {

// A floating stick over the bottom of the screen: the stick appears where the finger lands and
// sends its offset ÷ range to its control ("Move"); a tap nudges the claw toward the side tapped.
class OnScreenStickArea : public platform::OnScreenStick {
public:
    struct Settings {
        float movementRange = 128;
        bool isEnabledTapMovement = true;
        float tapMovementRange = 0.5f;
        platform::Image* anchor = nullptr;
        platform::Image* knob = nullptr;
        platform::Image* outerRing = nullptr;
    };
    // How long a tap's push lasts before the stick lets go.
    static constexpr double kTapPushSeconds = 0.1;

    OnScreenStickArea() = default;
    explicit OnScreenStickArea(Settings settings) : settings_(settings) {}
    Settings& editableSettings() noexcept { return settings_; }

    // The knob's reach; the outer ring grows to show it.
    void SetMovementRange(float value);
    float movementRange() const noexcept { return settings_.movementRange; }
    platform::Vector2 pointerDownPos() const noexcept { return _pointerDownPos; }

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Start() override;
    void BeginInteraction(platform::Vector2 localPoint) override;
    void MoveStick(platform::Vector2 localPoint) override;
    void EndInteraction() override;
    void OnDisable() override;

private:
    bool AreaPoint(const platform::PointerEventData& e, platform::Vector2& out) const;
    void Place(platform::Image* image, platform::Vector2 at) const;
    platform::Task<> EndAfterTapAsync();

    Settings settings_;
    bool started_ = false;
    bool held_ = false;
    platform::Vector2 _startPos{};
    platform::Vector2 _pointerDownPos{};
    float _originalOuterRingSize = 0;
    int tapGeneration_ = 0;
};

}  // namespace Game
