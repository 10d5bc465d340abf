/*
 * Tests the battle data model: trigger ids, event and attack records, the battle state, and saving
 * a whole run to JSON and reading it back. The JSON tests share a fixture that builds one densely
 * filled run, whose inventory items are also referenced from the battle record and from an aura
 * list. One test demands that the order of entries and the identity of shared objects survive the
 * round trip. The other damages the same text in one place at a time and checks how much of the
 * run is still loaded.
 */
#include <gtest/gtest.h>

#include "run/combat_model/combat_state_data.h"
#include "run/combat_model/combat_state_data_json.h"
#include "run/combat_model/triggers.h"
#include "run/entities/attack_clip.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/entity_json.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

using Testing::EntityFixture;

TEST(TriggersTest, IdsFormATree) {
    // An id is its parent's id shifted left by 8 bits plus a child number, so a parent has room
    // for 256 children. For example, 1286 is TutorialFlow, (1286 << 8) + 7 = 329223 is a node
    // beneath it, and (329223 << 8) + 4 = 84281092 is Exit.
    const std::vector<std::pair<int32_t, int32_t>> ids = {
        {Triggers::StageEvents::NextDay, 1024},
        {Triggers::StageEvents::Executing, 1025},
        {Triggers::StageEvents::PickReward, 1026},
        {Triggers::Combats::PlayerTurn, 1280},
        {Triggers::Combats::EnemyTurn, 1281},
        {Triggers::Combats::StartCombat, 1282},
        {Triggers::Combats::NewRound, 1283},
        {Triggers::Combats::Win, 1284},
        {Triggers::Combats::Lose, 1285},
        {Triggers::Combats::TutorialFlow, 1286},
        {Triggers::Combats::Player::StartTurn, 327680},
        {Triggers::Combats::Player::DroppingItem, 327681},
        {Triggers::Combats::Player::GrabbingItem, 327682},
        {Triggers::Combats::Player::EndTurn, 327683},
        {Triggers::Combats::Enemy::StartTurn, 327936},
        {Triggers::Combats::Enemy::Acting, 327937},
        {Triggers::Combats::Enemy::EndTurn, 327938},
        {Triggers::Combats::Enemy::Spawn, 327939},
        {Triggers::Combats::Enemy::ShowIntent, 327940},
        {Triggers::Combats::Tutorials::DefenseLoops::Exit, 84281092},
    };
    for (auto [id, value] : ids) EXPECT_EQ(id, value);
    // Shifting right by 8 drops the child number: 327683 >> 8 = 1280, the player turn.
    EXPECT_EQ(Triggers::Combats::Player::EndTurn >> 8, Triggers::Combats::PlayerTurn);
}

TEST_F(EntityFixture, EventRecordsAndAttackClips) {
    EXPECT_EQ(EventContext::Empty, EventContext(EventType::None, nullptr, nullptr));
    EventContext a(EventType::StartingCombat, nullptr, nullptr);
    // The text form prints missing objects as nothing and bools as True or False with a capital.
    // The nested contexts appear with their defaults even when unused, so adding a field to any of
    // them changes this string.
    EXPECT_EQ(
        a.ToString(),
        "EventContext { EventType = StartingCombat, Source = , Item = , Target = , Damage = , "
        "StatModifier = , Passive = , ItemUpgrading = ItemUpgradingContext { SuccessRate = 0, IsSuccess = "
        "False, EventType = BeginRun }, CurrencyChanged = CurrencyChangedContext { CurrencyType = Coin, "
        "Amount = 0 } }");
    EventContext b = a, c = a;
    b.Passive = std::make_shared<Passive>(PassiveType::Buff, 201, "");
    c.Passive = std::make_shared<Passive>(PassiveType::Buff, 201, "");
    // Both passives hold the same values but are separate objects, and the events still differ.
    // The passive is compared by identity, not by content.
    EXPECT_NE(b, c);
    EXPECT_EQ(CombineHash(0, 5), 5);
    // Both results fit seed * -1521134295 + value in 32-bit arithmetic: a seed of 0 leaves 5, and
    // a seed of 1 with value 0 leaves the multiplier itself.
    EXPECT_EQ(CombineHash(1, 0), -1521134295);
    EXPECT_EQ(EventContext::Empty.GetHashCode(), EventContext::Empty.GetHashCode());

    // Final health stops at zero: 5 - 8 would be -3 but is stored as 0, while 5.5 - 2 = 3.5 is
    // kept as it is. This shorter constructor takes no blocked amount and records 0 for it.
    EXPECT_FLOAT_EQ(AttackClip(EntityId(1), 8, 8, 5.0f, DamageType::Normal).targetFinalHealth, 0);
    EXPECT_FLOAT_EQ(AttackClip(EntityId(1), 2, 2, 5.5f, DamageType::Normal).targetFinalHealth, 3.5f);
    EXPECT_EQ(AttackClip(EntityId(1), 2, 2, 5.5f, DamageType::Normal).blockDamageAmount, 0);
    EXPECT_EQ(AttackClip::Empty().damageType, DamageType::None);
}

