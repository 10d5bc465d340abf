// The item information popup from its layout, through the real popup controller, the tooltip layer
// and scripted taps, with the layout numbers worked out by hand.
#include "run_ui/popups/item_information/item_information_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/link_keyword_config.h"
#include "config/tables/battle/passive_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/ui/interaction_layout_readers.h"
#include "kit/ui/tooltip_system.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/service_port.h"
#include "run_ui/popups/item_information/container_button.h"
#include "run_ui/popups/item_information/container_enhancement.h"
#include "run_ui/popups/item_information/container_item.h"
#include "run_ui/popups/item_information/container_item_type.h"
#include "run_ui/popups/item_information/container_keyword.h"
#include "run_ui/popups/item_information/container_transform_linked.h"
#include "run_ui/popups/item_information/enhancement_element.h"
#include "run_ui/popups/item_information/item_information_layout_readers.h"
#include "run_ui/popups/item_information/item_transform_element.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "run_ui/popups/rows/ui_tooltip_element.h"
#include "run_ui/popups/tooltips/keyword_tooltip.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"
#include "widgets/economy_tooltip_layout_readers.h"
#include "widgets/item_description_element.h"
#include "widgets/item_icon_element.h"

namespace Game::RunUI {
namespace {

using GameSystem::InfoTag;
using GameSystem::KeywordData;
using Navigation::Popup::PopupIndex;
using State = GameSystem::ItemInformationPopupState;
using ButtonState = GameSystem::ItemInformation::ContainerButtonState;

// Gives every test a navigation root with the popup controller, the popup's real layout, the
// tooltip layer and the game tables. Tests open the popup through the port, advance time with Step
// and tap at screen positions, so the whole route from pointer to callback is exercised.
class ItemInformationPopupTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Set before anything is instantiated, because layouts and pictures are found below this
        // root.
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        // The loader builds components through registered readers, so all of these must come
        // before the first Instantiate.
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::RegisterNavigationLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        RegisterItemInformationLayoutReaders();
        RegisterTooltipsLayoutReaders();
        Widgets::RegisterEconomyTooltipLayoutReaders();
        // The shipped tables, with a keyword 900 that links two keywords of its own.
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        // A copy of the built set, so that one of its tables can be swapped before the set is
        // installed.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::BuildSet(store));
        auto general = std::make_shared<Config::LinkKeywordConfig>();
        std::vector<Config::LinkKeywordRecord> rows;
        // The new table starts empty; without copying the existing rows it would hold keyword 900
        // alone.
        for (const auto& [key, record] : set->GeneralLinkKeywordConfig->Records()) rows.push_back(record);
        rows.push_back({Id(900), {1, 2}});
        ASSERT_FALSE(general->SetRecords(rows).IsErr());
        set->GeneralLinkKeywordConfig = general;
        Config::Loader::Install(set);

        root = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
        controller = root->GetComponent<Navigation::Popup::PopupController>();
        // Open and the hide calls reach the controller through the port, so it has to be installed
        // before they are used.
        controller->InstallAsPort();
        Navigation::Popup::PopupAssetCollection collection;
        collection.collection[PopupIndex::ItemInformation] = kItemInformationPopupAddress;
        // Kept in a variable so that its completion can be checked after the two steps.
        auto init = controller->InitializeAsync(collection, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());

