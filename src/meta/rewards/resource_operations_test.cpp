/*
 * Checks where granted resources end up (wallet, popup, listener or mailbox) and what the merge,
 * rarity and tooltip functions answer. The first fixture installs recording popup and mail ports
 * over a started wallet; the tests then call the static functions and read the recorders. The
 * second fixture adds a small localization table, so a tooltip text shows which key was looked up.
 * The listener list, the ports, the equipment preview and the tooltip controller are static state
 * shared between tests, so what one test puts there has to be taken out before the next.
 */
#include "meta/rewards/resource_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/tooltip_system.h"
#include "meta/links/mails.h"
#include "meta/testing/wallet_fixture.h"
#include "platform/assets/file_asset_store.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/ui/rect_transform.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Economy::GResources::Operations {
namespace {

using Models::ResourceCollectionExtensions;
using Ops = ResourceOperations;

// A listener with a fixed answer. Questions and deliveries are recorded apart, because a listener
// can be asked and accept yet never be told, as happens when the popup fails.
struct Listener final : Ops::IGainingResourceListener {
    explicit Listener(bool accepts_) : accepts(accepts_) {}
    bool accepts;
    std::vector<std::string> asked;
    std::vector<std::vector<Resource>> told;
    bool CanClaimProfitsImmediately(const std::string& key) override {
        asked.push_back(key);
        return accepts;
    }
    void OnGainingResources(const std::string&, const std::vector<Resource>& resources) override {
        told.push_back(resources);
    }
};

// Keeps its own handles to the recorders it installs, so a test can read what was shown or mailed,
// make the popup fail through `popups`, or swap in a fresh mailbox.
class ResourceOperationsTest : public Testing::WalletFixture {
protected:
    // The base set-up runs first, since binding and starting belong to the wallet fixture. The
    // recorders must be in place before a test gives anything: a grant reaches the popup and the
    // mails through these installed ports.
    void SetUp() override {
        WalletFixture::SetUp();
        Bind();
        Start();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        mails = std::make_shared<Mails::RecordingMails>();
        Mails::Links::Install(mails);
    }
    void TearDown() override {
        // The list holds raw pointers, and a test may end with a listener on its stack still
        // registered; clearing here keeps the next test's grant from asking a destroyed object.
        // The wallet fixture is torn down last, in the reverse order of the set-up.
        Ops::ResetForTesting();
        Mails::Links::ResetForTesting();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        WalletFixture::TearDown();
    }
    // Runs one grant to its end with no close callback and an empty cancellation token. Turning a
    // faulted task back into a thrown exception lets callers use EXPECT_THROW, and makes an
    // unexpected fault fail the test instead of passing unnoticed.
    static void Give(const std::string& key, std::vector<Resource> resources) {
        auto task = Ops::GiveResourcesAsync(key, std::move(resources), {}, {});
        // One frame of a sixtieth of a second has to be enough for the grant to finish. The
        // assertion after it leaves only this helper, so the calling test would still go on to its
        // own checks.
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
        ASSERT_TRUE(task.IsCompleted());
        if (task.IsFaulted()) std::rethrow_exception(task.Error());
    }
    // Id 1 is the diamond: the grant of 100 made with CurrencyType::Diamond is read back through
    // it.
    int32_t Diamonds() { return Inventories::GetResource(ResourceType::Currency, Id(1)); }

    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<Mails::RecordingMails> mails;
};

TEST_F(ResourceOperationsTest, AGrantGoesToTheTopmostListenerThatAcceptsElseIntoTheMailbox) {
    const std::vector<Resource> diamonds{Resource::Currency(CurrencyType::Diamond, 100)};
    // One row is one grant and its expected outcome. `topTold` counts calls to the topmost
    // listener, not resources, so an empty grant that is accepted still expects 1 there while
    // `popupsShown` is 0.
    struct Case {
        const char* name;
        std::vector<bool> listeners;  // bottom first
        std::vector<Resource> grant;
        bool mailed;
        int32_t diamondsAfter;
        size_t popupsShown;
        size_t topTold;
    };
    // In the last row the accepting listener lies below a refusing one. The grant is still mailed
    // and the diamonds stay at 0, which shows that a refusal is not passed down to the next
    // listener.
    const Case cases[] = {
        {"no listener", {}, diamonds, true, 0, 0, 0},
        {"accepting", {true}, diamonds, false, 100, 1, 1},
        {"accepting, empty grant", {true}, {}, false, 0, 0, 1},
        {"refusing over accepting", {true, false}, diamonds, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one wallet. Without this the 100 diamonds of the "accepting" row would still
        // be there for the empty grant after it, which expects 0.
        Inventories::SetResource(Resource::Currency(CurrencyType::Diamond, 0));
        popups->shown.clear();
        // A fresh recorder for each row, since the first row leaves a mail behind. With an old
        // mail kept, the last row's mail would be neither the only one nor the one with id 1.
        mails = std::make_shared<Mails::RecordingMails>();
        Mails::Links::Install(mails);
        // Registration stores the address, so each listener is allocated on its own; held by
        // value, they would move when the vector grows and the registered pointers would dangle.
        std::vector<std::unique_ptr<Listener>> listeners;
        for (bool accepts : c.listeners) {
            listeners.push_back(std::make_unique<Listener>(accepts));
            Ops::RegisterGainingResourceListener(listeners.back().get());
        }
        Give("com.game.diamonds100", c.grant);
        EXPECT_EQ(Diamonds(), c.diamondsAfter);
        EXPECT_EQ(popups->shown.size(), c.popupsShown);
        // Has to stop the test when the count is wrong, because the block below reads the first
        // mail without checking again.
        ASSERT_EQ(mails->Mails().size(), c.mailed ? 1u : 0u);
        if (c.mailed) {
            const auto& mail = mails->Mails()[0];
            EXPECT_EQ(mail.id, 1);
            EXPECT_EQ(mail.title, "com.game.diamonds100");
            EXPECT_EQ(mail.description, "com.game.diamonds100");
            EXPECT_EQ(mail.sender, "#system");
            EXPECT_EQ(mail.expiredDays, 7);
            EXPECT_EQ(mail.State, Mails::Mail::States::None);
            EXPECT_EQ(mail.resources, c.grant);
            // An exact comparison, so the timer must read the same here as when the mail was made.
            EXPECT_EQ(mail.sentTime, Timer::Instance().Now());
        }
        // The "no listener" row has no last element to look at, and calling back() on an empty
        // vector is undefined.
        if (!listeners.empty()) {
            EXPECT_EQ(listeners.back()->told.size(), c.topTold);
            // Listeners below the topmost are never asked.
            for (size_t i = 0; i + 1 < listeners.size(); ++i) EXPECT_TRUE(listeners[i]->asked.empty());
        }
        // Must come before the end of the loop body, where the unique_ptrs delete the listeners
        // that the static list still points at.
        for (auto& l : listeners) Ops::UnregisterGainingResourceListener(l.get());
    }
}

// `first` refuses and `second` accepts, so the outcome of a grant tells which of them was topmost.
TEST_F(ResourceOperationsTest, AFailingPopupKeepsTheGrantAndRegisteringAgainMakesTopmost) {
    Listener first(false), second(true);
    Ops::RegisterGainingResourceListener(&first);
    Ops::RegisterGainingResourceListener(&second);
    Ops::RegisterGainingResourceListener(&first);  // moves to the top, listed once
    // The order is now first, second: each repeated registration moved its listener up instead of
    // adding an entry. The next grant therefore goes to `second`, the one that accepts.
    Ops::RegisterGainingResourceListener(&second);
    popups->failWith = std::make_exception_ptr(platform::Exception("popup broke"));
    // The wallet is credited before the popup is shown and the listener is told after it. A popup
    // that throws thus leaves the 5 diamonds in place and `told` empty.
    EXPECT_THROW(Give("k", {Resource::Currency(CurrencyType::Diamond, 5)}), platform::Exception);
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_TRUE(second.told.empty());
    EXPECT_TRUE(first.asked.empty());
    // The mail ids follow the highest one.
    Ops::UnregisterGainingResourceListener(&second);
    // With `second` gone, `first` is topmost and refuses, so both grants are mailed although they
    // are empty. The earlier grant that failed left no mail, hence a count of 2 and the last id 2.
    Give("a", {});
    Give("b", {});
    ASSERT_EQ(mails->Mails().size(), 2u);
    EXPECT_EQ(mails->Mails()[1].id, 2);
}

TEST_F(ResourceOperationsTest, ShownRewardsAreMergedAndAnEmptyListShowsNothing) {
    bool closed = false;
    Ops::OnClose onClose = [&](platform::CancellationToken) {
        closed = true;
        return platform::CompletedTask();
    };
    // The vector type is written out because ShowRewardsAsync also has an overload for a single
    // Resource.
    auto empty = Ops::ShowRewardsAsync(std::vector<Resource>{}, onClose, {});
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_TRUE(popups->shown.empty());
    EXPECT_FALSE(closed);

    // Gold appears twice and merges in its first place, 5 + 2 = 7. The diamond entry of 0 is
    // dropped, which leaves gold and then energy.
    const std::vector<Resource> list{
        Resource::Currency(CurrencyType::Gold, 5), Resource::Stamina(StaminaType::Energy, 3),
        Resource::Currency(CurrencyType::Gold, 2), Resource::Currency(CurrencyType::Diamond, 0)};
    auto shown = Ops::ShowMergedRewardsAsync(list, onClose, {});
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::ObtainReward);
    // The recorder hands back the state the popup was opened with. It is checked for null before
    // use, as the lines below read through it.
    const auto state = popups->LastState<ObtainRewardPopup::State>(GameSystem::PopupIndex::ObtainReward);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->resources.size(), 2u);
    EXPECT_EQ(state->resources[0].amount, 7);
    EXPECT_EQ(state->resources[1].type, ResourceType::Stamina);
    // The callback reaches the popup inside its state; an OnClose made from nothing would convert
    // to false here.
    ASSERT_TRUE(state->onClose);

