// The equipment card and its grid row from their shipped layouts: tiers, ranks, flags and the
// darkening of a card, the slots and rise-in of a row, a tap through the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/equipment_config.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/widgets/equipment_collection.h"
#include "meta_ui/widgets/equipment_element.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Widgets {
namespace {

// Gives each test two known pieces: weapon 101 and the tier-S boots 504. Card builds a ready card
// from the layout, Owned makes a state for it, and Show applies the state and lets the loads land
// before the checks.
class EquipmentWidgetsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        RegisterMetaUiWidgetsLayoutReaders();
        // The tables must be in place before a state is built, because its constructor looks up
        // the type by config id and would store None without the row.
        auto set = std::make_shared<Config::TableSet>();
        auto table = std::make_shared<Config::EquipmentConfig>();
        std::vector<Config::EquipmentRecord> rows(2);
        rows[0].id = 101;
        rows[0].type = EquipmentType::Weapon;
        rows[0].rarity = EquipmentRarity::Common;
        rows[1].id = 504;
        rows[1].type = EquipmentType::Boots;
        rows[1].rarity = EquipmentRarity::Common;
        rows[1].isTierS = true;
        EXPECT_FALSE(table->SetRecords(rows).IsErr());
        set->Equipments.EquipmentConfig = table;
        Config::Loader::Install(set);
    }
    void TearDown() override {
        // The loader's tables are installed globally, so they are dropped here to keep them from
        // the next test.
        Config::Loader::ResetForTesting();
        UiFixture::TearDown();
    }
    EquipmentElement* Card() {
        auto* card = platform::LayoutLoader::Instantiate("layouts/equipment_element", canvasObject)
                         ->GetComponent<EquipmentElement>();
        // Initialization waits for nothing, so it is complete without running a frame. It also
        // binds the button, which the tap test needs.
        EXPECT_TRUE(card->InitializeAsync({}).IsCompletedSuccessfully());
        return card;
    }
    // The task is dropped, so the two steps are what give the sprite loads time to finish.
    void Show(EquipmentElement& card, EquipmentElementState state) {
        (void)card.SetupAsync(std::move(state), {});
        Step(2);
    }
    // The index is 0 and both callbacks are empty, so a tap on such a card reports nothing.
    static EquipmentElementState Owned(int32_t guid, int32_t configId, EquipmentRarity rarity,
                                       EquipmentFlag flags = EquipmentFlag::None) {
        return EquipmentElementState(0, EquipmentModel(guid, configId, rarity), flags, {}, {});
    }
    // An absent image or sprite gives an empty name, so a check fails with a readable comparison
    // instead of a null access.
    static std::string SpriteOf(const platform::Image* image) {
        return image && image->sprite() ? image->sprite()->name : "";
    }
    static bool Shown(const platform::GameObject* o) { return o->activeSelf(); }
};

