/*
 * Runs the equipment calls against real config tables, wallet, quests and storage, as set up by
 * the shared hero fixture. Most cases give the player items through Own, act through the public
 * calls, then read the live record to see what changed. Two cases replace or bypass part of that
 * setup: one installs its own ascension table, the other restarts the game to compare the stored
 * record. The expected numbers come from the shipped tables, so a balance change there can fail
 * these tests without a code change.
 */
#include "meta/equipment/equipments_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/testing/hero_fixture.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/services/stat_operations.h"

namespace Game::RetentionLayer::Progressions::Equipments {
namespace {

using Testing::CsvTable;
using Quest = QuestSystems::QuestType;

class EquipmentsTest : public Testing::HeroFixture {
protected:
    // Does both steps of gaining an item, since Create alone leaves it out of the player's list.
    // The returned copy keeps the rarity it had here, even if the owned item ascends later.
    EquipmentModel Own(int32_t configId, EquipmentRarity rarity = EquipmentRarity::Common) {
        const auto item = Equipments::Create(configId, rarity);
        Equipments::Add(item);
        return item;
    }
    std::vector<int32_t> ConfigIds(const std::vector<EquipmentModel>& list) {
        std::vector<int32_t> ids;
        for (const auto& item : list) ids.push_back(item.configId);
        return ids;
    }
    // Counts the quest events of one type seen so far, each true comparison adding 1. Tests use it
    // to tell that an event was sent once and not again.
    int Filters(Quest type) {
        int n = 0;
        for (const auto& f : quests->filters) n += f.questType == type;
        return n;
    }
    // Replaces the ascend-condition table.
    void Conditions(const std::string& rows) {
        // Works on a copy of the current table set, so the other tables stay as shipped and the
        // set already installed is not altered under code that holds it.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        // Each row needs its own line end. A material reads count~tag~rarity, so 2~Exact~Common
        // asks for two Common items of the Exact kind.
        set->Equipments.EquipmentAscendConditionConfig = CsvTable<Config::EquipmentAscendConditionConfig>(
            "rarity,nextRarity,ascendMaterials,unlockSkill\n" + rows);
        Config::Loader::Install(set);
    }
};

TEST_F(EquipmentsTest, ItemsSlotsAndUpgradesOnTheShippedTables) {
    const auto& data = *Equipments::GetData();
    EXPECT_EQ(data.slots.size(), 6u);
    EXPECT_FALSE(Equipments::HasAvailableSlotsProperty().Value());
    // The first guids handed out, also when the item is never added.
    EXPECT_EQ(Equipments::Create(103, EquipmentRarity::Common).guid, -2147483647);
    const auto weapon = Own(103);
    // The item created above and never added used up -2147483647, so this one gets the next
    // number.
    EXPECT_EQ(weapon.guid, -2147483646);
    // True as soon as an owned item could fill an empty slot, and false again once the only item
    // is equipped.
    EXPECT_TRUE(Equipments::HasAvailableSlotsProperty().Value());
    ASSERT_FALSE(Equipments::Equip(0, weapon.guid).IsErr());
    EXPECT_FALSE(Equipments::HasAvailableSlotsProperty().Value());
    // Compares the whole value, so this also shows that no other flag is set: a lone 103 has no
    // materials to ascend with.
    EXPECT_EQ(Equipments::GetEquipmentFlag(weapon), EquipmentFlag::Selected);

    // Not owned, and a slot outside the six.
    EXPECT_EQ(Equipments::Equip(0, 7).Message, std::optional<std::string>("Invalid equipment guid: 7"));
    // A wrong guid comes back as an error result, but a wrong slot index throws, so callers have
    // to expect both.
    EXPECT_THROW((void)Equipments::Equip(6, weapon.guid), platform::Exception);
    // Neither failed call touched the slot.
    EXPECT_EQ(Equipments::GetData()->slots[0].guid, weapon.guid);

    // Upgrades: the last row's costs once more, then the maximum, the stats staying.
    Equipments::GetData()->slots[0].level = 40;
    const auto before = weapon.GetEquipmentStats();
    const auto cost = Equipments::GetUpgradeCost(0).Value;
    EXPECT_EQ(cost.first.amount, 8524);
    EXPECT_EQ(cost.second.amount, 14);
    EXPECT_EQ(cost.second.id, Id(0, 0));
    // Exactly the gold needed and none of the 14 materials, so the upgrade can only fail on the
    // second cost.
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 8524));
    EXPECT_EQ(Equipments::Upgrade(0, weapon.guid).Message,
              std::optional<std::string>("Not enough materials!"));
    // The gold is still there, which shows that nothing is paid until both costs are covered.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 8524);
    Inventories::AddResource(Resource::EquipEnhanceMaterials(EquipmentType::Weapon, 14));
    ASSERT_FALSE(Equipments::Upgrade(0, weapon.guid).IsErr());
    EXPECT_EQ(Equipments::GetData()->slots[0].level, 41);
    // 8524 held minus 8524 paid leaves nothing.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 0);
    EXPECT_TRUE(Equipments::IsMaxSlotLevel(0));
    EXPECT_EQ(Equipments::CanUpgradeSlot(0).Message,
              std::optional<std::string>("Slot level cannot be upgraded"));
    // Unlike Equip, this query answers an index outside the slots with an error result: past the
    // end it reads like a maxed slot, below zero it has its own message.
    EXPECT_EQ(Equipments::CanUpgradeSlot(6).Message,
              std::optional<std::string>("Slot level cannot be upgraded"));
    EXPECT_EQ(Equipments::CanUpgradeSlot(-1).Message, std::optional<std::string>("Cannot upgrade"));
    // `weapon` is a plain copy, but its stats are worked out from the slot's present level on each
    // call, so this sets level 41 against level 40.
    EXPECT_EQ(weapon.GetEquipmentStats(), before);