        // The layer is created before its system is asked for through Instance().
        layer = platform::LayoutLoader::Instantiate("layouts/tooltip_layer");
        ASSERT_TRUE(
            Quendar::Core::Utils::TooltipSystem::Instance()->InitializeAsync({}).IsCompletedSuccessfully());
    }
    void TearDown() override {
        // The port, controller, tooltip system, tables and loader are shared by the whole process,
        // so each is reset here to keep one test from leaking into the next. The token is
        // cancelled before the controller is reset, and the base fixture goes last.
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Navigation::Popup::PopupController::ResetForTesting();
        Quendar::Core::Utils::TooltipSystem::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    ItemInformationPopup* Popup() {
        ItemInformationPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::ItemInformation, popup);
        return popup;
    }
    // Opens the popup the way game code does and steps long enough for the show to finish. A fatal
    // assertion in a helper leaves only the helper, so tests go on to check the popup pointer
    // themselves.
    void Open(State state) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::ItemInformation, std::make_shared<State>(std::move(state)), {});
        Step(20);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // Clicks the screen position at the part's centre, not the part itself: whatever lies on top
    // there gets the tap, and a popup that refuses the pointer ignores it.
    void Tap(platform::Component* part) {
        platform::ScriptedPointer pointer;
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject())));
        Step(2);
    }
    // Clicks three quarters of the way up the title instead of its centre. With corners at y 100
    // and 140 the click lands at 100 + 0.75 * 40 = 130.
    template <class Part>
    void TapTitle(Part* title) {
        platform::ScriptedPointer pointer;
        const auto corners = platform::AsRect(&title->gameObject())->GetWorldCorners();
        pointer.Click(
            {(corners[0].x + corners[2].x) / 2, corners[0].y + 0.75f * (corners[2].y - corners[0].y)});
        Step(2);
    }
    static GameSystem::ContainerItemState Item(int32_t id) {
        return GameSystem::ContainerItemState(SelectionToken::FromItemConfigId(Id(id), 1, 1, false));
    }
    // Has neither material nor tags, so the chip section gets height 0 and falls out of the stack.
    static GameSystem::ContainerItemState Perk(int32_t id) {
        return GameSystem::ContainerItemState(SelectionToken(SelectionToken::Type::Perk, Id(id), -1, -1,
                                                             ItemEntityMaterial::None, std::nullopt, false));
    }
    // Leaves OnClickLinkedItem unset, so the linked-item button stays hidden unless a test adds
    // the callback. The sub-keyword callback is the game's own, which lets a tap open the real
    // tooltip.
    static GameSystem::ContainerKeywordState Keywords(std::vector<int32_t> ids) {
        GameSystem::ContainerKeywordState keyword;
        for (int32_t id : ids) keyword.KeywordList.push_back(KeywordData::ToData(id));
        keyword.OnClickSubKeyword = &ItemInformationUtils::OnClickSubKeyword;
        return keyword;
    }
    // The y the stacking assigns: negative values lie below the top of the content.
    static float Y(platform::Component* part) {
        return platform::AsRect(&part->gameObject())->anchoredPosition().y;
    }

    platform::GameObject* root = nullptr;
    platform::GameObject* layer = nullptr;
    Navigation::Popup::PopupController* controller = nullptr;
    // Source of the token the controller is initialised with; cancelled in TearDown.
    platform::CancellationTokenSource quit;
};

