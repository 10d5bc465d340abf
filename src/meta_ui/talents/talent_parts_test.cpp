// The talent tree's parts on the shipped 24-level tree and on small fixtures: the model, the
// list's row states and positions, the rows and icons, and the tooltip, measured with the
// fixed-advance font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/talent_tree_config.h"
#include "meta/progression/experiences_api.h"
#include "meta/talents/talents_api.h"
#include "meta/testing/progression_fixture.h"
#include "meta_ui/talents/testing/talents_fixture.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"

namespace Game::Frontend::UI::View::TalentTrees {
namespace {

using Elements::TalentIconElement;
using Elements::TalentTreeElement;
using Models::Level;
using Models::Node;
using RetentionLayer::TalentType;
using Talents = RetentionLayer::Talents::API;
using ToolTips::TalentTreeTooltipElement;

// Helpers for the tests below. UseTree changes the installed configuration, so it has to run
// before the model is built or the view is opened. Tooltip and MakeRow make separate layout
// instances under the test canvas, so a part can be driven without opening the tree through
// OpenTalentTree.
class TalentPartsTest : public Testing::TalentTreeFixture {
protected:
    // A tree of these rows (core ids 1.., perk ids as given, unlock levels as given) in place
    // of the shipped one.
    static void UseTree(const std::string& rows) {
        // The current table set is copied and the copy alone gets the new tree, so the other
        // tables keep their rows and the set that was installed is not written to.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->Talents.TalentTreeConfig = RetentionLayer::Testing::CsvTable<Config::TalentTreeConfig>(
            "id,coreTalentId,perkTalentId,unlockLevel\n" + rows);
        Config::Loader::Install(set);
    }
    static void UnlockCores(int count) {
        // Ids go up from 1, so a count of 3 unlocks cores 1, 2 and 3. A failed assertion leaves
        // just this helper and the calling test runs on.
        for (int id = 1; id <= count; ++id)
            ASSERT_FALSE(Talents::ForceUnlockFreeTalent(TalentType::Core, id).IsErr());
    }
    // Builds levels from core states alone: the level equals the position, the perk place is empty
    // and the config ids repeat 1 to 4, so position 4 gets id 4 % 4 + 1 = 1 again.
    static std::vector<Level> Levels(std::vector<LockState> cores) {
        std::vector<Level> levels;
        for (size_t i = 0; i < cores.size(); ++i)
            levels.push_back(
                {{static_cast<int32_t>(i % 4) + 1, cores[i]}, Node::Empty(), static_cast<int32_t>(i)});
        return levels;
    }
    // The tooltip of a view made from the shipped layout, outside the navigation.
    TalentTreeTooltipElement& Tooltip() {
        auto* made = platform::LayoutLoader::Instantiate("layouts/views/talent_tree_view", canvasObject);
        auto* tooltip = made->GetComponent<TalentTreeView>()->talentTreeTooltipElement;
        (void)tooltip->InitializeAsync({});
        Step(1);
        return *tooltip;
    }
    TalentTreeElement& MakeRow() {
        auto* made = platform::LayoutLoader::Instantiate("layouts/talent_tree_element", canvasObject);
        auto* row = made->GetComponent<TalentTreeElement>();
        (void)row->InitializeAsync({});
        return *row;
    }
    static const Config::TalentRecord* Core(int32_t id) {
        return (*Config::Loader::Talents::CoreTalentConfig())[id];
    }
    static const Config::TalentRecord* Perk(int32_t id) {
        return (*Config::Loader::Talents::PerkTalentConfig())[id];
    }
};

TEST_F(TalentPartsTest, TheModelRunsFromLevelOneAndLevelsWithoutPerkTakeTheNextPerksState) {
    RetentionLayer::Experiences::API::CheatLevel(4);
    UnlockCores(3);
    const auto levels = TalentTreeView::SetupTalentByLevels();
    ASSERT_EQ(levels.size(), 24u);
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].level, static_cast<int32_t>(i));
    EXPECT_EQ(levels[0].coreTalent, (Node{1, LockState::Unlocked}));
    EXPECT_EQ(levels[3].coreTalent, (Node{4, LockState::CanBeUnlocked}));
    EXPECT_EQ(levels[4].coreTalent, (Node{5, LockState::Locked}));
    // Levels 1 and 2 carry perk 1's state; level 3 holds perk 1 itself.
    EXPECT_EQ(levels[0].perkTalent, (Node{-1, LockState::CanBeUnlocked}));
    EXPECT_EQ(levels[1].perkTalent, (Node{-1, LockState::CanBeUnlocked}));
    EXPECT_EQ(levels[2].perkTalent, (Node{1, LockState::CanBeUnlocked}));
    EXPECT_EQ(levels[3].perkTalent, (Node{-1, LockState::Locked}));  // perk 2's
    // These last three levels hold no perk and none follows them, so there is no state to take
    // over, unlike the -1 nodes above.
    for (size_t i = 21; i < 24; ++i) EXPECT_EQ(levels[i].perkTalent, Node::Empty()) << i;

    // Perk 1 sits on the second of three rows: the first row takes its state under id -1, and the
    // last has no perk after it and stays empty.
    UseTree("1,1,-1,1\n2,2,1,1\n3,3,-1,2\n");
    const auto small = TalentTreeView::SetupTalentByLevels();
    ASSERT_EQ(small.size(), 3u);
    EXPECT_EQ((std::vector<int32_t>{small[0].level, small[1].level, small[2].level}),
              (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(small[0].coreTalent.configId, 1);
    EXPECT_EQ(small[0].perkTalent, (Node{-1, LockState::CanBeUnlocked}));
    EXPECT_EQ(small[2].perkTalent, Node::Empty());
    EXPECT_EQ(GameSystem::TalentTreeView::State(small), GameSystem::TalentTreeView::State(small));
    EXPECT_FALSE(GameSystem::TalentTreeView::State(small) == GameSystem::TalentTreeView::State(levels));
}

TEST_F(TalentPartsTest, RowStatesCarryTheBadgeOnTheFirstOfEachRunAndTheCurrentLevelIsTheFirstLockedCore) {
    OpenTalentTree();
    auto& list = *Shown()->containerTalentTree;
    ASSERT_EQ(list.Count(), 24);
    std::vector<int32_t> badges;
    for (const auto& item : list.items()) badges.push_back(item.unlockLevel);
    // Two levels share each of the unlock levels 3, 4 and 5 here: the first of the pair shows the
    // number and the second gets -1, which hides the badge.
    EXPECT_EQ(std::vector<int32_t>(badges.begin(), badges.begin() + 6),
              (std::vector<int32_t>{3, -1, 4, -1, 5, -1}));
    EXPECT_EQ(badges.back(), -1);
    // Index 2 has a real perk record. Index 0 just borrows the perk's lock state and has no
    // record, which is also what makes a tap on it do nothing.
    EXPECT_EQ(list.items()[2].perkTalent.record, Perk(1));
    EXPECT_EQ(list.items()[0].perkTalent.record, nullptr);

    using L = LockState;
    struct Case {
        std::vector<LockState> cores;
        int32_t current;
    };
    // With four unlocked cores the first one still open is index 4. When every core is unlocked
    // the last index is given instead, 2 for three rows, and with none unlocked it is 0.
    for (const Case& c :
         {Case{{L::Unlocked, L::Unlocked, L::Unlocked, L::Unlocked, L::CanBeUnlocked, L::Locked, L::Locked,
                L::Locked, L::Locked, L::Locked},
               4},
          Case{{L::Unlocked, L::Unlocked, L::Unlocked}, 2}, Case{{L::Locked, L::Locked}, 0}}) {
        list.LoadData(Levels(c.cores));
        EXPECT_EQ(list.GetLatestUnlockCoreIndex(), c.current) << c.cores.size();
    }
}

TEST_F(TalentPartsTest, ShowPutsTheCurrentLevelFourRowsBelowTheTopAndListPositionsRunAgainstTheLevels) {
    // Ten rows without perks, four asking for level 1, four for level 2 and two for level 3. At
    // level 2 with four cores unlocked, core 5 at index 4 is the current one.
    UseTree(
        "1,1,-1,1\n2,2,-1,1\n3,3,-1,1\n4,4,-1,1\n5,5,-1,2\n6,6,-1,2\n7,7,-1,2\n8,8,-1,2\n9,9,-1,3\n10,10,-1,"
        "3\n");
    RetentionLayer::Experiences::API::CheatLevel(2);
    UnlockCores(4);
    OpenTalentTree();
    auto& list = *Shown()->containerTalentTree;
    ASSERT_EQ(list.GetLatestUnlockCoreIndex(), 4);
    auto& scroller = *list.scroller;
    EXPECT_EQ(scroller.settings().spacing, 0);
    EXPECT_EQ(scroller.settings().paddingTop, 0);
    // Index 4 of 10 sits at list position 10 - 1 - 4 = 5. Four rows above it is position 1, so one
    // row of 275 is scrolled away.
    EXPECT_FLOAT_EQ(scroller.ScrollPosition(), 275);
    EXPECT_FLOAT_EQ(list.canvasGroup->alpha(), 1);
    // List position p shows level index n - 1 - p.
    for (int p = 1; p <= 6; ++p) {
        ASSERT_NE(list.RowAt(p), nullptr) << p;
        EXPECT_EQ(list.RowAt(p)->TalentState.index, 9 - p);
    }
    // Index 4 is at position 5 and the next level, index 5, is at position 4, because higher
    // levels lie nearer the top.
    EXPECT_EQ(list.GetTreeLatestUnlock().first, list.RowAt(5));
    EXPECT_EQ(list.GetTreeNextLatestUnlock(), list.RowAt(4));
}

TEST_F(TalentPartsTest, ARefreshUpdatesOnlyTheRowsOnScreenWithinEightPositionsOfTheUnlockedOne) {
    OpenTalentTree();
    auto& list = *Shown()->containerTalentTree;
    // Levels 9 to 16 on screen.
    list.scroller->SetScrollPosition(7 * 275.0f);
    // Seven rows are scrolled off, so position 7 is at the top, which is level index 24 - 1 - 7 =
    // 16.
    Step(2);
    std::vector<int32_t> onScreen;
    for (int level = 0; level < 24; ++level)
        if (Row(level)) onScreen.push_back(level);
    // The sample has to reach both sides of the border at 12, or the loop below would check just
    // one of the two outcomes.
    ASSERT_LE(onScreen.front(), 11);
    ASSERT_GE(onScreen.back(), 13);
    auto state = list.state();
    for (auto& level : state.talentByLevels) level.coreTalent.lockState = LockState::Unlocked;
    (void)list.RefreshAsync(state, 20, {});
    Step(1);
    for (int32_t level : onScreen) {
        // Eight around index 20 gives 12 to 28. The upper end is past the last index 23, so here
        // the lower end decides: level 11 keeps its old look and level 12 turns unlocked.
        const bool inRange = level >= 12 && level <= 28;
        EXPECT_EQ(Row(level)->TalentState.coreTalent.lockState == LockState::Unlocked, inRange) << level;
    }
    // The row states hold the new levels for rows shown later.
    EXPECT_EQ(list.items()[3].coreTalent.lockState, LockState::Unlocked);
}

TEST_F(TalentPartsTest, IconsFollowTheLockTablesAndTheBadgeItsRowsCoreState) {
    // Core 1 costs 300, as the next test shows, so 1000 gold covers it and the notice depends on
    // the lock state alone.
    SetGold(1000);
    auto& row = MakeRow();
    struct Case {
        LockState lock;
        float tone, colour;
        bool notice, border, connector;
        const char* badge;
    };
    // Each case fixes the whole look for one state. The notice belongs to CanBeUnlocked and the
    // border to Unlocked, while the connector and the second badge picture go with both.
    for (const Case& c : {Case{LockState::Locked, 0.9f, 0.4f, false, false, false, "ctn_gen_22-01"},
                          Case{LockState::CanBeUnlocked, 0, 0.4f, true, false, true, "ctn_gen_22-02"},
                          Case{LockState::Unlocked, 0, 0, false, true, true, "ctn_gen_22-02"}}) {
        TalentTreeElement::State state;
        state.index = 2;
        state.unlockLevel = 4;
        state.coreTalent = {Core(1), c.lock, {}};
        // A null record with a lock state is what a level gets when it has no perk of its own and
        // takes the next one's state.
        state.perkTalent = {nullptr, c.lock, {}};
        (void)row.SetupAsync(state, {});
        Step(2);
        auto& core = *row.statIconElement;
        const std::string what(platform::EnumName(c.lock));
        EXPECT_FLOAT_EQ(core.iconEffect->toneIntensity(), c.tone) << what;
        EXPECT_FLOAT_EQ(core.iconEffect->colorIntensity(), c.colour) << what;
        EXPECT_EQ(core.notice->gameObject().activeSelf(), c.notice) << what;
        EXPECT_EQ(core.border->gameObject().activeSelf(), c.border) << what;
        EXPECT_EQ(core.connector->gameObject().activeSelf(), c.connector) << what;
        EXPECT_TRUE(row.levelImage->gameObject().activeSelf()) << what;
        ASSERT_NE(row.levelImage->sprite(), nullptr);
        EXPECT_EQ(row.levelImage->sprite()->name, c.badge) << what;
        EXPECT_EQ(row.levelText->text(), "4");
        // The perk place without a talent: no picture, no notice, no frame; its connector follows.
        auto& perk = *row.perkIconElement;
        EXPECT_FALSE(perk.icon->gameObject().activeSelf()) << what;
        EXPECT_FALSE(perk.notice->gameObject().activeSelf()) << what;
        EXPECT_FALSE(perk.border->gameObject().activeSelf()) << what;
        EXPECT_EQ(perk.connector->gameObject().activeSelf(), c.connector) << what;
    }
    // The value 7 matches none of the three states above. The throw is expected even with a null
    // effect, so a missing effect must not hide a bad state.
    EXPECT_THROW(TalentIconElement::SetUpUIEffectLockState(nullptr, static_cast<LockState>(7)),
                 platform::Exception);
}

TEST_F(TalentPartsTest, TheNoticeNeedsThePriceAndARowWithoutBadgeNumberShowsNone) {
    auto& row = MakeRow();
    TalentTreeElement::State state;
    state.unlockLevel = -1;
    state.coreTalent = {Core(1), LockState::CanBeUnlocked, {}};
    // One gold short and the exact price: the comparison has to include equality, so 300 of 300
    // shows the notice and 299 does not.
    for (int32_t gold : {299, 300}) {
        SetGold(gold);
        (void)row.SetupAsync(state, {});
        Step(2);
        EXPECT_EQ(row.statIconElement->notice->gameObject().activeSelf(), gold >= 300) << gold;
    }
    EXPECT_FALSE(row.levelImage->gameObject().activeSelf());
    state.unlockLevel = 0;
    (void)row.SetupAsync(state, {});
    EXPECT_FALSE(row.levelImage->gameObject().activeSelf());
}

TEST_F(TalentPartsTest, PicturesComeFromTheStatAnUpdateLoadsNoneAndAStatlessRecordKeepsTheLayoutsPicture) {
    auto& row = MakeRow();
    const auto layoutPerkPicture = row.perkIconElement->icon->sprite();
    TalentTreeElement::State state;
    state.coreTalent = {Core(1), LockState::Locked, {}};  // Attack
    // A stat-less perk record: the layout's picture stays.
    Config::TalentRecord statless = *Perk(3);
    statless.statType = StatType::None;
    // The node holds a pointer to the local record, so statless has to stay alive while the row
    // keeps this state.
    state.perkTalent = {&statless, LockState::Locked, {}};
    (void)row.SetupAsync(state, {});
    Step(2);
    ASSERT_NE(row.statIconElement->icon->sprite(), nullptr);
    EXPECT_EQ(row.statIconElement->icon->sprite()->name, "icon_talent_core_03");
    EXPECT_EQ(row.perkIconElement->icon->sprite(), layoutPerkPicture);
    // An update changes the lock visuals only.
    row.statIconElement->icon->SetSprite(nullptr);
    // Another core together with the cleared sprite makes a picture load visible: if the update
    // loaded one, the sprite would no longer be null.
    state.coreTalent = {Core(2), LockState::Unlocked, {}};
    (void)row.UpdateStateAsync(state);
    Step(2);
    EXPECT_EQ(row.statIconElement->icon->sprite(), nullptr);
    EXPECT_TRUE(row.statIconElement->border->gameObject().activeSelf());
    // A perk without a core icon asks for an empty address and keeps the layout's picture.
    platform::ConsoleCapture capture;
    state.perkTalent = {Perk(1), LockState::Locked, {}};  // CriticalChance
    (void)row.SetupAsync(state, {});
    Step(2);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "Load failed, key is null or empty."));
    EXPECT_EQ(row.perkIconElement->icon->sprite(), layoutPerkPicture);
}

