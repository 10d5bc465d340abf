/*
 * Checks the address texts built from rarities, ids, event types, equipment and economy resources,
 * then loads text materials through such an address. The tests on the fixture run against a small
 * table set with one physics row and six equipment rows, so results that depend on tables are
 * fixed by SetUp. That set and the rarity rule are process-wide state, which TearDown clears. The
 * material test needs no tables and instead steps the main frame loop by hand. Where logged errors
 * matter, a ConsoleCapture is created before the call that logs.
 */
#include "kit/addresses/resource_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_physic_config.h"
#include "config/tables/meta/equipment_config.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"

namespace Game {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using DCT = ResourceUtils::DialogueChoiceType;
using ET = RetentionLayer::EquipmentType;
using RU = ResourceUtils;
using Eco = ResourceUtils::Economy;

// Each test gets freshly installed tables, so a test may replace the rarity rule without changing
// what the next one sees.
class ResourceUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto set = std::make_shared<Config::TableSet>();
        auto physics = std::make_shared<Config::ItemPhysicConfig>();
        // Only item 1002 has a physics row, with two variants. Other item ids, such as 1018, take
        // the path without a row.
        std::vector<Config::ItemPhysicRecord> rows(1);
        rows[0].id = Id(1002);
        rows[0].variants = {"1002a", "1002b"};
        EXPECT_FALSE(physics->SetRecords(rows).IsErr());
        set->ItemPhysicConfig = physics;

        auto equipment = std::make_shared<Config::EquipmentConfig>();
        std::vector<Config::EquipmentRecord> pieces;
        // The set codes of 25, 26, 35, 113 and 126 are checked below. Id 999 must stay out of this
        // list, since it stands for a missing row.
        for (int32_t id : {1, 25, 26, 35, 113, 126}) {
            Config::EquipmentRecord r;
            r.id = id;
            // Only 113 is a ring, so the icon's ending shows that the type comes from the row: 35
            // gives icon_e-set_03_helmet, 113 gives icon_e-set_03_ring.
            r.type = id == 113 ? ET::Ring : ET::Helmet;
            pieces.push_back(r);
        }
        EXPECT_FALSE(equipment->SetRecords(pieces).IsErr());
        set->Equipments.EquipmentConfig = equipment;
        // The address functions are static and take no table argument, so they can find these rows
        // only through the loader.
        Config::Loader::Install(set);
    }
    // Runs after a failed test too. Without the reset to nullptr, the constant Mythic rule of the
    // background test would stay in force for later tests.
    void TearDown() override {
        Config::Loader::ResetForTesting();
        Eco::SetRarityRule(nullptr);
    }
};

