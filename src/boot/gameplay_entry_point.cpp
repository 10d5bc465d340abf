#include "boot/gameplay_entry_point.h"

#include <string>
#include <utility>
#include <vector>

#include "boot/world/gameplay_world.h"
#include "combat_world/combat_world.h"
#include "combat_world/stage_event_screen.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "core/json/json_convert_data.h"
#include "core/logging/log_manager.h"
#include "core/screen/game_visual_configuration.h"
#include "kit/particles/mono_pool_instance.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/json/record_json.h"
#include "platform/layout/layout_fields.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/entities/guid_provider.h"
#include "run/entities/passive_tables.h"
#include "run/feature.h"
#include "run/mode/alchemist_service.h"
#include "run/mode/rogue_like_gameplay_mode.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"
#include "run/player_record_controller.h"
#include "tutorial/run/gameplay_mode.h"

namespace Game::Boot {
namespace {

using Data = BaseGameplayModeData;

// The ids of a passive type's own table, in key order; none for the types without one here.
std::vector<int32_t> TableIds(PassiveType type) {
    std::vector<int32_t> ids;
    switch (type) {
        case PassiveType::Buff:
        case PassiveType::Debuff:
        case PassiveType::Passive:
        case PassiveType::Curse:
        case PassiveType::Perk:
            break;
        default:
            return ids;
    }
    const auto table = PassiveTables::TableOf(type);
    if (!table) return ids;
    for (const int32_t id : table->Records().Keys()) ids.push_back(id);
    return ids;
}

void AddIfBound(Data& data, PassiveType type, int32_t id, int32_t stack, const EventContext& context) {
    const auto record = Gameplay::Operations::PassiveOperations::GetPassiveConfig(type, id);
    if (!record) return;
    std::shared_ptr<IPassiveLogic> logic;
    if (record->logic.empty() ||
        !Quendar::Core::TypeBinder::Binded<IPassiveLogic>::TryGet(record->logic, logic) || !logic)
        return;
    Gameplay::Operations::PassiveOperations::Add(data, AddingPassiveRequest(type, record, stack, "debug"),
                                                 context);
}

platform::Task<> EnableFeatureAsync(std::shared_ptr<IFeature> feature, std::shared_ptr<Data> data) {
    (void)co_await feature->EnableAsync(*data, platform::ApplicationExitToken());
}

}  // namespace

void LogRecord(const char* what, const BaseGameplayModeData& data) {
    auto& logger = Quendar::Core::LogManager::Logger();
    if (!logger.IsEnabled(Quendar::Core::LogLevel::Debug)) return;
    logger.Log(
        Quendar::Core::LogLevel::Debug,
        std::string(what) + ": " + platform::json::ToJson(data, Quendar::Core::JsonConvertData::Settings()));
}

GameplayEntryPoint::GameplayEntryPoint() = default;
GameplayEntryPoint::~GameplayEntryPoint() = default;

platform::Task<> GameplayEntryPoint::StartRogueLikeGameplayModeAsync(
    platform::CancellationToken cancellation) {
    return StartAsync(Kind::Campaign, std::move(cancellation));
}

platform::Task<> GameplayEntryPoint::StartTutorialGameplayModeAsync(
    platform::CancellationToken cancellation) {
    return StartAsync(Kind::Tutorial, std::move(cancellation));
}

platform::Task<> GameplayEntryPoint::StartAsync(Kind kind, platform::CancellationToken cancellation) {
    Quendar::Core::GameVisualConfiguration::Initialize();
    // A local: disposed when the start ends, normally or by an exception.
    platform::CancellationTokenSource linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellation, GetDestroyCancellationToken()});
    const platform::CancellationToken token = linked.Token();
#ifndef CLAWRUN_RELEASE
    consoleTarget_ = platform::DebugConsole::RegisterTarget<GameplayEntryPoint>(kConsolePrefix, *this);