TEST_F(EntityFixture, BattleDataSidesAndDeck) {
    auto items = ItemList{NewItem(1), NewItem(2)};
    CombatStateData data({5, 6}, {}, platform::RandomStream(7), items, BattleDifficulty::Elite);
    // Both counters start at -1, so 0 can stand for the first wave and the first turn.
    EXPECT_EQ(data.waveIndex, -1);
    EXPECT_EQ(data.playerTurnCount, -1);
    EXPECT_EQ(data.deck->DrawPile(), items);
    auto e0 = std::make_shared<EnemyEntity>(EntityId(300000001), Id(10));
    auto e2 = std::make_shared<EnemyEntity>(EntityId(300000002), Id(10));
    auto dead = std::make_shared<EnemyEntity>(EntityId(300000003), Id(10));
    data.enemyFormation.Set(0, e0);
    data.enemyFormation.Set(2, e2);
    data.deadEntities.push_back(dead);
    // The second argument names a board slot to leave out. Slot 2 holds e2 but comes back as null,
    // as do the empty slots, so indexes 0 to 5 still match the board and dead entities follow from
    // index 6. Callers have to expect null entries.
    const std::vector<std::shared_ptr<Entity>> expected = {e0,      nullptr, nullptr, nullptr,
                                                           nullptr, nullptr, dead};
    EXPECT_EQ(data.GetAllEntitiesOfType(EntityType::Enemy, 2), expected);
    EXPECT_TRUE(data.GetAllEntitiesOfType(EntityType::Player, -1).empty());
    data.AddItemToPool(items[0]);
    // Adding the same item again has no effect, so the hand still holds one entry.
    data.AddItemToPool(items[0]);
    EXPECT_EQ(data.hand.size(), 1u);
}

// A minimal request modifier that gives the JSON tests an implementation of their own to save and
// load. Modify works on a copy, since the request arrives as a const reference.
class Halve : public IUpdateStatRequestModifier {
public:
    bool IsModifiable(const UpdateStatRequest&) const override { return true; }
    UpdateStatRequest Modify(const UpdateStatRequest& r) const override {
        auto c = r;
        c.Amount /= 2;
        return c;
    }
};
RECORD_FIELDS(Halve)

struct RunRecord {
    std::shared_ptr<PlayerEntity> player;
    std::unique_ptr<CombatStateData> combatData;
};
// The player is listed before the battle record, which points at items belonging to the player's
// inventory.
RECORD_FIELDS(RunRecord, FIELD(player), FIELD(combatData))