// Each row pairs a result with the text expected. All calls are made while the vector is built,
// before the first comparison.
TEST_F(ResourceUtilsTest, RarityRulesReadTheRarityAsAnUnsignedByte) {
    struct Row {
        std::string got, want;
    };
    // A value handled by each function's fallback instead of an error: the item icon gives
    // ctn_item_empty, the equipment container the empty text.
    const auto past = static_cast<Rarity>(6);
    // The fallback for None differs by function: ctn_item_empty for the item icon, the empty text
    // for the rarity icon, the L picture for the random icon, and ctn_item-descr_M, without the
    // _horizontal ending, for the horizontal description. A true curse flag wins over the rarity:
    // the Common perk border goes from empty to ctn_perk_Curse. Number codes do not follow one
    // order either: locks give Rare 01, Mythic 04 and Uncommon 05, while Common, Legendary and
    // Mythic labels share 05-01.
    const std::vector<Row> rows = {
        {RU::GetRarityItemIconAddress(Rarity::Common), "ctn_item_C"},
        {RU::GetRarityItemIconAddress(Rarity::Uncommon), "ctn_item_UC"},
        {RU::GetRarityItemIconAddress(Rarity::None), "ctn_item_empty"},
        {RU::GetRarityItemIconAddress(past), "ctn_item_empty"},
        {RU::GetRarityPerkIconAddress(Rarity::Mythic), "ctn_perk_M"},
        {RU::GetRarityPerkIconAddress(Rarity::None), "ctn_perk_empty"},
        {RU::GetIconRarityAddress(Rarity::None), ""},
        {RU::GetIconRarityAddress(Rarity::Epic), "icon_rarity_E"},
        {RU::GetRarityItemDescriptionAddress(ItemDescriptionUIStyle::Horizontal, Rarity::None, false),
         "ctn_item-descr_M"},
        {RU::GetRarityItemDescriptionAddress(ItemDescriptionUIStyle::Horizontal, Rarity::Rare, false),
         "ctn_item-descr_R_horizontal"},
        {RU::GetRarityItemDescriptionAddress(static_cast<ItemDescriptionUIStyle>(7), Rarity::Rare, false),
         "ctn_item-descr_R"},
        {RU::GetRarityItemDescriptionAddress(ItemDescriptionUIStyle::Horizontal, Rarity::Rare, true),
         "ctn_item-descr_Curse_horizontal"},
        {RU::GetRarityItemDescriptionAddress(ItemDescriptionUIStyle::Vertical, Rarity::Rare, true),
         "ctn_item-descr_Curse"},
        {RU::GetBorderPerkIconAddress(Rarity::Legendary, false), "ctn_perk_L"},
        {RU::GetBorderPerkIconAddress(Rarity::Common, false), ""},
        {RU::GetBorderPerkIconAddress(Rarity::Common, true), "ctn_perk_Curse"},
        {RU::GetIconRandomAddress(Rarity::Mythic), "icon_item-random_M"},
        {RU::GetIconRandomAddress(Rarity::None), "icon_item-random_L"},
        {RU::GetContainerEquipmentByRarityAddress(Rarity::Legendary), "ctn_equip_L"},
        {RU::GetContainerEquipmentByRarityAddress(past), ""},
        {RU::GetContainerEquipmentDescriptionByRarityAddress(Rarity::Rare), "ctn_e-descr_03_R"},
        {RU::GetContainerPlaceHolderTagByRarityAddress(Rarity::Common), "ctn_equip-descr_01-01"},
        {RU::GetContainerPlaceHolderTagByRarityAddress(Rarity::Mythic), "ctn_equip-descr_01-06"},
        {RU::GetContainerPlaceHolderTagByRarityAddress(Rarity::None), ""},
        {RU::GetIconEquipmentTypeAddress(ET::Ring, Rarity::Uncommon), "icon_equip-tag_ring_UC"},
        {RU::GetIconEquipmentTypeAddress(ET::Ring, Rarity::None), ""},
        {RU::GetContainerEquipmentTagAddress(Rarity::Epic), "ctn_equip-tag_E"},
        {RU::GetContainerEquipmentLabelRarity(Rarity::Uncommon), "ctn_e-descr_05-02"},
        {RU::GetContainerEquipmentLabelRarity(Rarity::Epic), "ctn_e-descr_05-04"},
        {RU::GetContainerEquipmentLabelRarity(Rarity::Common), "ctn_e-descr_05-01"},
        {RU::GetContainerEquipmentLabelRarity(Rarity::Legendary), "ctn_e-descr_05-01"},
        {RU::GetContainerEquipmentLabelRarity(Rarity::Mythic), "ctn_e-descr_05-01"},
        {RU::GetIconLockRarityAddress(Rarity::Rare), "icon_lock_02-01"},
        {RU::GetIconLockRarityAddress(Rarity::Mythic), "icon_lock_02-04"},
        {RU::GetIconLockRarityAddress(Rarity::Uncommon), "icon_lock_02-05"},
        {RU::GetMaterialOutlineByRarityAddress(Rarity::Common), "NotoSans-Bold - Style_01"},
        {RU::GetMaterialOutlineByRarityAddress(Rarity::Mythic), "NotoSans-Bold - Style_06"},
        {RU::GetMaterialOutlineByRarityAddress(Rarity::None), ""},
    };
    // The index names the failing row, since all rows share this one line. It counts from 0, and a
    // mismatch does not stop the loop.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].got, rows[i].want) << "row " << i;
}