// Checks the stacking against hand-worked positions. With a 24 gap and a card 320 high, the card
// starts at 24 and the keywords at 24 + 320 + 24 = 368; enhancements move both down by their own
// height and one more gap.
TEST_F(ItemInformationPopupTest, TheSectionsStackAsTheLayoutSays) {
    struct Case {
        const char* name;
        State state;
        float itemY, keywordY, contentY;
        // True where enhancements are shown, since the keywords then get a set height instead of
        // their measured one.
        bool fixedKeywordHeight;
    };
    GameSystem::ContainerEnhancementState enhancements;
    // Three entries make two lines in two columns, for a section height of 632.
    enhancements.EnhancementList = {{506, "ID: 506"}, {507, "ID: 507"}, {508, "ID: 508"}};
    const std::vector<Case> cases = {
        // A perk: no enhancements, no chips.
        {"perk", State::ItemInformation(Perk(1009), Keywords({1, 2})), -24, -368, 0, false},
        // A merchant's purchase rises 116 for its button.
        {"purchase",
         State::ItemMerchantPurchase(Perk(1009), Keywords({1}),
                                     ButtonState::Purchase({}, Resource::GameCurrency(CurrencyType::Coin, 30),
                                                           GoodsState::CanBuy, "btn-purchase")),
         -24, -368, 116, false},
        // A pool item with enhancements: the keywords exactly 440 high.
        {"pool",
         State::ItemMachineWithoutTransformLinked(enhancements, Perk(1009), Keywords({1}),
                                                  ButtonState::LocateItem({})),
         -(632 + 48), -(632 + 48 + 344), 0, true},
    };
    // The popup is hidden at the end of each pass, so every case also shows that nothing of the
    // previous state remains in the layout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.state);
        auto* popup = Popup();
        ASSERT_NE(popup, nullptr);
        const auto& s = popup->settings;
        EXPECT_FLOAT_EQ(Y(s.containerItem), c.itemY);
        EXPECT_FLOAT_EQ(Y(s.containerKeyword), c.keywordY);
        EXPECT_FLOAT_EQ(s.rectContent->anchoredPosition().y, c.contentY);
        if (c.fixedKeywordHeight) {
            EXPECT_FLOAT_EQ(Y(s.containerEnhancement), -24);
            EXPECT_FLOAT_EQ(s.containerKeyword->Height, 440);
        } else {
            // The stacking would allow up to 808 here; one or two keywords stay within 440.
            EXPECT_LE(s.containerKeyword->Height, 440);
        }
        // The content ends one gap below the keywords. In the pool case that is 1024 + 440 + 24 =
        // 1488.
        EXPECT_FLOAT_EQ(s.rectContent->sizeDelta().y, -c.keywordY + s.containerKeyword->Height + 24);
        // Interaction comes back only at the end of ShowAsync, so this also shows that the motions
        // have finished.
        EXPECT_TRUE(s.alphaContent->interactable());
        (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
            PopupIndex::ItemInformation, {});
        Step(20);
    }
}

