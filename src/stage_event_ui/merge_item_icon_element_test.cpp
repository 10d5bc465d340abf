// The alchemist's icon from its shipped layout over the shipped tables and art: which pictures
// each kind of state draws, its equality, and that only the latest set-up writes its sprites.
#include "stage_event_ui/merge_item_icon_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "stage_event_ui/testing/stage_event_popup_fixture.h"

namespace Game::StageEventPopups {
namespace {

using Material = ItemEntityMaterial;
using Tag = ItemEntityTag;

class MergeItemIconTest : public Testing::StageEventPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot({});
        icon = platform::LayoutLoader::Instantiate("layouts/popups/stage_events/merge_item_icon", root)
                   ->GetComponent<MergeItemIconElement>();
        icon->maxSize = {60, 60};
        Run(kDt);
    }
    platform::Task<> Start(MergeItemIconElementState state) { return icon->SetupAsync(std::move(state), {}); }
    void Draw(MergeItemIconElementState state) {
        auto setup = Start(std::move(state));
        Run(0.05);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
    }
    std::string IconName() { return icon->settings._imageIcon->sprite()->name; }
    std::string FrameName() { return icon->settings._imageRarity->sprite()->name; }
    platform::Vector2 IconSize() { return icon->settings._imageIcon->rectTransform().rect().size(); }

    MergeItemIconElement* icon = nullptr;
};

TEST_F(MergeItemIconTest, EachKindOfStateDrawsItsPictures) {
    struct Case {
        const char* what;
        MergeItemIconElementState state;
        const char* icon;
        const char* frame;
        bool resized;
    };
    const Case cases[] = {
        // The item's own rarity frame; the rarity and tag asked for are ignored.
        {"an item",
         {0, Id(1005), 0, -1, Rarity::Epic, Tag::Attack, Material::None, false},
         "icon_item_1005",
         "ctn_item_R",
         true},
        {"a Mythic result",
         {0, Id::Invalid, 0, -1, Rarity::Mythic, Tag::None, Material::None, true},
         "icon_item-random_M",
         "ctn_item_M",
         false},
        {"a Rare result",
         {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::None, true},
         "icon_item-random_L",
         "ctn_item_R",
         false},
        {"a Rare gold ingredient",
         {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::None, Material::Gold, false},
         "icon_keyword_gold",
         "ctn_item_empty",
         true},
        {"a tag over a material",
         {0, Id::Invalid, 0, -1, Rarity::Rare, Tag::Sword, Material::Gold, false},
         "icon_keyword_sword",
         "ctn_item_empty",
         true},
        {"a rarity alone",
         {0, Id::Invalid, 0, -1, Rarity::Epic, Tag::None, Material::None, false},
         "icon_rarity_E",
         "ctn_item_empty",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Draw(c.state);
        EXPECT_EQ(IconName(), c.icon);
        EXPECT_EQ(FrameName(), c.frame);
        // The art is larger than the test's bound: a resized icon fits it, the random one keeps its size.
        const auto size = IconSize();
        EXPECT_EQ(size.x <= icon->maxSize.x && size.y <= icon->maxSize.y, c.resized)
            << size.x << "x" << size.y;
    }
}

TEST_F(MergeItemIconTest, AnItemWithoutRowFailsTheSetupAndAMissingPictureIsLoggedAndPassedOver) {
    auto failed = Start({0, Id(999999), 0, -1, Rarity::None, Tag::None, Material::None, false});
    Run(0.05);
    EXPECT_TRUE(failed.IsFaulted());
    if (failed.IsFaulted()) failed.MarkObserved();
    // A rarity past the six has no keyword picture: logged by address, the set-up ends normally and
    // the empty frame still comes.
    Draw({0, Id::Invalid, 0, -1, Rarity::None, Tag::None, Material::Gold, false});
    platform::ConsoleCapture console;
    auto missing = Start({0, Id::Invalid, 0, -1, static_cast<Rarity>(9), Tag::None, Material::None, false});
    Run(0.05);
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Error loading key "));
    EXPECT_EQ(IconName(), "icon_keyword_gold");
    EXPECT_EQ(FrameName(), "ctn_item_empty");
}

TEST_F(MergeItemIconTest, OnlyTheLatestSetupWritesItsSprites) {
    // A first draw loads the gold picture; a later set-up asking for it is served at once, while
    // the earlier set-up's item picture is still on its way.
    Draw({0, Id::Invalid, 0, -1, Rarity::None, Tag::None, Material::Gold, false});
    auto earlier = Start({0, Id(1023), 0, -1, Rarity::None, Tag::None, Material::None, false});
    auto later = Start({0, Id::Invalid, 0, -1, Rarity::None, Tag::None, Material::Gold, false});
    Run(0.1);
    ASSERT_TRUE(earlier.IsCompleted());
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_EQ(IconName(), "icon_keyword_gold");
    EXPECT_EQ(FrameName(), "ctn_item_empty");
}

TEST(MergeItemIconState, EqualityLeavesOutTheIndexAndTheAmount) {
    using S = MergeItemIconElementState;
    const S base{1, Id(1005), 2, -1, Rarity::Rare, Tag::Sword, Material::Gold, true};
    EXPECT_EQ(base, (S{7, Id(1005), 2, 30, Rarity::Rare, Tag::Sword, Material::Gold, true}));
    EXPECT_EQ(base.Hash(), (S{7, Id(1005), 2, 30, Rarity::Rare, Tag::Sword, Material::Gold, true}).Hash());
    const S others[] = {
        {1, Id(1006), 2, -1, Rarity::Rare, Tag::Sword, Material::Gold, true},
        {1, Id(1005), 3, -1, Rarity::Rare, Tag::Sword, Material::Gold, true},
        {1, Id(1005), 2, -1, Rarity::Epic, Tag::Sword, Material::Gold, true},
        {1, Id(1005), 2, -1, Rarity::Rare, Tag::Axe, Material::Gold, true},
        {1, Id(1005), 2, -1, Rarity::Rare, Tag::Sword, Material::Iron, true},
        {1, Id(1005), 2, -1, Rarity::Rare, Tag::Sword, Material::Gold, false},
        {1, Id(1005), 2, -1, Rarity::Rare, Tag::Sword, Material::Gold, true, [](int32_t, Id, int32_t) {}},
    };
    for (const auto& other : others) EXPECT_NE(base, other);
}

}  // namespace
}  // namespace Game::StageEventPopups
