#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "core/json/json_convert_data.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "run/entities/entity_json.h"
#include "run/mode/testing/mode_fixture.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "stage_events/contract/register_stage_event.h"
#include "stage_events/contract/stage_event_base.h"
#include "stage_events/day_loop/install_day_loop_states.h"

namespace Game::Gameplay::StageEvents::Testing {

// What a stand-in event does when it is entered, with the executer it was handed.
using EnterScript = std::function<void(IStageEventExecuter&, const std::shared_ptr<Data>&)>;

// The scripts by type and every entry, shared by the stand-ins of one test.
struct StandInScripts {
    std::map<StageEventType, EnterScript> onEnter;
    std::map<StageEventType, std::shared_ptr<Data::Reward>> rewards;
    std::vector<StageEventType> entered;
    inline static StandInScripts* current = nullptr;
};

// A registered event of type T that shows nothing: entering runs the test's script (none waits
// for the player); a set reward is copied into the record it creates.
template <StageEventType T, EventGroup G, FortuneType F>
class StandIn : public StageEventBase {
public:
    static constexpr StageEventType TYPE = T;
    StandIn() : StageEventBase(T, G, F) {}
    std::shared_ptr<Data> CreateData(BaseGameplayModeData&) override {
        auto data = std::make_shared<Data>(T);
        if (auto* s = StandInScripts::current; s && s->rewards.contains(T)) data->reward = *s->rewards[T];
        return data;
    }
    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken) override {
        if (auto* s = StandInScripts::current) {
            s->entered.push_back(T);
            if (auto it = s->onEnter.find(T); it != s->onEnter.end() && it->second)
                it->second(Executer(), data);
        }
        return platform::CompletedTask();
    }
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>&, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

// A stand-in that fights, at a difficulty.
template <StageEventType T, BattleDifficulty D>
class BattleStandIn final : public StandIn<T, EventGroup::Combat, FortuneType::Normal>, public IBattle {
public:
    Game::BattleDifficulty BattleDifficulty() const override { return D; }
};

// A stand-in that is also a combat controller.
template <StageEventType T>
class ControllerStandIn final : public StandIn<T, EventGroup::Combat, FortuneType::Normal>,
                                public ICombatController {};

// Keeps the live record's text at each save call (what a slot taking the text at the call holds).
class SnapshotStorage final : public Quendar::Core::IDataStorage<BaseGameplayModeData> {
public:
    std::vector<std::string> texts;
    void SaveToLocal(std::shared_ptr<BaseGameplayModeData> data) override {
        texts.push_back(data
                            ? EntityRecords::WriteRunRecord(*data, Quendar::Core::JsonConvertData::Settings())
                            : std::string("null"));
    }
    Quendar::Core::Result<BaseGameplayModeData> Load(Quendar::Core::LoadReport*) override {
        return Quendar::Core::Result<BaseGameplayModeData>::Err(std::string("Not kept"));
    }
    void Delete() override { texts.clear(); }
    bool IsHasData() override { return false; }
};

// A run at chapter 0 on the shipped tables, with the game's day-loop states over scripted battle
// states, stand-in events of a few types and the run slot keeping each save's text.
class DayLoopFixture : public Game::Testing::ModeFixture {
protected:
    using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;

    static std::shared_ptr<const Config::TableSet> Shipped() {
        static std::shared_ptr<const Config::TableSet> set = [] {
            platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
            return Config::Loader::BuildSet(store);
        }();
        return set;
    }

    void SetUp() override {
        ModeFixture::SetUp();
        Config::Loader::Install(Shipped());
        StandInScripts::current = &scripts;
        RegisterStageEvent<StandIn<StageEventType::Campfire, EventGroup::Encounter, FortuneType::Normal>>();
        RegisterStageEvent<StandIn<StageEventType::HealingLight, EventGroup::Fortune, FortuneType::Lucky>>();
        RegisterStageEvent<StandIn<StageEventType::PoisonGas, EventGroup::Fortune, FortuneType::Bad>>();
        RegisterStageEvent<BattleStandIn<StageEventType::NormalBattle, BattleDifficulty::Normal>>();
        RegisterStageEvent<BattleStandIn<StageEventType::BossBattle, BattleDifficulty::Boss>>();
        RegisterStageEvent<BattleStandIn<StageEventType::MimicSurprise, BattleDifficulty::Normal>>();
        RegisterStageEvent<BattleStandIn<StageEventType::EliteBattle, BattleDifficulty::Elite>>();
        RegisterStageEvent<ControllerStandIn<StageEventType::ThievesGang>>();
        RegisterStageEvent<StandIn<StageEventType::BeginRun, EventGroup::Specific, FortuneType::None>>();
        Registry::Init(std::make_shared<Config::StageEventBinder>());
        Quendar::Core::TypeBinder::Binded<IBattle>::Init(std::make_shared<Config::BattleBinder>());
        Quendar::Core::TypeBinder::Binded<ICombatController>::Init(
            std::make_shared<Config::CombatControllerBinder>());
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        ads = std::make_shared<GameSystem::RecordingAdsService>();
        GameSystem::Port<GameSystem::IAdsService>::Install(ads);
        storage = std::make_shared<SnapshotStorage>();
        BaseGameplayModeApi::Bind(storage);
        NewRun();
        run->randomState = RandomState::WithSeed(7);
        run->stage = 2;  // the next day, 3, has no forced event in chapter 0
        run->stageEventData->goalStage = 60;
    }
    void TearDown() override {
        ModeFixture::TearDown();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        GameSystem::Port<GameSystem::IAdsService>::ResetForTesting();
        Registry::ResetForTesting();
        Quendar::Core::TypeBinder::Binded<IBattle>::ResetForTesting();
        Quendar::Core::TypeBinder::Binded<ICombatController>::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<IStageEvent>::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<IBattle>::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<ICombatController>::ResetForTesting();
        StandInScripts::current = nullptr;
    }

    // The game's day-loop states over scripted battle states; `keepFake` names day-loop slots
    // that stay scripted ("RewardingStageEventState").
    void StartDayLoop(std::unordered_map<std::string, FakeStateScript> fakeScripts = {},
                      const std::vector<std::string>& keepFake = {}) {
        log = InstallFakeStateSets(std::move(fakeScripts));
        const DayLoopStateSet fakes = DayLoopStateSet::Installed();
        InstallDayLoopStates();
        DayLoopStateSet set = DayLoopStateSet::Installed();
        // Forced events come as the chapter names them, without the battle tables' waves.
        set.stageEventFactory = fakes.stageEventFactory;
        for (const auto& slot : keepFake) {
            if (slot == "SelectingStageEventState") set.selecting = fakes.selecting;
            if (slot == "ExecutingStageEventState") set.executing = fakes.executing;
            if (slot == "RewardingStageEventState") set.rewarding = fakes.rewarding;
        }
        DayLoopStateSet::Install(std::move(set));
        mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
        auto init = mode->InitializeTreeAsync();
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        entering = std::make_unique<platform::Task<>>(mode->EnterAsync(nullptr, {}));
        Frames(3);
    }

    StageEventStateData& Loop() { return *run->stageEventData; }

    StandInScripts scripts;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<GameSystem::RecordingAdsService> ads;
    std::shared_ptr<SnapshotStorage> storage;
    std::unique_ptr<platform::Task<>> entering;
};

}  // namespace Game::Gameplay::StageEvents::Testing