// One card goes through all the states in turn, so each block also checks that the marks of the
// state before it are gone.
TEST_F(EquipmentWidgetsTest, ACardShowsItsTierRankAndFlags) {
    EquipmentElement* card = Card();
    EXPECT_EQ(card->GetGuid(), -1);
    const auto& s = card->settings;

    Show(*card, Owned(7, 101, EquipmentRarity::Mythic3));
    EXPECT_EQ(card->GetGuid(), 7);
    EXPECT_EQ(SpriteOf(s.imageRarity), "ctn_equip_M");
    EXPECT_EQ(SpriteOf(s.imageType), "icon_equip-tag_weapon_M");
    EXPECT_TRUE(Shown(s.rectRarityRank));
    // Mythic3 is tier Mythic with rank 3: the tier picks the frame, badge, plate and outline, the
    // rank only the number.
    EXPECT_EQ(s.textRarityRank->text(), "+3");
    ASSERT_NE(s.textRarityRank->fontSharedMaterial(), nullptr);
    EXPECT_EQ(s.textRarityRank->fontSharedMaterial()->name, "NotoSans-Bold - Style_06");
    EXPECT_EQ(SpriteOf(s.imageRarityTier), "ctn_equip-tag_M");
    EXPECT_EQ(SpriteOf(s.imageIcon), "icon_e-set_01_weapon");
    EXPECT_EQ(s.imageIcon->rectTransform().size(), platform::Vector2(156, 156));
    EXPECT_FALSE(Shown(s.rectTierS));
    EXPECT_FALSE(Shown(&s.imageBaseDarken->gameObject()));
    for (auto* tag : {s.rectTagSelected, s.rectTagPower, s.rectTagAscend, s.rectTagTick, s.rectTagLock})
        EXPECT_FALSE(Shown(tag));

    // Legendary carries no rank, so the plate of the previous state must disappear. The tier-S
    // mark comes from the row of 504, not from the rarity.
    Show(*card, Owned(8, 504, EquipmentRarity::Legendary, EquipmentFlag::Selected | EquipmentFlag::Lock));
    EXPECT_FALSE(Shown(s.rectRarityRank));
    EXPECT_TRUE(Shown(s.rectTierS));
    EXPECT_TRUE(Shown(s.rectTagSelected));
    EXPECT_TRUE(Shown(s.rectTagLock));
    EXPECT_FALSE(Shown(s.rectTagTick));

    // Darkening: the tick's green-tinted colour, else black at half; the type overlay takes the badge.
    Show(*card, Owned(8, 504, EquipmentRarity::Epic, EquipmentFlag::Tick | EquipmentFlag::ActiveDarken));
    EXPECT_TRUE(card->IsDarkened());
    EXPECT_TRUE(Shown(&s.imageBaseDarken->gameObject()));
    EXPECT_EQ(s.imageBaseDarken->color(), EquipmentElement::TickDarkenColor);
    EXPECT_EQ(s.imageTypeDarken->color(), EquipmentElement::TickDarkenColor);
    // Switching the darkening on first copied the Legendary badge still showing; the Epic name
    // proves that the overlay was updated when the new badge landed.
    EXPECT_EQ(SpriteOf(s.imageTypeDarken), "icon_equip-tag_boots_E");
    EXPECT_TRUE(Shown(s.rectTagTick));
    Show(*card, Owned(8, 504, EquipmentRarity::Rare, EquipmentFlag::ActiveDarken));
    // Darkening stays on but the tick is gone, so the colour must return to the base one.
    EXPECT_EQ(s.imageBaseDarken->color(), EquipmentElement::BaseDarkenColor);
    EXPECT_EQ(SpriteOf(s.imageTypeDarken), "icon_equip-tag_boots_R");  // followed the later badge
    // Switched directly, without a new set-up.
    card->SetActiveDarken(false);
    EXPECT_FALSE(Shown(&s.imageTypeDarken->gameObject()));

    // The type's symbol instead of the icon, tinted by the tier, at its own size.
    Show(*card, Owned(8, 504, EquipmentRarity::Uncommon, EquipmentFlag::IconTypeSymbol));
    EXPECT_EQ(SpriteOf(s.imageIcon), "icon_equip-syb_boots");
    // Reading the expected tint with at makes a tier without an entry fail here instead of
    // matching the white fallback.
    EXPECT_EQ(s.imageIcon->color(),
              *platform::Color::FromHex(
                  Game::Widgets::ColorUtils::HexColorIconSymbolByRarity().at(Rarity::Uncommon)));
    EXPECT_EQ(s.imageIcon->rectTransform().size(),
              platform::Vector2(s.imageIcon->preferredWidth(), s.imageIcon->preferredHeight()));
}

