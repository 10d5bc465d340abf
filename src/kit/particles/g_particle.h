#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// A pooled effect that plays once.
class ParticleAsyncEffect {
public:
    virtual ~ParticleAsyncEffect() = default;
    virtual void SetPosition(platform::Vector2 position) = 0;
    virtual platform::Task<> PlayAsync(platform::CancellationToken token) = 0;
};

// Hands out the effects of a path.
class IParticleProvider {
public:
    virtual ~IParticleProvider() = default;
    virtual Quendar::Core::Result<std::shared_ptr<ParticleAsyncEffect>> Take(const std::string& path) = 0;
};

// The effects' one entry point. Without a provider every request is an error, logged.
class GParticle {
public:
    static void Install(std::shared_ptr<IParticleProvider> provider);
    static Quendar::Core::Result<std::shared_ptr<ParticleAsyncEffect>> CreateParticle(
        const std::string& path);
};

// Inert effects that finish at once; records the paths asked for.
class NullParticleProvider final : public IParticleProvider {
public:
    Quendar::Core::Result<std::shared_ptr<ParticleAsyncEffect>> Take(const std::string& path) override;
    const std::vector<std::string>& Paths() const noexcept { return paths_; }

private:
    std::vector<std::string> paths_;
};

// Plays an effect at a position without the caller waiting: a cancellation is ignored, any
// other failure logged.
platform::Task<> PlayQuietly(std::shared_ptr<ParticleAsyncEffect> effect, platform::Vector2 at,
                             platform::CancellationToken token);

}  // namespace Game