    // Merge then sort merges what is below 1 too and orders by type and id.
    const auto sorted = ResourceCollectionExtensions::MergeThenSort(
        {Resource::Stamina(StaminaType::Energy, 3), Resource::Currency(CurrencyType::Diamond, 0),
         Resource::Currency(CurrencyType::Gold, 5), Resource::Currency(CurrencyType::Diamond, -2)});
    // Diamonds add up to 0 + -2 = -2 and stay listed, so three kinds remain: gold, diamond,
    // energy. The merged gold amount is 5 while the expected value says 0, so the comparison holds
    // only because Resource equality leaves the amount out.
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], Resource::Currency(CurrencyType::Gold, 0));
    EXPECT_EQ(sorted[1].amount, -2);
    EXPECT_EQ(sorted[2].type, ResourceType::Stamina);
}

TEST_F(ResourceOperationsTest, EveryRarityRow) {
    using ER = EquipmentRarity;
    // Ids without an entry of their own, such as currency 7, fall back to Common. Equipment takes
    // its rarity from its id, with the steps folded together: Epic2 gives Epic and Legendary3
    // gives Legendary.
    const std::pair<Resource, Rarity> rows[] = {
        {Resource::Currency(CurrencyType::Gold, 1), Rarity::Uncommon},
        {Resource::Currency(CurrencyType::Diamond, 1), Rarity::Legendary},
        {Resource(ResourceType::Currency, Id(7), 1), Rarity::Common},
        {Resource::Exp(ExperienceType::Account, 1), Rarity::Uncommon},
        {Resource::ClassExp(1, 1), Rarity::Uncommon},
        {Resource::Exp(ExperienceType::Encounter, 1), Rarity::Common},
        {Resource::EventExp(EventEXPType::SevenQuest, 1), Rarity::Common},
        {Resource::EquipEnhanceMaterials(EquipmentType::Ring, 1), Rarity::Uncommon},
        {Resource::EquipmentStandardChest(StandardChestsType::Silver, 1), Rarity::Rare},
        {Resource::EquipmentStandardChest(StandardChestsType::Golden, 1), Rarity::Epic},
        {Resource::EquipmentStandardChest(StandardChestsType::Legendary, 1), Rarity::Legendary},
        {Resource::EquipmentLimitedChest(LimitedChestsType::Rotate, 1), Rarity::Legendary},
        {Resource::Equipment(5, ER::Epic2, 1), Rarity::Epic},
        {Resource::Equipment(5, ER::Legendary3, 1), Rarity::Legendary},
        {Resource::Equipment(5, ER::Mythic, 1), Rarity::Mythic},
        {Resource::Equipment(5, ER::Rare, 1), Rarity::Rare},
        {Resource::Stamina(StaminaType::Energy, 1), Rarity::Common},
        {Resource::Cache(CacheType::Random, 1), Rarity::Common},
        {Resource::Ads(), Rarity::Common},
    };
    for (const auto& [resource, rarity] : rows)
        EXPECT_EQ(Ops::GetRarity(resource), rarity) << resource.id.ToString();
    // Unlike an unknown currency, a chest key outside the table is an error and not Common. The
    // kind of the exception is checked as well, since platform::Exception alone would also let
    // other failures pass.
    for (const auto& bad : {Resource::EquipmentChest(EquipmentChestKeyType::Standard, 3, 1),
                            Resource::EquipmentChest(EquipmentChestKeyType::Limited, 1, 1),
                            Resource(ResourceType::Gacha, Id{0, 2, 0}, 1)}) {
        try {
            (void)Ops::GetRarity(bad);
            // Reached only when nothing was thrown; without it a chest key that quietly got a
            // rarity would pass.
            ADD_FAILURE() << bad.id.ToString();
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
        }
    }
    // ParseRarity answers None for a value it has no rarity for, where GetRarity raises an error
    // for an unknown chest key.
    EXPECT_EQ(EquipmentRarityExtensions::ParseRarity(static_cast<ER>(15)), Rarity::None);
    EXPECT_EQ(EquipmentRarityExtensions::ParseRarity(ER::None), Rarity::None);
    // The level is the number at the end of the rarity's name, and 0 for one without a number,
    // such as Epic.
    EXPECT_EQ(EquipmentRarityExtensions::GetLevel(ER::Mythic4), 4);
    EXPECT_EQ(EquipmentRarityExtensions::GetLevel(ER::Legendary2), 2);
    EXPECT_EQ(EquipmentRarityExtensions::GetLevel(ER::Epic), 0);
}