class RunRecordTest : public EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        // The registry maps the type tag in the text to a class, so reading a saved Halve needs
        // this entry. It is static state shared between tests, which is why TearDown resets it.
        platform::json::TypeRegistry<IUpdateStatRequestModifier>::Register<Halve>("Halve");
    }
    void TearDown() override {
        platform::json::TypeRegistry<IUpdateStatRequestModifier>::ResetForTesting();
        EntityFixture::TearDown();
    }

    // Builds a run in which order is observable: items 3, 1, 2 and keys such as "zeta" before
    // "alpha" are added out of sorted order, so a container that sorts on the way through is
    // caught. It also fills the items member, which the tests use for expected guids; a second
    // call replaces it.
    RunRecord Build() {
        RunRecord r;
        r.player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1),
                                           Categories::Starter, Categories::None, std::vector<int32_t>{3, 1});
        auto& p = *r.player;
        items = {NewItem(3, p.guid), NewItem(1, p.guid), NewItem(2, p.guid)};
        for (auto& i : items) EXPECT_FALSE(p.Inventory().AddItem(i).IsErr());
        // The aura list points at two items that are also in the inventory, one of the places
        // where the same object is reachable by more than one path.
        items[0]->temporaryData->auraAppliedItems.insert_or_assign(
            "item_aura_3", std::make_shared<ItemList>(ItemList{items[2], items[1]}));
        items[0]->temporaryData->triggerTimes->SetValue(3);
        p.Inventory().AddCurrency(CurrencyType::Coin, 12);
        p.Inventory().MaxDebts()[CurrencyType::Coin].TryAddModifier(
            {5, StatModifierType::BaseAdditive, LifeTimeType::None, "equipment_skill_1"});
        auto& passives = p.PassiveManager();
        EXPECT_TRUE(passives.TryAddPassive({PassiveType::Buff, std::string("perk_1002"), 1, "z"},
                                           p.guid));                                    // group 7
        EXPECT_TRUE(passives.TryAddPassive({PassiveType::Buff, 202, 2, "k"}, p.guid));  // group 1
        EXPECT_TRUE(passives.TryAddPassive({PassiveType::Buff, 201, 1, "k"}, EntityId(300000009)));
        EXPECT_TRUE(passives.TryAddPassiveStrengthModifier(
            201, {0.5f, StatModifierType::BaseAdditive, LifeTimeType::Battle, "buff_9"}));
        passives.addingOutputManager.TryAddModifier(201, "zz", std::make_shared<MultiplyStackModifier>(2, 1));
        passives.addingOutputManager.TryAddModifier(201, "aa", std::make_shared<MultiplyStackModifier>(3));
        p.StatManager().SetStat({StatType::MaxHealth, 40, {}});
        // The multiplier is added before the additive modifier, and the order affects the final
        // stat that the round-trip test checks.
        p.StatManager().TryAddStatModifier(
            StatType::MaxHealth, {2, StatModifierType::FinalMultiplicative, LifeTimeType::None, "x"});
        p.StatManager().TryAddStatModifier(StatType::MaxHealth,
                                           {3, StatModifierType::BaseAdditive, LifeTimeType::None, "y"});
        p.StatManager().AddUpdateStatRequestModifier("zeta", std::make_shared<Halve>());
        p.StatManager().AddUpdateStatRequestModifier("alpha", std::make_shared<Halve>());
        p.InputDamageManager().AddDamageModifier(std::make_shared<DamageTakenReduction>(2), "zeta");
        p.InputDamageManager().AddDamageModifier(std::make_shared<NullifyDamageModifier>(), "alpha");
        std::shared_ptr<Spell> spell;
        EXPECT_TRUE(p.SpellManager().TryAddSpellToSlot(2, 2, spell));
        p.tag = EntityTag::Taunt;
        p.TagToEndTurnDict()[EntityTag::Taunt] = 3;
        p.ClawManager().EnqueueNewClaw(4);

        r.combatData = std::make_unique<CombatStateData>(
            std::vector<int32_t>{8, 9}, std::map<StatType, float>{{StatType::Attack, 1.5f}},
            platform::RandomStream(11), p.Inventory().Items(), BattleDifficulty::Boss);
        auto& d = *r.combatData;
        d.hand = {items[2], items[0]};
        // The deck starts with all three items, so this move leaves items 0 and 2 in the draw pile
        // and item 1 in the discard pile.
        d.deck->RemoveCardFromDrawPile(items[1]);
        d.deck->AddCardToDiscardPile(items[1]);
        enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
        enemy->intentManager.CalculateNextIntents();
        d.enemyFormation.Set(2, enemy);
        d.deadEntities.push_back(
            std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(11)));
        d.battleResult = BattleResult(BattleResultOutcome::Lose, 4);
        return r;
    }

    static std::string Write(const RunRecord& r) {
        return EntityRecords::WriteRunRecord(r, platform::json::JsonSettings::Persisted());
    }

    // Returns the number of members that could not be read. The read as a whole must still
    // succeed, so a bad member is reported through the count and not as a failed call.
    int Read(const std::string& text, RunRecord& out) {
        platform::json::ReadReport report;
        EXPECT_TRUE(
            EntityRecords::ReadRunRecord(text, out, platform::json::JsonSettings::Persisted(), &report));
        return report.memberErrors;
    }

    ItemList items;
    std::shared_ptr<EnemyEntity> enemy;
};

