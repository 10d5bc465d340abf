/*
 * Hands out effects by path through one replaceable, process-wide provider, and plays them without
 * letting ordinary failures reach the caller. A request goes to the installed provider, and its
 * error, or the lack of a provider, is logged and also returned.
 */
#include "kit/particles/g_particle.h"

#include <exception>
#include <utility>

#include "platform/console.h"
#include "platform/exception.h"

namespace Game {

namespace {
// Returned by reference so that Install can replace it; it is built on first use and stays null
// until a provider is installed.
std::shared_ptr<IParticleProvider>& Installed() {
    static std::shared_ptr<IParticleProvider> provider;
    return provider;
}

class InertEffect final : public ParticleAsyncEffect {
public:
    void SetPosition(platform::Vector2) override {}
    platform::Task<> PlayAsync(platform::CancellationToken) override { return platform::CompletedTask(); }
};
}  // namespace

void GParticle::Install(std::shared_ptr<IParticleProvider> provider) {
    Installed() = std::move(provider);
}

Quendar::Core::Result<std::shared_ptr<ParticleAsyncEffect>> GParticle::CreateParticle(
    const std::string& path) {
    using R = Quendar::Core::Result<std::shared_ptr<ParticleAsyncEffect>>;
    R result = Installed() ? Installed()->Take(path) : R::Err("No such resource at " + path);
    if (result.IsErr()) platform::Console::Error(*result.Message);
    return result;
}

Quendar::Core::Result<std::shared_ptr<ParticleAsyncEffect>> NullParticleProvider::Take(
    const std::string& path) {
    // Recorded on every call, repeats included, in request order.
    paths_.push_back(path);
    return Quendar::Core::Result<std::shared_ptr<ParticleAsyncEffect>>::Ok(std::make_shared<InertEffect>());
}

// Taking the effect by value keeps it alive in the coroutine while the play is suspended.
// Cancellation ends the task normally and unlogged.
platform::Task<> PlayQuietly(std::shared_ptr<ParticleAsyncEffect> effect, platform::Vector2 at,
                             platform::CancellationToken token) {
    try {
        effect->SetPosition(at);
        co_await effect->PlayAsync(std::move(token));
    } catch (const platform::OperationCanceled&) {
    } catch (const std::exception& e) {
        platform::Console::Error(e.what());
    }
}

}  // namespace Game
