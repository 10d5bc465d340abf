// The footer's red dots and motions and the header's texts and taps, on the shipped layout over
// the whole meta start-up, on the stepped clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "platform/exception.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Home {
namespace {

using RetentionLayer::CurrencyType;
using RetentionLayer::FeaturesType;
using Noti = RetentionLayer::Notification::NotiSystem;
using Inventories = RetentionLayer::Economy::Inventories::API;
using Tab = MainMenuFooterType;

// Adds a red-dot probe and a finer clock to the shared menu fixture.
class MainMenuPartsTest : public Testing::MainMenuFixture {
protected:
    // Reads the dot's own active flag, whatever the state of its parents.
    bool Dot(Tab tab) { return TabToggle(tab).notiObject->activeSelf(); }
    // Runs 5 ms frames, fine enough to stop just beside a tween's edge. The small slack keeps
    // rounding in the running sum from adding a frame: 0.195 s is 39 frames.
    void Fine(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.005) platform::FrameLoop::Main().RunFrames(1, 0.005);
    }
};

// Covers both dots over a table of sources, then a gold change alone, then a forced
// initialisation.
TEST_F(MainMenuPartsTest, RedDotsFollowTheirSourcesOnceTheTalentTreeIsOpen) {
    struct Case {
        const char* what;
        bool talentOpen;
        Resource core, perk;
        bool freeSlot, classLevelUp;
        bool talentDot, equipmentDot;
    };
    // Against the 500 gold set below, a cost of 100 can be paid and one of 100000 cannot.
    const Resource cheap = Resource::Currency(CurrencyType::Gold, 100);
    const Resource dear = Resource::Currency(CurrencyType::Gold, 100000);
    // The cases build on each other: a case can open the talent tree but none closes it, so the
    // closed case has to be first. A free core does not light the dot by itself; with it, the
    // perk's cost decides.
    const Case cases[] = {
        {"talent tree closed", false, cheap, cheap, true, true, false, false},
        {"core affordable, perk not", true, cheap, dear, false, false, true, false},
        {"core free, perk affordable", true, Resource::Free, cheap, false, false, true, false},
        {"core free, perk dear", true, Resource::Free, dear, false, false, false, false},
        {"core dear, perk affordable", true, dear, cheap, false, false, true, false},
        {"a free slot", true, dear, dear, true, false, false, true},
        {"a class level-up", true, dear, dear, false, true, false, true},
    };
    Enter();
    Inventories::SetResource(Resource::Currency(CurrencyType::Gold, 500));
    for (const Case& c : cases) {
        if (c.talentOpen) RetentionLayer::Features::API::ActiveFeatures({FeaturesType::UnlockTalent});
        // The forced notification matters where the value stays the same. The first two cases
        // share the cheap core, and only the opened feature and the perk differ.
        Noti::Talents::LatestCoreTalentCostProperty().SetValueAndForceNotify(c.core);
        Noti::Talents::LatestPerkTalentCostProperty().SetValueAndForceNotify(c.perk);
        RetentionLayer::Progressions::Equipments::API::HasAvailableSlotsProperty().SetValue(c.freeSlot);
        Noti::Classes::HasClassLevelUpProperty().SetValue(c.classLevelUp);
        EXPECT_EQ(Dot(Tab::TalentTree), c.talentDot) << c.what;
        EXPECT_EQ(Dot(Tab::Equipment), c.equipmentDot) << c.what;
        // No source in the table belongs to the shop, so its dot must stay off throughout.
        EXPECT_FALSE(Dot(Tab::Shop)) << c.what;
    }
    // A gold change alone re-decides.
    Noti::Talents::LatestCoreTalentCostProperty().SetValueAndForceNotify(cheap);
    EXPECT_TRUE(Dot(Tab::TalentTree));
    // 50 gold no longer covers the cost of 100, and no cost property is touched, so the wallet
    // change must trigger the decision by itself.
    Inventories::SetResource(Resource::Currency(CurrencyType::Gold, 50));
    EXPECT_FALSE(Dot(Tab::TalentTree));
    // A forced initialisation starts with every dot off, then follows again.
    auto forced = menu->InitializeAsync(true, {});
    Step();
    // The last case left a class level-up set. The expected value is read from both sources again
    // instead of being fixed here.
    EXPECT_TRUE(Dot(Tab::Equipment) ==
                (RetentionLayer::Progressions::Equipments::API::HasAvailableSlotsProperty().Value() ||
                 Noti::Classes::HasClassLevelUpProperty().Value()));
}

