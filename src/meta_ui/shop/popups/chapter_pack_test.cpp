// The chapter pack popup through the real popup controller and its services, and the shop's pack
// tab through the shipped shop view: cards from the shipped chapter pack and purchase tables,
// purchases through the simulated store and the chapter packs' grants.
#include "meta_ui/shop/popups/chapter_pack_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/offers/chapter_packs_api.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/model/chapter_pack_operations.h"
#include "meta_ui/shop/model/pack_model.h"
#include "meta_ui/shop/tabs/container_pack.h"
#include "meta_ui/shop/testing/shop_store_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "run/services/ports/campaign_links.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {
namespace {

using OfferPacks = RetentionLayer::ChapterPacks::API;
constexpr const char* kFirst = "pack_chap_000";
constexpr const char* kSecond = "pack_chap_001";

class ChapterPackTest : public Testing::ShopStoreFixture {
protected:
    void SetUp() override {
        ShopStoreFixture::SetUp();
        if (HasFatalFailure()) return;
        // Chapter 0's pack comes with the first start; chapter 1's offer starts now.
        OfferPacks::UnlockChapterPack(1);
    }
    ChapterPackPopup* Popup() {
        ChapterPackPopup* popup = nullptr;
        popups->TryGetPopup(PopupIndex::ChapterPack, popup);
        return popup;
    }
    std::vector<ChapterPackElement*> Shown(const std::vector<ChapterPackElement*>& cards) {
        std::vector<ChapterPackElement*> shown;
        for (auto* card : cards)
            if (card->gameObject().activeSelf()) shown.push_back(card);
        return shown;
    }
    static float Y(platform::Component* part) {
        return platform::AsRect(&part->gameObject())->anchoredPosition().y;
    }
    // Opened through its services, its entrance run to the end.
    void OpenPopup() {
        ChapterPackOperations::ShowChapterPackPopup();
        Step(10);
        ASSERT_NE(Popup(), nullptr);
        for (int i = 0; i < 120 && Popup()->chapterPackCollection->IsShowMotion; ++i) Step();
        ASSERT_FALSE(Popup()->chapterPackCollection->IsShowMotion);
        ASSERT_TRUE(OnTop(PopupIndex::ChapterPack));
    }
    // A card of a pack with the given stock (limit 3), for states built by hand.
    static ChapterPackElementState Card(const std::string& key, int32_t remaining) {
        return ChapterPackElementState(
            key, 7, std::chrono::hours(2),
            Goods<std::vector<Resource>>({Resource::Currency(RetentionLayer::CurrencyType::Gold, 100),
                                          Resource::Currency(RetentionLayer::CurrencyType::Diamond, 10)},
                                         3, Resource::Free,
                                         remaining < 1 ? GoodsState::OutOfStock : GoodsState::CanBuy, 0),
            remaining, "$1.99", "300%", nullptr);
    }
    void ShowStates(std::vector<ChapterPackElementState> cards) {
        auto state = std::make_shared<ChapterPackPopupState>(
            ChapterPackCollectionState{std::move(cards), ChapterPackOperations::kMinContentSize});
        auto shown = popups->ShowPopupAsync(PopupIndex::ChapterPack, state, {});
        Step(60);
    }
};

// Running offers A (chapter 0) and B (chapter 1): states B, A; shown A above B, no scrolling; the
// campaign button's link opens the same popup.
TEST_F(ChapterPackTest, ThePopupListsTheRunningOffersTopToBottomInTheirOrder) {
    const auto state = ChapterPackOperations::GetPopupState();
    ASSERT_EQ(state.collectionState.elementStates.size(), 2u);
    EXPECT_EQ(state.collectionState.elementStates[0].id, kSecond);
    EXPECT_EQ(state.collectionState.elementStates[1].id, kFirst);
    EXPECT_EQ(state.collectionState.minContentSize, 2150);
    const auto& first = state.collectionState.elementStates[1];
    EXPECT_EQ(first.remainingPack, 3);
    EXPECT_EQ(first.goods.quantity, 3);
    EXPECT_EQ(first.textSale, "500%");
    EXPECT_GT(first.duration, Quendar::Core::TickSpan::zero());

    ASSERT_TRUE(GameSystem::CampaignLinks::showChapterPackPopup);
    GameSystem::CampaignLinks::showChapterPackPopup();
    Step(60);
    ASSERT_NE(Popup(), nullptr);
    auto& collection = *Popup()->chapterPackCollection;
    const auto cards = Shown(collection.Elements());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1]->CardState().id, kFirst);
    EXPECT_GT(Y(cards[1]), Y(cards[0]));
    // Card i at y = 297.5 - n * 321.5 + i * 643.
    EXPECT_FLOAT_EQ(Y(cards[0]), 297.5f - 2 * 321.5f);
    EXPECT_FLOAT_EQ(Y(cards[1]), 297.5f - 2 * 321.5f + 643);
    EXPECT_EQ(cards[1]->textChapter->text(), "Chapter 0 Pack");
    EXPECT_EQ(cards[1]->textLimit->text(), "Limit (<#92ff5d>3</color>/3)");
    EXPECT_TRUE(cards[1]->timerCountdown->gameObject().activeSelf());
    EXPECT_EQ(cards[1]->Icons().size(), 3u);
    EXPECT_FALSE(collection.scrollRect->settings().vertical);
    EXPECT_FALSE(collection.clickableArea->raycastTarget());
    EXPECT_FLOAT_EQ(collection.contentRect->rect().height, 2150);
}

