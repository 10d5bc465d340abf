/*
 * Gives entity tests a small, fixed world: stub passive, intent and spell logics bound to keys,
 * and config tables whose rows refer to those keys. SetUp registers the logics, installs the
 * binders, fills the tables and installs the finished set in the loader. All of this is
 * process-wide state, so TearDown resets it for the next test. NewItem then builds items against
 * the installed tables.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/battle/spell_config.h"
#include "platform/json/type_registry.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/entity.h"
#include "run/entities/guid_provider.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive.h"
#include "run/entities/spell.h"

namespace Game::Testing {

// A passive logic that counts its calls and asks for nothing.
class CountingPassiveLogic : public IPassiveLogic {
public:
    // The priority is the only thing that differs between the registered instances, so tests can
    // tell them apart by it.
    explicit CountingPassiveLogic(int32_t priority = 0) : priority_(priority) {}
    int32_t Priority() const override { return priority_; }
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return true; }
    // Returning true is what makes the dispatcher raise the passive's triggeredTimes; the event is
    // left unchanged.
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return true; }

private:
    int32_t priority_;
};

// An intent that does nothing when executed and is recognised by its id alone.
class NamedIntent : public IIntent {
public:
    explicit NamedIntent(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    void Execute(BaseGameplayModeData&, EventContext&) override {}

private:
    std::string id_;
};

// A spell logic that accepts every context and reports success without touching the data.
class AlwaysSpell : public ISpellLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return true; }
    bool Invoke(BaseGameplayModeData&, Entity&, EventContext&) override { return true; }
};

// Small tables (items 1-4, enemies 10-12, buff 201 / perk 1000 / companion -201, spell 2) and
// the logics of their keys.
class EntityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Quendar::Core::TypeBinder;
        // Restarted here and again in TearDown, so guids drawn in one test do not depend on the
        // tests before it.
        GuidProvider::Restart();
        Binder<IPassiveLogic>::Register("buff_201", [] { return std::make_shared<CountingPassiveLogic>(3); });
        Binder<IPassiveLogic>::Register("buff_202", [] { return std::make_shared<CountingPassiveLogic>(0); });
        Binder<IPassiveLogic>::Register("perk_1000",
                                        [] { return std::make_shared<CountingPassiveLogic>(0); });
        // Has a logic but no row in the perk table below.
        Binder<IPassiveLogic>::Register("perk_1002",
                                        [] { return std::make_shared<CountingPassiveLogic>(7); });
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
        Binder<IIntent>::Register("101", [] { return std::make_shared<NamedIntent>("101"); });
        Binder<IIntent>::Register("102", [] { return std::make_shared<NamedIntent>("102"); });
        // Registered beside the numbered intents; no intent loop below names it.
        Binder<IIntent>::Register("default", [] { return std::make_shared<NamedIntent>("default"); });
        Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());
        Binder<ISpellLogic>::Register<AlwaysSpell>("spell_02");
        Binded<ISpellLogic>::Init(std::make_shared<Config::SpellLogicBinder>());

        auto set = std::make_shared<Config::TableSet>();
        auto items = std::make_shared<Config::ItemConfig>();
        std::vector<Config::ItemRecord> itemRows(4);
        itemRows[0].id = Id(1);
        // The enum is cast to its integer and back to combine two flags, so item 1 belongs to both
        // categories.
        itemRows[0].categories = static_cast<Categories>(static_cast<int32_t>(Categories::Strength) |
                                                         static_cast<int32_t>(Categories::Archer));
        itemRows[0].tags = ItemEntityTag::Attack;
        itemRows[0].rarity = Rarity::Common;
        itemRows[1].id = Id(2);
        itemRows[1].tags = ItemEntityTag::Sword;
        itemRows[1].rarity = Rarity::Rare;
        itemRows[1].consumeType = ItemEntityConsumeType::Battle;
        itemRows[2].id = Id(3);
        itemRows[2].rarity = Rarity::Epic;
        // Only the id is set: item 4 shows the record's defaults.
        itemRows[3].id = Id(4);
        // EXPECT reports a failed load but lets SetUp go on, so later failures may only be
        // consequences of this one.
        EXPECT_FALSE(items->SetRecords(itemRows).IsErr());
        set->ItemConfig = items;

        auto enemies = std::make_shared<Config::EnemyConfig>();
        std::vector<Config::EnemyRecord> enemyRows(3);
        enemyRows[0].id = Id(10);
        // Two steps, the first with two intents. No logic is registered for "999", which gives
        // tests an unbound intent key.
        enemyRows[0].intentLoop = {{"101", "102"}, {"999"}};
        enemyRows[1].id = Id(11);
        enemyRows[1].tier = Tier::Tier4;
        enemyRows[1].intentLoop = {{"101"}};
        enemyRows[2].id = Id(12);  // no steps
        EXPECT_FALSE(enemies->SetRecords(enemyRows).IsErr());
        set->EnemyConfig = enemies;

        // Builds one passive table. The check has to be an EXPECT: a gtest ASSERT returns void and
        // would not compile in a lambda that returns the table.
        auto table = [](std::vector<Config::PassiveRecord> rows) {
            auto t = std::make_shared<Config::PassiveConfig>();
            EXPECT_FALSE(t->SetRecords(std::move(rows)).IsErr());
            return t;
        };
        // The two buffs differ in the flag after the number and in their logic, which is named by
        // the key near the end of the row.
        set->Passive.BuffConfig = table({{201, ClassType::None, Categories::None, 3, false, Rarity::Common,
                                          UsageScope::Battle, 1, "buff_201", ""},
                                         {202, ClassType::None, Categories::None, 0, true, Rarity::Common,
                                          UsageScope::Battle, 1, "buff_202", ""}});
        set->Passive.PerkConfig = table({{1000, ClassType::None, Categories::None, 0, false, Rarity::Common,
                                          UsageScope::Permanent, 5, "perk_1000", ""}});
        // The companion has no logic of its own: it shares the key of buff 202.
        set->PassiveConfig = table({{-201, ClassType::None, Categories::None, 0, false, Rarity::Common,
                                     UsageScope::Battle, 0, "buff_202", ""}});

        auto spells = std::make_shared<Config::SpellConfig>();
        Config::SpellRecord spell(2, UsageScope::Battle, TriggerType::Manual, 1, 3);
        spell.logic = "spell_02";
        // Spell 3 names a logic that is not registered above, yet its row is expected to load
        // without error.
        Config::SpellRecord unbound(3, UsageScope::Stage, TriggerType::Manual, 0, 1);
        unbound.logic = "spell_99";
        EXPECT_FALSE(spells->SetRecords({spell, unbound}).IsErr());
        set->SpellConfig = spells;
        // Installed last, when all the tables are filled.
        Config::Loader::Install(set);
    }

    // The test runner goes through its tests in one process, so bindings left behind would leak
    // into other fixtures.
    void TearDown() override {
        using namespace Quendar::Core::TypeBinder;
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        Binded<IIntent>::ResetForTesting();
        Binder<IIntent>::ResetForTesting();
        Binded<ISpellLogic>::ResetForTesting();
        Binder<ISpellLogic>::ResetForTesting();
        Config::Loader::ResetForTesting();
        GuidProvider::Restart();
    }

    // Each call draws a new item guid, so two items of one config id are still distinct entities.
    // The tables above hold item ids 1 to 4.
    static std::shared_ptr<ItemEntity> NewItem(int32_t configId, EntityId owner = EntityId(200000001)) {
        return std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), Id(configId), owner, 0);
    }
};

}  // namespace Game::Testing