// After one normal opening, the sections are set up and positioned by hand. The returned tasks are
// discarded because the checks need only what SetupAsync does before it first waits.
TEST_F(ItemInformationPopupTest, ChipsKeywordRowsAndEnhancementsFollowTheirTables) {
    Open(State::ItemInformation(Perk(1009), Keywords({1})));
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const auto& s = popup->settings;
    // Chips: material first, icons lower-cased, leather_fabric for LeatherFabric.
    const SelectionToken leather(SelectionToken::Type::Item, Id(1001), 1, 1,
                                 ItemEntityMaterial::LeatherFabric,
                                 std::vector<std::string>{"Attack", "Sword"}, false);
    using Chip = ContainerItemType::Chip;
    // The material gives the first chip and the tags follow in their own order. Only the icon name
    // is changed in form; the text key keeps the tag's spelling.
    EXPECT_EQ(ContainerItemType::Chips(leather),
              (std::vector<Chip>{{"leather_fabric", "keyword_LeatherFabric_name"},
                                 {"attack", "keyword_Attack_name"},
                                 {"sword", "keyword_Sword_name"}}));
    const auto texts = ContainerItemType::ChipTexts(leather);
    ASSERT_EQ(texts.size(), 3u);
    // rfind with start 0 can match only at the beginning, so this is a starts-with check; the
    // translated text after the icon is left open.
    EXPECT_EQ(texts[0].rfind("<sprite name=icon_leather_fabric> ", 0), 0u);
    EXPECT_EQ(texts[1].rfind("<sprite name=icon_attack> ", 0), 0u);
    EXPECT_EQ(texts[2].rfind("<sprite name=icon_sword> ", 0), 0u);
    struct ChipCase {
        // Counts tags only. The material adds one chip, so 0, 1 and 2 tags give 1, 2 and 3 chips.
        size_t tags;
        float height;
        std::vector<platform::Vector2> at;
    };
    // A single chip is centred at x 0, a pair stands at -220 and 220, and a third goes back to the
    // left column, one chip and a gap away: 40 + 10 = 50.
    for (const ChipCase& c : {ChipCase{0, 40, {{0, 0}}}, ChipCase{1, 90, {{-220, 0}, {220, 0}}},
                              ChipCase{2, 90, {{-220, 0}, {220, 0}, {-220, 50}}}}) {
        SelectionToken token = leather;
        token.tags = std::vector<std::string>(c.tags, "Attack");
        (void)s.containerItemType->SetupAsync(GameSystem::ContainerItemState(token), {});
        // A fixed height makes the expected numbers independent of how the text is measured. It
        // has to be set after SetupAsync and before SetupPosition reads it.
        for (auto* chip : s.containerItemType->tooltipElements) chip->Height = 40;
        s.containerItemType->SetupPosition();
        EXPECT_FLOAT_EQ(s.containerItemType->Height, c.height) << c.tags;
        for (size_t k = 0; k < c.at.size(); ++k)
            EXPECT_EQ(
                platform::AsRect(&s.containerItemType->tooltipElements[k]->gameObject())->anchoredPosition(),
                c.at[k]);
    }
    // Five chip texts for four elements: the fifth is dropped.
    SelectionToken many = leather;
    // Four tags and the material make the five texts.
    many.tags = std::vector<std::string>(4, "Attack");
    (void)s.containerItemType->SetupAsync(GameSystem::ContainerItemState(many), {});
    EXPECT_EQ(s.containerItemType->elementIndex(), 4);
    (void)s.containerItemType->SetupAsync(Perk(1009), {});
    s.containerItemType->SetupPosition();
    // Zero is what tells the popup to leave the section out, gap included.
    EXPECT_FLOAT_EQ(s.containerItemType->Height, 0);

    // Keyword rows: three without the button, then one and none with it.
    auto* keywords = s.containerKeyword;
    (void)keywords->SetupAsync(Keywords({1, 2, 3}), {});
    // Outside ShowAsync nothing calls this, so each setup here needs its own call before positions
    // are read.
    keywords->SetupPosition();
    // A reference to the section's own list, so it goes on showing the rows after the later
    // setups.
    const auto& rows = keywords->keywordElements();
    ASSERT_GE(rows.size(), 3u);
    auto at = [](KeywordElement* row) { return platform::AsRect(&row->gameObject())->anchoredPosition(); };
    EXPECT_EQ(at(rows[0]), (platform::Vector2{-220, -5}));
    EXPECT_EQ(at(rows[1]), (platform::Vector2{220, -5}));
    // The second line starts below the first row: with a Size of 60 that is -(5 + 60 + 10) = -75.
    EXPECT_EQ(at(rows[2]), (platform::Vector2{-220, -(5 + rows[0]->Size + 10)}));
    const float button = platform::AsRect(&keywords->btnLinkedItem->gameObject())->rect().height;
    GameSystem::ContainerKeywordState linked = Keywords({1});
    // An empty callback is enough, since its presence alone shows the button.
    linked.OnClickLinkedItem = [] {};
    (void)keywords->SetupAsync(linked, {});
    keywords->SetupPosition();
    EXPECT_TRUE(keywords->btnLinkedItem->gameObject().activeSelf());
    // A lone row is centred, and the button pushes it down by its height and a gap of 10. A button
    // 80 high puts the row at -5 - 90 = -95.
    EXPECT_EQ(at(rows[0]), (platform::Vector2{0, -5 - (button + 10)}));
    // The row left from the three-keyword setup is hidden, not removed.
    EXPECT_FALSE(rows[1]->gameObject().activeSelf());
    linked.KeywordList.clear();
    (void)keywords->SetupAsync(linked, {});
    keywords->SetupPosition();
    // Without rows the container still has to hold the button, with 45 of space besides.
    EXPECT_FLOAT_EQ(keywords->rectContainerKeyword->rect().height, button + 45);

    // Enhancements: two columns from y -15, the third under the first.
    GameSystem::ContainerEnhancementState enhancements;
    enhancements.EnhancementList = {{506, "ID: 506"}, {507, "ID: 507"}, {508, "ID: 508"}};
    (void)s.containerEnhancement->SetupAsync(enhancements, {});
    // The height is already known after SetupAsync, before any positioning, which is what lets the
    // popup show without awaiting the setup.
    EXPECT_FLOAT_EQ(s.containerEnhancement->Height, 632);
    s.containerEnhancement->SetupPosition();
    const auto& lines = s.containerEnhancement->enhancementElements();
    auto line = [&](size_t i) { return platform::AsRect(&lines[i]->gameObject())->anchoredPosition(); };
    EXPECT_EQ(line(0), (platform::Vector2{-252, -15}));
    EXPECT_EQ(line(1), (platform::Vector2{252, -15}));
    // The same rule as for the keywords, but from 15 and with columns at 252: a Size of 60 gives
    // -(15 + 60 + 10) = -85.
    EXPECT_EQ(line(2), (platform::Vector2{-252, -(15 + lines[0]->Size + 10)}));
    EXPECT_EQ(lines[0]->state().EnhancementData.Description, "ID: 506");
    (void)s.containerEnhancement->SetupAsync(GameSystem::ContainerEnhancementState::Invalid(), {});
    // A section without enhancements takes no room, so the next one moves up to the first gap.
    EXPECT_FLOAT_EQ(s.containerEnhancement->Height, 0);
    EXPECT_FALSE(s.containerEnhancement->gameObject().activeSelf());
}

