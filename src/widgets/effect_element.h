#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/delegate.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "widgets/base/i_ui_collection_element.h"
#include "widgets/ui_utils.h"

namespace platform {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace Game::Widgets {

// One passive's icon in a combatant's effect row: the icon by config id, the stack count, and
// the pulses of a gain, a loss, a trigger and running out.
struct EffectElementState {
    int32_t configId = 0;
    int32_t stack = 0;
    int32_t cooldown = 0;                                      // always 0 here; the label stays hidden
    platform::Delegate<int32_t, platform::Vector2> onClicked;  // the element itself never calls it
    friend bool operator==(const EffectElementState&, const EffectElementState&) = default;
};

class EffectElement : public platform::Component, public IUICollectionElement<EffectElementState> {
public:
    using State = EffectElementState;
    using OnClicked = platform::Delegate<int32_t, platform::Vector2>;

    struct Settings {
        platform::Image* image = nullptr;
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Text* stackText = nullptr;
        platform::Text* cooldownText = nullptr;
        UIUtils::ScaleConfig onHitParticleScaleConfig{
            1.3f, 0.1f, platform::Ease::OutQuad, 1, 0.1f, platform::Ease::OutQuad, 0};
        UIUtils::FadeConfig fadeConfig{0.5f, 0.05f, 1, 0.1f, 0};
        UIUtils::ScaleConfig reduceScaleConfig{
            0.8f, 0.1f, platform::Ease::OutQuad, 1, 0.1f, platform::Ease::OutQuad, 0};
        UIUtils::ScaleConfig triggerScaleConfig{
            1.3f, 0.1f, platform::Ease::OutQuad, 1, 0.1f, platform::Ease::OutQuad, 0};
    };
    Settings settings;

    static constexpr const char* ICON_PREFIX = "icon_keyword_";

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Stores the state, kills a running hide (its end step does not run) and loads the icon; the
    // labels are not refreshed (UpdateUI does that).
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    virtual void Show(float duration) { (void)duration; }
    virtual void Hide() {}

    void UpdateUI();
    platform::SequencePtr AddStackSequence(platform::CancellationToken cancellationToken);
    // The labels refresh when the pulse ends or is killed.
    platform::SequencePtr RemoveStackSequence();
    platform::SequencePtr TriggerSequence();
    // Labels, the gain pulse, and the hit effect played at the icon (skipped when the pool has none).
    platform::Task<> OnAttractedAsync(platform::Transform& effectContainer,
                                      platform::CancellationToken cancellationToken);
    // Shrinks to 0 in 0.3 s, then deactivates and moves last among its siblings.
    platform::Task<> HideAsync(platform::CancellationToken cancellationToken);

    const std::optional<State>& CurrentState() const noexcept { return state_; }
    const platform::SequencePtr& HideSequence() const noexcept { return hideSequence_; }

    using IUICollectionElement<EffectElementState>::Show;
    using IUICollectionElement<EffectElementState>::Hide;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

    static constexpr const char* HIT_KEY = "UI_HitUseItemElement";

private:
    std::optional<State> state_;
    platform::SequencePtr hideSequence_;
};

}  // namespace Game::Widgets