TEST_F(TalentPartsTest, ATapSelectsWithGrowingRingsThatTurnApartUntilTheNextSelection) {
    auto& row = MakeRow();
    std::vector<int32_t> clicked;
    TalentTreeElement::State state;
    state.index = 5;
    state.coreTalent = {Core(1), LockState::Locked,
                        [&](int32_t id, int32_t at, TalentTreeElement*, TalentIconElement*) {
                            // Record id and row index are packed into one number: id 1 in row 5
                            // gives 1 * 100 + 5 = 105.
                            clicked.push_back(id * 100 + at);
                        }};
    // The perk place gets the same callback but a null record, so OnClickTalentIcon must stop it
    // at the record check.
    state.perkTalent = {nullptr, LockState::Locked, state.coreTalent.onClicked};
    (void)row.SetupAsync(state, {});
    Step(1);
    auto& icon = *row.statIconElement;
    icon.OnClickTalent();
    row.perkIconElement->OnClickTalent();  // a level without perk: nothing
    EXPECT_EQ(clicked, std::vector<int32_t>{105});
    auto* ring = &icon.selectionCircle->transform();
    auto* ring1 = &icon.selectionCircle1->transform();
    EXPECT_TRUE(icon.selectionCircle->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ring->localScale().x, 0);
    Step(12);  // 0.2 s
    EXPECT_NEAR(ring->localScale().x, 1, 1e-3);
    EXPECT_NEAR(ring1->localScale().x, 1, 1e-3);
    for (int i = 0; i < 6; ++i) Step(60);  // 6.2 s in all
    // One ring makes a turn in 12 s and the other turns backwards in 10 s. After 6.2 s that is 186
    // and about -223 degrees, so the angles must not be wrapped into 0 to 360.
    EXPECT_NEAR(ring->localEulerAngles().z, 360 * 6.2 / 12, 1);
    EXPECT_NEAR(ring1->localEulerAngles().z, -360 * 6.2 / 10, 1);
    // Deselected, the rings hide and keep turning until the next selection starts anew.
    icon.Deselect();
    EXPECT_FALSE(icon.selectionCircle->gameObject().activeSelf());
    // Holding on to the old sequence lets the test see that Select ends it rather than letting two
    // sequences turn the same rings.
    auto running = icon.rotationSequence();
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->IsActive());
    icon.Select();
    EXPECT_FALSE(running->IsActive());
    // The icon's state compares its row's click callback.
    TalentIconElement::State a = icon.state(), b = icon.state();
    EXPECT_EQ(a, b);
    b.onClick = {};
    EXPECT_FALSE(a == b);
}