    // Locks outlive nothing but their own swap.
    EXPECT_EQ(Equipments::SwapLockState(weapon.guid).Value, LockState::Locked);
    EXPECT_EQ(Equipments::SwapLockState(weapon.guid).Value, LockState::Unlocked);
    EXPECT_TRUE(Equipments::GetData()->lockResources.empty());

    // Unequipping empties the slot whatever it held.
    const auto helmet = Own(201);
    ASSERT_FALSE(Equipments::Unequip(0, helmet.guid).IsErr());
    EXPECT_EQ(Equipments::GetData()->slots[0].guid, -1);
    // The level belongs to the slot and stays at 41 for the next weapon.
    EXPECT_EQ(Equipments::GetData()->slots[0].level, 41);
}

TEST_F(EquipmentsTest, SortsEquippedFirstThenByRarityTypeAndId) {
    const auto rareWeapon = Own(101, EquipmentRarity::Rare);
    const auto commonHelmet = Own(201);
    const auto rareHelmet = Own(202, EquipmentRarity::Rare);
    const auto ring = Own(301, EquipmentRarity::Epic1);
    // Equips the item of the lowest rarity, so its first place can only come from being equipped.
    // Behind it come Epic1 301, then the two Rare items, where the weapon 101 goes before the
    // helmet 202.
    ASSERT_FALSE(Equipments::Equip(1, commonHelmet.guid).IsErr());
    EXPECT_EQ(ConfigIds(Equipments::SortResources({rareWeapon, commonHelmet, rareHelmet, ring})),
              (std::vector<int32_t>{201, 301, 101, 202}));
    // Flags: a better item than the slot's is high power, a worse one nothing.
    EXPECT_EQ(Equipments::GetEquipmentFlag(rareHelmet), EquipmentFlag::HighPower);
    // An item whose row went missing sorts last and carries no flag.
    const EquipmentModel orphan(12345, 999, EquipmentRarity::Mythic);
    // The missing row outweighs rarity: the Mythic orphan still lands behind a Rare weapon.
    EXPECT_EQ(ConfigIds(Equipments::SortResources({orphan, rareWeapon})), (std::vector<int32_t>{101, 999}));
    EXPECT_EQ(Equipments::GetEquipmentFlag(orphan), EquipmentFlag::None);
}