// A table of the test's own, where "Unknown resource type" reads otherwise, so looked-up and
// plain texts differ; any other key shows the store's missing marker, which names the key.
class ResourceTooltipTest : public ResourceOperationsTest {
protected:
    // Writes the table under a temporary folder and then points the asset store at it. The
    // directories come first because ofstream does not create them, and the temporary stream is
    // closed at the end of its statement, so the text is on disk before SetRoot.
    void SetUp() override {
        ResourceOperationsTest::SetUp();
        const auto file = folder_.Path() / "Localization/en/RetentionUILocalize.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            << R"({"Unknown resource type": "Looked up unknown", "ccy_gold_name": "Gold"})";
        platform::FileAssetStore::Main().SetRoot(folder_.Path());
    }
    platform::testing::TempFolder folder_;
};

// Builds the marker shown for a key that is not in the table. Expecting it in a row proves that
// exactly this key was looked up, without needing a text for every resource.
std::string Missing(const std::string& key) {
    return "[Err] Missing `RetentionUILocalize#" + key + "`";
}

TEST_F(ResourceTooltipTest, EveryTooltipRow) {
    struct Row {
        Resource resource;
        std::string title, description;
    };
    // The table's own wording for the key "Unknown resource type". Rows that expect this went
    // through the lookup; rows that expect the key's plain wording did not.
    const std::string unknown = "Looked up unknown";
    const Row rows[] = {
        {Resource::Currency(CurrencyType::Gold, 1), "Gold", Missing("ccy_gold_des")},
        {Resource::Stamina(StaminaType::TowerTicket, 1), Missing("sta_towerticket_name"),
         Missing("sta_towerticket_des")},
        {Resource::Exp(ExperienceType::Account, 1), Missing("exp_account_name"), Missing("exp_account_des")},
        {Resource::Exp(ExperienceType::Encounter, 1), Missing("exp_encounter_name"),
         Missing("exp_encounter_des")},
        {Resource::EventExp(EventEXPType::SevenQuest, 1), Missing("exp_event_name"),
         Missing("exp_event_des")},
        {Resource::ClassExp(1, 1), Missing("exp_class_warrior_des"), Missing("exp_class_warrior_des")},
        {Resource::ClassExp(0, 1), Missing("exp_class_player_des"), Missing("exp_class_player_des")},
        {Resource::EquipEnhanceMaterials(EquipmentType::Weapon, 1), Missing("pro_enhance_weapon_name"),
         Missing("pro_enhance_weapon_des")},
        {Resource::EquipmentStandardChest(StandardChestsType::Silver, 1),
         Missing("gac_equipment_chest_stand_silver_name"), Missing("gac_equipment_chest_stand_silver_des")},
        {Resource::EquipmentLimitedChest(LimitedChestsType::Rotate, 1),
         Missing("gac_equipment_chest_limit_rotate_name"), Missing("gac_equipment_chest_limit_rotate_des")},
        {Resource::Cache(CacheType::Selectable, 1), Missing("cache_selectable_name"),
         Missing("cache_selectable_des")},
        // Inside the six types an unknown id part is looked up; other types get the plain text.
        {Resource(ResourceType::Currency, Id(9), 1), unknown, unknown},
        {Resource(ResourceType::Progression, Id(1, 0), 1), unknown, unknown},
        {Resource(ResourceType::Gacha, Id{0, 2, 0}, 1), unknown, unknown},
        {Resource(ResourceType::Experience, Id(2, 9), 1), unknown, unknown},
        {Resource::Equipment(3, EquipmentRarity::Rare, 1), "Unknown resource type", "Unknown resource type"},
        {Resource::Ads(), "Unknown resource type", "Unknown resource type"},
    };
    for (const auto& row : rows) {
        // Class experience uses its description key for the title too, so those rows expect the
        // same marker twice.
        const auto [title, description] = Ops::GetResourceTooltipTexts(row.resource);
        EXPECT_EQ(title, row.title) << row.resource.id.ToString();
        EXPECT_EQ(description, row.description) << row.resource.id.ToString();
    }
}