TEST_F(EquipmentWidgetsTest, OfferedEquipmentHasNoGuidAndBadIdsStillComplete) {
    EquipmentElement* card = Card();
    std::vector<std::pair<int32_t, int32_t>> taps;
    // The callback refers to taps, which therefore has to outlive each click on the card.
    const EquipmentElementState offered(
        3, Resource::Equipment(101, EquipmentRarity::Epic1, 1), EquipmentFlag::None,
        [&](int32_t index, int32_t guid, platform::RectTransform*) { taps.emplace_back(index, guid); }, {});
    EXPECT_EQ(offered.equipmentModel.configId, 101);
    EXPECT_EQ(offered.equipmentModel.rarity, EquipmentRarity::Epic1);
    EXPECT_EQ(offered.equipmentType, EquipmentType::Weapon);
    // The tap callback takes no part in equality.
    EXPECT_EQ(offered, EquipmentElementState(3, Resource::Equipment(101, EquipmentRarity::Epic1, 1),
                                             EquipmentFlag::None, {}, {}));
    EXPECT_FALSE(offered == EquipmentElementState(3, Resource::Equipment(101, EquipmentRarity::Epic1, 1),
                                                  EquipmentFlag::Tick, {}, {}));

    Show(*card, offered);
    platform::ScriptedPointer pointer;
    // The click takes the whole path: pointer, button, OnClick, the state's callback. It arrives
    // with index 3 and guid -1, as an offered piece has none.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&card->gameObject())));
    Step();
    EXPECT_EQ(taps, (std::vector<std::pair<int32_t, int32_t>>{{3, -1}}));

    // No rarity in the id: None (the loader names the empty addresses); no row: type None.
    platform::ConsoleCapture capture;
    // An id of one element: the config id is 101, but there is no second element to read a rarity
    // from.
    const EquipmentElementState bare(0, Resource(ResourceType::Equipment, Id(101), 1), EquipmentFlag::None,
                                     {}, {});
    EXPECT_EQ(bare.equipmentModel.rarity, EquipmentRarity::None);
    // The task is kept this time, to show that failed loads are logged yet do not fault the
    // set-up.
    auto setup = card->SetupAsync(bare, {});
    Step(2);
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "Load failed, key is null or empty."));
    // No row has id 999, so the type falls back to None while the guid and rarity stay as given.
    const EquipmentElementState unknown(0, EquipmentModel(1, 999, EquipmentRarity::Rare), {}, {});
    EXPECT_EQ(unknown.equipmentType, EquipmentType::None);
    auto other = card->SetupAsync(unknown, {});
    Step(2);
    EXPECT_TRUE(other.IsCompletedSuccessfully());
}

// Adds a row built from its layout and numbered items to the card fixture, whose tables and
// helpers it reuses.
class EquipmentRowTest : public EquipmentWidgetsTest {
protected:
    EquipmentCollection* Row() {
        auto* row = platform::LayoutLoader::Instantiate("layouts/equipment_collection", canvasObject)
                        ->GetComponent<EquipmentCollection>();
        EXPECT_TRUE(row->InitializeAsync({}).IsCompletedSuccessfully());
        return row;
    }
    static std::shared_ptr<const std::vector<EquipmentElementState>> Items(int n) {
        auto items = std::make_shared<std::vector<EquipmentElementState>>();
        // The guid is the list position plus one, so a card's guid shows which item it was given.
        for (int i = 0; i < n; ++i) items->push_back(Owned(i + 1, 101, EquipmentRarity::Rare));
        return items;
    }
    static float X(EquipmentElement* card) {
        return platform::AsRect(&card->gameObject())->anchoredPosition().x;
    }
};