TEST_F(TalentPartsTest, TheTooltipsHeightCountsTheButtonOnlyWhenAnUnlockIsPossible) {
    auto& tooltip = Tooltip();
    // Alpha is 0 from the Hide call in InitializeAsync; SetupAsync does not change that, so
    // filling the tooltip and showing it are separate steps.
    EXPECT_FALSE(tooltip.IsShown());
    const std::vector<std::string> contents{"attack_talent_name", "attack_talent_des"};
    // The constructor with an amount makes a stat tooltip: centred text and its own background.
    // Locked keeps the button off whatever the price.
    TalentTreeTooltipElement::State locked(contents, 4, RetentionLayer::CurrencyType::Gold, 300,
                                           LockState::Locked, GoodsState::CannotAfford, {});
    (void)tooltip.SetupAsync(locked, {});
    Step(2);
    EXPECT_FALSE(tooltip.btnUnlock->gameObject().activeSelf());
    const float texts = tooltip.title->preferredHeight() + tooltip.description->preferredHeight();
    EXPECT_FLOAT_EQ(tooltip.Height, texts + tooltip.paddingY);
    EXPECT_FLOAT_EQ(tooltip.rectContent->sizeDelta().y, tooltip.Height);
    EXPECT_EQ(tooltip.title->text(), "Attack");
    EXPECT_EQ(tooltip.description->text(), "Your hero deals <size=44>4 more damage.");
    EXPECT_EQ(tooltip.description->alignment(), platform::TextAnchor::MiddleCenter);
    EXPECT_EQ(tooltip.currencyElement->settings.textValue->text(), "<color=#FF5752>300</color>");
    ASSERT_NE(tooltip.rectImage->sprite(), nullptr);
    EXPECT_EQ(tooltip.rectImage->sprite()->name, "ctn_gen_21-02");

    int unlocks = 0;
    TalentTreeTooltipElement::State open({"perk1_talent_name", "perk1_talent_des"},
                                         RetentionLayer::CurrencyType::Diamond, 100, LockState::CanBeUnlocked,
                                         GoodsState::CanBuy, [&] { ++unlocks; });
    (void)tooltip.SetupAsync(open, {});
    Step(2);
    EXPECT_TRUE(tooltip.btnUnlock->gameObject().activeSelf());
    const float button = platform::AsRect(&tooltip.btnUnlock->gameObject())->rect().height;
    // A height of zero would let the next check pass even if the button were left out of the sum.
    EXPECT_GT(button, 0);
    EXPECT_FLOAT_EQ(tooltip.Height, button + tooltip.title->preferredHeight() +
                                        tooltip.description->preferredHeight() + tooltip.paddingY);
    EXPECT_EQ(tooltip.description->text(), "Critical hits land more often.");
    EXPECT_EQ(tooltip.description->alignment(), platform::TextAnchor::MiddleLeft);
    EXPECT_EQ(tooltip.rectImage->sprite()->name, "ctn_gen_21-01");
    tooltip.OnClickUnlock();
    EXPECT_EQ(unlocks, 1);
    // "Free" lasts until the next set-up.
    tooltip.TemporarySetFreeCurrency();
    EXPECT_EQ(tooltip.currencyElement->settings.textValue->text(), "<color=#FFFCDC>Free</color>");
    (void)tooltip.SetupAsync(open, {});
    Step(2);
    EXPECT_EQ(tooltip.currencyElement->settings.textValue->text(), "<color=#FFFCDC>100</color>");
}