// The waits add up from the moment of the switch: 0.195, 0.705, 0.905, 1.705 and 2.105 s. Changing
// one of them shifts all the checks after it.
TEST_F(MainMenuPartsTest, TheCampaignMotionRunsOnItsTimesAndAReselectPutsItsSetupPartsBack) {
    Enter();
    Fine(3);  // the entry's motion is over
    // Index 2 is the campaign's place in tab order. The cast is unchecked, so it relies on the
    // layout listing the motions in that order.
    auto& motion = *static_cast<MotionElementButtonCampaign*>(Footer().footerMotions[2]);
    menu->ForceSwitchView(Tab::Campaign);
    // No frame has run since the switch, so the spark must be hidden by the motion's setup and not
    // by a tween.
    EXPECT_FLOAT_EQ(motion.rectParticle->localScale().x, 0);
    EXPECT_FLOAT_EQ(motion.imageParticle->color().a, 0);
    Fine(0.195);  // the first move ends at 0.2 s
    EXPECT_NEAR(motion.rectSword->anchoredPosition().x, MotionElementButtonCampaign::InitSwordPos.x, 0.1);
    EXPECT_NEAR(motion.rectBat->anchoredPosition().y, MotionElementButtonCampaign::InitBatPos.y, 0.1);
    Fine(0.51);  // 0.705 s
    EXPECT_NEAR(motion.rectSword->anchoredPosition().x, MotionElementButtonCampaign::TargetSwordPos.x, 0.5);
    // The spark has only begun to grow by now, hence an upper bound and no exact scale.
    EXPECT_LT(motion.rectParticle->localScale().x, 0.2f);
    Fine(0.2);  // 0.905 s: the spark has grown in
    EXPECT_NEAR(motion.rectParticle->localScale().x, 1, 0.01);
    EXPECT_NEAR(motion.imageParticle->color().a, 1, 0.01);
    Fine(0.8);  // 1.705 s: it starts to go
    // The bound sits just under 1 because the shrinking may already have taken a little off.
    EXPECT_GT(motion.rectParticle->localScale().x, 0.95f);
    EXPECT_TRUE(motion.sequence()->IsActive());
    Fine(0.4);  // 2.105 s: all over
    EXPECT_NEAR(motion.rectParticle->localScale().x, 0, 0.01);
    EXPECT_NEAR(motion.imageParticle->color().a, 0, 0.01);
    EXPECT_FALSE(motion.sequence()->IsActive());

    // Chosen again at 1 s: the spark jumps back to nothing, the sword stays where it was.
    menu->ForceSwitchView(Tab::Campaign);
    Fine(1.0);
    const auto sword = motion.rectSword->anchoredPosition();
    // Guards the check that follows: unless the spark is well grown at 1 s, its return to 0 would
    // prove nothing.
    ASSERT_GT(motion.rectParticle->localScale().x, 0.5f);
    menu->ForceSwitchView(Tab::Campaign);
    EXPECT_FLOAT_EQ(motion.rectParticle->localScale().x, 0);
    EXPECT_FLOAT_EQ(motion.imageParticle->color().a, 0);
    // Compared before another frame runs, so any reset of the sword by the setup would show here.
    EXPECT_FLOAT_EQ(motion.rectSword->anchoredPosition().x, sword.x);
}

