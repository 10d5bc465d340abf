// The shop view from its shipped layout under the real main menu, its tabs tapped through the
// input system, and grants through the real grant service, wallet and obtained-rewards popup.
#include "meta_ui/shop/view/shop_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/progression/tutorials_api.h"
#include "meta/time/timer.h"
#include "meta_ui/shop/model/equipment_chest_model.h"
#include "meta_ui/shop/model/pack_model.h"
#include "meta_ui/shop/model/top_up_model.h"
#include "meta_ui/shop/tabs/chest_pack_elements.h"
#include "meta_ui/shop/tabs/container_equipment_chest.h"
#include "meta_ui/shop/testing/shop_fixture.h"
#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/text.h"
#include "run/services/ports/recording_ports.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::CurrencyType;
using Type = ShopToggleType;

class ShopViewTest : public Testing::ShopFixture {
protected:
    static int32_t Gold() {
        return RetentionLayer::Economy::Inventories::API::GetResource(
            ResourceType::Currency, Id(static_cast<int32_t>(CurrencyType::Gold)));
    }
    // A grant through the real service, stepped until it ends (the rewards popup is closed by
    // its tap when it opens).
    void Grant(const std::string& key, int32_t gold) {
        auto task =
            Operations::GiveResourcesAsync(key, {Resource::Currency(CurrencyType::Gold, gold)}, nullptr, {});
        for (int i = 0; i < 240 && !task.IsCompleted(); ++i) Step();
        grantShowedRewards = popups->GetTopPopup() == PopupIndex::ObtainReward;
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    bool grantShowedRewards = false;
};

// One visit's tab choices through the pointer: what is selected, what shows, how high the scroll
// content is and where the list stands.
TEST_F(ShopViewTest, TabsTappedSelectShowAndSizeTheScrollAndAVisitAlwaysStartsOnTheChests) {
    Open();
    EXPECT_EQ(view->CurrentToggleType(), Type::Equipment);
    // The menu shows its money bar and footer (9), not the portrait or the energy.
    EXPECT_FALSE(Named("Portrait").activeSelf());
    EXPECT_FALSE(Named("btn_energy").activeSelf());
    EXPECT_TRUE(Named("Currencies").activeSelf());
    EXPECT_TRUE(Named("Footer").activeSelf());
    EXPECT_TRUE(view->canvasGroup->interactable());
    struct Case {
        Type tap;
        Type selected;
        float contentHeight;
        const char* why;
    };
    // The pack tab is at least as high as the scroll view; the top-up tab has its layout's height.
    const float scrollHeight = platform::AsRect(&view->scrollRect->gameObject())->rect().height;
    for (const Case& c :
         {Case{Type::Pack, Type::Pack, scrollHeight, "the pack tab"},
          Case{Type::TopUp, Type::TopUp, 1724, "the top-up tab"},
          Case{Type::ValuePick, Type::TopUp, 1724, "ValuePick is never entered"},
          Case{Type::Equipment, Type::Equipment, Chest().Container()->rect().height, "the chest tab"}}) {
        TapTab(c.tap);
        EXPECT_EQ(view->CurrentToggleType(), c.selected) << c.why;
        EXPECT_FLOAT_EQ(ContentHeight(), c.contentHeight) << c.why;
        for (size_t i = 0; i < view->toggles.size(); ++i)
            EXPECT_EQ(view->toggles[i]->selectObject->activeSelf(), static_cast<Type>(i) == c.selected)
                << c.why;
    }
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Coming Soon!"});
    EXPECT_TRUE(Chest().gameObject().activeSelf());
    EXPECT_FALSE(TopUp().gameObject().activeSelf());

    // The selected tab again shows nothing anew.
    EXPECT_FALSE(ChestReplays([&] {
        TapTab(Type::Equipment);
        TapTab(Type::Equipment);
    }));

    // Left on the top-up tab scrolled down: the next visit is on the chests, at the top, with new
    // models (the earlier chest and top-up ones disposed, the pack one never).
    TapTab(Type::TopUp);
    view->scrollRect->SetVerticalNormalizedPosition(0.3f);
    auto firstChest = ShopViewOperation::m_EquipmentChest();
    auto firstPack = ShopViewOperation::m_Pack();
    Leave();
    EXPECT_EQ(view->CurrentToggleType(), Type::None);
    EXPECT_FALSE(TopUp().gameObject().activeSelf());
    // Disposed: a rotation's end no longer reaches the earlier chest model.
    const auto firstLimited = firstChest->LimitedChestGachaController();
    RetentionLayer::RotatingChestSystems::API::OnFinishRotatingChest().Invoke();
    EXPECT_EQ(firstChest->LimitedChestGachaController(), firstLimited);
    // The top-up model disposed: the gold pack's daily countdown is gone.
    EXPECT_EQ(RetentionLayer::Timers::Timer::Instance().GetCurrentTime(TopUpGoldPackService::DAILY_ADS_KEY),
              Quendar::Core::TickSpan::max());
    Open();
    EXPECT_EQ(view->CurrentToggleType(), Type::Equipment);
    EXPECT_FLOAT_EQ(Scroll(), 1);
    EXPECT_NE(ShopViewOperation::m_EquipmentChest(), firstChest);
    EXPECT_NE(ShopViewOperation::m_Pack(), firstPack);
    EXPECT_EQ(Pack().TabState().pack, ShopViewOperation::m_Pack());
}

TEST_F(ShopViewTest, InputStaysOffFromTheSetUpUntilTheShow) {
    ASSERT_NO_FATAL_FAILURE(MakeView());
    auto init = view->InitializeAsync({});
    Step();
    auto setup = view->SetupAsync(nullptr, {});
    StepUntil(setup);
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_FALSE(view->canvasGroup->interactable());
    TapTab(Type::Pack);
    EXPECT_EQ(view->CurrentToggleType(), Type::Equipment);
    auto shown = view->ShowAsync({});
    Step(2);
    TapTab(Type::Pack);
    EXPECT_EQ(view->CurrentToggleType(), Type::Pack);
}

// The main menu's top-up shortcut: from another footer tab it jumps, inside the shop it scrolls in
// 0.25 s with an out-quad ease.
TEST_F(ShopViewTest, TheTopUpShortcutJumpsFromElsewhereAndScrollsInsideTheShop) {
    Open();
    view->SetupTopUpTab(CurrencyType::Diamond, true);
    EXPECT_EQ(view->CurrentToggleType(), Type::TopUp);
    EXPECT_FLOAT_EQ(Scroll(), 1);
    Step(30);
    // Already on the tab: no entry motion again.
    view->SetupTopUpTab(CurrencyType::Gold, true);
    EXPECT_FLOAT_EQ(Scroll(), 0);
    EXPECT_FLOAT_EQ(TopUp().rectContent->anchoredPosition().y, 0);

    view->SetupTopUpTab(CurrencyType::Diamond, false);
    platform::FrameLoop::Main().RunFrames(1, 0.125);
    // OutQuad at half time: 0.75 of the way from 0 to 1.
    EXPECT_NEAR(Scroll(), 0.75f, 0.03f);
    Step(20);
    EXPECT_FLOAT_EQ(Scroll(), 1);
}

TEST_F(ShopViewTest, RefreshEntriesReachTheirTabsAndReplayOnlyTheVisibleOne) {
    Open();
    TapTab(Type::Pack);
    auto* goldCard = TopUp().goldPacks->packs[1];
    const auto goldState = goldCard->PackState();
    const auto& silver = ShopViewOperation::m_EquipmentChest()->SilverChestGachaController();
    RetentionLayer::Economy::Inventories::API::SetResource(
        Resource(silver->Currency().type, silver->Currency().id, 7));
    EXPECT_FALSE(ChestReplays([&] {
        view->UpdateRateUp();
        view->UpdateDailyTopup();
        view->UpdateEquipmentChest();
        view->UpdateEquipmentDaily(nullptr);
        Step();
    }));
    // The hidden chest tab still redrew its cards from the wallet.
    EXPECT_NE(Chest().silverChest->textCurrency->text().find(">7</color>/"), std::string::npos);
    EXPECT_FALSE(Chest().gameObject().activeSelf());
    // The gold row rebuilt on the hidden top-up tab, which stays hidden.
    EXPECT_NE(goldCard->PackState(), goldState);
    EXPECT_FALSE(TopUp().gameObject().activeSelf());
    EXPECT_TRUE(Pack().gameObject().activeSelf());
    TapTab(Type::Equipment);
    EXPECT_TRUE(ChestReplays([&] { view->UpdateRateUp(); }));
}

// The equipment jump clamps the scroll while it moves and lets it spring again after.
TEST_F(ShopViewTest, TheEquipmentJumpSelectsTheChestsAndClampsOnlyWhileItMoves) {
    Open();
    TapTab(Type::TopUp);
    auto jump = view->ShowEquipmentTab(0, 0.5f);
    EXPECT_EQ(view->CurrentToggleType(), Type::Equipment);
    EXPECT_EQ(view->scrollRect->settings().movementType, platform::ScrollRect::MovementType::Clamped);
    Step(40);
    ASSERT_TRUE(jump.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Scroll(), 0);
    EXPECT_EQ(view->scrollRect->settings().movementType, platform::ScrollRect::MovementType::Elastic);
}

// Grants ask the shop, the topmost listener: only a tab that takes grants, while the shop is the
// current view, gets them at once; everything else is mailed and the wallet stays.
TEST_F(ShopViewTest, GrantsReachTheVisibleTabThatTakesThemAndAreMailedOtherwise) {
    Open();
    const int32_t before = Gold();
    ASSERT_NO_FATAL_FAILURE(Grant("grant_on_chests", 100));
    EXPECT_EQ(Gold(), before);
    ASSERT_EQ(mails->Mails().size(), 1u);
    EXPECT_EQ(mails->Mails()[0].title, "grant_on_chests");

    TapTab(Type::TopUp);
    ASSERT_NO_FATAL_FAILURE(Grant("top_up_gold_02", 100));
    EXPECT_TRUE(grantShowedRewards);
    EXPECT_EQ(Gold(), before + 100);
    EXPECT_EQ(mails->Mails().size(), 1u);
    auto closed =
        GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::ObtainReward, {});
    Step(20);

