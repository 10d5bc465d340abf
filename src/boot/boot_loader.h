#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boot/i_loading_processor.h"
#include "boot/persistent_root.h"
#include "platform/enums/enum.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/installed_port.h"
#include "run/mode/ports/loading_view_controller.h"

namespace Game::Boot {

// Whether this device holds the player's account record.
class IAccountRecord {
public:
    virtual ~IAccountRecord() = default;
    virtual bool HasData() = 0;
};

// Until the accounts land every device counts as signed in, so a player past the first adventure
// reaches the menu.
class StandInAccountRecord final : public IAccountRecord {
public:
    bool HasData() override { return true; }
};

struct AccountRecord : InstalledPort<IAccountRecord> {
    // The installed record's answer; the stand-in's (true) while none is installed.
    static bool HasData();
};

// What the boot reaches above its own layer: the app fills these in. An empty link takes the
// default its comment names.
struct BootLinks {
    // The crash-and-analytics dependency check: "Available", or the status that is logged. Empty:
    // available.
    std::function<std::string()> checkDependencies;
    // Every configuration table. Empty: the loader's LoadConfigAsync.
    std::function<platform::Task<>(platform::CancellationToken)> loadTables;
    // The view and popup controllers and the tooltip layer. Empty: the persistent root's, over the
    // navigation collections.
    std::function<platform::Task<Quendar::Core::Result<>>(platform::CancellationToken)> startNavigation;
    // The sound shortcuts and the global sound-effect player. Empty: nothing.
    std::function<void()> initializeAudio;
    // The key-to-logic registries; the boot runs them at most once per process. Empty: nothing.
    std::function<void()> registerBindings;
    // The persisted-record registry over the open save file; a failure raises. Empty: nothing.
    std::function<void()> initializeRecordRegistry;
    // The back-end check. Empty: the online entry point's.
    std::function<platform::Task<>(platform::CancellationToken)> checkBackend;
    // Every meta feature's start; the boot runs it once. Empty: nothing.
    std::function<void()> startMeta;
    // The combat-power toast's subscription. Empty: the boot only records that it was asked.
    std::function<void()> initializePowerNotification;
};

// Where the boot sent the player.
enum class BootRoute : uint8_t { None, MainMenu, FirstChapter, Tutorial, Title };
ENUM_NAMES(BootRoute, None, MainMenu, FirstChapter, Tutorial, Title)

// Takes the process from nothing to the first screen: it paces the window at 60 frames a second,
// builds the persistent root, and runs itself as the loading screen's processor so that every
// start-up step happens behind the bar. Phase 1 starts what needs no game scene (the tables, the
// controllers, audio, input, tooltips, the bindings); phase 2 loads the game scene, starts the UI
// root, the screen geometry, the record registry and the back-end check, starts the meta game and
// routes the player to the main menu, the first chapter or the tutorial run. The run-start
// processes are reached through the loading screen's factory table.
class BootLoader : public ILoadingProcessor {
public:
    static constexpr int kTargetFrameRate = 60;
    // The frames a second the window's paced loop keeps to, set by the start; 0 before it.
    static int TargetFrameRate() noexcept { return targetFrameRate_; }
    // The game scene's address ("scenes/Game").
    static constexpr const char* kGameSceneAddress = "Game";

    // `route` false stops phase 2 after the meta start-up (the preview switch opens its own screen).
    explicit BootLoader(BootLinks links, bool route = true) : _links(std::move(links)), _route(route) {}

    // The start-up: the frame rate, the persistent root built and kept across scene loads, then a
    // loading run over `boot` on the application-exit token. Completes when that run has ended.
    static platform::Task<> StartAsync(std::shared_ptr<BootLoader> boot);

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> LoadingResourceAsync(platform::CancellationToken token) override;
    // Quits the application, then leaves every game mode.
    platform::Task<> OnFailedAsync(platform::CancellationToken token) override;

    BootRoute Route() const noexcept { return _routed; }
    // The chapter the first-chapter route started.
    int32_t RoutedChapter() const noexcept { return _chapter; }
    bool PowerNotificationSubscribed() const noexcept { return _powerSubscribed; }
    // Whether the failure step ran.
    bool Failed() const noexcept { return _failed; }
    // The persistent root the start-up built.
    const PersistentRoot& Root() const noexcept { return _root; }

#ifndef CLAWRUN_RELEASE
    // Lets the once-per-process steps run again (tests).
    static void ResetForTesting();
#endif

private:
    platform::Task<> RunRoutedAsync(LoadingRequest request);
    void StartMetaOnce();

    BootLinks _links;
    bool _route = true;
    PersistentRoot _root;
    BootRoute _routed = BootRoute::None;
    int32_t _chapter = -1;
    bool _powerSubscribed = false;
    bool _failed = false;
    inline static int targetFrameRate_ = 0;
    inline static bool bindingsRegistered_ = false;
    inline static bool metaStarted_ = false;
};

}  // namespace Game::Boot
