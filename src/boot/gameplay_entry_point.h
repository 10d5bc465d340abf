#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boot/world/gameplay_world.h"
#include "config/types/passive_type.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

#ifndef CLAWRUN_RELEASE
#include "platform/debug_console/debug_console.h"
#endif

namespace Game {
struct BaseGameplayModeData;
struct EventContext;
class AlchemistService;
class BaseGameplayMode;
class PlayerRecordController;
}  // namespace Game

namespace Game::Boot {

// The behaviour of the gameplay scene "Demo_EntryPoint" that owns the run mode while a run is
// played: a start process awaits one of its two starts, which builds (or reuses) the run's world
// from `combatWorldPrefab`, builds the run mode over the record in the run slot, initialises and
// enters it; from then on each frame drives the mode. The debug operations act on the running run.
class GameplayEntryPoint final : public platform::Component {
public:
    using WorldTemplate = std::function<std::unique_ptr<World::IGameplayWorld>()>;

    // The template the world is made from; the battle scene's run world unless a test gives another.
    WorldTemplate combatWorldPrefab = &World::RunWorld::Instantiate;

    // Empty until a start has built a mode, and again after destruction.
    std::shared_ptr<BaseGameplayMode> CurrentGameplayMode;

    platform::Task<> StartRogueLikeGameplayModeAsync(platform::CancellationToken cancellation);
    platform::Task<> StartTutorialGameplayModeAsync(platform::CancellationToken cancellation);

    // The live world, null before the first start.
    World::IGameplayWorld* GameWorld() const noexcept { return _gameWorldInstance.get(); }
    // How many worlds this entry point made (tests: a second start makes none).
    int32_t WorldsMade() const noexcept { return worldsMade_; }

    // The development console's run commands. Without a running mode each fails and changes nothing.
    platform::Task<> DEBUG_AddPassiveAll(PassiveType passiveType, int32_t stack);
    platform::Task<> DEBUG_AddPassive(PassiveType passiveType, int32_t id, int32_t stack);
    platform::Task<> DEBUG_RemovePassiveAll(PassiveType passiveType, int32_t stack);
    platform::Task<> DEBUG_RemovePassive(PassiveType passiveType, int32_t id, int32_t stack);
    platform::Task<> DEBUG_HealFullPlayer();
    void Merchant_GoldMemberShip_Enable();
#ifndef CLAWRUN_RELEASE
    static constexpr const char* kConsolePrefix = "entrypoint.";
    // The six operations as "entrypoint." commands of the development console (once per process).
    static void RegisterConsoleCommands();
#endif

    // The scene's copy keeps the template; nothing of a run is copied.
    std::shared_ptr<platform::Component> Clone() const override;
    uint32_t Hooks() const override {
        return platform::kUpdateHook;
    }
    void Update() override;
    GameplayEntryPoint();
    ~GameplayEntryPoint() override;

protected:
    void OnDestroy() override;

private:
    enum class Kind { Campaign, Tutorial };
    platform::Task<> StartAsync(Kind kind, platform::CancellationToken cancellation);
    // A debug operation's scope: opened with a Debugging context on the player (or the empty one),
    // the work done, its events resolved, dropped, its clips played, the stack reset.
    platform::Task<> DebugInScopeAsync(std::string scopeName, bool emptyContext,
                                       std::function<void(BaseGameplayModeData&, const EventContext&)> work);
    static std::string ScopeName(const char* prefix, PassiveType type);

    std::unique_ptr<World::IGameplayWorld> _gameWorldInstance;
    std::unique_ptr<AlchemistService> _alchemistService;
    std::unique_ptr<PlayerRecordController> records_;
    int32_t worldsMade_ = 0;
#ifndef CLAWRUN_RELEASE
    // The "entrypoint." commands run on the latest entry point that started a run.
    platform::DebugConsole::TargetHandle consoleTarget_;
#endif
};

// The run record's text at debug level (written only when that level is on).
void LogRecord(const char* what, const BaseGameplayModeData& data);

// The "GameplayEntryPoint" component of the scene's layout.
void RegisterGameplayEntryPointLayoutReader();

}  // namespace Game::Boot