TEST_F(MainMenuPartsTest, TheChosenTabWidensRaisesItsIconAndColoursItsTitleTheOthersShrink) {
    Enter();
    // Longer than the 0.2 s switch, so the entry's widening and narrowing have settled before
    // exact values are compared.
    Fine(0.45);
    for (Tab tab : {Tab::Shop, Tab::Equipment, Tab::Campaign, Tab::TalentTree, Tab::Adventure}) {
        auto& toggle = TabToggle(tab);
        // The campaign is the tab selected on entry, and also the one tab that is open at this
        // point.
        const bool on = tab == Tab::Campaign;
        const std::string name = platform::EnumName(tab);
        EXPECT_NEAR(toggle.rectIcon->localScale().x, on ? 1.7f : 1, 1e-3) << name;
        EXPECT_NEAR(toggle.rectIcon->anchoredPosition().y, on ? 110 : 20, 1e-2) << name;
        EXPECT_NEAR(toggle.layoutElement->preferredWidth(), on ? 140 : 0, 1e-2) << name;
        EXPECT_NEAR(toggle.textTitle->color().a, on ? 1 : 0, 1e-3) << name;
        EXPECT_NEAR(toggle.textTitle->color().b, on ? 0.8627451f : 0, 1e-3) << name;
        EXPECT_FLOAT_EQ(toggle.notiObject->transform().localScale().x, on ? 0.8f : 1) << name;
        EXPECT_EQ(toggle.rectSelection->gameObject().activeSelf(), on) << name;
        // Locked tabs look locked: the effect at 0.4 and the padlock shown.
        const bool locked = tab != Tab::Campaign;
        EXPECT_FLOAT_EQ(toggle.uiLockEffect->colorIntensity(), locked ? 0.4f : 0) << name;
        EXPECT_EQ(toggle.uiLockEffect->effectEnabled(), locked) << name;
        EXPECT_EQ(toggle.imageLock->gameObject().activeSelf(), locked) << name;
    }
    // The title fades out in 0.1 s whatever the narrowing takes.
    RetentionLayer::Features::API::ActiveFeatures({FeaturesType::UnlockTalent});
    auto refresh = menu->RefreshAsync({});
    Step();
    Tap(Tab::TalentTree);
    Fine(0.1);
    EXPECT_NEAR(TabToggle(Tab::Campaign).textTitle->color().a, 0, 1e-3);
    // At 0.1 s the old tab is still narrowing while its title is already gone, which shows that
    // the two run on separate durations.
    EXPECT_GT(TabToggle(Tab::Campaign).layoutElement->preferredWidth(), 0);
}

// The selection and the toggles' active states follow the call at once, while the fill marker
// stays under the campaign.
TEST_F(MainMenuPartsTest, SwitchingTheMotionLeavesTheFillWhereTheLastTapPutIt) {
    Enter();
    RetentionLayer::Features::API::ActiveFeatures({FeaturesType::UnlockAdventure});
    auto refresh = menu->RefreshAsync({});
    Step();
    const float underCampaign = Footer().fill->anchoredPosition().x;
    Footer().SwitchMotionToType(Tab::Adventure);
    EXPECT_EQ(Footer().CurrentType, Tab::Adventure);
    EXPECT_TRUE(TabToggle(Tab::Adventure).isActive());
    EXPECT_FALSE(TabToggle(Tab::Campaign).isActive());
    EXPECT_FLOAT_EQ(Footer().fill->anchoredPosition().x, underCampaign);
}

TEST_F(MainMenuPartsTest, TheLevelBarStopsFollowingWhileThePlayerBlockIsHidden) {
    Enter();
    auto& info = *Header().playerInfoElement;
    ASSERT_TRUE(info.IsSubscribed());
    // Money without Portrait hides the player block, whose OnDisable ends the subscription. The
    // returned task is kept in a variable while the frames run.
    auto money = menu->ShowAsync(MainMenuFlags::Money, {});
    Step(2);
    EXPECT_FALSE(info.IsSubscribed());
    auto all = menu->ShowAsync(MainMenuFlags::All, {});
    Step(2);
    // Showing everything again must also set the block up again, since enabling it does not
    // subscribe by itself.
    EXPECT_TRUE(info.IsSubscribed());
}

TEST_F(MainMenuPartsTest, EnergyAboveItsCapacityIsShownUnclamped) {
    Enter();
    // No setup follows the change, so the new text can come only through the energy counter's
    // subscription.
    Inventories::SetResource(Resource::Stamina(RetentionLayer::StaminaType::Energy, 35));
    const std::string text = Header().staminaElement->settings.textValue->text();
    // Searches within the text, as the formatting may put more around the numbers.
    EXPECT_NE(text.find("35/30"), std::string::npos) << text;
}

TEST_F(MainMenuPartsTest, AnExperienceChangeTweensTheBarOverItsDuration) {
    Enter();
    auto* bar = Header().playerInfoElement->sliderPlayerLevel;
    const float before = bar->value();
    // A gain small enough to stay within level 1. The assertion below confirms that the gap grew,
    // so the bar has a distance to travel.
    Inventories::AddResource(Resource::Exp(RetentionLayer::ExperienceType::Account, 5));
    const float after = RetentionLayer::Experiences::API::GetAccountLevelInfo().GetExpGap();
    ASSERT_GT(after, before);
    // 0.09 s is about half of the 0.185 s tween, so the bar must lie strictly between the two
    // values. Another 0.1 s makes 0.19 s, just past the end.
    Fine(0.09);
    EXPECT_GT(bar->value(), before);
    EXPECT_LT(bar->value(), after);
    Fine(0.1);
    EXPECT_FLOAT_EQ(bar->value(), after);
    EXPECT_EQ(Header().playerInfoElement->textPlayerLevel->text(), "Lv.1");
}

