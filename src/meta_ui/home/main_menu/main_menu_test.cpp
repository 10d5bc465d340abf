// The chrome on the shipped layout over the whole meta start-up: flags, tab taps through the
// pointer, the switch and force paths, the top-up shortcut and the initialisations.
#include "meta_ui/home/main_menu/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "platform/exception.h"
#include "run/mode/ports/shop_view.h"
#include "run/services/ports/campaign_view_state.h"

namespace Game::MetaUI::Home {
namespace {

using GameSystem::ViewIndex;
using RetentionLayer::FeaturesType;
using Tab = MainMenuFooterType;

// Adds an ordered log of openings to the shared fixture. GoogleTest builds a new fixture object
// for each test, so `log` starts empty and nothing recorded by one test is seen by the next.
class MainMenuTest : public Testing::MainMenuFixture {
protected:
    // Every opener call, in order, instead of the views.
    void WatchOpeners() {
        // The opener is a static member of the menu and the lambda holds `this`, so it may only be
        // called while this fixture is alive. It returns without awaiting anything, so an opening
        // never holds up the switch under test.
        MainMenu::openerForTesting = [this](Tab type, platform::CancellationToken) -> platform::Task<> {
            log.push_back("open " + platform::EnumName(type));
            co_return;
        };
    }
    // Asks about the whole hierarchy, so a part under a switched-off parent counts as hidden even
    // when its own flag is on.
    bool Active(const std::string& name) { return Named(name).activeInHierarchy(); }
    std::vector<std::string> log;
};

TEST_F(MainMenuTest, FlagsShowTheirParts) {
    struct Case {
        uint8_t flags;
        bool header, portrait, money, energy, footer;
    };
    // Bit 1 shows the money, 2 the energy, 4 the portrait and 8 the footer; the header is on as
    // soon as one of the first three is. So 9 = 8 + 1 gives footer, header and money. The cases
    // run on one menu in this order, and 9 after 15 checks that parts shown before are hidden
    // again.
    const Case cases[] = {
        {0, false, false, false, false, false}, {8, false, false, false, false, true},
        {2, true, false, false, true, false},   {15, true, true, true, true, true},
        {9, true, false, true, false, true},
    };
    auto init = menu->InitializeAsync(false, {});
    Step();
    for (const Case& c : cases) {
        auto shown = menu->ShowAsync(static_cast<MainMenuFlags>(c.flags), {});
        Step(2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully()) << int(c.flags);
        EXPECT_EQ(Active("Header"), c.header) << int(c.flags);
        EXPECT_EQ(Active("Portrait"), c.portrait) << int(c.flags);
        EXPECT_EQ(Active("Currencies"), c.money) << int(c.flags);
        EXPECT_EQ(Active("btn_energy"), c.energy) << int(c.flags);
        EXPECT_EQ(Active("Footer"), c.footer) << int(c.flags);
    }
}

TEST_F(MainMenuTest, TheEntryOpensTheCampaignOnItsHighestChapter) {
    Enter();
    ASSERT_EQ(Switched(), std::vector<ViewIndex>{ViewIndex::Campaign});
    // The cast gives null when the view was opened with another state type, so the pointer is
    // checked before the comparison reads through it.
    auto state = std::dynamic_pointer_cast<GameSystem::CampaignView::State>(views->switched[0].second);
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, GameSystem::CampaignView::State(0, 0));
    EXPECT_EQ(Footer().CurrentType, Tab::Campaign);
    EXPECT_TRUE(TabToggle(Tab::Campaign).isActive());
}

TEST_F(MainMenuTest, SwitchOnTheCurrentTabOpensAgainWithoutTheMotionForceReplaysIt) {
    Enter();
    WatchOpeners();
    auto* motion = Footer().footerMotions[static_cast<size_t>(Tab::Campaign)];
    // `auto` copies the pointer. A reference would follow the motion's own member, and the
    // comparison after the forced switch would then compare that member with itself.
    const auto first = motion->sequence();

    auto switched = menu->SwitchViewAsync(Tab::Campaign, {});
    Step();
    ASSERT_TRUE(switched.IsCompletedSuccessfully());
    EXPECT_EQ(log, std::vector<std::string>{"open Campaign"});
    // Each Setup makes a new sequence, so the same pointer here means that the motion was not set
    // up again, although the view was opened.
    EXPECT_EQ(motion->sequence(), first);

    menu->ForceSwitchView(Tab::Campaign);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"open Campaign", "open Campaign"}));
    EXPECT_NE(motion->sequence(), first);
}