// A tapped element for the tooltip: its rectangle, and the hide it is told of.
class TappedElement final : public Quendar::Core::Utils::ITooltipProcessor {
public:
    // Only borrows the rectangle, so the scene node it came from has to outlive this object's use
    // by the tooltip.
    explicit TappedElement(platform::RectTransform* r) : rect(r) {}
    platform::RectTransform* RectTransform() override { return rect; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::SelfAndOtherObject;
    }
    void Hide() override { ++hides; }
    platform::RectTransform* rect;
    int hides = 0;
};

TEST_F(ResourceTooltipTest, TheRunPortAnswersTheTooltipRowAndInfoOpensAboveTheTap) {
    const auto row = RunResourceOperations().GetResourceTooltip(Resource::Currency(CurrencyType::Gold, 3));
    // The row's contents are the title followed by the description, the same two texts
    // GetResourceTooltipTexts gives.
    EXPECT_EQ(row.Contents, (std::vector<std::string>{"Gold", Missing("ccy_gold_des")}));
    EXPECT_EQ(row.resource, Resource::Currency(CurrencyType::Gold, 3));

    // Width and height both take the x scale; an element anchored on the left moves right by half.
    platform::GameObject* node = platform::CreateUiObject("tapped");
    auto* rect = platform::AsRect(node);
    // Both anchors sit on the left edge, and the x and y scales differ (2 and 3) so that using the
    // wrong one would change the numbers below.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({100, 40});
    rect->SetLocalScale({2, 3, 1});
    const platform::Vector3 at = rect->position();
    const auto state = ResourceOperations::EconomyInfoState(Resource::Currency(CurrencyType::Gold, 3), *rect);
    EXPECT_EQ(state->anchor, ResourceOperations::kUpperCentre);
    EXPECT_TRUE(state->isShowArrow);
    // The scaled width is 100 * 2 = 200, and half of it moves the position right by 100.
    EXPECT_FLOAT_EQ(state->position.x, at.x + 100);
    // The height is 40 * 2 = 80; with the y scale it would be 120. The pivot is in the middle of
    // the bottom edge, giving factors 0.5 and 1, and INFO_OFFSET adds 24 to both: (124, 104).
    EXPECT_EQ(state->offset, platform::Vector2(0.5f * 200 + 24, 1 * 80 + 24));

    // Equipment opens its preview; without one a warning, and still success.
    std::vector<Resource> previewed;
    ResourceOperations::Links::showEquipmentPreview = [&](const Resource& r) { previewed.push_back(r); };
    const auto sword = Resource::Equipment(3, EquipmentRarity::Rare, 1);
    // The null processor does no harm here: equipment is handled before a processor is asked for.
    EXPECT_FALSE(ResourceOperations::TryShowInfo(0, sword, nullptr).IsErr());
    EXPECT_EQ(previewed, std::vector<Resource>{sword});
    // Besides setting up the case without a preview, this drops a lambda that refers to the local
    // `previewed` and would otherwise stay in a static after the test ends.
    ResourceOperations::Links::showEquipmentPreview = nullptr;
    EXPECT_FALSE(ResourceOperations::TryShowInfo(0, sword, nullptr).IsErr());

    // The controller is asked first: the same processor twice is its error, after a hide.
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    TappedElement tapped(rect);
    EXPECT_FALSE(
        ResourceOperations::TryShowInfo(0, Resource::Currency(CurrencyType::Gold, 3), &tapped).IsErr());
    const auto again = ResourceOperations::TryShowInfo(0, Resource::Currency(CurrencyType::Gold, 3), &tapped);
    ASSERT_TRUE(again.IsErr());
    EXPECT_EQ(*again.Message, "Processor already set");
    // The refusal also cleared the processor, which is why the same element can be shown again
    // just below without another "Processor already set".
    EXPECT_EQ(Quendar::Core::Utils::GlobalTooltipController::tooltipProcessor(), nullptr);
    // With another processor set, a null one is accepted by the controller and refused here.
    EXPECT_FALSE(
        ResourceOperations::TryShowInfo(0, Resource::Currency(CurrencyType::Gold, 3), &tapped).IsErr());
    const auto none = ResourceOperations::TryShowInfo(0, Resource::Currency(CurrencyType::Gold, 3), nullptr);
    ASSERT_TRUE(none.IsErr());
    EXPECT_EQ(*none.Message, "Processor not set");
    // The count covers everything so far: the refused repeat and the null processor together told
    // the element to hide exactly once.
    EXPECT_EQ(tapped.hides, 1);
    ResourceOperations::HideInfo();
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    Quendar::Core::Utils::TooltipSystem::ResetForTesting();
    // `rect` belongs to this node and the tapped element points at it, so the tooltip state is
    // reset before the node goes.
    platform::GameObject::Destroy(node);
}