// Covers addresses made from an id, a name or an enum value, including which inputs give a
// fallback text and which one throws.
TEST_F(ResourceUtilsTest, IdAndNameRules) {
    EXPECT_EQ(RU::GetGrabberPrefabAddress(3), "grabber_3");
    // Without a physics row: the main id.
    EXPECT_EQ(RU::GetGrabbableItemPrefabAddress(Id(1018, 2)), "grabbabble_item_1018");
    EXPECT_EQ(RU::GetItemIconAddress(Id(1018)), "icon_item_1018");
    // With a physics row the icon takes the first variant, 1002a, instead of the main id.
    EXPECT_EQ(RU::GetItemIconAddress(Id(1002)), "icon_item_1002a");
    // The prefab may be either variant, so one result is kept and compared with both. Two separate
    // calls might not agree.
    const auto pick = RU::GetGrabbableItemPrefabAddress(Id(1002));
    EXPECT_TRUE(pick == "grabbabble_item_1002a" || pick == "grabbabble_item_1002b") << pick;

    EXPECT_EQ(RU::GetCharacterSkeletonAddress("hero"), "hero_SkeletonData");
    // The parts of the id are joined with ~, so {3, 1, 2} becomes 3~1~2, unlike the prefab above,
    // which drops the 2 of (1018, 2).
    EXPECT_EQ(RU::GetEnemyCharacterImageAddress(Id({3, 1, 2})), "character_enemy_3~1~2");
    using E = ActorState::Emotion;
    using S = ActorState::Style;
    // Normal and InSide add no ending. Other values add theirs in a fixed order, the emotion
    // before the style, as in _happy_outSide.
    EXPECT_EQ(RU::GetIconAvatarAddress(12, E::Normal, S::InSide), "icon_avatar_N_12");
    EXPECT_EQ(RU::GetIconAvatarAddress(12, E::LowHealth, S::InSide), "icon_avatar_N_12_lowhealth");
    EXPECT_EQ(RU::GetIconAvatarAddress(3, E::Happy, S::OutSide), "icon_avatar_N_3_happy_outSide");
    // The style value 9 gets the same ending as OutSide.
    EXPECT_EQ(RU::GetIconAvatarAddress(3, E::Normal, static_cast<S>(9)), "icon_avatar_N_3_outSide");

    EXPECT_EQ(RU::GetPerkIconAddress(7), "icon_perk_7");
    EXPECT_EQ(RU::GetIconCurseAddress(4), "icon_curse_4");
    EXPECT_EQ(RU::GetIconEffectAddress(9), "icon_effect_9");
    // Names are put in lower case before they are joined: Burn becomes burn, and LeatherFabric
    // below becomes leatherfabric.
    EXPECT_EQ(RU::GetIconKeywordAddress("Burn"), "icon_keyword_burn");
    EXPECT_EQ(RU::GetIconMaterialAddress(ItemEntityMaterial::LeatherFabric), "icon_keyword_leatherfabric");
    EXPECT_EQ(RU::GetIconTagAddress(ItemEntityTag::Sword), "icon_keyword_sword");
    // The 0 is a fixed part of the text, not padding to two digits: 5 gives 05, but 12 gives 012.
    EXPECT_EQ(RU::GetIconSpellAddress(5), "icon_spell_05");
    EXPECT_EQ(RU::GetIconSpellAddress(12), "icon_spell_012");
    EXPECT_EQ(RU::GetPrivilegeCardFrontAddress(2), "icon_shop_pc02_front");
    EXPECT_EQ(RU::GetPrivilegeCardBackAddress(2), "icon_shop_pc02_back");
    EXPECT_EQ(RU::GetIconChestWithType(Config::ChestType::Limited), "icon_chest_06");
    EXPECT_EQ(RU::GetIconChestWithType(Config::ChestType::Silver), "icon_chest_03");
    // None has no number code, so its name ends up in the address instead.
    EXPECT_EQ(RU::GetIconChestWithType(Config::ChestType::None), "icon_chest_None");
    EXPECT_EQ(RU::GetButtonSpeedIcon(2), "icon_btn_spdx2");
    // A speed without an icon gives the empty text, not an error.
    EXPECT_EQ(RU::GetButtonSpeedIcon(4), "");
    EXPECT_EQ(RU::GetIconTalentCoreAddress(StatType::MaxHealth), "icon_talent_core_04");
    // MaxHealth has a core icon and CurrentHealth has none, which again yields the empty text.
    EXPECT_EQ(RU::GetIconTalentCoreAddress(StatType::CurrentHealth), "");
    EXPECT_EQ(RU::GetNumberBorderTalentTreeAddress(LockState::Locked), "ctn_gen_22-01");
    EXPECT_EQ(RU::GetNumberBorderTalentTreeAddress(LockState::Unlocked), "ctn_gen_22-02");
    // Unlike the fallbacks above, the lock state 3 throws. The catch block is used in place of
    // EXPECT_THROW because the kind and the argument name in the message are both checked.
    try {
        (void)RU::GetNumberBorderTalentTreeAddress(static_cast<LockState>(3));
        // Reached only when the call returns normally. Without it, a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
        EXPECT_NE(std::string(e.what()).find("lockState"), std::string::npos);
    }
    EXPECT_EQ(RU::GetBackgroundTooltipTalentTreeAddress(true), "ctn_gen_21-02");
    EXPECT_EQ(RU::GetIconEquipmentSymbolAddress(ET::Amulet), "icon_equip-syb_amulet");
    EXPECT_EQ(RU::GetIconEquipmentDropdownAddress(ET::Boots, false), "icon_dropdown_boots_off");
}