TEST_F(EquipmentsTest, EquippingRaisesThePowerThroughTheRealPorts) {
    const auto weapon = Own(103);
    ASSERT_FALSE(Equipments::Equip(0, weapon.guid).IsErr());
    // The power is 1000 with nothing equipped, as the unequip below shows; this Common weapon adds
    // 100.
    EXPECT_FLOAT_EQ(Equipments::PowerProperty().Value(), 1100);
    EXPECT_FLOAT_EQ(GameSystem::Operations::StatOperations::GetTotalStats().at(StatType::Attack), 70);
    EXPECT_FLOAT_EQ(Equipments::GetData()->highestStatPower, 1100);
    EXPECT_EQ(Filters(Quest::ReachCombatPower), 1);
    EXPECT_FLOAT_EQ(quests->filters.back().amount, 1100);
    // Takes the power back to 1000 to show that a drop neither lowers the stored record nor sends
    // a second quest event.
    ASSERT_FALSE(Equipments::Unequip(0, weapon.guid).IsErr());
    EXPECT_FLOAT_EQ(Equipments::PowerProperty().Value(), 1000);
    EXPECT_FLOAT_EQ(Equipments::GetData()->highestStatPower, 1100);
    EXPECT_EQ(Filters(Quest::ReachCombatPower), 1);
    EXPECT_NE(Stored("EquipmentData")->find("\"highestStatPower\":1100"), std::string::npos);
}

TEST_F(EquipmentsTest, TheWalletGrantsOneNewItemPerUnit) {
    Inventories::AddResource(Resource::Equipment(103, EquipmentRarity::Rare, 2));
    const auto& items = Equipments::GetData()->resources;
    ASSERT_EQ(items.size(), 2u);
    // Slots and locks refer to items by guid, so two units from one grant must not share one.
    EXPECT_NE(items[0].guid, items[1].guid);
    EXPECT_EQ(items[1].rarity, EquipmentRarity::Rare);
}

TEST_F(EquipmentsTest, StatsAndSkillsByRarityAndSlotLevel) {
    // Raises the weapon slot, which the stats of all weapons use. The items below are built by
    // hand with made-up guids and never added, since stats and skills need no ownership.
    Equipments::GetData()->slots[0].level = 3;
    const auto attack = [](const EquipmentModel& item) { return item.GetEquipmentStats().at(0); };
    EXPECT_EQ(attack({1, 103, EquipmentRarity::Epic1}), StatModel(StatType::Attack, 56));
    EXPECT_EQ(attack({1, 104, EquipmentRarity::Epic1}), StatModel(StatType::Attack, 64));
    // Equal types summed in first-appearance order (the helmet's two stats stay two).
    EXPECT_EQ(EquipmentModel(2, 201, EquipmentRarity::Common).GetEquipmentStats().size(), 2u);
    EXPECT_TRUE(EquipmentModel(3, 999, EquipmentRarity::Common).GetEquipmentStats().empty());
    EXPECT_EQ(EquipmentModel(1, 101, EquipmentRarity::Epic2).GetEquipmentSkills(),
              (std::vector<int32_t>{3035, 3001, 3026, 3054}));
    // The Mythic list is the four Epic2 skills with 3048 added at the end, so a higher rarity
    // never loses a skill.
    EXPECT_EQ(EquipmentModel(1, 101, EquipmentRarity::Mythic).GetEquipmentSkills(),
              (std::vector<int32_t>{3035, 3001, 3026, 3054, 3048}));
    EXPECT_TRUE(EquipmentModel(1, 101, EquipmentRarity::None).GetEquipmentSkills().empty());
}