TEST_F(ItemInformationPopupTest, TapsReachTheButtonTheTooltipAndTheCloseButton) {
    // Captured by reference in the callback, so it has to outlive the taps below.
    int purchases = 0;
    // Cannot afford: the button still runs its callback; refusing is the caller's.
    Open(State::ItemMerchantPurchase(
        Item(1004), Keywords({900}),
        ButtonState::Purchase([&] { ++purchases; }, Resource::GameCurrency(CurrencyType::Coin, 999),
                              GoodsState::CannotAfford, "btn-purchase")));
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const auto& s = popup->settings;
    Step(40);  // the detail mask opens
    // On its title, above the cost (which answers taps of its own).
    TapTitle(s.containerButton->textTitleBtnPurchase);
    // Exactly one: a second listener on the button, or a tap passed on twice, would count more.
    EXPECT_EQ(purchases, 1);

    // The keyword row's button opens the tooltip above the popup: one mask, one frame, three rows.
    auto* row = s.containerKeyword->keywordElements()[0];
    // Checked first because a tap at the place of a hidden button would hit something else and
    // blur the cause of a failure.
    ASSERT_TRUE(row->settings.btnSubTooltip->gameObject().activeSelf());
    Tap(row->settings.btnSubTooltip);
    Step(2);
    auto* tooltip =
        dynamic_cast<KeywordTooltip*>(Quendar::Core::Utils::TooltipSystem::Instance()->keywordTooltip());
    // Null if the tooltip system has none or if it is of another type.
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(tooltip->gameObject().activeInHierarchy());
    EXPECT_EQ(tooltip->LayerMarkIndex(), 1);
    int rows = 0, frames = 0;
    // Only active elements are counted, because the lists can also hold hidden ones.
    for (auto* r : tooltip->keywordElements()) rows += r->gameObject().activeSelf() ? 1 : 0;
    for (auto* f : tooltip->highlightElements()) frames += f->activeSelf() ? 1 : 0;
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(frames, 1);
    // A tap on the mask, clear of the rows, closes it; the frame goes back.
    const auto corners = platform::AsRect(&tooltip->maskList()[0]->gameObject())->GetWorldCorners();
    platform::ScriptedPointer pointer;
    // 20 units in from the mask's first corner, which keeps the tap away from the rows and on the
    // mask.
    pointer.Click({corners[0].x + 20, corners[0].y + 20});
    Step(2);
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    // The frame is lent to the highlighted part while the tooltip is open; it must be back under
    // its own parent, or it would stay with the popup's row.
    EXPECT_EQ(tooltip->highlightElements()[0]->parent(), &tooltip->settings.rectHighlight->gameObject());
    // The tap on the mask closed the tooltip only; the popup beneath it is still open.
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::ItemInformation}));

    // The card's own icon asks for the popup again: it is on top, so nothing changes.
    const State before = popup->state();
    Tap(s.containerItem->item->settings.itemIconElement);
    // The comparison is with a copy taken before the tap. state() returns a reference, which would
    // otherwise be compared with itself.
    EXPECT_EQ(popup->state(), before);

    // The close button hides it.
    Tap(s.btnHide);
    Step(20);
    // Both ends are checked: the controller has dropped the popup from its stack, and HideAsync
    // has reached its last line and deactivated the object.
    EXPECT_TRUE(controller->StackedIndices().empty());
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(ItemInformationPopupTest, LinkedIconsShowWithoutAFrameAddressAndATapOnlyLogs) {
    GameSystem::ContainerEnhancementState enhancements;
    enhancements.EnhancementList = {{506, "ID: 506"}};
    GameSystem::ContainerTransformLinkedState linked;
    // Perk 1000 is Common: its frame has no address, and its icon shows all the same.
    linked.Items = {SelectionToken::FromItemConfigId(Id(1004), 1, 1, false), Perk(1000).SelectionToken,
                    SelectionToken(SelectionToken::Type::Curse, Id(2000), -1, -1, ItemEntityMaterial::None,
                                   std::nullopt, false)};
    // Created before the popup opens, so that messages from loading its pictures are caught as
    // well.
    platform::ConsoleCapture console;
    Open(State::ItemMachineWithTransformLinked(enhancements, Item(1004), Keywords({1}), linked));
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const auto& s = popup->settings;
    // Compared with an empty list instead of a count, so that a failure prints the messages
    // themselves.
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error), std::vector<std::string>{});
    // Gives an empty name for a missing image or sprite, so a picture that did not load fails the
    // comparison instead of crashing the test.
    auto sprite = [](const platform::Image* image) {
        return image && image->sprite() ? image->sprite()->name : std::string();
    };
    const auto& icons = s.containerTransformLinked->itemIcon;
    ASSERT_GE(icons.size(), 4u);
    // Icons follow the order of Items, and each selection type has its own address: first an item,
    // then a perk, then a curse.
    EXPECT_EQ(sprite(icons[0]->imageIcon), ResourceUtils::GetItemIconAddress(Id(1004)));
    EXPECT_EQ(sprite(icons[1]->imageIcon), ResourceUtils::GetPerkIconAddress(1000));
    EXPECT_EQ(sprite(icons[2]->imageIcon), ResourceUtils::GetIconCurseAddress(2000));
    // A curse gets the Common perk frame, fetched with the second argument true, while a Common
    // perk has none.
    EXPECT_EQ(sprite(icons[2]->imageRarity), ResourceUtils::GetBorderPerkIconAddress(Rarity::Common, true));
    // The row has a fixed set of icons, so with three linked items the fourth must be switched
    // off.
    EXPECT_FALSE(icons[3]->gameObject().activeSelf());
    // An enhancement row shows item 1001's icon whatever the effect.
    const auto& rows = s.containerEnhancement->enhancementElements();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(sprite(rows[0]->imageIcon), ResourceUtils::GetItemIconAddress(Id(1001)));

    // A tap on an icon only says which it was.
    Tap(icons[1]->btnOnClick);
    // The whole log since the popup opened must be this one line. The index counts from 0, so the
    // second icon reports 1.
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Log),
              (std::vector<std::string>{"Index 1 on id " + Id(1000).ToString()}));
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::ItemInformation}));
}