// Covers the icons, choice buttons, illustrations and dialogue frames picked by stage event,
// choice type and fortune.
TEST_F(ResourceUtilsTest, StageEventRules) {
    using T = StageEventType;
    using P = ResourceUtils::AddressPair;
    EXPECT_EQ(RU::GetIconStageEventAddress(T::BossBattle), "icon_event-stg_03-04");
    EXPECT_EQ(RU::GetIconStageEventAddress(T::MysteriousTreasure1), "icon_event-stg_11");
    EXPECT_EQ(RU::GetIconStageEventAddress(T::WillOfTheWisp1), "icon_event-stg_10");
    EXPECT_EQ(RU::GetIconStageEventAddress(T::BeginRun), "icon_event-stg_00");
    // The value 5 gets the same icon as WillOfTheWisp1, code 10.
    EXPECT_EQ(RU::GetIconStageEventAddress(static_cast<T>(5)), "icon_event-stg_10");

    // The pair holds the button's container first and its symbol second. OpenReward and Execution
    // share the container 01 and differ only in the symbol.
    EXPECT_EQ(RU::GetChoiceStageEventAddress(T::Merchant, DCT::OpenReward),
              P("ctn_btn_event-opt_t1-01", "icon_btn_syb-collector"));
    EXPECT_EQ(RU::GetChoiceStageEventAddress(T::Merchant, DCT::Execution),
              P("ctn_btn_event-opt_t1-01", "icon_btn_syb-merchant"));
    EXPECT_EQ(RU::GetChoiceStageEventAddress(T::Merchant, DCT::NextDay),
              P("ctn_btn_event-opt_t1-02", "icon_btn_syb-next"));
    // ExecutionText has a container but no symbol, while the choice value 9 leaves both texts
    // empty. A caller must be ready for either half to be empty.
    EXPECT_EQ(RU::GetChoiceStageEventAddress(T::Merchant, DCT::ExecutionText), P("ctn_btn_event-opt_t2", ""));
    EXPECT_EQ(RU::GetChoiceStageEventAddress(T::Merchant, static_cast<DCT>(9)), P("", ""));
    // For an execution the event decides both halves: ThievesGang gets container 03 with the
    // battle symbol, SanctuaryAltar1 container 01 with no symbol.
    EXPECT_EQ(RU::GetExecutionEventAddress(T::ThievesGang),
              P("ctn_btn_event-opt_t1-03", "icon_btn_syb-battle"));
    EXPECT_EQ(RU::GetExecutionEventAddress(T::SanctuaryAltar1), P("ctn_btn_event-opt_t1-01", ""));

    EXPECT_EQ(RU::GetBackgroundIllustrationStageEvent(T::NormalBattle), "bg_stage-event_NormalBattle");
    // The 1 at the end of the event's name is not part of the illustration's name.
    EXPECT_EQ(RU::GetBackgroundIllustrationStageEvent(T::WillOfTheWisp1), "bg_stage-event_WillOfTheWisp");
    EXPECT_EQ(RU::GetBackgroundIllustrationStageEvent(T::SanctuaryAltar1), "bg_stage-event_SanctuaryAltar");
    // The value 42 is written as its number, so the address is never checked against a known
    // illustration here.
    EXPECT_EQ(RU::GetBackgroundIllustrationStageEvent(static_cast<T>(42)), "bg_stage-event_42");
    EXPECT_EQ(RU::GetDialogueBackgroundAddress(FortuneType::Bad), "ctn_event-log_01-03");
    // None shares no empty fallback with the rarity rules: it has its own dialogue background and,
    // below, its own frame.
    EXPECT_EQ(RU::GetDialogueBackgroundAddress(FortuneType::None), "ctn_event-log_01-01");
    EXPECT_EQ(RU::GetIllustrationFrameStageEvent(FortuneType::None), "ctn_fr_illust_none");
    EXPECT_EQ(RU::GetIllustrationFrameStageEvent(FortuneType::Lucky), "ctn_fr_illust_lucky");
}