TEST_F(EquipmentsTest, AscensionOnTheShippedConditions) {
    const auto a = Own(103), b = Own(103), c = Own(103);
    // Each of the three has the other two as materials, so all of them qualify while none is
    // equipped.
    for (const auto& item : {a, b, c}) EXPECT_TRUE(Equipments::IsAscend(item));
    ASSERT_FALSE(Equipments::Equip(0, a.guid).IsErr());
    // With one equipped only that one may count the others.
    EXPECT_TRUE(Equipments::IsAscend(a));
    EXPECT_FALSE(Equipments::IsAscend(b));
    Equipments::LoadGuidSufficientAscend();
    // The loaded set follows the same rule: a, being equipped, keeps b and c out.
    EXPECT_EQ(Equipments::GuidSufficientAscend(), (std::set<int32_t>{a.guid}));
    // Every shipped Common..Rare material is same-type, which quick ascension does not count.
    const auto order = Equipments::GetData()->resources;
    {
        platform::ConsoleCapture console;
        EXPECT_EQ(Equipments::QuickAscend().Message, std::optional<std::string>("Cannot ascend"));
        // One warning for each of the rarities Common, Uncommon and Rare.
        EXPECT_EQ(console.Texts(platform::ConsoleLevel::Warning),
                  (std::vector<std::string>(3, "Required not zero!")));
    }
    // Items compare by guid and config id, so this checks that the same items are still there in
    // the same order.
    EXPECT_EQ(Equipments::GetData()->resources, order);
    // A plain ascension checks no material.
    const auto up = Equipments::Ascend(a.guid, {b.guid, c.guid});
    ASSERT_FALSE(up.IsErr());
    EXPECT_EQ(up.Value.rarity, EquipmentRarity::Uncommon);
    // Three items minus the two spent leave the ascended one, still found under its old guid by
    // the next call.
    EXPECT_EQ(Equipments::GetData()->resources.size(), 1u);
    EXPECT_EQ(Equipments::Ascend(a.guid, {a.guid}).Message, std::optional<std::string>("Cannot ascend"));
}

TEST_F(EquipmentsTest, QuickAscensionOnAnExactTable) {
    // An ascension uses the item itself plus two materials, three in all. Six Common therefore
    // give two Uncommon, and two Uncommon are one short of a Rare.
    Conditions("Common,Uncommon,2~Exact~Common,true\nUncommon,Rare,2~Exact~Uncommon,true\n");
    std::vector<EquipmentModel> six;
    for (int i = 0; i < 6; ++i) six.push_back(Own(103));
    // Also Common but with another config id, so an Exact condition must not spend it.
    const auto other = Own(101);
    ASSERT_FALSE(Equipments::Equip(0, six[0].guid).IsErr());
    // Preview: new guids are taken, the slot and the list stay.
    std::vector<EquipmentModel> preview, rewards;
    ASSERT_FALSE(Equipments::TryQuickAscend(true, preview, rewards).IsErr());
    EXPECT_EQ(Equipments::GetData()->slots[0].guid, six[0].guid);
    EXPECT_EQ(Equipments::GetData()->resources.size(), 7u);
    const auto result = Equipments::QuickAscend();
    ASSERT_FALSE(result.IsErr());
    // Two Uncommon from six Common; the Uncommon pass finds only two; the lone 101 stays.
    ASSERT_EQ(result.Value.size(), 1u);
    EXPECT_EQ(result.Value[0].rarity, EquipmentRarity::Uncommon);
    const auto& items = Equipments::GetData()->resources;
    // Seven items before: six became two, and the 101 was left alone.
    ASSERT_EQ(items.size(), 3u);
    // The equipped item's slot ends holding the last new item, which sorts first.
    EXPECT_EQ(Equipments::GetData()->slots[0].guid, items[0].guid);
    EXPECT_EQ(items[0].rarity, EquipmentRarity::Uncommon);
    EXPECT_EQ(items[2], other);

    // The material slots and candidates of an Exact condition; a locked candidate is refused first.
    const auto d = Own(103), e = Own(103), f = Own(103);
    // The list now also holds two Uncommon 103 and the Common 101. None of them is a candidate for
    // d, as Exact wants both the config id and the rarity to match.
    const auto materials = Equipments::GetEquipmentsForUpgradeMaterials(Equipments::GetData()->resources, d);
    EXPECT_EQ(materials.candidates, (std::set<int32_t>{e.guid, f.guid}));
    ASSERT_EQ(materials.exact.size(), 2u);
    // Material slots are numbered from 0, so the second has index 1.
    EXPECT_EQ(materials.exact[1].index, 1);
    EXPECT_TRUE(materials.sameType.empty());
    (void)Equipments::SwapLockState(e.guid);
    EquipmentMaterial condition;
    EXPECT_EQ(Equipments::IsMatchMaterialAscend(d, e, materials.exact, condition).Message,
              std::optional<std::string>("The selected equipment is locked."));
    // The output condition is set to the invalid value on refusal, so a caller cannot mistake an
    // earlier match for this one.
    EXPECT_EQ(condition, InvalidMaterial());
    const auto slot = Equipments::IsMatchMaterialAscend(d, f, materials.exact, condition);
    // Both material slots are still open, and the first one is answered.
    EXPECT_EQ(slot.Value, 0);
    EXPECT_EQ(condition.tag, EquipmentMaterialTag::Exact);
}

