#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/random/system_random.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/inventory.h"
#include "run/stage_event.h"
#include "run/stage_event_state_data.h"
#include "run/testing/battle_situation.h"
#include "stage_events/contract/recording_stage_event_executer.h"

namespace Game::StageEvents::Testing {

// One run's days of the small events, each alone on the recording executer: a hero on the shipped
// tables (125/250 health and Defense 50 unless told), no battle, a current record per day.
class FortuneDay {
public:
    using Data = Gameplay::StageEvents::Data;
    using DialogueState = Gameplay::StageEvents::DialogueState;

    static Game::Testing::SituationStats DefaultHero() {
        Game::Testing::SituationStats stats;
        stats.currentHealth = 125;
        stats.maxHealth = 250;
        stats.defense = 50;
        return stats;
    }

    explicit FortuneDay(Game::Testing::SituationStats hero = DefaultHero(),
                        const Game::Testing::BattleSituation::Registration& registration = {})
        : situation(registration, hero) {
        situation.EndBattle();
        Run().stage = 7;
        Run().stageEventData = std::make_shared<StageEventStateData>(StageEventStateData::ForReading{});
    }
    ~FortuneDay() { platform::SystemRandom::ResetUnseeded(); }

    BaseGameplayModeData& Run() { return situation.Data(); }
    PlayerEntity& Hero() { return *situation.Player(); }
    float Stat(StatType type) { return Hero().StatManager().GetStatValue(type); }
    float Modifier(StatType type, const std::string& key) {
        return Hero().StatManager().GetModifierValue(type, key);
    }
    // How many modifiers the stat carries under `key`.
    size_t ModifierCount(StatType type, const std::string& key) {
        size_t count = 0;
        for (const auto& m : Hero().StatManager().GetStatModifiers(type)) count += m.Key == key ? 1 : 0;
        return count;
    }
    int32_t Coins() { return Hero().Inventory().GetCurrencyAmount(CurrencyType::Coin); }
    uint32_t& EventContent() { return Run().randomState.Get(RandomType::EventContent).value.state; }

    // A new day of the event's type as the run's current record, injected and entered.
    std::shared_ptr<Data> Enter(IStageEvent& event, IStageEventExecuter* other = nullptr,
                                ICombatWorld* otherWorld = nullptr) {
        auto record = std::make_shared<Data>(event.Type());
        Run().stageEventData->currentStageEventData = record;
        event.Inject(Run(), other ? *other : executer, otherWorld ? *otherWorld : world);
        entered = event.EnterAsync(record, {});
        return record;
    }
    // The player's choice, as the view sends it.
    platform::Task<> Select(IStageEvent& event, int32_t choice) { return event.SelectAsync({choice}, {}); }

    const std::vector<DialogueState>& Shown() { return executer.RecordingPresenter().Shown(); }
    const std::vector<std::string>& Calls() { return executer.Calls(); }

    // Seeds the cosmetic generators so that the next one made draws `want` from [min, max).
    static void SeedNextPick(int32_t min, int32_t max, int32_t want) {
        for (int32_t seed = 1; seed < 1000; ++seed) {
            platform::SystemRandom::SeedUnseeded(seed);
            platform::SystemRandom probe;
            if (probe.Next(min, max) != want) continue;
            platform::SystemRandom::SeedUnseeded(seed);
            return;
        }
        throw std::logic_error("no seed draws the pick");
    }

    Game::Testing::BattleSituation situation;
    Gameplay::StageEvents::RecordingStageEventExecuter executer;
    RecordingCombatWorld world;
    platform::Task<> entered;
};

}  // namespace Game::StageEvents::Testing
