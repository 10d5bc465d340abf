// Each gallery page, built headless and drawn offscreen, matches its stored PNG.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/gallery/gallery.h"
#include "platform/frame_loop.h"
#include "platform/render/testing/art_faults.h"
#include "platform/render/testing/golden_image.h"
#include "platform/ui/render_system.h"

namespace {

using Game::App::Gallery::GalleryPage;

// Draws one gallery page per test instance and compares it with a stored picture. The parameter is
// a page name: the test finds that page in GalleryPages(), renders it, checks its size and its
// match with the PNG, then searches the frame left in the main RenderSystem for art faults. The
// frame loop is reset on both sides of each test, so loop state left by one page does not reach
// the next.
class GalleryTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
};

TEST_P(GalleryTest, ThePageMatchesItsStoredImage) {
    const GalleryPage* page = nullptr;
    // A name in the list below that the gallery does not have leaves page null, and the ASSERT
    // then stops the test before page is read.
    for (const auto& p : Game::App::Gallery::GalleryPages())
        if (p.name == GetParam()) page = &p;
    ASSERT_NE(page, nullptr);
    const platform::PixelImage frame = Game::App::Gallery::RenderGalleryPage(*page);
    EXPECT_EQ(frame.width, page->width);
    EXPECT_EQ(frame.height, page->height);
    const auto result =
        platform::testing::MatchGolden(frame, std::string(CLAWRUN_GALLERY_GOLDEN) + "/" + page->name + ".png",
                                       CLAWRUN_GALLERY_OUT, page->name);
    // A mismatch does not stop the test, so one run reports both the picture difference and any
    // art faults found below.
    EXPECT_TRUE(result.matches) << result.message;
    // Drawn from the art map: no placeholder picture, no item shown by its id.
    std::set<std::string> ids;
    // Both ends are included, which gives the 122 strings "1001" to "1122".
    for (int id = 1001; id <= 1122; ++id) ids.insert(std::to_string(id));
    // lastFrame() has to be read after RenderGalleryPage, since that call is what draws the page.
    // Each fault is reported separately under the page's name.
    for (const auto& fault :
         platform::testing::UnreadableArt(platform::RenderSystem::Main().lastFrame(), ids))
        ADD_FAILURE() << page->name << ": " << fault;
}

// The names are written out by hand, so a page added to GalleryPages() is not compared until its
// name is added here too. Each name also becomes the test's suffix through the lambda, so it must
// be unique and hold nothing but letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Pages, GalleryTest,
    ::testing::Values(
        "base_icons", "navigation", "speech_bubbles", "hud_panels", "stat_container", "small_controls",
        "enemy_board", "item_icons", "description_cards", "item_queue", "battle_hud", "combat_view",
        "popup_motion", "toasts", "common_popup", "loading_popup", "economy_grid", "world_icons",
        "equipment_cards", "item_information", "item_information_pool", "item_information_purchase",
        "item_information_offer", "item_information_perk", "keyword_tooltip", "keyword_tooltip_layers",
        "enemy_intent_tooltip", "enemy_intent", "enemy_intent_long", "character_status", "inventory",
        "inventory_filter", "run_result", "run_result_lose", "run_result_abandon", "run_result_max",
        "obtain_rewards", "obtain_rewards_reveal", "obtain_rewards_scrolling", "level_up", "new_feature",
        "daily_reward", "stage_event", "dialogue_log", "loading_screen", "choose_reward", "item_result",
        "choose_item", "merge_icons", "merge_item", "equipment_filter", "main_menu", "campaign_view",
        "equipment_view", "selection_equipment", "tutorial_overlay", "merchant_store",
        "gold_membership_tooltip", "upgrade_item", "blacksmith_store", "collector_treasure", "trading_item",
        "alchemist_store", "title_screen", "drawer", "shop_view", "economy_info", "economy_exchange",
        "watch_ads_confirm", "equipment_rate", "shop_equipment_tab", "daily_equipment", "rate_up",
        "gacha_result", "storage", "cache_popup", "shop_top_up", "shop_pack_tab", "chapter_pack",
        "player_profile", "mail_list", "mail_info", "home_settings", "language_popup", "report_popup",
        "redeem_popup", "in_run_settings", "idle_reward", "confirm_quick_claim", "chapter_clear_reward",
        "energy_recharge", "class_view", "seven_day_missions", "seven_day_rewards", "ascension_view",
        "ascend_dialog", "ascension_result", "talent_tree", "talent_tooltip", "talent_tutorial",
        "network_popups", "account_center", "class_progression", "privilege_cards", "privilege_card_motion",
        "manage_account_sign_in", "manage_account_sign_up", "manage_account_recovery",
        "manage_account_change_password", "power_toast"),
    [](const auto& info) { return info.param; });

TEST(GalleryPages, TheBaseKitsPagesComeFirst) {
    const auto& pages = Game::App::Gallery::GalleryPages();
    // This stops the test before pages[0] and pages[1] are read from a list that is too short.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].name, "base_icons");
    EXPECT_EQ(pages[1].name, "navigation");
}

}  // namespace