TEST_F(MainMenuTest, ALockedTabToastsKeepsTheSelectionAndOpensOnceUnlocked) {
    Enter();
    Tap(Tab::Shop);
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0], ToastNotification::State("Unlocking Requirement", 0.5f, ToastStyle::Box));
    EXPECT_EQ(Footer().CurrentType, Tab::Campaign);
    EXPECT_TRUE(Named("Lock").activeSelf());  // the shop's lock is the first
    // The single entry is the campaign opened by Enter(); the refused tap added none.
    EXPECT_EQ(Switched().size(), 1u);

    RetentionLayer::Features::API::ActiveFeatures({FeaturesType::UnlockShop});
    // The unlock is already in the saved record before the menu is told about it through the link
    // below.
    EXPECT_NE(SavedRecord("FeatureFlagsData").find("\"UnlockShop\":1"), std::string::npos)
        << SavedRecord("FeatureFlagsData");
    // Tells the menu that the tab is open. The lock is checked only after this call, and the tap
    // that follows must get through without a second toast.
    RetentionLayer::ProgressionLinks::Call(RetentionLayer::ProgressionLinks::activeFooter, Tab::Shop);
    EXPECT_FALSE(Named("Lock").activeSelf());
    Tap(Tab::Shop);
    EXPECT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(Footer().CurrentType, Tab::Shop);
    EXPECT_EQ(Switched().back(), ViewIndex::Shop);

    // Tapping the selected tab does nothing.
    Tap(Tab::Shop);
    EXPECT_EQ(Switched().size(), 2u);
}

TEST_F(MainMenuTest, AdventureChangesTheSelectionAndPlaysItsMotionButOpensNothing) {
    Enter();
    RetentionLayer::Features::API::ActiveFeatures({FeaturesType::UnlockAdventure});
    // Here the menu learns of the unlock through a refresh instead of the footer link used for the
    // shop.
    auto refresh = menu->RefreshAsync({});
    Step();
    Tap(Tab::Adventure);
    EXPECT_EQ(Footer().CurrentType, Tab::Adventure);
    // The last move of this motion starts at 0.5 s and takes 1.25 s, so the sequence runs for 1.75
    // s and is expected to be still active right after the tap.
    EXPECT_TRUE(Footer().footerMotions[static_cast<size_t>(Tab::Adventure)]->sequence()->IsActive());
    // The one entry comes from Enter(): the selection moved, but no view was switched.
    EXPECT_EQ(Switched(), std::vector<ViewIndex>{ViewIndex::Campaign});
}

// A shop that writes down only the top-up calls, with the currency and whether the tab was set at
// once. The other methods do nothing, because the interface requires them but the test does not
// look at them.
struct RecordingShop final : IShopView {
    void SetupTopUpTab(RetentionLayer::CurrencyType currency, bool isImmediate) override {
        log->push_back("top-up " + platform::EnumName(currency) + (isImmediate ? " at once" : " animated"));
    }
    void SetInteractableView(bool) override {}
    platform::Task<> ShowEquipmentTab(float, float) override { co_return; }
    void UpdateEquipmentChest() override {}
    void UpdateRateUp() override {}
    void UpdateEquipmentDaily(std::shared_ptr<IExchanger<Resource>>) override {}
    void UpdateDailyTopup() override {}
    void TemporarySetFreeCostSilverChest() override {}
    platform::RectTransform* GetRectButtonSilverEquipmentTab() override { return nullptr; }
    // Not owned, and used without a null check: it must be set before the first top-up call and
    // must outlive the shop's use.
    std::vector<std::string>* log = nullptr;
};

TEST_F(MainMenuTest, TopUpFromTheCampaignSelectsTheShopOpensItThenSetsTheTabAtOnce) {
    Enter();
    auto shop = std::make_shared<RecordingShop>();
    shop->log = &log;
    // Puts the recording shop where the menu looks up the shop view, so the top-up call reaches
    // it.
    views->views[ViewIndex::Shop] = shop;
    // Unlike WatchOpeners, this opener also notes which tab is selected at the moment of opening.
    // That shows the selection changes before the view opens, which a check after the whole call
    // could not tell.
    MainMenu::openerForTesting = [this](Tab type, platform::CancellationToken) -> platform::Task<> {
        log.push_back("open " + platform::EnumName(type) + " on tab " +
                      platform::EnumName(Footer().CurrentType));
        co_return;
    };
    auto topUp = menu->GoToTopUpShopAsync(RetentionLayer::CurrencyType::Diamond, {});
    Step(2);
    ASSERT_TRUE(topUp.IsCompletedSuccessfully());
    EXPECT_EQ(log, (std::vector<std::string>{"open Shop on tab Shop", "top-up Diamond at once"}));
    // The parts left on are those of flags 9 in the flags test: money and footer, without portrait
    // or energy.
    EXPECT_FALSE(Active("Portrait"));
    EXPECT_TRUE(Active("Currencies"));
    EXPECT_FALSE(Active("btn_energy"));
    EXPECT_TRUE(Active("Footer"));

    // Already on the shop: no new opening, the tab animated.
    log.clear();
    auto again = menu->GoToTopUpShopAsync(RetentionLayer::CurrencyType::Gold, {});
    Step(2);
    EXPECT_EQ(log, std::vector<std::string>{"top-up Gold animated"});
}

