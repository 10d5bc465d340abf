#pragma once

#include <cstdint>

#include "config/types/stat_type.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform

namespace Game {
class Entity;
}

namespace Game::Widgets {

class EffectCollection;
class ProgressBar;

// The vitals beside a combatant: health and mana bars, the shield badge and the passive icons.
// Set up once from the entity, then fed single stat and passive changes while clips play.
class StatContainer : public platform::Component {
public:
    struct Settings {
        platform::CanvasGroup* alphaContainer = nullptr;
        platform::RectTransform* shieldBorderObject = nullptr;
        platform::RectTransform* shieldIconObject = nullptr;
        platform::Text* textValueShield = nullptr;
        ProgressBar* healthBar = nullptr;
        bool isHasMana = false;
        ProgressBar* manaBar = nullptr;  // may be absent
        EffectCollection* effectCollection = nullptr;
    };
    Settings settings;

    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kShieldPopScale = 1.35f;
    static constexpr float kShieldPopDuration = 0.2f;

    // Without an entity nothing changes.
    platform::Task<> SetupAsync(const Entity* state, platform::CancellationToken cancellationToken = {});
    // Health, maximum health, mana, maximum mana and block; other stats only wait the frame.
    platform::Task<> UpdateStatAsync(const Entity* state, StatType statType, float finalValue,
                                     platform::CancellationToken cancellationToken = {});
    void TriggerPassive(int32_t configId);
    platform::Task<> ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                        bool isShowTrailEffect, platform::Vector3 startTrailPosition,
                                        platform::CancellationToken cancellationToken = {});
    // Shown exactly while the value is above 0, also on panels set up without mana.
    void UpdateMana(float manaFinalValue);
    // Whole blocks; +inf, NaN or under 1 hides the badge, anything else pops the icon.
    void UpdateBlock(float blockFinalValue);
    void OnShow();
    void OnHide();
    void OnHideImmediate();
    void ActiveEffect(bool active);

    const platform::SequencePtr& ShieldSequence() const noexcept { return shieldSequence_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Fade(float alpha);
    platform::SequencePtr shieldSequence_;
};

}  // namespace Game::Widgets