// One to four cards: scrolling from three on, the content at least 2150 high; a sold-out card's
// overlay, ticks and limit; no countdown for the no-countdown duration.
TEST_F(ChapterPackTest, CardsScrollFromThreeOnAndShowTheirStock) {
    const struct {
        size_t cards;
        bool scrolls;
        float height;
    } rows[] = {{1, false, 2150}, {2, false, 2150}, {3, true, 2150}, {4, true, 4 * 643.0f}};
    for (const auto& row : rows) {
        std::vector<ChapterPackElementState> states;
        for (size_t i = 0; i < row.cards; ++i)
            states.push_back(Card("pack_" + std::to_string(i), i == 0 ? 0 : 2));
        states[0].duration = ChapterPackElementState::kNoCountdown;
        ShowStates(states);
        ASSERT_NE(Popup(), nullptr);
        auto& collection = *Popup()->chapterPackCollection;
        EXPECT_EQ(Shown(collection.Elements()).size(), row.cards);
        EXPECT_EQ(collection.scrollRect->settings().vertical, row.scrolls) << row.cards;
        EXPECT_EQ(collection.clickableArea->raycastTarget(), row.scrolls) << row.cards;
        EXPECT_FLOAT_EQ(collection.contentRect->rect().height, row.height) << row.cards;
        auto* soldOut = collection.Elements()[0];
        EXPECT_TRUE(soldOut->goSoldout->activeSelf());
        EXPECT_EQ(soldOut->textLimit->text(), "Limit (<#92ff5d>0</color>/3)");
        EXPECT_FALSE(soldOut->timerCountdown->gameObject().activeSelf());
        for (auto* icon : soldOut->Icons()) {
            if (icon->gameObject().activeSelf()) {
                EXPECT_TRUE(icon->settings.tickObject->activeSelf());
            }
        }
        EXPECT_NE(soldOut->textSale->text().find("300%"), std::string::npos);
        if (row.cards > 1) {
            EXPECT_FALSE(collection.Elements()[1]->goSoldout->activeSelf());
            EXPECT_TRUE(collection.Elements()[1]->timerCountdown->gameObject().activeSelf());
        }
        auto hidden = popups->HidePopupAsync(PopupIndex::ChapterPack, {});
        Step(20);
    }
}

// A close during the entrance completes it and keeps the popup; the next one closes it.
TEST_F(ChapterPackTest, ACloseDuringTheEntranceOnlyCompletesIt) {
    ChapterPackOperations::ShowChapterPackPopup();
    Step(3);
    ASSERT_NE(Popup(), nullptr);
    auto& collection = *Popup()->chapterPackCollection;
    ASSERT_TRUE(collection.IsShowMotion);
    Popup()->OnClickClose();
    EXPECT_FALSE(collection.IsShowMotion);
    for (auto* card : Shown(collection.Elements()))
        EXPECT_FLOAT_EQ(platform::AsRect(&card->rectContent->gameObject())->anchoredPosition().x, 0);
    Step(5);
    EXPECT_TRUE(OnTop(PopupIndex::ChapterPack));
    ASSERT_NO_FATAL_FAILURE(TapOn(Popup()->btnClose));
    Step(20);
    EXPECT_FALSE(OnTop(PopupIndex::ChapterPack));
}

