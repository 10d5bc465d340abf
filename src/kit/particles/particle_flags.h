#pragma once

#include <cstdint>

namespace platform {
class GameObject;
}

namespace Game {

// What the pools and GParticle drive on every pooled effect.
class IParticleFlag {
public:
    virtual ~IParticleFlag() = default;
    virtual void Prewarm() = 0;
    virtual void BeforePlay() = 0;
    virtual void Stop() = 0;
    virtual void OnDestroyed() = 0;
};

template <class T>
class IParticle : public IParticleFlag {};

// An effect that plays by itself once placed.
class IAttachmentEffect : public IParticleFlag {
public:
    virtual void Play() = 0;
};

// Whoever an attachment effect is attached to.
template <class T>
class IAttachmentOwner {
public:
    virtual ~IAttachmentOwner() = default;
    virtual bool IsDisabled() const = 0;
    virtual platform::GameObject* gameObject() const = 0;
    virtual void Disable(T* effect) = 0;
};

// How a placed effect holds to its origin: parented and following it, or put at its position once.
enum class AttachmentType : uint8_t { FollowOrigin = 0, AtOrigin = 1 };

// The bend of a curved flight.
enum class CurveType : int32_t { Circle = 0, Parapol = 1 };

}  // namespace Game