TEST_F(EquipmentsTest, TheRecordComesBackAfterARestartAndAnOldVersionIsKeptAside) {
    const auto weapon = Own(103);
    ASSERT_FALSE(Equipments::Equip(0, weapon.guid).IsErr());
    (void)Equipments::SwapLockState(weapon.guid);
    // Compares the stored text and not the objects, because item and slot equality skip rarity and
    // level.
    const auto saved = Quendar::Core::JsonConvertData().Serialize(Equipments::GetData());
    // Saves wait in a queue; without the flush the restart could read an older record.
    queue->Flush();
    Restart();
    EXPECT_EQ(Quendar::Core::JsonConvertData().Serialize(Equipments::GetData()), saved);
    EXPECT_EQ(Equipments::GetLockState(weapon.guid), LockState::Locked);

    // An item whose row went missing stays, with one warning at the start-up; equipping it fails.
    Equipments::GetData()->resources.emplace_back(999999, 999, EquipmentRarity::Rare);
    // The line above changed the record directly, past the calls that save, so it has to be saved
    // by hand.
    Equipments::Slot::Save();
    queue->Flush();
    {
        // Opened before the restart, because the warning is written during the start-up.
        platform::ConsoleCapture console;
        Restart();
        EXPECT_EQ(console.Texts(platform::ConsoleLevel::Warning),
                  (std::vector<std::string>{
                      "EquipmentData holds items without an equipment row: 999999 (config 999)"}));
    }
    // The weapon and the item without a row are both kept.
    EXPECT_EQ(Equipments::GetData()->resources.size(), 2u);
    EXPECT_EQ(Equipments::Equip(0, 999999).Message, std::optional<std::string>("Record not found: 999"));

    const std::string old = R"({"Version":1,"currentGuid":5})";
    // Writes the text directly to storage, so the next start-up meets version 1 where it expects
    // 2.
    queue->WriteNow("EquipmentData", old);
    Restart();
    EXPECT_EQ(Equipments::GetData()->Version, 2);
    EXPECT_TRUE(Equipments::GetData()->resources.empty());
    queue->Flush();
    bool kept = false;
    // The end of the kept key is not known here, so the keys are searched by prefix; rfind from
    // position 0 matches only at the start.
    for (const auto& key : store->Keys())
        kept = kept || (key.rfind("EquipmentData.bad.", 0) == 0 &&
                        store->Read(key) == std::optional<std::string>(old));
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Game::RetentionLayer::Progressions::Equipments
