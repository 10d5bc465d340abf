#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/draw/sprite.h"
#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/random/random_stream.h"
#include "platform/scene/component.h"

namespace platform {

struct AssetEntry;
class FrameLoop;
class ParticleAttractor;
class ParticleSystems;

// Colour keys over [0, 1], evaluated linearly between them; no keys reads white.
struct ParticleGradient {
    struct Key {
        float time = 0;
        Color color = Color::white();
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
    bool operator==(const ParticleGradient&) const = default;
};

// A value over [0, 1] through (time, value) keys, linear between them; no keys reads 1.
struct ParticleCurve {
    std::vector<Vector2> keys;
    float Evaluate(float t) const;
    bool operator==(const ParticleCurve&) const = default;
};

enum class ParticleShape { Point, Circle, Cone, Box };
enum class ParticleSpace { Local, World };
enum class StartColorMode { Constant, RandomBetweenGradients };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the main duration
    int count = 1;
    bool operator==(const ParticleBurst&) const = default;
};

// One live particle, in the system's space (its node's local space, or the world).
struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();

    float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

// A particle emitter: the data of one system, stepped in the Animators phase on scaled time with
// its own seeded generator (never the engine's shared draws, which the battle's rolls use).
// Child systems (on child nodes) play, stop, pause and clear with it.
class ParticleSystem : public Component {
public:
    struct Settings {
        float duration = 5;
        bool looping = true;
        float startDelay = 0;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        StartColorMode startColorMode = StartColorMode::Constant;
        Color startColor = Color::white();
        ParticleGradient startGradientA, startGradientB;
        ParticleGradient colorOverLifetime;  // multiplies the start colour; empty = off
        ParticleCurve sizeOverLifetime;      // multiplies the start size; empty = off
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
        ParticleShape shape = ParticleShape::Cone;
        float shapeRadius = 1;
        float shapeAngle = 25;  // cone half-angle, degrees, around +y
        Vector3 shapeBox{1, 1, 0};
        float gravity = 0;  // downward acceleration, units per second squared
        ParticleSpace space = ParticleSpace::Local;
        std::vector<SpritePtr> sheetSprites;
        int maxParticles = 1000;
        bool playOnAwake = true;
        uint32_t randomSeed = 0;  // mixed with the engine seed
        float scale = 1;          // multiplies sizes, speeds and shape extents
    };

    const Settings& settings() const noexcept { return settings_; }
    Settings& settings() noexcept { return settings_; }
    // Settings from data; a rate below 0 or a lifetime of 0 or less fails naming `where` and the
    // field. Sheet sprites ("sprites": addresses) are loaded through the sprite loader.
    static Settings ReadSettings(const nlohmann::json& data, std::string_view where);

    // The seed every system's generator starts from (the engine seed); systems of one seed and one
    // random seed play the same particles.
    static void SetEngineSeed(uint32_t seed) noexcept;
    static uint32_t EngineSeed() noexcept;

    // Starts (or restarts after a stop) at once; particles come from the next step.
    void Play(bool withChildren = true);
    // Emission ends; live particles finish.
    void Stop(bool withChildren = true);
    // Stops and removes every particle at once.
    void StopEmittingAndClear(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool isPlaying() const noexcept { return state_ == State::Playing; }
    bool IsPlaying() const noexcept { return isPlaying(); }
    bool isPaused() const noexcept { return paused_; }
    bool isEmitting() const noexcept { return state_ == State::Playing; }
    // Emitting, or with particles left (here or in a child with `withChildren`).
    bool IsAlive(bool withChildren = true) const;
    size_t particleCount() const noexcept { return particles_.size(); }
    const std::vector<Particle>& particles() const noexcept { return particles_; }
    std::vector<Particle>& mutableParticles() noexcept { return particles_; }
    // Seconds into the current cycle.
    float time() const noexcept { return time_; }

    float duration() const noexcept { return settings_.duration; }
    void SetDuration(float d) noexcept { settings_.duration = d > 0 ? d : 0; }
    bool emissionEnabled() const noexcept { return emission_; }
    void SetEmissionEnabled(bool on) noexcept { emission_ = on; }
    float scale() const noexcept { return settings_.scale; }
    void SetScale(float s) noexcept { settings_.scale = s; }
    void SetStartColor(Color c) noexcept;
    void SetStartColorGradients(ParticleGradient a, ParticleGradient b);
    void SetColorOverLifetime(ParticleGradient g) { settings_.colorOverLifetime = std::move(g); }

    // The texture-sheet sprites, shown one after another over each particle's lifetime.
    size_t spriteCount() const noexcept { return settings_.sheetSprites.size(); }
    SpritePtr GetSprite(size_t index) const;
    void AddSprite(SpritePtr sprite);
    // An index out of range changes nothing.
    void RemoveSprite(size_t index);
    void SetSprite(size_t index, SpritePtr sprite);

    // A particle's current colour and size (start values through the lifetime modules).
    Color ColorOf(const Particle& p) const;
    // The sheet sprite a particle shows now, or null without sprites.
    SpritePtr SpriteOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // A particle's world position.
    Vector3 WorldPositionOf(const Particle& p) const;

    // Raised once each time the system has stopped (a non-looping one at its end, any one after
    // Stop) and no particle of it or its children lives.
    Event<>& stopped() noexcept { return stopped_; }

    // Advances by `dt` seconds (the Animators phase does it with the scaled delta).
    void Simulate(float dt);

    std::shared_ptr<Component> Clone() const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParticleAttractor;
    enum class State { Stopped, Playing, Stopping };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void Restart();
    void Emit(int count);
    void EmitBursts(float from, float to);
    void CheckStopped();

    Settings settings_;
    State state_ = State::Stopped;
    bool paused_ = false;
    bool emission_ = true;
    bool stopOwed_ = false;   // a stop that has not been reported yet
    bool commanded_ = false;  // played, stopped or paused by code before the first frame
    float delayLeft_ = 0;
    float time_ = 0;
    float emitCarry_ = 0;
    std::vector<Particle> particles_;
    RandomStream random_{1};
    std::vector<ParticleAttractor*> attractors_;
    Event<> stopped_;
    ParticleSystems* registry_ = nullptr;
    std::weak_ptr<bool> registryAlive_;
};

// A "particle" asset: a system's settings by address (the file's JSON, or the entry's metadata
// without a file), sheet sprites by address under "sprites".
struct ParticleSystemData {
    ParticleSystem::Settings settings;
};
std::shared_ptr<const ParticleSystemData> LoadAssetOf(std::type_identity<ParticleSystemData>,
                                                      const AssetEntry& entry);
inline bool IsAssetTypeOf(std::type_identity<ParticleSystemData>, std::string_view type) {
    return type == "particle";
}

// Steps every enabled system of a loop in its Animators phase, and draws in the world, above the
// world's sprites, those that no UI particle renderer (on their node or above) draws.
class ParticleSystems {
public:
    explicit ParticleSystems(FrameLoop& loop);
    static ParticleSystems& Main();
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    size_t Count() const noexcept { return systems_.size(); }

private:
    friend class ParticleSystem;
    FrameLoop* loop_;
    std::vector<ParticleSystem*> systems_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Subscription phase_;
    Subscription drawer_;
};

}  // namespace platform