// Opens the offer button in both forms. The description needs room beside it, so the button stands
// at 112 with one and at 140 without.
TEST_F(ItemInformationPopupTest, TheOfferButtonStandsByItsDescriptionAndItsMaskOpensOutwards) {
    struct Case {
        const char* name;
        ButtonState button;
        float y;
        bool description;
    };
    const std::vector<Case> cases = {
        {"with", ButtonState::OfferWithDescription({}, "btn-offer", "magic-fountain-warning"), 112, true},
        {"without", ButtonState::OfferWithoutDescription({}, "btn-offer"), 140, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(State::ItemOfferTrading(Item(1004), Keywords({1}), c.button));
        auto* button = Popup()->settings.containerButton;
        EXPECT_TRUE(button->btnOffer->gameObject().activeSelf());
        // The section holds all three buttons and shows one at a time here, so the other two must
        // be off.
        EXPECT_FALSE(button->btnPurchase->gameObject().activeSelf());
        EXPECT_FALSE(button->btnLocateItem->gameObject().activeSelf());
        EXPECT_EQ(platform::AsRect(&button->btnOffer->gameObject())->anchoredPosition(),
                  (platform::Vector2{0, c.y}));
        // Also covers the second case, where the description shown by the first has to disappear
        // again.
        EXPECT_EQ(button->textDescriptionBtnOffer->gameObject().activeSelf(), c.description);
        // Opened to the full width once the motion has run.
        Step(40);
        EXPECT_FLOAT_EQ(button->maskDetail->left(), -30);
        EXPECT_FLOAT_EQ(button->maskDetail->right(), -30);
        (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
            PopupIndex::ItemInformation, {});
        Step(20);
    }
}

// Setup and show are called directly on an open popup to stop between them, a moment that the
// controller's show passes through too quickly to tap in.
TEST_F(ItemInformationPopupTest, ThePopupIgnoresThePointerUntilItsMotionsEnd) {
    Open(State::ItemInformation(Item(1004), Keywords({1})));
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    (void)popup->SetupAsync(std::make_shared<State>(State::ItemInformation(Item(1004), Keywords({1}))), {});
    // SetupAsync alone makes the popup transparent and deaf to the pointer.
    EXPECT_FALSE(popup->settings.alphaContent->interactable());
    Tap(popup->settings.btnHide);
    // The tap on the close button was ignored, so the popup is still on the stack.
    EXPECT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::ItemInformation}));
    (void)popup->ShowAsync({});
    // True without a single step: the sections' motions are complete at once for this state, and
    // the fade is not waited for.
    EXPECT_TRUE(popup->settings.alphaContent->interactable());
    Tap(popup->settings.btnHide);
    Step(20);
    EXPECT_TRUE(controller->StackedIndices().empty());
}