// Bought up to its limit while on top: the grant is the popup's, the card turns sold out in
// place; after closing, that offer is gone from the next opening; at the limit the store is not
// reached.
TEST_F(ChapterPackTest, APackBoughtOutInThePopupIsSoldOutThereAndGoneAfterClosing) {
    ASSERT_NO_FATAL_FAILURE(OpenPopup());
    auto& collection = *Popup()->chapterPackCollection;
    for (int i = 0; i < 3; ++i) {
        ChapterPackElement* card = collection.Elements()[1];
        ASSERT_EQ(card->CardState().id, kFirst);
        ASSERT_NO_FATAL_FAILURE(TapOn(card->btnBuy));
        Settle();
        EXPECT_EQ(Bought(kFirst), i + 1);
        EXPECT_TRUE(OnTop(PopupIndex::ObtainReward)) << i;
        CloseRewards();
    }
    EXPECT_TRUE(mails->Mails().empty());
    ChapterPackElement* soldOut = collection.Elements()[1];
    EXPECT_EQ(soldOut->CardState().remainingPack, 0);
    EXPECT_TRUE(soldOut->goSoldout->activeSelf());
    EXPECT_EQ(soldOut->textLimit->text(), "Limit (<#92ff5d>0</color>/3)");

    // The overlay covers the card; its buy at the limit does not reach the store.
    soldOut->OnClickBuy();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Out of Stock!"});
    EXPECT_EQ(bought.size(), 3u);

    ASSERT_NO_FATAL_FAILURE(TapOn(Popup()->btnClose));
    Step(20);
    ASSERT_NO_FATAL_FAILURE(OpenPopup());
    const auto cards = Shown(Popup()->chapterPackCollection->Elements());
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->CardState().id, kSecond);

    // A product without a purchase record has no stock to sell.
    ChapterPackOperations::BuyPack("pack_chap_999");
    EXPECT_EQ(ToastTexts().back(), "Out of Stock!");
    EXPECT_EQ(bought.size(), 3u);
}

// The end of an offer refreshes the popup through the chapter packs' link: a hidden popup only
// gets its cards rebuilt, and stays hidden.
TEST_F(ChapterPackTest, AnOffersEndRefreshesTheHiddenPopupsCards) {
    ASSERT_NO_FATAL_FAILURE(OpenPopup());
    const bool moving = Popup()->chapterPackCollection->IsShowMotion;
    ASSERT_NO_FATAL_FAILURE(TapOn(Popup()->btnClose));
    EXPECT_FALSE(moving) << "the entrance still ran";
    Step(20);
    ASSERT_FALSE(OnTop(PopupIndex::ChapterPack));
    OfferPacks::RemoveTimerPack(kFirst);
    ASSERT_TRUE(RetentionLayer::ChapterPacks::Links::refreshPopup);
    RetentionLayer::ChapterPacks::Links::refreshPopup();
    Step(10);
    EXPECT_FALSE(OnTop(PopupIndex::ChapterPack));
    const auto cards = Shown(Popup()->chapterPackCollection->Elements());
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->CardState().id, kSecond);
    EXPECT_EQ(Popup()->PopupState()->collectionState.elementStates.size(), 1u);
}

// The pack tab: unlocked packs with stock in unlock order, 643 apart from -100, an ended offer
// still listed; a bought-out pack's card leaves and the rest close up; none left shows the empty
// message.
TEST_F(ChapterPackTest, ThePackTabListsPacksWithStockAndDropsTheBoughtOutOnes) {
    OfferPacks::RemoveTimerPack(kSecond);  // its offer ends; it stays for sale in the tab
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowTab(ShopToggleType::Pack);
    const float scrollHeight = platform::AsRect(&view->scrollRect->gameObject())->rect().height;
    auto cards = Shown(Pack().Elements());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->CardState().id, kFirst);
    EXPECT_EQ(cards[1]->CardState().id, kSecond);
    EXPECT_FLOAT_EQ(Y(cards[0]), -100);
    EXPECT_FLOAT_EQ(Y(cards[1]), -743);
    EXPECT_FALSE(cards[0]->timerCountdown->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ContentHeight(), std::max(2 * 643.0f + 148, scrollHeight));
    EXPECT_TRUE(Pack().headerPack->activeSelf());
    EXPECT_FALSE(Pack().empty->activeSelf());

    for (const char* key : {kFirst, kSecond}) {
        for (int i = 0; i < 3; ++i) {
            auto shown = Shown(Pack().Elements());
            ASSERT_FALSE(shown.empty());
            ASSERT_EQ(shown[0]->CardState().id, key);
            ASSERT_NO_FATAL_FAILURE(TapOn(shown[0]->btnBuy));
            Settle();
            EXPECT_TRUE(OnTop(PopupIndex::ObtainReward));
            CloseRewards();
        }
        if (std::string(key) == kFirst) {
            cards = Shown(Pack().Elements());
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_EQ(cards[0]->CardState().id, kSecond);
            EXPECT_FLOAT_EQ(Y(cards[0]), -100);
        }
    }
    EXPECT_TRUE(mails->Mails().empty());
    EXPECT_TRUE(Shown(Pack().Elements()).empty());
    EXPECT_FALSE(Pack().headerPack->activeSelf());
    EXPECT_TRUE(Pack().empty->activeSelf());
    EXPECT_FLOAT_EQ(ContentHeight(), scrollHeight);
}

}  // namespace
}  // namespace Game::MetaUI::Shop
