/*
 * Plays a particle trail from a start point to a target point and defines the state records that
 * describe such a flight. PlayAsync stores the state, borrows an attractor from
 * ParticleAttractorController, shows the element, waits for the particle system's duration, then
 * hides the element and gives the attractor back. The element is itself the ITrailProcessor
 * through which its particle system and the two points are read, so the state has to be in place
 * before the attractor is borrowed. GoodsTrailElement uses the BeforeFlight hook to put the goods'
 * sprite on the particles.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "kit/particles/async_effect.h"
#include "platform/draw/sprite.h"
#include "platform/math/vector.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "widgets/base/i_trail_processor.h"
#include "widgets/base/particle_async_effect.h"
#include "widgets/base/particle_attractor_controller.h"

namespace Game::Widgets {

namespace detail {
// Not symmetric in its arguments, so the order of combining matters: swapping the start and target
// of a flight normally gives a different hash.
inline size_t HashCombine(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
inline size_t HashOf(platform::Vector3 v) {
    size_t h = std::hash<float>{}(v.x);
    h = HashCombine(h, std::hash<float>{}(v.y));
    return HashCombine(h, std::hash<float>{}(v.z));
}
}  // namespace detail

// A trail record: where the flight starts and where it lands, in world space.
struct BaseTrailState {
    platform::Vector3 startPosition;
    platform::Vector3 targetPosition;

    BaseTrailState() = default;
    BaseTrailState(platform::Vector3 start, platform::Vector3 target)
        : startPosition(start), targetPosition(target) {}
    virtual ~BaseTrailState() = default;

    // Equal only to a state of the same record type with exactly the same points.
    virtual bool Equals(const BaseTrailState& other) const {
        return typeid(*this) == typeid(other) && startPosition == other.startPosition &&
               targetPosition == other.targetPosition;
    }
    // Mixes in the same things Equals compares, type and both points, so equal states have equal
    // hashes. A derived state that compares more fields should extend both together.
    virtual size_t GetHashCode() const {
        size_t h = std::type_index(typeid(*this)).hash_code();
        h = detail::HashCombine(h, detail::HashOf(startPosition));
        return detail::HashCombine(h, detail::HashOf(targetPosition));
    }
    // Dispatches on the left operand, so a derived Equals takes part even through base references.
    friend bool operator==(const BaseTrailState& a, const BaseTrailState& b) { return a.Equals(b); }
};

// A trail that flies from its state's start to its target under an attractor lent for the flight.
class BaseTrailElement : public AsyncEffectOf<std::shared_ptr<const BaseTrailState>>, public ITrailProcessor {
public:
    using State = BaseTrailState;
    // Both pointers may be null: without a particle system the wait is zero, and without a canvas
    // particle nothing is refreshed or played.
    struct Settings {
        platform::ParticleSystem* BaseParticleSystem = nullptr;
        platform::UIParticle* canvasParticle = nullptr;
    };
    Settings settings;

    platform::Task<> PlayAsync(std::shared_ptr<const State> state,
                               platform::CancellationToken cancellationToken) override {
        // Destroying the element must end the wait as well as the caller's token, because the code
        // after the wait uses the element again.
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {cancellationToken, GetDestroyCancellationToken()});
        // Stored first, because the world positions are read from it once the attractor is lent.
        _state = std::move(state);
        stopped_.Watch(this, settings.BaseParticleSystem);
        ParticleAttractorController::Instance()->SetTrailProcessor(this);
        BeforeFlight();
        gameObject().SetActive(true);
        if (auto* particle = settings.canvasParticle) {
            particle->RefreshParticles();
            particle->Play();
        }
        const double duration = settings.BaseParticleSystem ? settings.BaseParticleSystem->duration() : 0;
        // A cancellation ends the play here: the element stays active and keeps its attractor.
        co_await platform::Delay(duration, linked.Token());
        gameObject().SetActive(false);
        ParticleAttractorController::Instance()->RemoveTrailProcessor(this);
    }
    void Prewarm() override {}
    void Stop() override {}

    platform::ParticleSystem* BaseParticleSystem() const override { return settings.BaseParticleSystem; }
    // Gives the zero vector until the first play. Afterwards it keeps the last flight's point, as
    // the state is not cleared on landing.
    platform::Vector3 WorldStartPosition() const override {
        return _state ? _state->startPosition : platform::Vector3{};
    }
    platform::Vector3 WorldTargetPosition() const override {
        return _state ? _state->targetPosition : platform::Vector3{};
    }
    const std::shared_ptr<const State>& state() const noexcept { return _state; }

    // Copies the part pointers only, so the copy has no state and no running watch.
    // RemapReferences later points them into the copy. A derived element needs its own Clone, or
    // its copies would be plain BaseTrailElements.
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<BaseTrailElement>();
        copy->settings = settings;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override {
        settings.BaseParticleSystem = map.MapComponent(settings.BaseParticleSystem);
        settings.canvasParticle = map.MapComponent(settings.canvasParticle);
    }

protected:
    // Between lending the attractor and showing the trail.
    virtual void BeforeFlight() {}

    std::shared_ptr<const State> _state;

private:
    detail::ReturnWhenStopped stopped_;
};

// Goods flying to their counter: the particles show the goods' sprite.
struct GoodsTrailState final : BaseTrailState {
    platform::SpritePtr goodsSprite;

    GoodsTrailState() = default;
    GoodsTrailState(platform::Vector3 start, platform::Vector3 target, platform::SpritePtr sprite)
        : BaseTrailState(start, target), goodsSprite(std::move(sprite)) {}

    // The cast gives null for a plain state, which ends the comparison before any sprite is read.
    // The base call then checks type and points.
    bool Equals(const BaseTrailState& other) const override {
        auto* goods = dynamic_cast<const GoodsTrailState*>(&other);
        return goods && BaseTrailState::Equals(other) && goods->goodsSprite == goodsSprite;
    }
    size_t GetHashCode() const override {
        return detail::HashCombine(BaseTrailState::GetHashCode(),
                                   std::hash<platform::SpritePtr>{}(goodsSprite));
    }
};

class GoodsTrailElement : public BaseTrailElement {
public:
    using State = GoodsTrailState;

    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<GoodsTrailElement>();
        copy->settings = settings;
        return copy;
    }

protected:
    // Only a goods state swaps the sheet's first sprite; any other state leaves the sheet alone.
    void BeforeFlight() override {
        // A later plain state does not restore the old sheet, so an element reused after a goods
        // flight still shows those goods.
        auto* goods = dynamic_cast<const GoodsTrailState*>(_state.get());
        auto* system = settings.BaseParticleSystem;
        if (!goods || !system) return;
        // An empty sheet has nothing to remove. With one sprite, removing before adding keeps the
        // count at one.
        if (system->spriteCount() > 0) system->RemoveSprite(0);
        system->AddSprite(goods->goodsSprite);
    }
};

}  // namespace Game::Widgets
