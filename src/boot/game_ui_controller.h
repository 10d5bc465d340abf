#pragma once

#include <cstdint>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "core/singletons/singleton.h"
#include "core/singletons/static_disposer.h"
#include "platform/event.h"

namespace Game::Boot {

// The UI root's per-frame tick: the input manager's update, once a frame at the loop's last
// stage (after the late update). Disposed at quit, which ends the tick and clears the instance.
class GameUIController : public Quendar::Core::Singleton<GameUIController>,
                         public Quendar::Core::IStaticDisposer,
                         public Quendar::Core::IAsyncInitializable {
public:
    // Subscribes the tick to the main loop's last stage; a second call while it runs subscribes
    // nothing more, so the input manager never updates twice in a frame. Ok at once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    bool IsRunning() const noexcept { return static_cast<bool>(_uiUpdate); }

    // The tick: `GInputManager::Update`.
    static void Tick();
    // How many ticks have run (tests, diagnostics).
    static int64_t Ticks() noexcept { return ticks_; }

    void Dispose(bool isDisposing) override;

private:
    platform::Subscription _uiUpdate;
    inline static int64_t ticks_ = 0;
};

}  // namespace Game::Boot
