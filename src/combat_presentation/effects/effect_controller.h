#pragma once

#include <functional>
#include <map>
#include <string>

#include "combat_presentation/effects/effects_layout_readers.h"
#include "combat_presentation/effects/indicators.h"
#include "config/types/stat_type.h"
#include "kit/particles/g_particle.h"
#include "platform/math/vector.h"
#include "platform/scene/transform.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/attack_clip.h"
#include "run/entities/damage.h"

namespace Game::Effects {

// Every short-lived visual of a battle, taken from its pool, placed under a target and played.
class EffectController {
public:
    EffectController() = delete;

    struct Path {
        static constexpr const char* ROOT = "VFX/COMBAT/";
        static inline const std::string TEXT_UI_INDICATOR = std::string(ROOT) + "TextUIIndicator";
        static inline const std::string STAT_INDICATOR = std::string(ROOT) + "StatIndicator";
        static inline const std::string PASSIVE_INDICATOR = std::string(ROOT) + "PassiveIndicator";
        static inline const std::string STAT_UI_INDICATOR = std::string(ROOT) + "StatUIIndicator";
        static inline const std::string ITEM_EFFECT_INDICATOR = std::string(ROOT) + "ItemEffectIndicator";
        // The particle of a stat that has one instead of an icon.
        static const std::map<StatType, std::string>& STAT_TYPE_TO_PATH();

        struct Item {
            static inline const std::string POKE = std::string(ROOT) + "6_Poke Impact";
            static inline const std::string SLASH = std::string(ROOT) + "7_Slash Impact";
            static inline const std::string HIT = std::string(ROOT) + "8_Hit";
            static inline const std::string DEBUFF = std::string(ROOT) + "1_Item Debuff";
        };
        struct Intent {
            static inline const std::string ENCHANT = std::string(ROOT) + "10_Enemy Intent Enchant";
        };
    };
    struct Gradient {
        static constexpr const char* NORMAL_ATTACK = "Gradient_Normal_Attack";
        static constexpr const char* CRITICAL_ATTACK = "Gradient_Critical_Attack";
    };
    struct Color {
        static constexpr const char* HEAL = "#39FF41";
    };
    struct Icon {
        static constexpr const char* PIERCE_DAMAGE = "icon_pierce";
        static constexpr const char* CRITICAL_DAMAGE = "icon_combat_crit-dmg";
    };

    // Fills the battle pools far off screen during loading, so the first hits instantiate nothing.
    static platform::Task<> PreloadBattleParticlePoolsAsync();

    static platform::Task<> ShowDamageScreenIndicatorAsync(
        platform::Transform* target, AttackClip attackClip,
        std::function<void(TextUIIndicator*)> prewarmAction, platform::CancellationToken token);
    // The damage-kind icons: pierce, then critical.
    static std::string AddIconToText(const std::string& text, DamageType type);
    // The damage number's data: the compact negated true damage with its icons, size and gradient.
    static TextUIData DamageTextData(const AttackClip& attackClip);

    static platform::Task<> ShowTextScreenIndicatorAsync(platform::Transform* target, TextUIData data,
                                                         std::function<void(TextUIIndicator*)> prewarmAction,
                                                         platform::CancellationToken token);
    static platform::Task<> ShowTextScreenIndicatorAsync(platform::Vector2 position, TextUIData data,
                                                         platform::CancellationToken token);
    // Starts the animation and completes at once.
    static platform::Task<> ShowItemAnimEffectAsync(ItemAnimEffectData data, platform::Transform* target,
                                                    std::function<void(platform::Transform*)> prewarmAction,
                                                    platform::CancellationToken token);
    static platform::Task<> ShowStatWorldIndicatorAsync(platform::Transform* target, StatIndicatorData data,
                                                        platform::CancellationToken token);
    static platform::Task<> ShowPassiveWorldIndicatorAsync(platform::Transform* target,
                                                           StatIndicatorData data,
                                                           platform::CancellationToken token);
    // Block and current health play their particle (the data unused); other stats a UI icon.
    static platform::Task<> ShowStatScreenIndicatorAsync(
        platform::Transform* target, StatIndicatorData data, StatType statType,
        std::function<void(ParticleIndicator*)> prewarmAction0,
        std::function<void(StatUIIndicator*)> prewarmAction1, platform::CancellationToken token);

    // A particle or trail; completes at once, the particle plays to its end whatever the token.
    template <class T>
    static platform::Task<> ShowParticleAsync(platform::Transform* target, const std::string& path,
                                              std::function<void(T*)> prewarmAction,
                                              platform::CancellationToken token = {}) {
        (void)token;
        if (T* effect = Spawn<T>(path, target)) {
            if (prewarmAction) prewarmAction(effect);
            effect->Play();
        }
        return platform::CompletedTask();
    }

    // The common spawn: a pooled T under `target` at local zero, prewarmed; null on a pool error.
    template <class T>
    static T* Spawn(const std::string& path, platform::Transform* target) {
        RegisterEffectsLayoutReaders();
        auto made = GParticle::CreateParticle<T>(path, AttachmentType::FollowOrigin, target, {});
        return made.IsErr() ? nullptr : made.Value;
    }
};

}  // namespace Game::Effects