TEST_F(MainMenuPartsTest, CurrencyTapsToastUntilTheEquipmentTutorialThenOpenTheTopUp) {
    Enter();
    std::vector<std::string> opened;
    // Stands in for the opening of views and records the tab asked for, so that the taps can be
    // checked without building the shop.
    MainMenu::openerForTesting = [&](Tab type, platform::CancellationToken) -> platform::Task<> {
        opened.push_back(platform::EnumName(type));
        co_return;
    };
    Tap("currency_Gold");
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0].Description, "Unlocking Requirement");
    EXPECT_TRUE(opened.empty());

    RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::EquipEquipment);
    Tap("currency_Diamond");
    // The count stays at the one toast from before the tutorial, so the second tap added none.
    EXPECT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(opened, std::vector<std::string>{"Shop"});
    EXPECT_EQ(Footer().CurrentType, Tab::Shop);

    // The energy has no test: it opens its popup at once.
    auto all = menu->ShowAsync(MainMenuFlags::All, {});
    // All groups are shown first so that the energy element is active for the tap.
    Step(2);
    int energy = 0;
    // With this hook set, the header calls it instead of the popup port, and the count shows that
    // one tap calls it once.
    MainMenuHeader::showEnergyRechargePopup = [&] { ++energy; };
    Tap("btn_energy");
    EXPECT_EQ(energy, 1);
}

TEST_F(MainMenuPartsTest, TheEnergyDotFollowsTheDailyPack) {
    Enter();
    auto& dot = Named("Dot");
    // Starts from off so that the next value is a real change; the third step then covers the way
    // back.
    Noti::EnergyRecharge::HasDailyPackProperty().SetValue(false);
    EXPECT_FALSE(dot.activeSelf());
    Noti::EnergyRecharge::HasDailyPackProperty().SetValue(true);
    EXPECT_TRUE(dot.activeSelf());
    Noti::EnergyRecharge::HasDailyPackProperty().SetValue(false);
    EXPECT_FALSE(dot.activeSelf());
}

// Takes the shipped layout and drops one entry from one list per case, so the missing entry is the
// only difference from a layout that loads.
TEST_F(MainMenuPartsTest, ALayoutShortOfTabsMotionsOrCurrenciesFailsNamingTheCount) {
    std::ifstream in(std::string(CLAWRUN_SOURCE_DIR) + "/assets/layouts/main_menu.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto shipped = nlohmann::json::parse(text.str());
    // The reference return type is needed: a plain lambda would return a copy, and the erase below
    // would leave the layout as it was. A type that is not found throws, which ends the test with
    // its name.
    auto component = [](nlohmann::json& node, const std::string& type) -> nlohmann::json& {
        for (auto& c : node["components"])
            if (c["type"] == type) return c["props"];
        throw std::runtime_error("no " + type);
    };
    struct Case {
        const char* list;
        const char* expected;
    };
    for (const Case& c : {Case{"footerToggles", "footerToggles holds 4 entries, 5 needed"},
                          Case{"footerMotions", "footerMotions holds 4 entries, 5 needed"},
                          Case{"economyElements", "economyElements holds 1 entries, 2 needed"}}) {
        // A fresh copy for each case, so that an entry removed earlier cannot cause a later
        // failure.
        auto layout = shipped;
        // The header is the layout's first child and the footer its second.
        auto& part = std::string(c.list) == "economyElements" ? layout["children"][0] : layout["children"][1];
        auto& props =
            component(part, std::string(c.list) == "economyElements" ? "MainMenuHeader" : "MainMenuFooter");
        // Removing the last entry takes five to four, or two to one, which are the counts in the
        // expected messages.
        props[c.list].erase(props[c.list].size() - 1);
        try {
            (void)platform::LayoutLoader::Build(layout.dump(), canvasObject, "test/main_menu");
            // Reached only when the short layout builds without an exception.
            ADD_FAILURE() << c.list << ": no error";
        } catch (const platform::Exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            // The message must also name the component, so that whoever edits the layout can find
            // the entry.
            EXPECT_NE(
                what.find(std::string(c.list) == "economyElements" ? "MainMenuHeader" : "MainMenuFooter"),
                std::string::npos)
                << what;
        }
    }
}

}  // namespace
}  // namespace Game::MetaUI::Home