#endif
    if (_gameWorldInstance && _gameWorldInstance->IsAlive()) {
        if (IStageEventScreen* view = _gameWorldInstance->World().StageEventScreen()) view->Dispose();
    } else {
        _gameWorldInstance = combatWorldPrefab();
        ++worldsMade_;
        co_await _gameWorldInstance->InitializeAsync(token);
    }
    CombatWorld& world = _gameWorldInstance->World();
    std::shared_ptr<Data> data = BaseGameplayModeApi::GetCurrentData();
    if (!data)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "GameplayEntryPoint: the run slot holds no run");
    if (kind == Kind::Campaign) LogRecord("GameplayEntryPoint: the campaign run", *data);
    // Ids issued from now on lie beyond those the stored run already uses.
    GuidProvider::Initialize(GuidProvider::CurrentGuid() + data->currentGuid);
    if (kind == Kind::Campaign)
        CurrentGameplayMode = std::make_shared<RogueLikeGameplayMode>(nullptr, data, world);
    else
        CurrentGameplayMode =
            std::make_shared<Gameplay::Modes::Tutorials::GameplayMode>(nullptr, data, world);
    _alchemistService = std::make_unique<AlchemistService>(*data, world);
    records_ = std::make_unique<PlayerRecordController>(data);
    world.InitializeProfileController(*records_);
    world.InitializeGameplayModeData(*CurrentGameplayMode, *data, *_alchemistService);
    // Held: a later start may replace the mode while this one is still entering.
    const std::shared_ptr<BaseGameplayMode> mode = CurrentGameplayMode;
    co_await mode->InitializeTreeAsync(token);
    co_await mode->EnterAsync(nullptr, token);
    world.InitializeCamera();
}

std::shared_ptr<platform::Component> GameplayEntryPoint::Clone() const {
    auto copy = std::make_shared<GameplayEntryPoint>();
    copy->combatWorldPrefab = combatWorldPrefab;
    return copy;
}

LAYOUT_FIELDS(GameplayEntryPoint)

void RegisterGameplayEntryPointLayoutReader() {
    platform::RegisterLayoutReaders<GameplayEntryPoint>();
}

void GameplayEntryPoint::Update() {
    if (CurrentGameplayMode) CurrentGameplayMode->Update();
}

namespace {

// Never destroyed, so no mode outlives the tables at exit; reachable, so it counts as no leak.
std::shared_ptr<BaseGameplayMode>& RetiredMode() {
    static auto* const held = new std::shared_ptr<BaseGameplayMode>();
    return *held;
}

}  // namespace

void GameplayEntryPoint::OnDestroy() {
#ifndef CLAWRUN_RELEASE
    consoleTarget_.Release();
#endif
    MonoPoolInstance::Instance().DisposePool();
    // Cleared, not exited: the run stays stored as it was. The mode itself is kept until the next
    // run's goes: the result's flow may still wait on its level-up announcement, which outlives the
    // scene, and resumes on the mode once that is closed.
    RetiredMode() = std::move(CurrentGameplayMode);
    CurrentGameplayMode.reset();
    // The world's nodes are the scene's, which is going with this object.
    if (_gameWorldInstance) {
        _gameWorldInstance->LeaveNodesToScene();
        _gameWorldInstance.reset();
    }
    _alchemistService.reset();
    records_.reset();
}

platform::Task<> GameplayEntryPoint::DebugInScopeAsync(std::string scopeName, bool emptyContext,
                                                       std::function<void(Data&, const EventContext&)> work) {
    if (!CurrentGameplayMode || !_gameWorldInstance)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "No run is being played");
    const std::shared_ptr<Data> data = CurrentGameplayMode->GetCurrentData();
    const EventContext context(EventType::Debugging, data->player, data->player);
    auto& scope = *data->triggerScope;
    scope.New(scopeName, emptyContext ? EventContext::Empty : context);
    work(*data, context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, *data);
    scope.DropCurrentScope();
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _gameWorldInstance->World().PlayClipsAsync(std::move(clips));
    scope.Reset();
}

std::string GameplayEntryPoint::ScopeName(const char* prefix, PassiveType type) {
    return std::string(prefix) + std::string(platform::EnumName(type));
}

platform::Task<> GameplayEntryPoint::DEBUG_AddPassiveAll(PassiveType passiveType, int32_t stack) {
    return DebugInScopeAsync(ScopeName("add-", passiveType), false,
                             [passiveType, stack](Data& data, const EventContext& context) {
                                 for (const int32_t id : TableIds(passiveType))
                                     AddIfBound(data, passiveType, id, stack, context);
                             });
}

platform::Task<> GameplayEntryPoint::DEBUG_AddPassive(PassiveType passiveType, int32_t id, int32_t stack) {
    return DebugInScopeAsync(ScopeName("add-", passiveType), false,
                             [passiveType, id, stack](Data& data, const EventContext& context) {
                                 AddIfBound(data, passiveType, id, stack, context);
                             });
}

platform::Task<> GameplayEntryPoint::DEBUG_RemovePassiveAll(PassiveType passiveType, int32_t stack) {
    return DebugInScopeAsync(ScopeName("remove-", passiveType), false,
                             [passiveType, stack](Data& data, const EventContext& context) {
                                 for (const int32_t id : TableIds(passiveType))
                                     Gameplay::Operations::PassiveOperations::Remove(data, passiveType, id,
                                                                                     stack, context);
                             });
}

