#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "combat_world/claw_machine.h"
#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"

namespace platform {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

namespace Game {

// The physical view of one item in the pool. The body's pose flows into the entity after every
// physics step; the entity's velocity, effects, owner tag, rank and sprite key flow into the view.
class GrabbableItem : public platform::Component, public IPoolItemView {
public:
    struct Settings {
        platform::Rigidbody2D* rigidbody = nullptr;
        platform::SpriteRenderer* renderer = nullptr;
        // The collider-shaped body under the icon of an item that is not square (its "Body"
        // child); the outline is drawn around it instead of the icon. Null for square items.
        platform::SpriteRenderer* body = nullptr;
    };

    // Item effects that draw no outline.
    static constexpr int32_t kUnoutlinedEffectA = 507;
    static constexpr int32_t kUnoutlinedEffectB = 508;

    GrabbableItem() = default;
    explicit GrabbableItem(const Settings& settings) : settings_(settings) {}

    const Settings& settings() const noexcept { return settings_; }
    // References a template reader resolves once the tree is built.
    Settings& editableSettings() noexcept { return settings_; }
    const std::shared_ptr<Game::ItemEntity>& ItemEntity() const noexcept { return item_; }
    platform::Vector3 originalScale() const noexcept { return originalScale_; }

    void Inject(std::shared_ptr<Game::ItemEntity> item);
    void Refresh();
    void SetDensity(float density);
    platform::Task<> UpdateSpriteAsync(std::string key);
    void UpdateSprite(std::string key) override;
    platform::Vector3 WorldPosition() const override;
    platform::Task<> ScaleAsync(float scale, platform::CancellationToken token);
    void OnVelocityChanged(platform::Vector2 velocity);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Settings settings_;
    std::shared_ptr<Game::ItemEntity> item_;
    platform::Vector3 originalScale_{1, 1, 1};
    platform::Color originalOutlineColor_{};
    platform::Subscription velocity_;
    platform::Subscription postStep_;
    // The last copy of the pose into the entity: while no transform anywhere took a newer stamp,
    // the view's chain is all plain transforms (no rect moves without a stamp) and the entity
    // still holds the copy, the next copy would write the same two floats.
    uint64_t copiedStamp_ = 0;
    uint64_t plainStamp_ = 0;  // the chain was found all plain at this stamp
    platform::Vector2 copied_{};
};

// A circular trigger that reports the bound, accepted item views entering it.
class AuraSensor : public platform::Component {
public:
    using Filter = std::function<bool(const Game::ItemEntity&)>;

    explicit AuraSensor(platform::CircleCollider2D* circleCollider = nullptr)
        : circleCollider_(circleCollider) {}

    platform::Event<GrabbableItem&>& OnAuraEntering() noexcept { return onAuraEntering_; }
    void SetRadius(float radius);
    void SetFilter(Filter filter) { filter_ = std::move(filter); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::CircleCollider2D* circleCollider_;
    platform::Event<GrabbableItem&> onAuraEntering_;
    Filter filter_ = [](const Game::ItemEntity&) { return true; };
    platform::Subscription enter_;
};

}  // namespace Game