    // The pack tab takes only chapter pack grants.
    TapTab(Type::Pack);
    ASSERT_NO_FATAL_FAILURE(Grant("declined", 5));
    EXPECT_EQ(mails->Mails().size(), 2u);
    TapTab(Type::TopUp);

    // Another view current: the hidden shop is still the listener and declines.
    Leave();
    ASSERT_NO_FATAL_FAILURE(Grant("while_away", 7));
    EXPECT_EQ(Gold(), before + 100);
    EXPECT_EQ(mails->Mails().size(), 3u);
}

TEST_F(ShopViewTest, TheSilverChestTutorialWaitsForARunningOverlayAndSkipsWhenFinished) {
    auto overlay = std::make_shared<GameSystem::RecordingTutorialsController>();
    GameSystem::Port<GameSystem::ITutorialsController>::Install(overlay);
    int flows = 0;
    ShopView::triggerTutorialOpenSilver = [&flows](ShopView&,
                                                   platform::CancellationToken) -> platform::Task<> {
        ++flows;
        co_return;
    };
    overlay->running = true;
    Open();
    Step(5);
    EXPECT_EQ(flows, 0);
    overlay->finish = true;
    Step(2);
    EXPECT_EQ(flows, 1);

    RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::OpenSilverChest);
    Leave();
    Open();
    Step(2);
    EXPECT_EQ(flows, 1);
}

// A layout without its four tab buttons or its scroll view fails as it is read, naming them.
TEST_F(ShopViewTest, ALayoutMissingATabButtonOrTheScrollViewFailsNamingIt) {
    struct Case {
        const char* props;
        const char* named;
    };
    for (const Case& c : {Case{R"("scrollRect": "", "toggles": ["", "", ""])", "toggles holds 3 tab buttons"},
                          Case{R"("toggles": ["", "", "", ""])", "scrollRect"}}) {
        const std::string layout =
            std::string(R"({"name": "Broken", "components": [{"type": "ScrollRect", "props": {}},
            {"type": "ShopView", "props": {)") +
            c.props + "}}]}";
        try {
            platform::LayoutLoader::Build(layout, canvasObject, "layouts/broken_shop");
            ADD_FAILURE() << "built: " << c.named;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("ShopView"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Game::MetaUI::Shop