// Covers the set code and type in equipment icons, then the icon, background and skin of chapters.
TEST_F(ResourceUtilsTest, EquipmentSetCodesAndChapters) {
    // Neighbouring ids can belong to different sets, 25 to 02 and 26 to 01, and distant ones to
    // the same set, 26 and 126 to 01.
    EXPECT_EQ(RU::GetIconEquipmentAddress(25), "icon_e-set_02_helmet");
    EXPECT_EQ(RU::GetIconEquipmentAddress(26), "icon_e-set_01_helmet");
    EXPECT_EQ(RU::GetIconEquipmentAddress(35), "icon_e-set_03_helmet");
    EXPECT_EQ(RU::GetIconEquipmentAddress(113), "icon_e-set_03_ring");
    EXPECT_EQ(RU::GetIconEquipmentAddress(126), "icon_e-set_01_helmet");
    {
        // No row: the indexer's line and the empty text.
        ConsoleCapture capture;
        EXPECT_EQ(RU::GetIconEquipmentAddress(999), "");
        // Exactly one line is expected, so a lookup that logged the missing row twice would fail.
        EXPECT_EQ(capture.Count(ConsoleLevel::Error), 1u);
    }

    // One chapter id with the three results expected for it.
    struct Chapter {
        int32_t id;
        std::string icon, background;
        bool hasSkin;
    };
    // Ids 0 and 14 share one chapter, and 39 is the last id here that is found. For 40 and -1
    // nothing throws: the not-found text simply follows the prefix. Id 7 shows that a chapter can
    // have an icon and a background but no skin.
    for (const auto& c : std::vector<Chapter>{
             {0, "icon_chapter_Tranqil_Grove", "bg_chapter_0", true},
             {14, "icon_chapter_Tranqil_Grove", "bg_chapter_0", true},
             {7, "icon_chapter_Volcano", "bg_chapter_4", false},
             {39, "icon_chapter_Frosty_Hollow", "bg_chapter_6", true},
             {40, "icon_chapter_Icon chapter 40 not found.", "bg_chapter_Icon chapter 40 not found.", false},
             {-1, "icon_chapter_Icon chapter -1 not found.", "bg_chapter_Icon chapter -1 not found.", false},
         }) {
        EXPECT_EQ(RU::GetIconChapterAddress(c.id), c.icon);
        EXPECT_EQ(RU::GetBackgroundChapterAddress(c.id), c.background);
        auto skin = RU::GetSkinSkeletonIconChapter(c.id);
        EXPECT_EQ(!skin.IsErr(), c.hasSkin) << c.id;
        // The message is read only on an error, because a successful result carries the skin's
        // name instead.
        if (skin.IsErr()) {
            EXPECT_EQ(*skin.Message, "Skin not found.");
        }
    }
    // The skin is the bare chapter name, without the icon_chapter_ prefix.
    EXPECT_EQ(RU::GetSkinSkeletonIconChapter(14).Unwrap(), "Tranqil_Grove");
}