TEST_F(RunRecordTest, RoundTripKeepsOrderAndIdentity) {
    const RunRecord original = Build();
    const std::string text = Write(original);
    RunRecord back;
    ASSERT_EQ(Read(text, back), 0) << text;
    // Writing the loaded run again must give identical text. This covers the many fields that have
    // no check of their own below.
    EXPECT_EQ(Write(back), text);

    auto& p = *back.player;
    const auto inventory = p.Inventory().Items();
    ASSERT_EQ(inventory.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(inventory[i]->guid, items[i]->guid);
    EXPECT_EQ(p.Inventory().GetItemCount(Categories::Archer), 1);
    // The battle record and the aura lists hold the inventory's very objects.
    auto& d = *back.combatData;
    EXPECT_EQ(d.hand, (ItemList{inventory[2], inventory[0]}));
    EXPECT_EQ(d.deck->DiscardPile(), (ItemList{inventory[1]}));
    EXPECT_EQ(d.deck->DrawPile(), (ItemList{inventory[0], inventory[2]}));
    EXPECT_EQ(*inventory[0]->temporaryData->auraAppliedItems.at("item_aura_3"),
              (ItemList{inventory[2], inventory[1]}));
    EXPECT_EQ(inventory[0]->temporaryData->triggerTimes->Value(), 3);
    ASSERT_NE(d.enemyFormation.entities[2], nullptr);
    EXPECT_EQ(d.enemyFormation.entities[2]->index, 2);
    // The mask has one bit per occupied slot, so an enemy in slot 2 alone gives 1 << 2 = 4.
    EXPECT_EQ(d.enemyFormation.mask, 1 << 2);
    EXPECT_EQ(d.enemyFormation.entities[2]->intentManager.CurrentLoopIndex, 0);
    EXPECT_EQ(d.enemyFormation.entities[2]->intentManager.GetCurrentIntents().size(), 2u);
    // The result was built with 4 but its stage reads 3, so the stored stage is not the raw
    // constructor argument.
    EXPECT_EQ(d.battleResult->stage, 3);

    std::vector<int32_t> groups;
    for (const auto& [priority, group] : p.PassiveManager().passiveByTypes.at(PassiveType::Buff))
        groups.push_back(priority);
    // Groups keep the order in which they were first used, 7 before 1, and are not sorted by
    // number. The same holds for the keys inside group 1, where 202 was added before 201.
    EXPECT_EQ(groups, (std::vector<int32_t>{7, 1}));
    std::vector<std::string> keys;
    for (const auto& [key, passive] : p.PassiveManager().passiveByTypes.at(PassiveType::Buff).at(1))
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"buff_202", "buff_201"}));
    EXPECT_EQ(p.PassiveManager().GetPassiveStack(202), 2);
    EXPECT_NE(p.PassiveManager().passiveByTypes.at(PassiveType::Buff).at(1).at("buff_201")->Logic(), nullptr);
    // The saved modifier of 0.5 comes on top of a strength of 1, giving 1.5.
    EXPECT_FLOAT_EQ(p.PassiveManager().GetPassiveStrength(201), 1.5f);
    std::vector<std::string> damageKeys;
    for (const auto& [key, m] : p.InputDamageManager().DamageModifiers().at(0)) damageKeys.push_back(key);
    EXPECT_EQ(damageKeys, (std::vector<std::string>{"zeta", "alpha"}));
    std::vector<std::string> requestKeys;
    for (const auto& [key, m] : p.StatManager().UpdateStatRequestModifiers().at(0))
        requestKeys.push_back(key);
    EXPECT_EQ(requestKeys, (std::vector<std::string>{"zeta", "alpha"}));
    // 40 * 2 + 3 = 83, with the multiplier applied first. Adding before multiplying would give (40
    // + 3) * 2 = 86, so a changed order shows up here.
    EXPECT_FLOAT_EQ(p.StatManager().GetStatValue(StatType::MaxHealth), 83);
    EXPECT_EQ(p.Inventory().GetMaxDebt(CurrencyType::Coin), 5);
    std::shared_ptr<Spell> spell;
    ASSERT_TRUE(p.SpellManager().TryGetSpellWithConfigId(2, spell));
    EXPECT_NE(spell->Logic(), nullptr);
    EXPECT_EQ(p.TagToEndTurnDict().at(EntityTag::Taunt), 3);
    EXPECT_EQ(p.ClawManager().ClawIndices.front(), 4);
    // Build adds no output modifiers itself, so these entries come from the entity's own setup.
    // Reading must not add them a second time.
    EXPECT_EQ(p.OutputDamageManager().DamageModifiers().size(), 2u);
    EXPECT_NE(text.find("\"$ref\""), std::string::npos);
}

