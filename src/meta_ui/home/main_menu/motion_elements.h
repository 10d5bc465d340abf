#pragma once

#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Game::MetaUI::Home {

// A rectangle is its node's transform: it maps with the node when a layout is copied.
platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect);

// The short animation of a footer tab's icon when the tab becomes the selected one. `Setup` stops
// what runs and puts the parts that restart to their start values; `Show` fills a fresh sequence
// that plays once by itself (nobody waits for it).
class MotionElement : public platform::Component {
public:
    virtual void Setup() = 0;
    // `isImmediate` changes nothing: every tab plays its whole motion.
    virtual platform::SequencePtr Show(bool isImmediate) = 0;

    const platform::SequencePtr& sequence() const noexcept { return _sequence; }

protected:
    // Kills the previous sequence when it still runs and starts an empty one.
    void RenewSequence();
    platform::SequencePtr _sequence;
};

class MotionElementButtonCampaign final : public MotionElement {
public:
    static constexpr platform::Vector2 InitSwordPos{25, -25};
    static constexpr platform::Vector2 TargetSwordPos{-9, -4.4f};
    static constexpr platform::Vector2 InitBatPos{-25, -25};
    static constexpr platform::Vector2 TargetBatPos{6.6f, 0.6f};

    platform::RectTransform* rectSword = nullptr;
    platform::RectTransform* rectBat = nullptr;
    platform::RectTransform* rectParticle = nullptr;
    platform::Image* imageParticle = nullptr;

    void Setup() override;
    platform::SequencePtr Show(bool isImmediate) override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

class MotionElementButtonShop final : public MotionElement {
public:
    static constexpr platform::Vector2 InitCarPos{55, 0};

    platform::RectTransform* rectCar = nullptr;
    platform::RectTransform* rectWheelLeft = nullptr;
    platform::RectTransform* rectWheelRight = nullptr;

    void Setup() override;
    platform::SequencePtr Show(bool isImmediate) override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

class MotionElementButtonEquipment final : public MotionElement {
public:
    static constexpr platform::Vector3 InitRotateLeftDown{0, 0, 18};
    static constexpr platform::Vector3 InitRotateRightDown{0, 0, -18};
    static constexpr platform::Vector2 InitGlowPos{64, -64};
    static constexpr platform::Vector2 TargetGlowPos{-150, 100};

    platform::RectTransform* rectRorateLeft = nullptr;
    platform::RectTransform* rectRorateRight = nullptr;
    platform::RectTransform* rectGlow = nullptr;
    platform::Image* imageGlow = nullptr;

    void Setup() override;
    platform::SequencePtr Show(bool isImmediate) override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

class MotionElementButtonTalentTree final : public MotionElement {
public:
    static constexpr platform::Vector2 InitGlowIcon{-80, -80};
    static constexpr platform::Vector2 TargetGlowIcon{50, 50};
    static constexpr platform::Vector2 InitGlowStone{-100, 0};
    static constexpr platform::Vector2 TargetGlowStone{100, 0};

    platform::RectTransform* rectGlowIcon = nullptr;
    platform::RectTransform* rectGlowStone = nullptr;

    void Setup() override;
    platform::SequencePtr Show(bool isImmediate) override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

class MotionElementButtonAdventure final : public MotionElement {
public:
    static constexpr platform::Vector2 TargetPosIndiBottom{-22, 12};
    static constexpr platform::Vector2 InitPosIndiBottom{-22, 25};
    static constexpr platform::Vector2 TargetPosIndiTop{-21, 55};
    static constexpr platform::Vector2 InitPosIndiTop{-21, 70};

    platform::RectTransform* rectIndiBottom = nullptr;
    platform::RectTransform* rectIndiTop = nullptr;

    void Setup() override;
    platform::SequencePtr Show(bool isImmediate) override;
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::MetaUI::Home