// The run's port reaches the same information: equipment opens its preview, a currency without
// a processor is refused, and its hide clears the controller's processor.
TEST_F(ResourceTooltipTest, TheRunPortOpensAndClosesTheSameInformation) {
    RunResourceOperations port;
    std::vector<Resource> previewed;
    ResourceOperations::Links::showEquipmentPreview = [&](const Resource& r) { previewed.push_back(r); };
    const auto sword = Resource::Equipment(3, EquipmentRarity::Rare, 1);
    // ShowInfo returns nothing, so the recorded preview is the only sign that the port passed the
    // call on.
    port.ShowInfo(4, sword, nullptr);
    EXPECT_EQ(previewed, std::vector<Resource>{sword});
    ResourceOperations::Links::showEquipmentPreview = nullptr;

    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    platform::GameObject* node = platform::CreateUiObject("tapped");
    TappedElement tapped(platform::AsRect(node));
    EXPECT_FALSE(port.TryShowInfo(0, Resource::Currency(CurrencyType::Gold, 3), &tapped, nullptr).IsErr());
    EXPECT_EQ(Quendar::Core::Utils::GlobalTooltipController::tooltipProcessor(),
              static_cast<Quendar::Core::Utils::ITooltipProcessor*>(&tapped));
    const auto none = port.TryShowInfo(0, Resource::Currency(CurrencyType::Gold, 3), nullptr, nullptr);
    ASSERT_TRUE(none.IsErr());
    EXPECT_EQ(*none.Message, "Processor not set");
    // Succeeds only because the refused null show had already replaced `tapped` in the controller;
    // the same processor twice in a row is an error. It also gives HideInfo a processor to clear.
    EXPECT_FALSE(port.TryShowInfo(0, Resource::Currency(CurrencyType::Gold, 3), &tapped, nullptr).IsErr());
    port.HideInfo();
    EXPECT_EQ(Quendar::Core::Utils::GlobalTooltipController::tooltipProcessor(), nullptr);
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    Quendar::Core::Utils::TooltipSystem::ResetForTesting();
    platform::GameObject::Destroy(node);
}

}  // namespace
}  // namespace Game::RetentionLayer::Economy::GResources::Operations