// Comes from the other side: a card outside the popup asks for it, and the state it builds is
// checked. The second half asks for ids that no table holds.
TEST_F(ItemInformationPopupTest, TheDescriptionCardOpensThePopupAndAnUnknownIdOpensNothing) {
    // Placed under the fixture's canvas so that the scripted pointer can reach it.
    auto* card = platform::LayoutLoader::Instantiate("layouts/item_description_vertical", canvasObject)
                     ->GetComponent<Widgets::ItemDescriptionElement>();
    (void)card->InitializeAsync({});
    (void)card->SetupAsync(0, SelectionToken::FromItemConfigId(Id(1004), 2, 1, true), {});
    Step(3);
    Tap(card->settings.itemIconElement);
    Step(20);
    ASSERT_EQ(controller->StackedIndices(), (std::vector<PopupIndex>{PopupIndex::ItemInformation}));
    const auto& state = Popup()->state();
    // The card opens the plain information form, which carries no purchase or offer button.
    EXPECT_EQ(state.InfoTag, InfoTag::ItemInformation);
    EXPECT_EQ(state.ItemState.SelectionToken.configId, Id(1004));
    // The card was set up with rank 2, so this shows that the tapped selection arrives and not a
    // default one.
    EXPECT_EQ(state.ItemState.SelectionToken.rank, 2);
    EXPECT_EQ(state.KeywordState.KeywordList,
              ItemInformationUtils::GetKeywords(Id(1004), SelectionToken::Type::Item));

    (void)GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::ItemInformation,
                                                                               {});
    Step(20);
    // Starts here so that only messages from the two calls below are counted.
    platform::ConsoleCapture console;
    ItemInformationUtils::ShowItem(Id(987654), 1);
    ItemInformationUtils::ShowPerk(987654);
    Step(5);
    EXPECT_TRUE(controller->StackedIndices().empty());
    // One error for the item and one for the perk; together with the empty stack this shows that
    // each request ended in a message and no popup.
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 2u);
}

}  // namespace
}  // namespace Game::RunUI