// Each bad input costs one member error and nothing else.
TEST_F(RunRecordTest, BadInputIsOneMemberError) {
    const std::string good = Write(Build());
    // Replaces the first match alone and reports a pattern that is not found. The patterns must
    // match the written text exactly, without spaces, so a change in field names or formatting has
    // to be followed here.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    const std::string heroRef = std::to_string(items[2]->guid.value);
    struct Case {
        std::string name, text;
    };
    const std::vector<Case> cases = {
        {"unknown type tag", replaced("\"$type\":\"DamageTakenReduction\"", "\"$type\":\"Teleport\"")},
        {"unknown stat name", replaced("\"MaxHealth\":{", "\"MaxHelth\":{")},
        {"unknown reference", replaced("{\"$ref\":" + heroRef + "}", "{\"$ref\":5}")},
        {"item without a record", replaced("\"configId\":\"2\"", "\"configId\":\"77\"")},
        {"wrong kind", replaced("\"rank\":0", "\"rank\":\"high\"")},
        {"unknown passive type", replaced("\"Debuff\":{", "\"Debufff\":{")},
        {"short board", replaced("\"minions\":[null,null,", "\"minions\":[")},
    };
    {
        // Stack totals follow the entries, whatever the text says.
        RunRecord back;
        // The text claims 99, but the entry for passive 202 has a stack of 2, so the total is 2
        // again after loading and no error is counted.
        EXPECT_EQ(Read(replaced("\"CurrentStack\":2", "\"CurrentStack\":99"), back), 0);
        EXPECT_EQ(back.player->PassiveManager().GetPassiveStack(202), 2);
    }
    for (const auto& c : cases) {
        RunRecord back;
        EXPECT_EQ(Read(c.text, back), 1) << c.name;
        // These null checks are fatal because the lines after them dereference the pointers.
        ASSERT_NE(back.player, nullptr) << c.name;
        // The two item-related cases lose one inventory entry, 3 - 1 = 2. In the others the damage
        // lies elsewhere and all three items are kept.
        EXPECT_EQ(back.player->Inventory().Count(),
                  c.name == "item without a record" || c.name == "unknown reference" ? 2 : 3)
            << c.name;
        ASSERT_NE(back.combatData, nullptr) << c.name;
        EXPECT_EQ(back.combatData->enemyFormation.entities.size(), 6u) << c.name;
    }
}

}  // namespace
}  // namespace Game
