#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/particles/async_effect.h"
#include "kit/particles/particle_flags.h"
#include "kit/particles/poolable_object.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/attack_clip.h"
#include "run/entities/damage.h"
#include "run/entities/entity_types.h"

namespace platform {
class Animator;
class CanvasGroup;
class FeedbackPlayer;
class Image;
class ParticleSystem;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace platform

namespace Game::Effects {

// Which screen feedback an item effect answers a damage kind with; the highest priority wins.
class DamageFeedback : public platform::Component {
public:
    struct Settings {
        std::vector<DamageType> DamageTypes;
        platform::FeedbackPlayer* Feedbacks = nullptr;
        int32_t Priority = 0;
    };
    Settings settings;

    // Shares a bit with `type` (Normal, having none, never does).
    bool Answers(DamageType type) const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

struct ItemAnimEffectData {
    AttackClip attackClip;
    std::string path;
};

// An item's attack animation: its impact plays the strongest matching feedback, then the particle.
class ItemAnimEffectIndicator : public AsyncEffectOf<ItemAnimEffectData> {
public:
    struct Settings {
        platform::Image* effectImage = nullptr;
        platform::Animator* effectAnim = nullptr;
        platform::ParticleSystem* effectParticle = nullptr;
        float impactDuration = 0.16f;
        float duration = 0.5f;
    };
    Settings settings;
    using Data = ItemAnimEffectData;

    // The feedbacks on the object and its active descendants, in hierarchy order.
    std::vector<DamageFeedback*> damageFeedbacks;

    void OnCreate() override;
    platform::Task<> PlayAsync(ItemAnimEffectData data, platform::CancellationToken token) override;
    void Prewarm() override {}
    void Stop() override {}

    // The feedback an attack of `type` plays: the first match, replaced only by a strictly higher priority.
    DamageFeedback* ChooseFeedback(DamageType type) const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> ReleaseAfter(float seconds);
};

// A plain particle: plays, and goes back to its pool after the system's duration.
class ParticleIndicator : public PoolableObject, public IParticleFlag {
public:
    struct Settings {
        platform::ParticleSystem* particle = nullptr;
    };
    Settings settings;
    float duration = 0;

    void BeforePlay() override {}
    void Stop() override {}
    void OnDestroyed() override {}
    void Prewarm() override;
    virtual void Play();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A particle that flies a curve between two points of the effects canvas and bursts on arrival.
class TrailIndicator : public ParticleIndicator {
public:
    struct TrailSettings {
        platform::RectTransform* rectTransform = nullptr;
        float flyDuration = 0.5f;
        platform::ParticleSystem* impactParticle = nullptr;
    };
    TrailSettings trail;
    std::vector<platform::Vector3> points;

    void Setup(platform::Vector3 startPos, platform::Vector3 endPos);
    // The curve's middle: a sideways swing of up to 500 and a lift of 10 to 30 over the midpoint.
    static platform::Vector3 RandomMiddlePoint(platform::Vector3 startPos, platform::Vector3 endPos);
    void Prewarm() override;
    void Play() override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void PlayImpact();
};

struct StatIndicatorData {
    std::string imageKey;
    StatIndicatorData() = default;
    explicit StatIndicatorData(std::string key) : imageKey(std::move(key)) {}
    bool operator==(const StatIndicatorData&) const = default;
};

// A stat icon in the world that pops in over a unit, grows and fades.
class StatIndicator : public AsyncEffectOf<StatIndicatorData> {
public:
    using Data = StatIndicatorData;
    struct Settings {
        platform::Transform* imageObjectTransform = nullptr;
        platform::SpriteRenderer* spriteRenderer = nullptr;
        float showTime = 0.2f;
        float hideTime = 0.5f;
        float waitTimeAfterIconShow = 0.2f;
        float startAlpha = 1;
        float startScale = 0.8f;
        float scaleFactor = 2;
    };
    Settings settings;

    platform::Task<> PlayAsync(StatIndicatorData data, platform::CancellationToken token) override;
    void Prewarm() override {}
    void Stop() override {}

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The same on the UI.
class StatUIIndicator : public AsyncEffectOf<StatIndicatorData> {
public:
    struct Settings {
        platform::RectTransform* imageObjectTransform = nullptr;
        platform::Image* statImage = nullptr;
        float startScale = 0.8f;
        float showTime = 0.2f;
        float hideTime = 0.5f;
        float waitTimeAfterIconShow = 0.2f;
        float scaleFactor = 2;
    };
    Settings settings;

    platform::Task<> PlayAsync(StatIndicatorData data, platform::CancellationToken token) override;
    void Prewarm() override {}
    void Stop() override {}

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

enum class TextType : int32_t { Normal = 0, Damage = 1 };

// One floating text. Copies share the wrapper list, so a wrapper added to one shows on all.
struct TextUIData {
    std::string text;
    std::shared_ptr<std::vector<std::pair<std::string, std::string>>> textWrappers;
    float fontSize = 100;
    EntityType entityType = EntityType::Player;
    TextType textType = TextType::Normal;

    TextUIData(std::string text, TextType textType);
    TextUIData(std::string text, TextType textType, float fontSize);
    void AddColor(const std::string& colorHex);
    void AddGradient(const std::string& presetName);
    bool operator==(const TextUIData&) const = default;
};

// A number or word that rises over a unit and fades, in one second.
class TextUIIndicator : public AsyncEffectOf<TextUIData> {
public:
    using Data = TextUIData;
    struct StaticData {
        float textFlyHeight = 0;
    };
    struct FontData {
        TextType textType = TextType::Normal;
        std::string fontAsset;
    };
    struct Settings {
        platform::RectTransform* objectTransform = nullptr;
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Text* text = nullptr;
        std::vector<FontData> fontDatas;
        StaticData playerStaticData;
        StaticData enemyStaticData;
    };
    Settings settings;

    platform::Task<> PlayAsync(TextUIData data, platform::CancellationToken token) override;
    void Prewarm() override {}
    void Stop() override {}

    // The text with its wrappers, later ones outermost.
    static std::string Compose(const TextUIData& data);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Effects
