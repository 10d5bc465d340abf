/*
 * Builds a run in the middle of a battle, saves it through the queue into a memory store, loads it
 * into a second object and plays the same scripted moves on both. The two logs, the random stream
 * states and the written records must then agree. The passives report through one global log
 * pointer, which Play sets for the length of a call. Type binders, frame loop, worker pool and
 * shared random source are process-wide, so SetUp prepares what the test needs and TearDown puts
 * it back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "platform/frame_loop.h"
#include "platform/json/type_registry.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/entity_json.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

using Api = BaseGameplayModeApi;

// Points at the local log of the Play call in progress and is null otherwise. The passives below
// dereference it unchecked, so an event may reach them only while Play runs.
std::vector<std::string>* gLog = nullptr;

// The hero's passive: on an attack it queues a grab-ended event and kills the enemy of slot 0.
class KillingLogic final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& e) override {
        return e.EventType == EventType::Attacking;
    }
    // The grab-ended event is queued before the death is recorded, so it stands ahead of the
    // events that the death adds. That order shows in the log and has to be the same on both runs.
    bool TryInvoke(BaseGameplayModeData& d, Entity& owner, int32_t stack, float, EventContext&) override {
        gLog->push_back("kill by " + std::to_string(owner.guid.value) + " x" + std::to_string(stack));
        d.triggerScope->scopeContexts.Enqueue(EventContext(EventType::GrabEnded, d.player, nullptr));
        // An empty slot is null. In that case only the grab-ended event is queued and nobody dies.
        auto victim = d.combatData->enemyFormation.entities[0];
        if (victim) {
            // Health goes to 0 before the death is recorded, so whatever reacts to the death
            // already finds the enemy without health.
            victim->StatManager().SetStat({StatType::CurrentHealth, 0, EventContext()});
            d.triggerScope->current().TryAddDeadEntity(
                d, EventContext(EventType::TakingDamage, d.player, victim));
        }
        return true;
    }
};

// Any other passive: notes what reached it and draws from the run's event stream.
class NotingLogic final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& e) override {
        return e.EventType == EventType::GrabEnded || e.EventType == EventType::BeenSlain;
    }
    bool TryInvoke(BaseGameplayModeData& d, Entity& owner, int32_t, float, EventContext& e) override {
        // Each call takes the next value of the stream, so the line depends on how many passives
        // ran before it. One passive missing or out of order after loading changes the later
        // numbers too, not just its own line.
        gLog->push_back(std::string(platform::EnumName(e.EventType)) + " at " +
                        std::to_string(owner.guid.value) + " draws " +
                        std::to_string(d.randomState.Get(RandomType::EventContent).value.NextState()));
        return true;
    }
};

// Accepts every request and returns a changed copy, leaving the one it was given alone.
class HalveRequests final : public IUpdateStatRequestModifier {
public:
    bool IsModifiable(const UpdateStatRequest&) const override { return true; }
    UpdateStatRequest Modify(const UpdateStatRequest& r) const override {
        auto c = r;
        c.Amount /= 2;
        return c;
    }
};
// The field list is empty because the class holds no state.
RECORD_FIELDS(HalveRequests)

class SaveResumeTest : public Testing::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        using namespace Quendar::Core::TypeBinder;
        // These keys are the ones MidBattle passes to Give: 1003 sits on the hero, 1005 on an item
        // and 1008 on the enemies. The last two share a class, and the owner guid in the log tells
        // them apart.
        Binder<IPassiveLogic>::Register<KillingLogic>("perk_1003");
        Binder<IPassiveLogic>::Register<NotingLogic>("perk_1005");
        Binder<IPassiveLogic>::Register<NotingLogic>("perk_1008");
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
        // The run holds this modifier through a pointer to its interface, so the name registered
        // here is what lets a saved one be rebuilt as the right class.
        platform::json::TypeRegistry<IUpdateStatRequestModifier>::Register<HalveRequests>("HalveRequests");
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        Api::Unbind();
        queue = std::make_unique<platform::SaveQueue>(store);
    }
    void TearDown() override {
        // The bound storage was built with *queue, so it is unbound before the queue is destroyed.
        Api::Unbind();
        queue.reset();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
        platform::json::TypeRegistry<IUpdateStatRequestModifier>::ResetForTesting();
        platform::SharedRandom::ResetForTesting();
        gLog = nullptr;
        EntityFixture::TearDown();
    }
    // Each call makes a separate storage over the same queue and the same key. The second Bind
    // therefore has to find the run in what was saved, not in the memory of the first storage.
    std::shared_ptr<Quendar::Core::StoreDataStorage<BaseGameplayModeData>> Storage() {
        return std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue);
    }

    // The logic key doubles as the last argument of the request, and the entity is named as the
    // source of its own passive. A refused passive fails the test here instead of silently leaving
    // a quieter battle.
    static void Give(Entity& entity, const std::string& logic, int32_t stack = 1) {
        EXPECT_TRUE(entity.PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Buff, logic, stack, logic), entity.guid));
    }

    // Mid-battle: a board of three, the hand sharing inventory items, the deck's piles split,
    // passives on both sides, request and damage modifiers, weights, a day in progress.
    std::shared_ptr<BaseGameplayModeData> MidBattle() {
        auto run = std::make_shared<BaseGameplayModeData>();
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None,
                                           Categories::None, std::vector<int32_t>{});
        auto& player = *run->player;
        player.StatManager().SetStat({StatType::MaxHealth, 40, EventContext()});
        player.StatManager().SetStat({StatType::CurrentHealth, 40, EventContext()});
        player.StatManager().SetStat({StatType::AdditionalDamageTakenPercentage, 1, EventContext()});
        player.StatManager().AddUpdateStatRequestModifier("halve", std::make_shared<HalveRequests>());
        player.OutputDamageManager().AddDamageModifier(std::make_shared<DamageTakenReduction>(1), "dull");
        // Id 1 comes twice, so two of the five items can be told apart only by their guid and not
        // by their table id.
        for (int32_t id : {1, 2, 3, 4, 1})
            EXPECT_FALSE(player.Inventory().AddItem(NewItem(id, player.guid)).IsErr());
        player.Inventory().AddCurrency(CurrencyType::Coin, 30);
        Give(player, "perk_1003");
        // Seeding comes before the combat data is built, because that is handed the drawing-card
        // stream of this state.
        run->randomState = RandomState::WithSeed(99);
        // These fractions are exact in binary, so rounding cannot make the written and reloaded
        // weights differ.
        run->randomState.weights["EventType"] = {0.5f, 0.25f, 0.25f};

        const auto items = player.Inventory().Items();
        run->combatData = std::make_shared<CombatStateData>(
            std::vector<int32_t>{1, 2}, std::map<StatType, float>{},
            run->randomState.Get(RandomType::DrawingCard).value, items, BattleDifficulty::Elite);
        auto& battle = *run->combatData;
        battle.hand = {items[0], items[2]};
        Give(*items[0], "perk_1005");
        // Moving a card takes both calls: without the removal it would lie in two piles at once.
        battle.deck->RemoveCardFromDrawPile(items[1]);
        battle.deck->AddCardToDiscardPile(items[1]);
        // Slots 2 and 3 stay empty, so the save has to keep a gap in the formation. Slot 0 holds
        // the enemy the hero's passive kills, and slot 1 the target of the attack in Play.
        for (int32_t slot : {0, 1, 4}) {
            auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
            // The enemy's own index must match the slot it is set into below.
            enemy->index = slot;
            enemy->StatManager().SetStat({StatType::CurrentHealth, 12, EventContext()});
            enemy->StatManager().SetStat({StatType::Block, 2, EventContext()});
            enemy->StatManager().SetStat({StatType::AdditionalDamageTakenPercentage, 1, EventContext()});
            enemy->InputDamageManager().AddDamageModifier(std::make_shared<DamageTakenReduction>(2),
                                                          "armour");
            Give(*enemy, "perk_1008", 2);
            battle.enemyFormation.Set(slot, enemy);
        }
        run->enemyAdditionalStats->SetStat({StatType::Attack, 1, EventContext()});
        auto day = std::make_shared<Gameplay::StageEvents::Data>(StageEventType::EliteBattle,
                                                                 std::vector<int32_t>{7}, false);
        // The list and the current day hold the same object, not two equal ones.
        run->stageEventData->selectedStageEvents.push_back(day);
        run->stageEventData->currentStageEventData = day;
        run->stage = 3;
        // Read after the last entity is created, so the saved counter covers every guid handed out
        // above. An earlier reading would leave out the later enemies.
        run->currentGuid = GuidProvider::CurrentGuid();
        return run;
    }

    // The same moves on any run: draws on every stream, an event that kills, normal attacks. Returns what the
    // script saw.
    static std::vector<std::string> Play(BaseGameplayModeData& run) {
        // The passives write into this local vector through gLog, so their lines fall between
        // those of Play in the order things happen.
        std::vector<std::string> log;
        gLog = &log;
        // Every call injects a fresh script, so both runs start at 0.9. With one shared script the
        // second run would go on where the first stopped.
        auto source = std::make_unique<platform::testing::ScriptedRandomSource>();
        source->floats = {0.9f, 0.01f, 0.5f, 0.9f};
        platform::SharedRandom::Inject(std::move(source));

        // One draw from each stream, logged before any event, shows a wrongly restored stream
        // under its own name.
        for (auto& [type, stream] : run.randomState.randoms)
            log.push_back(std::string(platform::EnumName(type)) + " " +
                          std::to_string(stream->value.NextState()));

        // The attack aims at slot 1, so its target is not the enemy that the passive kills.
        EventContext attack(EventType::Attacking, run.player, run.combatData->enemyFormation.entities[1]);
        BaseGameplayModeData::TriggerEvent(*run.triggerScope, run, attack);

        // A copy, so the card used for the hits stays the same even if the hand changes meanwhile.
        const auto hand = run.combatData->hand;
        for (const auto& enemy : run.combatData->enemyFormation.entities) {
            if (!enemy) continue;
            Damage hit{
                run.player,          hand[0], enemy, 5, TargetType::NearestEnemy, DamageType::CanBeCritical,
                DamageSource::Attack};
            const auto [clip, receiver] = run.CalculateNormalAttackOn(hit, attack);
            log.push_back("hit " + std::to_string(clip.targetGuid.value) + " true " +
                          std::to_string(clip.trueDamageAmount) + " out " +
                          std::to_string(clip.outputDamageAmount) + " block " +
                          std::to_string(clip.blockDamageAmount) + " type " +
                          std::to_string(static_cast<int32_t>(clip.damageType)));
        }
        // The queue mode is logged as well, because clips in the right order can still be grouped
        // differently.
        for (const auto& clip : run.triggerScope->current().animationClips)
            log.push_back("clip " + std::to_string(static_cast<int32_t>(clip->type())) + " from " +
                          std::to_string(clip->sourceGuid.value) + " " +
                          (clip->queueMode == AnimationClip::QueueMode::Append ? "append" : "join"));
        for (const auto& dead : run.combatData->deadEntities)
            log.push_back("dead " + std::to_string(dead->guid.value));
        platform::SharedRandom::ResetForTesting();
        // The log is about to leave this function, so the pointer must not keep its address.
        gLog = nullptr;
        return log;
    }

    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
};

TEST_F(SaveResumeTest, AResumedRunPlaysOnExactlyAsTheOneThatWasSaved) {
    Api::Bind(Storage());
    auto saved = MidBattle();
    Api::SetData(saved);
    saved->Save();
    // Save goes through the queue, and the flush makes sure the data has reached the store before
    // the second Bind looks for it.
    queue->Flush();

    ASSERT_TRUE(Api::Bind(Storage()));
    auto resumed = Api::GetCurrentData();
    // If the API handed back the saved object itself, every comparison below would hold without
    // proving anything.
    ASSERT_TRUE(resumed && resumed != saved);
    const auto& settings = Quendar::Core::JsonConvertData::Settings();
    // Comparing before any move separates a loading error from one that shows only in play.
    ASSERT_EQ(EntityRecords::WriteRunRecord(*resumed, settings),
              EntityRecords::WriteRunRecord(*saved, settings));

    // Taken now because Play changes the run in place.
    const auto before = EntityRecords::WriteRunRecord(*saved, settings);
    const auto played = Play(*saved);
    const auto replayed = Play(*resumed);
    EXPECT_EQ(replayed, played);
    // The script did something worth comparing: a death, queued events reaching passives, hits.
    EXPECT_NE(std::find(played.begin(), played.end(),
                        "dead " + std::to_string(saved->combatData->deadEntities.at(0)->guid.value)),
              played.end());
    // With start position 0, rfind can match only at the beginning, which makes this a test for a
    // prefix. The text is the one NotingLogic writes.
    EXPECT_GT(std::count_if(played.begin(), played.end(),
                            [](const std::string& s) { return s.rfind("GrabEnded at", 0) == 0; }),
              0);
    EXPECT_GT(std::count_if(played.begin(), played.end(),
                            [](const std::string& s) { return s.rfind("BeenSlain at", 0) == 0; }),
              0);

    // Equal logs cover only the values drawn so far. Equal states mean that the next draws agree
    // too, and at() throws if the resumed run lacks a stream.
    for (const auto& [type, stream] : saved->randomState.randoms)
        EXPECT_EQ(resumed->randomState.randoms.at(type)->value.state, stream->value.state)
            << platform::EnumName(type);
    const auto after = EntityRecords::WriteRunRecord(*saved, settings);
    // Shows that the moves changed the saved data, so the last comparison is not between two
    // untouched runs.
    EXPECT_NE(after, before);
    EXPECT_EQ(EntityRecords::WriteRunRecord(*resumed, settings), after);
}

}  // namespace
}  // namespace Game