TEST_F(EquipmentRowTest, AShortLastRowKeepsTheLeftSlotsAndRisesInStaggered) {
    EquipmentCollection* row = Row();
    (void)row->SetupAsync(EquipmentCollectionState(2, 4, 8, true, Items(10)), {});
    // The frame is only 0.0001 s long, so the cards get made while the rise has hardly begun. The
    // row starts at item 8 of 10 with four slots, which leaves items 8 and 9 for two cards.
    platform::FrameLoop::Main().RunFrames(1, 0.0001);  // the missing cards are made in the background
    ASSERT_EQ(row->elements.size(), 4u);
    // The pitch is 180 + 24 = 204 and a full row of four is centred, so the first slot lies 1.5
    // pitches left of the middle: -306, then -102.
    EXPECT_FLOAT_EQ(X(row->elements[0]), -306);
    EXPECT_FLOAT_EQ(X(row->elements[1]), -102);
    EXPECT_FALSE(row->elements[2]->gameObject().activeSelf());
    EXPECT_FALSE(row->elements[3]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(platform::AsRect(&row->elements[0]->gameObject())->localScale().x, 0.9f);
    EXPECT_EQ(row->GetFirstElement(), row->elements[0]);
    // Start 8 plus slot 1 is item 9, whose guid is 10.
    EXPECT_EQ(row->elements[1]->GetGuid(), 10);

    // Cell 2: the first card waits 0.10 s, the second 0.15 s; the first to arrive marks the row.
    auto y = [&](int i) { return row->elements[i]->settings.rectContent->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(y(0), -185);
    platform::FrameLoop::Main().RunFrames(9, 0.01);
    // About 0.09 s have passed, still short of the first card's 0.10 s delay.
    EXPECT_FLOAT_EQ(y(0), -185);
    platform::FrameLoop::Main().RunFrames(3, 0.01);  // 0.12 s
    EXPECT_GT(y(0), -185);
    EXPECT_FLOAT_EQ(y(1), -185);
    platform::FrameLoop::Main().RunFrames(5, 0.01);  // 0.17 s
    EXPECT_GT(y(1), -185);
    // Both cards are moving by now, but a row counts as showing only once a card has arrived.
    EXPECT_FALSE(row->IsShowing());
    // That makes about 0.62 s in all; the first card arrives at 0.10 + 0.45 = 0.55 s.
    platform::FrameLoop::Main().RunFrames(45, 0.01);  // the first card's rise is over
    EXPECT_TRUE(row->IsShowing());

    // Three per row: the slots of a full row; a refresh mid-motion snaps every card.
    (void)row->SetupAsync(EquipmentCollectionState(0, 3, 0, true, Items(3)), {});
    // Three slots are centred on the middle one, so the outer two lie one pitch of 204 away.
    EXPECT_FLOAT_EQ(X(row->elements[0]), -204);
    EXPECT_FLOAT_EQ(X(row->elements[1]), 0);
    EXPECT_FLOAT_EQ(X(row->elements[2]), 204);
    // The fourth card, made for the wider row, is kept but hidden.
    EXPECT_FALSE(row->elements[3]->gameObject().activeSelf());
    // After 0.05 s the third card, with its 0.10 s delay, has not begun to rise, so the refresh
    // must also finish cards that are still waiting.
    platform::FrameLoop::Main().RunFrames(5, 0.01);
    row->RefreshCellView();
    EXPECT_TRUE(row->IsShowing());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(y(i), 0);
        EXPECT_FLOAT_EQ(row->elements[i]->settings.alphaContent->alpha(), 1);
    }
    // Another 0.60 s covers the third card's delay and rise, 0.10 + 0.45 = 0.55 s, so a motion
    // left running would show up here.
    platform::FrameLoop::Main().RunFrames(60, 0.01);
    EXPECT_FLOAT_EQ(y(2), 0);  // no motion resumed

    // Without motion the row is shown at once.
    (void)row->SetupAsync(EquipmentCollectionState(0, 3, 0, false, Items(2)), {});
    // Checked without running a frame: the cards exist from before and there is no rise to wait
    // for.
    EXPECT_TRUE(row->IsShowing());
}

TEST_F(EquipmentRowTest, ARowWithoutItsTemplateNamesIt) {
    auto* node = platform::CreateUiObject("Row", canvasObject);
    // The component is added by hand rather than read from a layout, so its elementPrefab stays
    // null while two cards are asked for.
    auto* row = node->AddComponent<EquipmentCollection>();
    auto setup = row->SetupAsync(EquipmentCollectionState(0, 2, 0, false, Items(2)), {});
    // An ASSERT, because the error read below is there only for a faulted task.
    ASSERT_TRUE(setup.IsFaulted());
    try {
        // Rethrown to get at the message; an exception of another type would leave the try block
        // and fail the test.
        std::rethrow_exception(setup.Error());
    } catch (const platform::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("elementPrefab is null."), std::string::npos);
    }
}

}  // namespace
}  // namespace Game::MetaUI::Widgets