TEST_F(TalentPartsTest, TheStatAmountIsWrittenInItsShortestFormAndPressesInsideExcludeTheMaxEdges) {
    auto& tooltip = Tooltip();
    // 0.03f is not exactly 0.03 in binary. The shortest text that reads back to the same float is
    // 0.03, without trailing digits.
    TalentTreeTooltipElement::State small({"attack_talent_name", "attack_talent_des"}, 0.03f,
                                          RetentionLayer::CurrencyType::Gold, 1, LockState::Locked,
                                          GoodsState::CanBuy, {});
    (void)tooltip.SetupAsync(small, {});
    Step(2);
    EXPECT_EQ(tooltip.description->text(), "Your hero deals <size=44>0.03 more damage.");
    const platform::Rect box = tooltip.rectContent->WorldRect();
    struct Case {
        platform::Vector2 point;
        bool inside;
    };
    // The minimum edges count as inside and the maximum edges as outside: a point 0.01 short of
    // the upper corner is in, one exactly on xMax or yMax is out.
    for (const Case& c :
         {Case{{box.x, box.y}, true}, Case{{box.x + box.width / 2, box.y + box.height / 2}, true},
          Case{{box.xMax() - 0.01f, box.yMax() - 0.01f}, true}, Case{{box.xMax(), box.y + 1}, false},
          Case{{box.x + 1, box.yMax()}, false}, Case{{box.x - 0.01f, box.y + 1}, false}})
        EXPECT_EQ(tooltip.InSideObject(c.point), c.inside) << c.point.x << "," << c.point.y;
}

}  // namespace
}  // namespace Game::Frontend::UI::View::TalentTrees