TEST_F(MainMenuTest, ASecondInitialisationIsOkAtOnceAForcedOneClearsTheTab) {
    Enter();
    auto again = menu->InitializeAsync(false, {});
    // There is no Step between the call and this check, so the second initialisation must be
    // finished by the time it returns.
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(!again.Result().IsErr());
    EXPECT_EQ(Footer().CurrentType, Tab::Campaign);

    // Installed after Enter(), so the campaign opening of the entry is not in the log.
    WatchOpeners();
    auto forced = menu->InitializeAsync(true, {});
    Step();
    ASSERT_TRUE(forced.IsCompletedSuccessfully());
    EXPECT_EQ(Footer().CurrentType, Tab::None);
    // The first tab callback stays: a tap still opens through the menu.
    menu->ForceSwitchView(Tab::Campaign);
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"open Campaign"});
}

TEST_F(MainMenuTest, NoneOrAValueOutsideTheTabsIsAnArgumentErrorNamingIt) {
    Enter();
    // 7 lies outside the tabs, so the range is checked as well as the None value.
    for (Tab bad : {Tab::None, static_cast<Tab>(7)}) {
        // A plain try block instead of EXPECT_THROW, because the kind and the text of the error
        // are checked too. ADD_FAILURE records a failure without throwing, so it cannot land in
        // the handler below.
        try {
            (void)menu->GetRectToggle(bad);
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
            EXPECT_NE(std::string(e.what()).find("is not a footer tab"), std::string::npos) << e.what();
        }
        EXPECT_THROW((void)menu->GetFeatureProvider(bad), platform::Exception);
        EXPECT_THROW(Footer().SwitchMotionToType(bad), platform::Exception);
        auto switched = menu->SwitchViewAsync(bad, {});
        // The asynchronous call does not throw at the caller: the error is carried by the returned
        // task, unlike in the three calls above.
        EXPECT_TRUE(switched.IsFaulted());
        // Marks the error as seen, since nobody awaits this task.
        switched.MarkObserved();
    }
    // The lock query does not throw for a bad value; it answers false, the same as for the open
    // Campaign tab.
    EXPECT_FALSE(MainMenu::IsLockedToggle(Tab::None));
    EXPECT_FALSE(MainMenu::IsLockedToggle(static_cast<Tab>(9)));
    EXPECT_FALSE(MainMenu::IsLockedToggle(Tab::Campaign));
}

TEST_F(MainMenuTest, TheFeatureProviderNamesTheTabAndEndsAt140) {
    Enter();
    const auto& provider = menu->GetFeatureProvider(Tab::Equipment);
    EXPECT_EQ(provider.name, "Equipment");
    EXPECT_EQ(provider.endIconSize, (platform::Vector2{140, 140}));
    EXPECT_GT(provider.startIconSize.x, 0) << provider.startIconSize.x;
    EXPECT_NE(provider.icon, nullptr);
    // The addresses are compared, not the contents: asking again must return the same object, so a
    // reference kept from an earlier call still names the current provider.
    EXPECT_EQ(&menu->GetFeatureProvider(Tab::Equipment), &provider);
    EXPECT_NE(menu->GetRectToggle(Tab::Equipment), nullptr);
    EXPECT_EQ(menu->GetRectToggle(Tab::Equipment), TabToggle(Tab::Equipment).RectIcon());
}

TEST_F(MainMenuTest, TheMenuIsThePortUntilItIsDestroyed) {
    ASSERT_TRUE(::Game::MainMenu::IsInstalled());
    EXPECT_EQ(&::Game::MainMenu::Get(), static_cast<IMainMenu*>(menu));
    ASSERT_TRUE(RetentionLayer::ProgressionLinks::activeFooter);
    // The menu goes with its root, so `menu` must not be used after this. The checks come after a
    // Step, which gives the destruction time to run.
    platform::GameObject::Destroy(root);
    Step();
    EXPECT_FALSE(::Game::MainMenu::IsInstalled());
    // The link has to go together with the port, or a later unlock would call into a destroyed
    // menu.
    EXPECT_FALSE(RetentionLayer::ProgressionLinks::activeFooter);
}

}  // namespace
}  // namespace Game::MetaUI::Home