// Checks the separate icon functions first, then GetIconEconomy, which picks the icon from a
// resource's type and the parts of its id.
TEST_F(ResourceUtilsTest, EconomyIcons) {
    namespace RL = RetentionLayer;
    EXPECT_EQ(Eco::GetIconCurrencyAddress(RL::CurrencyType::Gold, Size::X56), "icon_ccy_gold_56");
    EXPECT_EQ(Eco::GetIconGameCurrencyAddress(CurrencyType::CraftGem, Size::X256), "icon_ccy_craftgem_256");
    // The size value 7 adds no number, but the underscore before it stays.
    EXPECT_EQ(Eco::GetIconCurrencyAddress(RL::CurrencyType::Gold, static_cast<Size>(7)), "icon_ccy_gold_");
    EXPECT_EQ(Eco::GetIconStaminaAddress(RL::StaminaType::TowerTicket, Size::X56), "icon_towerticket_56");
    // The class does not show in the address: Mage gives the general class icon.
    EXPECT_EQ(
        Eco::GetIconClassExperienceAddress(RL::ExperienceType::Class, RL::ClassExpType::Mage, Size::X56),
        "icon_exp_class_56");
    EXPECT_EQ(Eco::GetIconCacheAddress(RL::CacheType::Selectable, Size::X256), "icon_cache-selectable_256");
    EXPECT_EQ(Eco::GetIconChallengeTokenAddress(Size::X56), "icon_challengeToken_56");
    {
        // The block ends this capture before the later one starts, so the error logged here stays
        // out of the list compared at the end.
        ConsoleCapture capture;
        EXPECT_EQ(Eco::GetIconConsumableAddress(), "icon_consumable_address");
        EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "not implemented yet"));
    }

    // Shortens the cases below: the amount is 1 and the size X56 throughout, so only the type and
    // the id vary.
    auto icon = [](ResourceType type, Id id) {
        return Eco::GetIconEconomy(Resource(type, std::move(id), 1), Size::X56);
    };
    // All three parts are given, and the last one, 2, selects the legendary key.
    EXPECT_EQ(icon(ResourceType::Gacha, Id({0, 0, 2})), "icon_gacha_K-legendary_56");
    // 257 is 256 + 1, so its low byte is 1, which selects the rotate key.
    EXPECT_EQ(icon(ResourceType::Gacha, Id({0, 257, 0})), "icon_gacha_K-rotate_56");  // the low byte
    EXPECT_EQ(icon(ResourceType::Currency, Id(1)), "icon_ccy_diamond_56");
    // The first part selects the kind of experience. Kind 2 also needs a class part, here 3, while
    // kind 3 in the next line works alone.
    EXPECT_EQ(icon(ResourceType::Experience, Id({2, 3})), "icon_exp_class_56");
    EXPECT_EQ(icon(ResourceType::Experience, Id(3)), "icon_exp_event_56");
    // The second part, 1, selects the helmet shard.
    EXPECT_EQ(icon(ResourceType::Progression, Id({0, 1})), "icon_shard-helmet_56");
    EXPECT_EQ(icon(ResourceType::Stamina, Id(0)), "icon_energy_56");
    EXPECT_EQ(icon(ResourceType::Cache, Id(0)), "icon_cache-random_56");
    EXPECT_EQ(icon(ResourceType::GameCurrency, Id(2)), "icon_ccy_perkgem_56");
    // Equipment goes by the first part, 113, and its row in the fixture. The address has no size
    // ending.
    EXPECT_EQ(icon(ResourceType::Equipment, Id({113, 2})), "icon_e-set_03_ring");

    // Turns the outcome into a value that can be compared. A call that does not throw gives
    // General, which no case below expects, so a missing exception fails the check.
    auto kindOf = [&](ResourceType type, Id id) {
        try {
            (void)icon(type, std::move(id));
        } catch (const platform::Exception& e) {
            return e.Kind();
        }
        return platform::ExceptionKind::General;
    };
    using K = platform::ExceptionKind;
    // Position 1 was the diamond above, so 2 is the first one past the end.
    EXPECT_EQ(kindOf(ResourceType::Currency, Id(2)), K::IndexOutOfRange);  // past the list
    EXPECT_EQ(kindOf(ResourceType::Currency, Id(-1)), K::IndexOutOfRange);
    EXPECT_EQ(kindOf(ResourceType::Experience, Id(2)), K::IndexOutOfRange);  // no class integer
    // Two parts are too few for a gacha id. In the next line all three are there but the middle 2
    // is not a known value, hence the other kind of error.
    EXPECT_EQ(kindOf(ResourceType::Gacha, Id({0, 0})), K::IndexOutOfRange);
    EXPECT_EQ(kindOf(ResourceType::Gacha, Id({0, 2, 0})), K::ArgumentOutOfRange);
    // An empty id has no first part to read.
    EXPECT_EQ(kindOf(ResourceType::Currency, Id()), K::IndexOutOfRange);

    // Created only now, so that it holds just the lines of the two calls below.
    ConsoleCapture capture;
    EXPECT_EQ(icon(ResourceType::Ads, Id(0)), "");
    EXPECT_EQ(icon(ResourceType::Stat, Id(0)), "");
    // The whole list is compared, so the count and the order matter. Ads logs a general text,
    // while Stat is named in its line.
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              (std::vector<std::string>{"Type not supported", "Type Stat not supported"}));
}