platform::Task<> GameplayEntryPoint::DEBUG_RemovePassive(PassiveType passiveType, int32_t id, int32_t stack) {
    return DebugInScopeAsync(ScopeName("remove-", passiveType), false,
                             [passiveType, id, stack](Data& data, const EventContext& context) {
                                 Gameplay::Operations::PassiveOperations::Remove(data, passiveType, id, stack,
                                                                                 context);
                             });
}

platform::Task<> GameplayEntryPoint::DEBUG_HealFullPlayer() {
    return DebugInScopeAsync("trigger-heal", true, [](Data& data, const EventContext& context) {
        Gameplay::Operations::StatOperations::Update(data, StatType::CurrentHealth, 100, context, true);
    });
}

void GameplayEntryPoint::Merchant_GoldMemberShip_Enable() {
    if (!CurrentGameplayMode) {
        platform::Console::Error("merchant.gold-membership.enable: no run is being played");
        return;
    }
    std::shared_ptr<IFeature> feature;
    if (!Quendar::Core::TypeBinder::Binded<IFeature>::TryGet("feature_gold-membership", feature) || !feature)
        return;
    const std::shared_ptr<Data> data = CurrentGameplayMode->GetCurrentData();
    platform::LogFailures(EnableFeatureAsync(std::move(feature), data)).Forget();
}

#ifndef CLAWRUN_RELEASE

void GameplayEntryPoint::RegisterConsoleCommands() {
    using platform::ConsoleArgs;
    using platform::ConsoleCommandMode;
    using platform::ConsoleParam;
    using platform::DebugConsole;
    using Entry = GameplayEntryPoint;
    using Text = platform::Task<std::string>;
    auto add = [](std::string_view name, std::string description, std::vector<ConsoleParam> params,
                  ConsoleCommandMode mode, DebugConsole::Body<Entry> body) {
        if (DebugConsole::HasCommand(std::string(kConsolePrefix) + std::string(name))) return;
        DebugConsole::Register<Entry>(kConsolePrefix, name, std::move(description), std::move(params), mode,
                                      std::move(body));
    };
    const auto awaited = ConsoleCommandMode::Awaited;
    const auto type = [] { return ConsoleParam::Enum<PassiveType>("passiveType", "PassiveType"); };
    add("player.passive.add.all", "adds every passive of the type's table to the hero, `stack` each",
        {type(), ConsoleParam::Int("stack")}, awaited, [](Entry& e, ConsoleArgs a) -> Text {
            co_await e.DEBUG_AddPassiveAll(a.Enum<PassiveType>(0), static_cast<int32_t>(a.Int(1)));
            co_return "";
        });
    add("player.passive.add", "adds one passive to the hero",
        {type(), ConsoleParam::Int("id"), ConsoleParam::Int("stack")}, awaited,
        [](Entry& e, ConsoleArgs a) -> Text {
            co_await e.DEBUG_AddPassive(a.Enum<PassiveType>(0), static_cast<int32_t>(a.Int(1)),
                                        static_cast<int32_t>(a.Int(2)));
            co_return "";
        });
    add("player.passive.remove.all", "removes `stack` of every passive of the type's table from the hero",
        {type(), ConsoleParam::Int("stack")}, awaited, [](Entry& e, ConsoleArgs a) -> Text {
            co_await e.DEBUG_RemovePassiveAll(a.Enum<PassiveType>(0), static_cast<int32_t>(a.Int(1)));
            co_return "";
        });
    add("player.passive.remove", "removes `stack` of one passive from the hero",
        {type(), ConsoleParam::Int("id"), ConsoleParam::Int("stack")}, awaited,
        [](Entry& e, ConsoleArgs a) -> Text {
            co_await e.DEBUG_RemovePassive(a.Enum<PassiveType>(0), static_cast<int32_t>(a.Int(1)),
                                           static_cast<int32_t>(a.Int(2)));
            co_return "";
        });
    add("heal.player", "heals the hero by 100", {}, awaited, [](Entry& e, ConsoleArgs) -> Text {
        co_await e.DEBUG_HealFullPlayer();
        co_return "";
    });
    add("merchant.gold-membership.enable", "enables the run's gold membership", {},
        ConsoleCommandMode::Started, [](Entry& e, ConsoleArgs) -> Text {
            e.Merchant_GoldMemberShip_Enable();
            co_return "";
        });
}

#endif

}  // namespace Game::Boot
