#pragma once

#include <functional>
#include <span>

namespace Game::Api {

// The meta start-up: every meta feature started in one fixed order, after the record registry
// has bound every record's slot. It runs at boot, after a sign-in, after a cloud load and after a
// purchase-backup restore. Main thread only; nothing is awaited.
class RuntimeApi {
public:
    RuntimeApi() = delete;

    // One row of the start-up. A row whose feature is not built yet has no run and is passed.
    struct Step {
        int number;
        const char* name;
        void (*run)();
    };

    // The steps in their order; catches nothing, so a failing step ends the start-up there and
    // its exception reaches the caller.
    static void Initialize();
    // Releases the holders the start-up rebuilds: the equipment facade, the rewarded adverts and
    // the red dots, in this order (those built so far). Harmless more than once.
    static void Disposable();

    static std::span<const Step> Steps();
};

}  // namespace Game::Api