// Checks the display rarity while no rule is installed first, then with one that overrides it.
TEST_F(ResourceUtilsTest, BackgroundOfAResourceTakesItsDisplayRarityFromTheInstalledRule) {
    EXPECT_EQ(Eco::GetBackgroundIconEconomy(Resource(ResourceType::Currency, Id(0), 1)), "ctn_equip_UC");
    EXPECT_EQ(Eco::GetBackgroundIconEconomy(Resource(ResourceType::Currency, Id(1), 1)), "ctn_equip_L");
    EXPECT_EQ(Eco::GetBackgroundIconEconomy(Resource(ResourceType::Gacha, Id({0, 0, 1}), 1)), "ctn_equip_E");
    // Piece 5 has no row in the installed table, yet a background is still found.
    EXPECT_EQ(Eco::GetBackgroundIconEconomy(Resource(ResourceType::Equipment, Id({5, 8}), 1)), "ctn_equip_L");
    EXPECT_EQ(Eco::GetBackgroundIconEconomy(Resource(ResourceType::Stamina, Id(0), 1)), "ctn_equip_C");
    // The middle part 1, which has an icon in the test above, has no display rarity and throws.
    EXPECT_THROW((void)Eco::GetBackgroundIconEconomy(Resource(ResourceType::Gacha, Id({0, 1, 1}), 1)),
                 platform::Exception);
    // The rule ignores its resource, so Stamina changes from C, two checks above, to M.
    Eco::SetRarityRule([](const Resource&) { return Rarity::Mythic; });
    EXPECT_EQ(Eco::GetBackgroundIconEconomy(Resource(ResourceType::Stamina, Id(0), 1)), "ctn_equip_M");
}

// Uses no fixture, so the frame loop is reset here at the start and the end.
TEST(ResourceUtilsMaterialTest, TextMaterialsLoadByAddressAndLogWhatIsMissing) {
    platform::FrameLoop::ResetForTesting();
    // Runs up to ten frames of 1/60 second until the task is done. The limit turns a task that
    // never ends into a failure instead of a hang. The ASSERT leaves only this lambda, not the
    // test.
    auto finish = [](auto& task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i)
            platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    };
    const std::string address = RU::GetMaterialOutlineByRarityAddress(Rarity::Common);
    auto got = RU::GetMaterialAsync(address);
    finish(got);
    // Must hold before going on: if this were null, a label with no material would pass the
    // comparison below.
    ASSERT_TRUE(got.Result());

    auto* text = platform::CreateUiObject("label")->AddComponent<platform::Text>();
    auto set = RU::SetMaterialAsync(text, address);
    finish(set);
    EXPECT_EQ(text->fontSharedMaterial(), got.Result());

    ConsoleCapture capture;
    auto missing = RU::GetMaterialAsync("NotoSans-Bold - Style_99");
    finish(missing);
    // A missing material is not a failed task: it completes normally with null, and the error goes
    // to the log.
    EXPECT_EQ(missing.Result(), nullptr);
    auto notSet = RU::SetMaterialAsync(text, "NotoSans-Bold - Style_99");
    finish(notSet);
    // The label keeps its earlier material when the new one is not found.
    EXPECT_EQ(text->fontSharedMaterial(), got.Result());
    // One line for each of the two calls, so the failed load is logged again on the second try.
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              (std::vector<std::string>{"Material not found: NotoSans-Bold - Style_99",
                                        "Material not found: NotoSans-Bold - Style_99"}));
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Game
