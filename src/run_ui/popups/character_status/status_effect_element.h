#pragma once

#include <memory>

#include "widgets/effect_element.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace Game::RunUI {

// One passive's icon in the character status popup: it rises from (0, −50) and fades in after
// 0.15 s + 0.08 s per icon before it, and a tap reports its id and world position.
class StatusEffectElement : public Widgets::EffectElement {
public:
    static constexpr float kFirstDelay = 0.15f;
    static constexpr float kDelayStep = 0.08f;

    platform::RectTransform* rectContent = nullptr;
    platform::Button* btnOnClick = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    void Show(float duration) override;
    void OnClickEffect();

    // The wait before this icon appears, by its place among its siblings.
    float ShowDelay() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI
