/*
 * Ties an item entity to its body and sprites in the scene, and reports items that enter an aura's
 * trigger. Data flows both ways: after a physics step the transform's position is copied into the
 * entity, while velocity changes on the entity are pushed to the rigidbody. Inject swaps the
 * entity, redraws the outline and starts the sprite load. The callbacks capture `this`, so the
 * handles that hold them are cleared when the item is destroyed or the sensor disabled.
 */
#include "claw_machine/machine/grabbable_item.h"

#include <utility>

#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/scene/material_property_block.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/sprite_loader.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"

namespace Game {

namespace {
// The name is looked up on the first call and the id kept for later ones; the three functions
// below work the same way.
int32_t OutlineColorId() {
    static const int32_t id = platform::MaterialProperties::PropertyToId("_OutlineColor");
    return id;
}
int32_t OutlineAlphaId() {
    static const int32_t id = platform::MaterialProperties::PropertyToId("_OutlineAlpha");
    return id;
}
int32_t GradBlendId() {
    static const int32_t id = platform::MaterialProperties::PropertyToId("_GradBlend");
    return id;
}
int32_t MainTexId() {
    static const int32_t id = platform::MaterialProperties::PropertyToId("_MainTex");
    return id;
}
}  // namespace

void GrabbableItem::Awake() {
    // Taken once, before any scaling, so that ScaleAsync has a fixed base to multiply.
    originalScale_ = transform().localScale();
    if (platform::IsAlive(settings_.renderer) && settings_.renderer->sharedMaterial())
        originalOutlineColor_ = settings_.renderer->sharedMaterial()->GetColor(OutlineColorId());
    // After the step, so the entity holds the pose of the step just run.
    postStep_ = platform::PhysicsWorld::Main().OnPostStep([this] {
        // The callback outlives any single entity, so it has to cope with none being injected or
        // with one that has no temporary data.
        if (!item_ || !item_->temporaryData || !IsAlive()) return;
        platform::Vector2& position = item_->temporaryData->position;
        const uint64_t stamp = platform::Transform::LatestStamp();
        // A settled heap: nothing moved since the last copy. The chain, unchanged since, is
        // looked over once for rects, which move without a stamp.
        if (stamp == copiedStamp_ && position == copied_) {
            if (plainStamp_ == stamp) return;
            bool plain = true;
            // Walks from the item up to the root. A single transform whose stamps do not tell
            // changes leaves plainStamp_ unset, and the position is then copied again after each
            // step.
            for (const platform::Transform* t = &transform(); t && plain; t = t->parent())
                plain = t->stampsTellChanges();
            if (plain) {
                plainStamp_ = stamp;
                return;
            }
        }
        const platform::Vector3 p = transform().position();
        position = {p.x, p.y};
        // Kept beside the stamp so that a position overwritten in the entity from elsewhere is
        // noticed and replaced, even when no transform has moved.
        copied_ = position;
        copiedStamp_ = stamp;
    });
}

void GrabbableItem::OnDestroy() {
    postStep_ = {};
    velocity_ = {};
}

void GrabbableItem::Inject(std::shared_ptr<Game::ItemEntity> item) {
    item_ = std::move(item);
    Refresh();
    // Cleared before the early return, so injecting null also ends the subscription to the
    // previous entity.
    velocity_ = {};
    if (!item_ || !item_->temporaryData) return;
    velocity_ = item_->temporaryData->velocity.Subscribe(
        [this](const platform::Vector2& v) { OnVelocityChanged(v); });
    UpdateSprite(item_->temporaryData->spriteKey);
}

platform::Vector3 GrabbableItem::WorldPosition() const {
    return transform().position();
}

void GrabbableItem::OnVelocityChanged(platform::Vector2 velocity) {
    // Zero is not passed on: the body keeps the motion physics has given it and is not stopped.
    if (velocity.x == 0 && velocity.y == 0) return;
    if (platform::IsAlive(settings_.rigidbody)) settings_.rigidbody->SetVelocity(velocity);
}

void GrabbableItem::Refresh() {
    if (!platform::IsAlive(settings_.renderer) || !item_) return;
    platform::MaterialPropertyBlock block;
    if (settings_.renderer->sprite()) block.SetTexture(MainTexId(), settings_.renderer->sprite()->texture);
    block.SetFloat(GradBlendId(), item_->rank < 1 ? 0.0f : 0.25f);
    int32_t effects = 0;
    const auto& byType = item_->PassiveManager().passiveByTypes;
    if (auto it = byType.find(PassiveType::ItemEffect); it != byType.end())
        for (const auto& [priority, group] : it->second)
            for (const auto& [logic, passive] : group)
                if (passive && passive->configId != kUnoutlinedEffectA &&
                    passive->configId != kUnoutlinedEffectB)
                    ++effects;
    const bool enemy =
        item_->temporaryData && platform::EnumHasFlag(item_->temporaryData->tags, ItemEntityTag::Enemy);
    // The outline goes around the item's whole shape: its body when it has one, else its icon.
    const bool hasBody = platform::IsAlive(settings_.body) && settings_.body->sprite();
    platform::MaterialPropertyBlock outlined;
    if (hasBody) outlined.SetTexture(MainTexId(), settings_.body->sprite()->texture);
    platform::MaterialPropertyBlock& outline = hasBody ? outlined : block;
    // Effects are tested before the enemy tag, so an enemy with a counted effect gets the
    // material's own outline colour, not red. One effect is enough; a higher count changes
    // nothing.
    if (effects >= 1) {
        outline.SetColor(OutlineColorId(), originalOutlineColor_);
        outline.SetFloat(OutlineAlphaId(), 1);
    } else if (enemy) {
        outline.SetColor(OutlineColorId(), platform::Color::red());
        outline.SetFloat(OutlineAlphaId(), 1);
    } else {
        outline.SetFloat(OutlineAlphaId(), 0);
    }
    if (hasBody) {
        // With a body the outline was written to the other block, so the icon's own outline is
        // switched off here to avoid a second one inside the shape.
        block.SetFloat(OutlineAlphaId(), 0);
        settings_.body->SetPropertyBlock(outlined);
    }
    // Set last because without a body `outline` refers to this very block, and its outline values
    // are written only above.
    settings_.renderer->SetPropertyBlock(block);
}

void GrabbableItem::SetDensity(float density) {
    // No composite collider exists here: the first collider at or below the root.
    if (auto* collider = gameObject().GetComponentInChildren<platform::Collider2D>(true))
        collider->SetDensity(density);
}

platform::Task<> GrabbableItem::UpdateSpriteAsync(std::string key) {
    if (key.empty()) co_return;
    auto handle = platform::Assets::LoadAsync<platform::Sprite>(key);
    // Fetched before the wait, since afterwards the component may no longer exist to be asked for
    // it.
    auto token = GetDestroyCancellationToken();
    auto sprite = co_await handle;
    // A view destroyed meanwhile has nothing to show the sprite on: the update is dropped and the
    // caller goes on (a transform clip must not stall the clip queue). `this` is gone then too.
    if (token.IsCancellationRequested()) co_return;
    if (platform::IsAlive(settings_.renderer)) settings_.renderer->SetSprite(std::move(sprite));
}

namespace {
// Takes the task by value, so the coroutine owns it while it runs. Cancellation is expected and
// stays silent; other standard exceptions are logged, as no caller is left to catch them.
platform::Task<> LogSpriteFailure(platform::Task<> task) {
    try {
        co_await task;
    } catch (const platform::OperationCanceled&) {
    } catch (const std::exception& e) {
        platform::Console::Error(e.what());
    }
}
}  // namespace

void GrabbableItem::UpdateSprite(std::string key) {
    LogSpriteFailure(UpdateSpriteAsync(std::move(key))).Forget();
}

platform::Task<> GrabbableItem::ScaleAsync(float scale, platform::CancellationToken token) {
    platform::Transform* t = &transform();
    // Measured from the original scale, not the current one: two calls with 1.5 end at 1.5 times
    // the original, not 2.25.
    const platform::Vector3 target = originalScale_ * scale;
    auto tween = platform::Tweens::To([t] { return t->localScale(); },
                                      [t](platform::Vector3 s) { t->SetLocalScale(s); }, target, 0.3f);
    // OutBack runs a little past the target before settling on it. The link ties the tween to this
    // object, whose transform the setter writes through a plain pointer.
    tween->SetEase(platform::Ease::OutBack).SetLink(&gameObject());
    co_await tween->AwaitCompletion(token);
}

std::shared_ptr<platform::Component> GrabbableItem::Clone() const {
    // Only the settings carry over, not the entity or its subscriptions. They still point at the
    // source's components until RemapReferences swaps them for the clone's.
    return std::make_shared<GrabbableItem>(settings_);
}

void GrabbableItem::RemapReferences(const platform::CloneMap& map) {
    settings_.rigidbody = map.MapComponent(settings_.rigidbody);
    settings_.renderer = map.MapComponent(settings_.renderer);
    settings_.body = map.MapComponent(settings_.body);
}

void AuraSensor::SetRadius(float radius) {
    if (platform::IsAlive(circleCollider_)) circleCollider_->SetRadius(radius);
}

void AuraSensor::OnEnable() {
    if (!platform::IsAlive(circleCollider_)) return;
    enter_ = circleCollider_->TriggerEnter().Subscribe([this](platform::Collider2D& other) {
        // The item is looked for on the parent of the object holding the collider, so a collider
        // on an object without a parent is ignored.
        platform::GameObject* parent = other.gameObject().parent();
        if (!parent) return;
        auto* item = parent->GetComponent<GrabbableItem>();
        // The order matters: the filter takes the entity by reference, so both the item and its
        // entity must be known to exist first.
        if (!item || !item->ItemEntity() || !filter_(*item->ItemEntity())) return;
        onAuraEntering_.Invoke(*item);
    });
}

void AuraSensor::OnDisable() {
    // Dropping the handle ends the subscription, and the next OnEnable makes a new one, so entries
    // are not reported twice after a re-enable.
    enter_ = {};
}

}  // namespace Game
