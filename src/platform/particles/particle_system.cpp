/*
 * Runs particle systems from their JSON settings to quads on the screen. Settings are checked
 * once, at load; Play starts a clock, and the registry at the end calls Simulate on its registered
 * systems in the frame loop's Animators phase. Simulate moves and removes the existing particles,
 * then emits new ones, then reports a finished system. A system goes from Playing to Stopping,
 * where leftover particles live out their time, and to Stopped once neither it nor a child system
 * is alive. World drawing reads the same particle lists.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/particles/particle_attractor.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world_sprites.h"
#include "platform/ui/sprite_loader.h"

namespace platform {

namespace {

// Mixed with a system's own seed when it starts from Stopped, so a change does not touch a stream
// already running.
uint32_t engineSeed_ = 1;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Spreads two seeds over the state; xorshift must never start from 0.
uint32_t MixSeed(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h == 0 ? 0x6D2B79F5u : h;
}

// Must not return: callers read the value straight after the check. The text reads like: Particle
// system fx: field "rate" is below 0.
[[noreturn]] void Bad(std::string_view where, const std::string& field, const std::string& why) {
    Throw(ExceptionKind::Format,
          "Particle system " + std::string(where) + ": field \"" + field + "\" " + why);
}

// An absent key gives the fallback, but a null value counts as present and fails the type check.
// The contains test must come first, as nlohmann's const operator[] may not be asked for a missing
// key.
float Number(const nlohmann::json& d, const char* key, float fallback, std::string_view where) {
    if (!d.contains(key)) return fallback;
    if (!d[key].is_number()) Bad(where, key, "is not a number");
    return d[key].get<float>();
}

bool Flag(const nlohmann::json& d, const char* key, bool fallback, std::string_view where) {
    if (!d.contains(key)) return fallback;
    if (!d[key].is_boolean()) Bad(where, key, "is not true or false");
    return d[key].get<bool>();
}

// A value written as 5.0 is refused like 5.5. The 64-bit result lets the caller check the range
// before narrowing it.
int64_t Whole(const nlohmann::json& d, const char* key, int64_t fallback, std::string_view where) {
    if (!d.contains(key)) return fallback;
    if (!d[key].is_number_integer()) Bad(where, key, "is not a whole number");
    return d[key].get<int64_t>();
}

// The field is the outer one, so a bad colour inside a gradient is reported under the gradient's
// name.
Color ColorValue(const nlohmann::json& v, std::string_view where, const std::string& field) {
    if (!v.is_string()) Bad(where, field, "is not a colour");
    auto c = Color::FromHex(v.get<std::string>());
    if (!c) Bad(where, field, "is not a colour: " + v.get<std::string>());
    return *c;
}

// [[t, "#RRGGBBAA"], ...]
ParticleGradient GradientValue(const nlohmann::json& v, std::string_view where, const std::string& field) {
    // Keys stay in file order and are not sorted, so the file must list them by ascending time. An
    // empty list is accepted.
    ParticleGradient g;
    if (!v.is_array()) Bad(where, field, "is not a list of [time, colour] keys");
    for (const auto& k : v) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) Bad(where, field, "holds a malformed key");
        g.keys.push_back({k[0].get<float>(), ColorValue(k[1], where, field)});
    }
    return g;
}

}  // namespace

// Needs keys in ascending time. The end colours hold outside the keys' range, and no keys give
// white. Two keys at the same time make a hard step: exactly at that time the earlier one gives
// the colour, just after it the later one takes over.
Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return Color::Lerp(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

// Works like the gradient, but no keys give a factor of 1, which leaves a size unchanged. Keys (0,
// 1) and (2, 3) at t = 0.5 give f = 0.25 and a value of 1 + 2 × 0.25 = 1.5.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            const float f = span > 0 ? (t - keys[i - 1].x) / span : 1;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    }
    return keys.back().y;
}

// Starts from the default Settings, so an absent field keeps its default. The first bad field
// raises, so no half-read Settings is returned.
ParticleSystem::Settings ParticleSystem::ReadSettings(const nlohmann::json& d, std::string_view where) {
    Settings s;
    if (!d.is_object()) Bad(where, "(root)", "is not an object");
    s.duration = Number(d, "duration", s.duration, where);
    if (s.duration < 0) Bad(where, "duration", "is below 0");
    s.looping = Flag(d, "looping", s.looping, where);
    s.playOnAwake = Flag(d, "playOnAwake", s.playOnAwake, where);
    s.startDelay = Number(d, "startDelay", s.startDelay, where);
    s.startLifetime = Number(d, "startLifetime", s.startLifetime, where);
    // With a lifetime of 0 a particle would be removed in its first step, before it moved.
    if (s.startLifetime <= 0) Bad(where, "startLifetime", "must be above 0");
    s.startSpeed = Number(d, "startSpeed", s.startSpeed, where);
    s.startSize = Number(d, "startSize", s.startSize, where);
    if (d.contains("startColor")) s.startColor = ColorValue(d["startColor"], where, "startColor");
    // The presence of this field alone switches the colour mode; a startColor given beside it is
    // read, but Emit does not use it.
    if (d.contains("startGradients")) {
        const auto& v = d["startGradients"];
        if (!v.is_array() || v.size() != 2) Bad(where, "startGradients", "must hold two gradients");
        s.startColorMode = StartColorMode::RandomBetweenGradients;
        s.startGradientA = GradientValue(v[0], where, "startGradients");
        s.startGradientB = GradientValue(v[1], where, "startGradients");
    }
    if (d.contains("colorOverLifetime"))
        s.colorOverLifetime = GradientValue(d["colorOverLifetime"], where, "colorOverLifetime");
    if (d.contains("sizeOverLifetime")) {
        const auto& v = d["sizeOverLifetime"];
        if (!v.is_array()) Bad(where, "sizeOverLifetime", "is not a list of [time, value] keys");
        for (const auto& k : v) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                Bad(where, "sizeOverLifetime", "holds a malformed key");
            s.sizeOverLifetime.keys.push_back({k[0].get<float>(), k[1].get<float>()});
        }
    }
    s.rateOverTime = Number(d, "rate", s.rateOverTime, where);
    if (s.rateOverTime < 0) Bad(where, "rate", "is below 0");
    if (d.contains("bursts")) {
        if (!d["bursts"].is_array()) Bad(where, "bursts", "is not a list");
        for (const auto& b : d["bursts"]) {
            if (!b.is_object() || !b.contains("count") || !b["count"].is_number_integer() ||
                b["count"].get<int>() < 0)
                Bad(where, "bursts", "holds a burst without a count of 0 or more");
            s.bursts.push_back({Number(b, "time", 0, where), b["count"].get<int>()});
        }
    }
    if (d.contains("shape")) {
        const auto& sh = d["shape"];
        if (!sh.is_object() || !sh.contains("type") || !sh["type"].is_string())
            Bad(where, "shape", "needs a type");
        const std::string type = sh["type"].get<std::string>();
        if (type == "Point")
            s.shape = ParticleShape::Point;
        else if (type == "Circle")
            s.shape = ParticleShape::Circle;
        else if (type == "Cone")
            s.shape = ParticleShape::Cone;
        else if (type == "Box")
            s.shape = ParticleShape::Box;
        else
            Bad(where, "shape", "has an unknown type " + type);
        s.shapeRadius = Number(sh, "radius", s.shapeRadius, where);
        s.shapeAngle = Number(sh, "angle", s.shapeAngle, where);
        if (sh.contains("box")) {
            const auto& b = sh["box"];
            if (!b.is_array() || b.size() < 2 || !b[0].is_number() || !b[1].is_number() ||
                (b.size() > 2 && !b[2].is_number()))
                Bad(where, "shape", "has a malformed box");
            // The depth is optional: [2, 3] gives a box of 2 by 3 by 0.
            s.shapeBox = {b[0].get<float>(), b[1].get<float>(), b.size() > 2 ? b[2].get<float>() : 0.0f};
        }
    }
    s.gravity = Number(d, "gravity", s.gravity, where);
    if (d.contains("space")) {
        if (!d["space"].is_string()) Bad(where, "space", "is neither Local nor World");
        const std::string space = d["space"].get<std::string>();
        if (space == "Local")
            s.space = ParticleSpace::Local;
        else if (space == "World")
            s.space = ParticleSpace::World;
        else
            Bad(where, "space", "is neither Local nor World");
    }
    // Checked as 64 bits, so 5000000000 is refused instead of being cut down to some smaller int.
    const int64_t most = Whole(d, "maxParticles", s.maxParticles, where);
    if (most < 0 || most > 1000000) Bad(where, "maxParticles", "is not between 0 and 1000000");
    s.maxParticles = static_cast<int>(most);
    const int64_t seed = Whole(d, "seed", s.randomSeed, where);
    if (seed < 0 || seed > 0xFFFFFFFFll) Bad(where, "seed", "is not a 32-bit seed");
    s.randomSeed = static_cast<uint32_t>(seed);
    s.scale = Number(d, "scale", s.scale, where);
    if (d.contains("sprites")) {
        if (!d["sprites"].is_array()) Bad(where, "sprites", "is not a list of sprite addresses");
        for (const auto& address : d["sprites"]) {
            if (!address.is_string()) Bad(where, "sprites", "holds a sprite that is not an address");
            // Sprites are resolved here, so a wrong address fails the load and not a later draw.
            auto sprite = LoadSprite(address.get<std::string>());
            if (!sprite) Bad(where, "sprites", "names no sprite " + address.get<std::string>());
            s.sheetSprites.push_back(std::move(sprite));
        }
    }
    return s;
}

std::shared_ptr<const ParticleSystemData> LoadAssetOf(std::type_identity<ParticleSystemData>,
                                                      const AssetEntry& entry) {
    if (entry.type != "particle")
        Throw(ExceptionKind::InvalidCast,
              "The asset at address " + entry.address + " is a " + entry.type + ", not a particle system.");
    // An entry without a file carries its settings in the catalogue metadata. For a file, parsing
    // with exceptions off yields a discarded value on broken text, so the error below can name the
    // address.
    const nlohmann::json data =
        entry.file.empty() ? entry.metadata
                           : nlohmann::json::parse(AssetCatalogue::Main().ReadText(entry), nullptr, false);
    if (data.is_discarded())
        Throw(ExceptionKind::Format, "Particle system " + entry.address + ": the file is not JSON");
    auto out = std::make_shared<ParticleSystemData>();
    out->settings = ParticleSystem::ReadSettings(data, entry.address);
    return out;
}

void ParticleSystem::SetEngineSeed(uint32_t seed) noexcept {
    engineSeed_ = seed;
}

uint32_t ParticleSystem::EngineSeed() noexcept {
    return engineSeed_;
}

// This system always comes first, and the check against this keeps it from being listed twice. The
// result is a snapshot, so commands run over a fixed list.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> all{this};
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this) all.push_back(p);
    return all;
}

void ParticleSystem::Restart() {
    // Only a start from Stopped reseeds, so a full replay with the same seeds draws the same
    // random numbers. A restart while particles are still dying out continues the stream.
    if (state_ == State::Stopped) random_ = RandomStream(MixSeed(engineSeed_, settings_.randomSeed));
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = settings_.startDelay > 0 ? settings_.startDelay : 0;
    state_ = State::Playing;
    // One stopped report is now due; CheckStopped pays it once.
    stopOwed_ = true;
}

// A paused system that was still Playing resumes where it was. One that is Stopping starts again
// from time 0 and keeps its live particles.
void ParticleSystem::Play(bool withChildren) {
    for (auto* p : Family(withChildren)) {
        p->commanded_ = true;
        p->paused_ = false;
        if (p->state_ != State::Playing) p->Restart();
    }
}

// Ends emission only. The stopped report comes from a later Simulate, once the particles are gone.
void ParticleSystem::Stop(bool withChildren) {
    for (auto* p : Family(withChildren)) {
        p->commanded_ = true;
        if (p->state_ == State::Playing) p->state_ = State::Stopping;
    }
}

void ParticleSystem::StopEmittingAndClear(bool withChildren) {
    Stop(withChildren);
    Clear(withChildren);
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* p : Family(withChildren)) p->particles_.clear();
}

// Simulate returns at once while paused, so ages, clock, emission and the stopped report all
// freeze. The state is left alone, which is what lets Play resume.
void ParticleSystem::Pause(bool withChildren) {
    for (auto* p : Family(withChildren)) {
        p->commanded_ = true;
        p->paused_ = true;
    }
}

// Stopping does not count as alive by itself: without particles such a system is finished.
bool ParticleSystem::IsAlive(bool withChildren) const {
    if (state_ == State::Playing || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this && (p->state_ == State::Playing || !p->particles_.empty())) return true;
    return false;
}

void ParticleSystem::SetStartColor(Color c) noexcept {
    settings_.startColorMode = StartColorMode::Constant;
    settings_.startColor = c;
}

void ParticleSystem::SetStartColorGradients(ParticleGradient a, ParticleGradient b) {
    settings_.startColorMode = StartColorMode::RandomBetweenGradients;
    settings_.startGradientA = std::move(a);
    settings_.startGradientB = std::move(b);
}

// An index past the end gives null here, and RemoveSprite and SetSprite ignore one.
SpritePtr ParticleSystem::GetSprite(size_t index) const {
    return index < settings_.sheetSprites.size() ? settings_.sheetSprites[index] : nullptr;
}

void ParticleSystem::AddSprite(SpritePtr sprite) {
    settings_.sheetSprites.push_back(std::move(sprite));
}

void ParticleSystem::RemoveSprite(size_t index) {
    if (index < settings_.sheetSprites.size())
        settings_.sheetSprites.erase(settings_.sheetSprites.begin() + static_cast<std::ptrdiff_t>(index));
}

void ParticleSystem::SetSprite(size_t index, SpritePtr sprite) {
    if (index < settings_.sheetSprites.size()) settings_.sheetSprites[index] = std::move(sprite);
}

// The colour over lifetime tints the start colour by multiplication, so a white key leaves it as
// it was.
Color ParticleSystem::ColorOf(const Particle& p) const {
    if (settings_.colorOverLifetime.keys.empty()) return p.startColor;
    return p.startColor * settings_.colorOverLifetime.Evaluate(p.NormalizedAge());
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * settings_.sizeOverLifetime.Evaluate(p.NormalizedAge());
}

SpritePtr ParticleSystem::SpriteOf(const Particle& p) const {
    const auto& sheet = settings_.sheetSprites;
    if (sheet.empty()) return nullptr;
    // With 4 sprites an age of 0.5 gives frame 2. An age of 1 would give 4, one past the end,
    // hence the clamp to 3.
    auto frame = static_cast<size_t>(p.NormalizedAge() * static_cast<float>(sheet.size()));
    return sheet[std::min(frame, sheet.size() - 1)];
}

// Particles are stored in the space the settings name, so only Local ones need the transform.
Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    return settings_.space == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

// The number and order of random draws decide what a seed replays; adding or moving a draw changes
// the look of every seeded effect.
void ParticleSystem::Emit(int count) {
    const auto& s = settings_;
    // Place in the cycle from 0 to 1, used to read the start gradients. Without a duration it
    // stays 0.
    const float cycle = s.duration > 0 ? time_ / s.duration : 0;
    for (int i = 0; i < count; ++i) {
        // At the limit the rest of the count is dropped, not saved for later.
        if (static_cast<int>(particles_.size()) >= s.maxParticles) return;
        Particle p;
        Vector3 offset{};
        Vector2 dir{0, 1};
        const float r = s.shapeRadius * s.scale;
        switch (s.shape) {
            case ParticleShape::Point: {
                const float a = random_.NextFloat() * 360.0f * kDegToRad;
                dir = {std::cos(a), std::sin(a)};
                break;
            }
            case ParticleShape::Circle: {
                const float a = random_.NextFloat() * 360.0f * kDegToRad;
                // The square root spreads particles evenly over the area: a draw of 0.25 lands at
                // half the radius, and that inner circle holds a quarter of the disc.
                const float d = std::sqrt(random_.NextFloat()) * r;
                dir = {std::cos(a), std::sin(a)};
                offset = {dir.x * d, dir.y * d, 0};
                break;
            }
            case ParticleShape::Cone: {
                // The draw is mapped to -1..1, so the angle opens to either side of straight up:
                // 25 covers -25 to 25 degrees. The start point varies along x only.
                const float a = (random_.NextFloat() * 2 - 1) * s.shapeAngle * kDegToRad;
                dir = {std::sin(a), std::cos(a)};
                offset = {(random_.NextFloat() * 2 - 1) * r, 0, 0};
                break;
            }
            // Centred on the origin; the direction stays at its initial value, straight up.
            case ParticleShape::Box:
                offset = {(random_.NextFloat() - 0.5f) * s.shapeBox.x * s.scale,
                          (random_.NextFloat() - 0.5f) * s.shapeBox.y * s.scale,
                          (random_.NextFloat() - 0.5f) * s.shapeBox.z * s.scale};
                break;
        }
        const float speed = s.startSpeed * s.scale;
        p.velocity = {dir.x * speed, dir.y * speed, 0};
        p.position = s.space == ParticleSpace::World ? transform().TransformPoint(offset) : offset;
        p.lifetime = s.startLifetime;
        p.startSize = s.startSize * s.scale;
        if (s.startColorMode == StartColorMode::RandomBetweenGradients)
            p.startColor = Color::Lerp(s.startGradientA.Evaluate(cycle), s.startGradientB.Evaluate(cycle),
                                       random_.NextFloat());
        else
            p.startColor = s.startColor;
        particles_.push_back(p);
    }
}

// The window includes its start and excludes its end, so a burst on the border between two steps
// fires once.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const auto& b : settings_.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

// Existing particles move before new ones are emitted, so a new particle keeps age 0 and its start
// position until the next step.
void ParticleSystem::Simulate(float dt) {
    if (paused_) return;
    if (dt > 0) {
        const Vector3 g{0, -settings_.gravity * settings_.scale * dt, 0};
        struct Pull {
            ParticleAttractor* attractor;
            Vector3 target;
            float fraction;
            float radius2;
            int arrived = 0;
        };
        std::vector<Pull> pulls;
        for (auto* a : attractors_) {
            if (!a->isActiveAndEnabled()) continue;
            Vector3 target = a->transform().position();
            // The target must be in the same space as the stored positions, or the distances below
            // would mean nothing.
            if (settings_.space == ParticleSpace::Local) target = transform().InverseTransformPoint(target);
            const float r = a->settings().destinationRadius;
            // The fraction is capped at 1 so that a strong pull lands on the target and never
            // overshoots: strength 5 at dt 0.016 covers 0.08 of the way, strength 100 would give
            // 1.6. A squared radius of -1 can never be reached, which turns arrival off.
            pulls.push_back({a, target, std::min(1.0f, a->strength() * dt), r > 0 ? r * r : -1});
        }
        // Ageing comes first, so a particle that expires in this step is not counted as attracted.
        // Attractors pull in list order, and the first whose radius holds the particle takes it.
        std::erase_if(particles_, [&](Particle& p) {
            p.age += dt;
            if (p.age >= p.lifetime) return true;
            p.velocity += g;
            p.position += p.velocity * dt;
            for (auto& pull : pulls) {
                p.position += (pull.target - p.position) * pull.fraction;
                const Vector3 d = pull.target - p.position;
                if (d.x * d.x + d.y * d.y + d.z * d.z <= pull.radius2) {
                    ++pull.arrived;
                    return true;
                }
            }
            return false;
        });
        // Reported after the pass, since a handler that emits or clears would change the particle
        // list while it is being walked.
        for (auto& pull : pulls)
            if (pull.arrived > 0) pull.attractor->attracted().Invoke(*this, pull.arrived);
    }
    if (state_ == State::Playing && dt > 0) {
        float step = dt;
        // The delay uses up only its share of the step: with 0.1 left and a step of 0.16, emission
        // still gets 0.06.
        if (delayLeft_ > 0) {
            const float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        const float duration = settings_.duration;
        // A step can cross the end of a cycle, so it is cut there. With duration 1, time 0.9 and a
        // step of 0.3, the first round covers 0.9 to 1 and the second 0 to 0.2, each with its own
        // bursts.
        while (step > 0 && state_ == State::Playing) {
            const float advance = duration > 0 ? std::min(step, duration - time_) : step;
            const float from = time_;
            time_ += advance;
            step -= advance;
            if (emission_) {
                // The fraction is carried over: a rate of 10 at dt 0.016 adds 0.16 per step, so
                // the seventh step reaches 1.12, emits one particle and keeps 0.12.
                emitCarry_ += settings_.rateOverTime * advance;
                const int n = static_cast<int>(emitCarry_);
                emitCarry_ -= static_cast<float>(n);
                Emit(n);
                // Without a duration the window is only a sliver, so a burst at time 0 fires in
                // the first step.
                EmitBursts(from, duration > 0 ? time_ : from + 1e-6f);
            }
            if (time_ >= duration) {
                if (settings_.looping && duration > 0) {
                    time_ = 0;
                } else {
                    // A looping system without a duration stays Playing and its clock simply runs
                    // on.
                    if (!settings_.looping) state_ = State::Stopping;
                    break;
                }
            }
        }
    }
    CheckStopped();
}

// A living child system holds back its parent's report. State and debt are settled before the
// handlers run, so a handler may call Play without having its new state overwritten.
void ParticleSystem::CheckStopped() {
    if (!stopOwed_ || state_ == State::Playing || IsAlive(true)) return;
    state_ = State::Stopped;
    stopOwed_ = false;
    stopped_.Invoke();
}

// A Play, Stop or Pause given before Start wins over playOnAwake. Children are left out, as their
// own Start decides for them.
void ParticleSystem::Start() {
    if (settings_.playOnAwake && !commanded_) Play(false);
}

void ParticleSystem::OnEnable() {
    auto& registry = ParticleSystems::Main();
    registry.Add(this);
    registry_ = &registry;
    // Lets OnDisable tell whether the registry still exists, since the raw pointer cannot.
    registryAlive_ = registry.alive_;
}

void ParticleSystem::OnDisable() {
    // The registry may be gone before this component, and then there is nothing to remove.
    // Clearing the pointer makes a second call harmless, which OnDestroy relies on.
    if (registry_ && !registryAlive_.expired()) registry_->Remove(this);
    registry_ = nullptr;
}

void ParticleSystem::OnDestroy() {
    OnDisable();
    // Walks a copy because Unregister erases this system's entry from attractors_.
    for (auto* a : std::vector<ParticleAttractor*>(attractors_)) a->Unregister(this);
}

// Copies the settings only: live particles, the clock and attractor registrations stay with the
// source.
std::shared_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_shared<ParticleSystem>();
    copy->settings_ = settings_;
    return copy;
}

namespace {

// Looks at the system's own object and every parent above it; a UIParticle on one of them keeps
// the system out of the world drawing.
bool DrawnByUi(const ParticleSystem& system) {
    for (const GameObject* o = &system.gameObject(); o; o = o->parent())
        if (o->GetComponent<UIParticle>()) return true;
    return false;
}

void DrawInWorld(const ParticleSystem& system, const Camera& camera, DrawList& out) {
    const bool local = system.settings().space == ParticleSpace::Local;
    const Transform::Affine toWorld = local ? system.transform().LocalToWorld() : Transform::Affine{};
    // The x scale alone sizes both sides, so quads stay square under an uneven scale. Size 2 at
    // scale 3 gives a half side of 3.
    const float scale = system.transform().lossyScale().x;
    for (const Particle& p : system.particles()) {
        const Vector3 centre = toWorld.Apply(p.position);
        const float half = system.SizeOf(p) * scale / 2;
        // Offsets are added in world axes, so a quad does not turn with the system. Each corner is
        // projected by itself, which lets the camera set the size on screen.
        auto screen = [&](float dx, float dy) {
            const Vector3 s = camera.WorldToScreenPoint(centre + Vector3{dx, dy, 0});
            return Vector2{s.x, s.y};
        };
        DrawQuad q;
        q.corners = {screen(-half, -half), screen(-half, half), screen(half, half), screen(half, -half)};
        q.color = system.ColorOf(p);
        // Fully transparent particles add no quad.
        if (q.color.a <= 0) continue;
        if (SpritePtr sprite = system.SpriteOf(p)) {
            q.source.kind = QuadSource::Kind::Texture;
            q.source.key = sprite->texture;
            q.source.region = sprite->region;
        }
        out.quads.push_back(std::move(q));
    }
}

}  // namespace

ParticleSystems::ParticleSystems(FrameLoop& loop) : loop_(&loop) {
    phase_ = loop.On(FramePhase::Animators, [this] {
        const auto dt = static_cast<float>(loop_->DeltaTime());
        auto systems = systems_;  // a stopped handler may disable or destroy systems
        // The copy keeps the walk valid while handlers change systems_, and the look-up skips a
        // system removed earlier in the pass before its pointer is used. One added during the pass
        // waits for the next frame.
        for (auto* s : systems)
            if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) s->Simulate(dt);
    });
    drawer_ = loop.Service<WorldSprites>().AddDrawer([this](const Camera& camera, DrawList& out) {
        for (const ParticleSystem* s : systems_)
            if (!s->particles().empty() && !DrawnByUi(*s)) DrawInWorld(*s, camera, out);
    });
}

ParticleSystems& ParticleSystems::Main() {
    return FrameLoop::Main().Service<ParticleSystems>();
}

void ParticleSystems::Add(ParticleSystem* system) {
    // Adding twice keeps one entry; a second would simulate the system twice per frame.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleSystems::Remove(ParticleSystem* system) {
    std::erase(systems_, system);
}

}  // namespace platform
