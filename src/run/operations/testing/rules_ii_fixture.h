/*
 * Builds a run on tables written out in code, so that a rule test knows each item, enemy and spell
 * row it meets. SetUp binds logic keys to test classes, installs the tables whose rows name those
 * keys and then creates the run with its player; a battle exists only after StartBattle. The
 * scripted usages and the event recorder write what they see into one UsageScript, reached through
 * gUsageScript, where a test can also add actions by key. The bindings, tables and guid counter
 * are global state, which TearDown resets.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/recording_animation_clip_factory.h"
#include "run/entities/guid_provider.h"
#include "run/entities/testing/entity_fixture.h"
#include "run/item_usage.h"

namespace Game::Testing {

// What the test usages saw, and what each does when it runs.
struct UsageScript {
    // What one usage call was given. The entities are shared, not copied: a later change to an
    // entity shows here, while a pointer swapped in the context afterwards does not.
    struct Seen {
        std::string key;
        std::string scope;
        EventType eventType = EventType::None;
        std::shared_ptr<Entity> source;
        std::shared_ptr<ItemEntity> item;
        std::shared_ptr<Entity> target;
    };
    // One entry for each Execute call, in the order in which the calls began.
    std::vector<Seen> seen;
    std::map<std::string, std::function<void(BaseGameplayModeData&, EventContext&)>> actions;
    std::vector<std::pair<EventType, std::shared_ptr<Entity>>> events;  // seen by EventRecorderLogic
};

// Set from SetUp to TearDown. The usages and the event recorder follow it without a null check, so
// neither may run outside that span.
inline UsageScript* gUsageScript = nullptr;

// A passive that notes every event offered to it (type and source) and never acts.
class EventRecorderLogic final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        // Noted in the check because the false result turns the event down, so TryInvoke is no
        // place to see it. A caller that checks the same event twice leaves two entries.
        gUsageScript->events.push_back({context.EventType, context.Source});
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

class ScriptedUsage final : public IItemUsage {
public:
    explicit ScriptedUsage(std::string key) : key_(std::move(key)) {}
    void Execute(BaseGameplayModeData& data, EventContext& context) override {
        // Recorded before the action, so the entry shows the context as it came in even if the
        // action alters it, and a usage run from within the action is listed after this one.
        gUsageScript->seen.push_back({key_, data.triggerScope->current().name, context.EventType,
                                      context.Source, context.Item, context.Target});
        // A key without an action only leaves its record.
        if (auto it = gUsageScript->actions.find(key_); it != gUsageScript->actions.end())
            it->second(data, context);
    }

private:
    std::string key_;
};

// Item, enemy, spell and passive tables for the rule operations, a run with a player and a
// recording clip factory. Items: 1001 (usage item_1001, passives item_1018 and an unbound key),
// 1002 (usage item_1002), 1003 (key item_1003 with no class behind it), 1010 and 1012 (the water
// pair), 1018 (passive logic only), 1030 (Neutral|Enemy), 1031 (Neutral), 1032 (Enemy). Item
// effects: 506 Permanent, 507 Usage, 508 Battle. Enemies: 10 (MaxHealth 100, Attack 5,
// three steps), 11 (no steps), 12 (Block without a battle multiplier).
class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Quendar::Core::TypeBinder;
        // Restarted so that the guids of a test do not depend on the tests that ran before it.
        GuidProvider::Restart();
        gUsageScript = &usages;
        // Items 1002 and 1010 both name item_1002, so `key` in the record does not tell them
        // apart; its `item` does.
        for (const char* key : {"item_1001", "item_1002"})
            Binder<IItemUsage>::Register(key, [key] { return std::make_shared<ScriptedUsage>(key); });
        Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
        for (const char* key : {"item_1018", "item_effect_506", "item_effect_507", "item_effect_508"})
            Binder<IPassiveLogic>::Register(key, [] { return std::make_shared<CountingPassiveLogic>(0); });
        // RecordPlayerEvents asks for this same key, so the two have to change together.
        Binder<IPassiveLogic>::Register<EventRecorderLogic>("perk_1000");
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
        // Each intent is named after its key, so a test can tell from the name which one was
        // chosen. The three numbers are the ones used in the loops of Enemies().
        Binder<IIntent>::Register("101", [] { return std::make_shared<NamedIntent>("101"); });
        Binder<IIntent>::Register("102", [] { return std::make_shared<NamedIntent>("102"); });
        Binder<IIntent>::Register("103", [] { return std::make_shared<NamedIntent>("103"); });
        Binder<IIntent>::Register("default", [] { return std::make_shared<NamedIntent>("default"); });
        Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());
        // A virtual call, placed before the spell binding is initialised so that the logics of a
        // derived fixture are registered by then.
        RegisterSpells();
        Binded<ISpellLogic>::Init(std::make_shared<Config::SpellLogicBinder>());

        // An empty set, not a copy of the installed one: a table not assigned below holds no rows
        // from elsewhere.
        auto set = std::make_shared<Config::TableSet>();
        set->ItemConfig = Items();
        set->EnemyConfig = Enemies();
        auto passives = std::make_shared<Config::PassiveConfig>();
        EXPECT_FALSE(passives
                         ->SetRecords({{506, ClassType::None, Categories::None, 0, false, Rarity::Common,
                                        UsageScope::Permanent, 0, "item_effect_506", ""},
                                       {507, ClassType::None, Categories::None, 0, false, Rarity::Common,
                                        UsageScope::Usage, 0, "item_effect_507", ""},
                                       {508, ClassType::None, Categories::None, 0, false, Rarity::Common,
                                        UsageScope::Battle, 0, "item_effect_508", ""}})
                         .IsErr());
        set->Passive.ItemEffectConfig = passives;
        set->SpellConfig = Spells();
        Config::Loader::Install(set);

        factory = std::make_shared<RecordingAnimationClipFactory>();
        run = std::make_unique<BaseGameplayModeData>(factory);
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None,
                                           Categories::None, std::vector<int32_t>{});
        // A fixed seed makes the random picks repeat from one execution to the next.
        run->randomState.randoms = RandomState::StreamsOf(12345);
    }

    void TearDown() override {
        using namespace Quendar::Core::TypeBinder;
        // The run goes first, while the script, the bindings and the tables that its entities may
        // refer to are still in place.
        run.reset();
        gUsageScript = nullptr;
        // Both halves are reset for each interface, the registered keys and the binding
        // initialised from them, so neither carries over into the next test.
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        Binded<IIntent>::ResetForTesting();
        Binder<IIntent>::ResetForTesting();
        Binded<ISpellLogic>::ResetForTesting();
        Binder<ISpellLogic>::ResetForTesting();
        Config::Loader::ResetForTesting();
        GuidProvider::Restart();
    }

    // The spell logics of the tests; the default is one that always acts.
    virtual void RegisterSpells() {
        // Spells 2 and 5 both name this key, so an override has to register spell_02 as well if
        // its tests use them.
        Quendar::Core::TypeBinder::Binder<ISpellLogic>::Register<AlwaysSpell>("spell_02");
    }

    // Starts a battle with an empty pool and the given multipliers.
    CombatStateData& StartBattle(std::map<StatType, float> multipliers = {}) {
        // A second call replaces the battle, after which a reference returned by the first is no
        // longer valid unless the test holds its own pointer to that battle. The random stream
        // starts from a fixed seed here too.
        run->combatData = std::make_shared<CombatStateData>(std::vector<int32_t>{1}, std::move(multipliers),
                                                            platform::RandomStream(3), ItemList{},
                                                            BattleDifficulty::Normal);
        return *run->combatData;
    }

    std::shared_ptr<ItemEntity> NewItem(int32_t configId) {
        // Reads the player's guid, so the run must still have its player when an item is made.
        return std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), Id(configId),
                                            run->player->guid, 0);
    }

    // Gives the player the passive that notes the events it is offered.
    void RecordPlayerEvents() {
        // The key is the one SetUp binds to EventRecorderLogic; what it notes is found in
        // `usages.events`.
        EXPECT_TRUE(run->player->PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Perk, "perk_1000", 1, "perk_1000"), run->player->guid));
    }

    EventContext PlayerContext() const { return EventContext(EventType::UsingItem, run->player, nullptr); }

    // Each clip's name from the recording factory, with its queue mode ("+" appended, "&" joined).
    std::vector<std::string> ScopeClips() const {
        std::vector<std::string> names;
        for (const auto& clip : run->triggerScope->current().animationClips) names.push_back(Describe(clip));
        return names;
    }
    std::string Describe(const AnimationClipPtr& clip) const {
        // Compares pointers, so a clip gets the name of the very factory call that made it, even
        // when several clips share a type. A clip the factory did not record falls back to its
        // type number: a joined one of type 7 reads "&7".
        for (const auto& call : factory->Calls())
            if (call.clip == clip)
                return (clip->queueMode == AnimationClip::QueueMode::Append ? "+" : "&") + call.name;
        return (clip->queueMode == AnimationClip::QueueMode::Append ? "+" : "&") +
               std::to_string(static_cast<int32_t>(clip->type()));
    }

    static std::shared_ptr<Config::ItemConfig> Items() {
        auto row = [](int32_t id, std::string usage, Categories categories = Categories::None) {
            Config::ItemRecord r;
            r.id = Id(id);
            r.triggerAction = std::move(usage);
            r.categories = categories;
            return r;
        };
        // The order counts, because the lines after the list reach rows by index: 0 is 1001, 1 is
        // 1002, and 6, 7 and 8 are 1030, 1031 and 1032. A new row belongs at the end.
        std::vector<Config::ItemRecord> rows{
            row(1001, "item_1001", Categories::Strength | Categories::Archer),
            row(1002, "item_1002", Categories::SwordMaster),
            row(1003, "item_1003"),
            row(1010, "item_1002", Categories::Strength),
            row(1012, ""),
            row(1018, "item_1018"),
            row(1030, ""),
            row(1031, ""),
            row(1032, "")};
        rows[0].passives = {"item_1018", "not_a_logic"};
        rows[1].consumeType = ItemEntityConsumeType::Battle;
        rows[6].classTypes = ClassType::Neutral | ClassType::Enemy;
        rows[7].classTypes = ClassType::Neutral;
        rows[8].classTypes = ClassType::Enemy;
        auto table = std::make_shared<Config::ItemConfig>();
        EXPECT_FALSE(table->SetRecords(rows).IsErr());
        return table;
    }

    static std::shared_ptr<Config::EnemyConfig> Enemies() {
        std::vector<Config::EnemyRecord> rows(3);
        rows[0].id = Id(10);
        rows[0].stats = {{StatType::MaxHealth, 100}, {StatType::Attack, 5}};
        // Each inner list is one step. The second holds two keys and the others one, so the steps
        // cover both a single intent and several.
        rows[0].intentLoop = {{"101"}, {"102", "103"}, {"103"}};
        // Enemy 11 gets nothing but its id, which leaves its stats and its intent loop empty.
        rows[1].id = Id(11);
        rows[2].id = Id(12);
        rows[2].stats = {{StatType::MaxHealth, 10}, {StatType::Block, 4}};
        rows[2].intentLoop = {{"101"}};
        auto table = std::make_shared<Config::EnemyConfig>();
        EXPECT_FALSE(table->SetRecords(rows).IsErr());
        return table;
    }

    static std::shared_ptr<Config::SpellConfig> Spells() {
        // The first two spells share one logic, so a difference between them comes from their rows
        // and not from the code they run. The third names a key that RegisterSpells here does not
        // bind.
        Config::SpellRecord battle(2, UsageScope::Battle, TriggerType::Manual, 0, 3);
        battle.logic = "spell_02";
        Config::SpellRecord stage(5, UsageScope::Stage, TriggerType::Manual, 2, 4);
        stage.logic = "spell_02";
        Config::SpellRecord unbound(7, UsageScope::Battle, TriggerType::Manual, 0, 1);
        unbound.logic = "spell_99";
        auto table = std::make_shared<Config::SpellConfig>();
        EXPECT_FALSE(table->SetRecords({battle, stage, unbound}).IsErr());
        return table;
    }

    UsageScript usages;
    std::shared_ptr<RecordingAnimationClipFactory> factory;
    // Null before SetUp and after TearDown; the helpers that use the run or its player dereference
    // it unchecked.
    std::unique_ptr<BaseGameplayModeData> run;
};

}  // namespace Game::Testing
