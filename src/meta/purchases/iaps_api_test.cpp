/*
 * Drives purchases from the facade through the simulated store to whatever ends them (a
 * subscriber, a mail, a message, a backup or an open purchase) and pins the exact texts and counts
 * seen there. The purchase tests choose the store's outcome, buy, then run frames, because the
 * store gets ready on a later frame and not inside the call. Tests of narrower paths build a
 * module or processor by hand and call it directly. The facade's processor and event are static,
 * so a test that needs a second clean start in its own body calls TearDown and SetUp itself.
 */
#include "meta/purchases/iaps_api.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data/save_group.h"
#include "meta/testing/store_fixture.h"
#include "platform/console.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"

namespace Game::RetentionLayer::IAPs {
namespace {

using GameSystem::PopupIndex;
using platform::ConsoleLevel;
using platform::PurchaseFailureReason;
using platform::SimulatedPurchaseOutcome;
using Quendar::Core::Result;

// The facade takes this key, while the store knows the same product by the id below. The two
// differ on purpose here: code that confuses them finds no record and fails these tests.
constexpr const char* kDiamonds = "top_up_diamond_01";
constexpr const char* kDiamondsId = "com.quendar.clawrun.top_up_diamond_01";
// A restorable product whose limit is reached at a count of 1, unlike the diamonds, which still
// sell at a count of 9999.
constexpr const char* kAdFree = "priviledge_card_ad_free";
// A row whose store id is also its key: the one kind of purchase asked before the store is
// ready that goes through once it is.
constexpr const char* kSameIdRow = "99,zz_same_id,zz_same_id,,Consumable,false,0,$1.00,0~1~5,Account\n";

class IapsTest : public Testing::StoreFixture {
protected:
    std::string ExtraIapRows() const override { return kSameIdRow; }

    // Initialize only asks for the start; the one frame lets it finish. A failed ASSERT leaves
    // just this helper, so the calling test would still run on.
    void StartStore() {
        API::Initialize();
        Frames(1);
        ASSERT_TRUE(store->IsReady());
    }
    // Flattens each mail into one line, so a whole mailbox is compared at once and a mismatch
    // prints every part. A resource of type Currency, id 1 and amount 80 reads "Currency~1 80"; a
    // mail without goods shows "[]".
    std::vector<std::string> MailLines() const {
        std::vector<std::string> lines;
        for (const auto& mail : mails->Mails()) {
            std::string goods;
            for (const auto& r : mail.resources)
                goods += (goods.empty() ? "" : ", ") + platform::EnumName(r.type) + "~" + r.id.ToString() +
                         " " + std::to_string(r.amount);
            lines.push_back(mail.title + " | " + mail.description + " | " + mail.sender + " | [" + goods +
                            "] | " + std::to_string(mail.expiredDays) + " | " +
                            platform::EnumName(mail.State));
        }
        return lines;
    }
};

// Every way one purchase can go, on the simulated store and the shipped table.
TEST_F(IapsTest, EachPurchaseEndsAsItsCaseSays) {
    // One purchase and everything it may leave behind. Expectations left out of a case stay empty,
    // zero or false, so a case also proves that nothing else happened. Designated initialisers
    // must follow the declaration order, so a new field's place matters to the cases below.
    struct Case {
        const char* name;
        std::string key;
        SimulatedPurchaseOutcome outcome;
        bool offline = false;
        // How many earlier purchases are put on the account's count before the buy.
        int32_t countBefore = 0;
        bool subscriber = false;
        std::vector<std::string> toasts;
        std::vector<PopupIndex> shown;
        std::vector<std::string> mails;
        std::vector<std::string> warnings;
        std::vector<std::string> messages;
        std::vector<std::string> backups;
        std::vector<std::string> purchases;
        // Purchases the store still holds afterwards: 0 once a purchase is closed or has failed, 1
        // while it waits to be handed over again.
        size_t leftOpen = 0;
        bool overlayOpen = false;
    };
    // The description is the store id, a line break and the transaction id. "sim-1" is the first
    // id a fresh store gives, so this text fits several cases only because each one rebuilds the
    // fixture.
    const std::string diamondsMail =
        std::string("#purchase_success | ") + kDiamondsId + "\nsim-1 | #admin | [Currency~1 80] | 7 | None";
    const std::vector<PopupIndex> overlay{PopupIndex::Loading};
    // The first two cases fix the order of the checks: an unknown key is reported even when
    // offline, and both stop before the overlay is shown. With a subscriber the product key is
    // handed over in place of the mail, yet the backup is made either way.
    std::vector<Case> cases{
        {.name = "unknown key, offline too",
         .key = "no_such_key",
         .outcome = SimulatedPurchaseOutcome::Complete(),
         .offline = true,
         .toasts = {"No found record in IAP"}},
        {.name = "offline",
         .key = kDiamonds,
         .outcome = SimulatedPurchaseOutcome::Complete(),
         .offline = true,
         .toasts = {"Need Internet Connection"}},
        {.name = "no subscriber: a mail",
         .key = kDiamonds,
         .outcome = SimulatedPurchaseOutcome::Complete(),
         .shown = overlay,
         .mails = {diamondsMail},
         .backups = {"sim-1"}},
        {.name = "not restorable: any count",
         .key = kDiamonds,
         .outcome = SimulatedPurchaseOutcome::Complete(),
         .countBefore = 9999,
         .shown = overlay,
         .mails = {diamondsMail},
         .backups = {"sim-1"}},
        {.name = "a subscriber: no mail, a backup",
         .key = kDiamonds,
         .outcome = SimulatedPurchaseOutcome::Complete(),
         .subscriber = true,
         .shown = overlay,
         .backups = {"sim-1"},
         .purchases = {kDiamonds}},
        {.name = "restorable at its limit",
         .key = kAdFree,
         .outcome = SimulatedPurchaseOutcome::Complete(),
         .countBefore = 1,
         .shown = overlay,
         .messages = {"#error: Iap count exceeded"},
         .leftOpen = 1},
        {.name = "deferred",
         .key = kDiamonds,
         .outcome = SimulatedPurchaseOutcome::Deferred(),
         .toasts = {"Order processing, please wait!"},
         .shown = overlay},
        {.name = "no receipt: waits, the overlay up",
         .key = kDiamonds,
         .outcome = SimulatedPurchaseOutcome::NoReceipt(),
         .shown = overlay,
         .leftOpen = 1,
         .overlayOpen = true},
    };
    // All six reasons end alike: the overlay opens and closes, one warning carries the reason's
    // name, and no toast appears, not even for a declined payment.
    for (const auto reason :
         {PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
          PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::ExistingPurchasePending,
          PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown})
        cases.push_back({.name = "failed",
                         .key = kDiamonds,
                         .outcome = SimulatedPurchaseOutcome::Fail(reason),
                         .shown = overlay,
                         .warnings = {"[IAP Module] In-App Purchase Failed: " + platform::EnumName(reason)}});

    for (const auto& c : cases) {
        // The failed cases share a name and a key, so only the reason's number tells them apart in
        // a failure report.
        SCOPED_TRACE(std::string(c.name) + " " + c.key + " " +
                     std::to_string(static_cast<int>(c.outcome.reason)));
        // The framework has already run SetUp once for this test, so the loop tears down first.
        // That keeps the calls paired and leaves the last TearDown to the framework.
        TearDown();
        SetUp();
        StartStore();
        // Replaced after the start, so the lost connection is met by the buy and not by the
        // store's start.
        if (c.offline) StoreLinks::isConnectedToInternet = [] { return false; };
        for (int32_t i = 0; i < c.countBefore; ++i)
            StoreLinks::increaseIAP(Config::IAPLimitType::Account, c.key);
        std::vector<std::string> purchases;
        // Declared after the list its handler writes to, so it is destroyed first and the handler
        // cannot outlive the list. It also ends with the case, leaving no subscriber for the next
        // one.
        platform::Subscription subscription;
        // The overlay is closed by the time a purchase is handed over, so the screen it was
        // bought from is the top popup when the grant asks.
        if (c.subscriber)
            subscription = API::OnPurchase.Subscribe([&](const Result<std::string>& r) {
                purchases.push_back(r.Value);
                EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None);
            });
        store->purchaseOutcome = c.outcome;
        // Opened after the start, so the warnings compared below come from the purchase alone.
        platform::ConsoleCapture console;
        API::Buy(c.key);
        Frames(3);

        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(Shown(), c.shown);
        // Shown() lists popups that were opened at some point, while the stack holds those still
        // open. An overlay that was shown and closed again is in the first but not in the second.
        EXPECT_EQ(popups->stack.empty(), !c.overlayOpen);
        EXPECT_EQ(MailLines(), c.mails);
        EXPECT_EQ(console.Texts(ConsoleLevel::Warning), c.warnings);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(backups, c.backups);
        EXPECT_EQ(purchases, c.purchases);
        EXPECT_EQ(store->OpenPurchases().size(), c.leftOpen);
    }
}

// The store closes a purchase only once its hand-over is written; one that could not be written
// stays open and is handed over again at the next start: a duplicate rather than a loss.
TEST_F(IapsTest, APurchaseWhoseHandOverCannotBeWrittenStaysOpen) {
    platform::MemorySaveDataStore disk;
    // Runs each job at once on the calling thread, so the outcome of a write does not depend on
    // timing.
    platform::SaveQueue queue(disk, [](std::function<void()> job) { job(); });
    Quendar::Core::SaveGroup::Bind(&queue);
    int handedOver = 0;
    auto owner = API::OnPurchase.Subscribe([&](const Result<std::string>&) {
        ++handedOver;
        // Stands for the grant: this save is what must be on disk before the store may close the
        // purchase.
        queue.RequestSave("InventoryData", [] { return std::string("80 diamonds"); });
    });
    StartStore();
    // Switched on after the start, so only the purchase's own writes fail.
    disk.FailWrites(true);
    platform::ConsoleCapture console;
    API::Buy(kDiamonds);
    Frames(2);
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(store->OpenPurchases().size(), 1u);
    const auto errors = console.Texts(ConsoleLevel::Error);
    // Stops here on an empty list, since back() below would be undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), std::string("[IAP Module] The purchase of ") + kDiamondsId +
                                 " could not be written; it stays open at the store");
    EXPECT_TRUE(popups->stack.empty());

    disk.FailWrites(false);
    // The new start delivers the open purchase again, so the count goes from 1 to 2. A subscriber
    // must therefore cope with hearing of the same purchase twice.
    API::Initialize();
    Frames(1);
    EXPECT_EQ(handedOver, 2);
    EXPECT_TRUE(store->OpenPurchases().empty());
    EXPECT_EQ(disk.Read("InventoryData"), std::optional<std::string>("80 diamonds"));
    // The binding is global and points at a local queue, so it has to be undone before the queue
    // goes away.
    Quendar::Core::SaveGroup::ResetForTesting();
}

TEST_F(IapsTest, APurchaseLeftOpenIsReportedAgainAtTheNextStart) {
    StartStore();
    // Brings the count to the limit of 1 before the buy. The refusal does not close the purchase,
    // so every start reports it once more and no goods are mailed.
    StoreLinks::increaseIAP(Config::IAPLimitType::Account, kAdFree);
    API::Buy(kAdFree);
    Frames(2);
    EXPECT_EQ(messages, std::vector<std::string>{"#error: Iap count exceeded"});
    ASSERT_EQ(store->OpenPurchases().size(), 1u);

    API::Initialize();
    Frames(1);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"#error: Iap count exceeded", "#error: Iap count exceeded"}));
    EXPECT_TRUE(mails->Mails().empty());
}

TEST_F(IapsTest, ABuyBeforeTheStoreIsReadyStartsItAndBuysOnlyAProductWhoseStoreIdIsItsKey) {
    API::Initialize();
    API::Buy(kDiamonds);
    // No frame has run yet, so the store is not ready and Buy starts it a second time.
    EXPECT_EQ(store->Initializations(), 2);
    Frames(3);
    EXPECT_TRUE(popups->shown.empty()) << "nothing was bought";
    EXPECT_TRUE(mails->Mails().empty());
    // The pending id is not part of the processor interface, hence the cast to the concrete type.
    auto* processor = dynamic_cast<AndroidProcessor*>(API::Processor());
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->ProductIdPending(), kDiamondsId) << "kept, never cleared";

    TearDown();
    SetUp();
    API::Initialize();
    // Here the remembered store id is found when it is looked up as a key, so the purchase goes on
    // once the store is ready. The diamonds' id matches no key and was dropped.
    API::Buy("zz_same_id");
    Frames(3);
    EXPECT_EQ(Shown(), std::vector<PopupIndex>{PopupIndex::Loading});
    ASSERT_EQ(mails->Mails().size(), 1u);
    EXPECT_EQ(mails->Mails()[0].description, "zz_same_id\nsim-1");
}

TEST_F(IapsTest, StacksPricesAndCurrencies) {
    EXPECT_EQ(API::GetStack("no_such_key"), -1);
    EXPECT_EQ(API::GetStack(kDiamonds), 9999);
    EXPECT_EQ(API::GetProductPrice("no_such_key"), "Error");
    API::Initialize();
    // "$0.99" comes from the table; one frame later the ready store answers with its own "0.99
    // USD".
    EXPECT_EQ(API::GetProductPrice(kDiamonds), "$0.99") << "the default price while the store starts";
    EXPECT_EQ(API::GetCurrencyCode(kDiamonds), "USD");
    Frames(1);
    EXPECT_EQ(API::GetProductPrice(kDiamonds), "0.99 USD");
    EXPECT_EQ(API::GetCurrencyCode(kDiamondsId), "Error") << "the argument is read as a key";

    // Without a store controller the module falls back to the table. It looks products up by store
    // id, where the facade looks them up by key.
    Module module({});
    EXPECT_EQ(module.GetProductPrice("com.unknown"), "Value is null");
    EXPECT_EQ(module.GetProductPrice(kDiamondsId), "$0.99");
    EXPECT_EQ(module.GetCurrencyCode(kDiamondsId), "USD");
    auto editor = std::make_shared<EditorProcessor>(FinishPurchaseAction{});
    EXPECT_EQ(editor->GetProductPrice(kDiamondsId), "Default USD");
    EXPECT_EQ(editor->GetCurrencyCode(kDiamondsId), "USD");
}

TEST_F(IapsTest, AFailedPurchaseReachesTheSubscriberOrArrivesAsAMailWithoutGoods) {
    std::vector<std::optional<std::string>> heard;
    {
        auto subscription =
            API::OnPurchase.Subscribe([&](const Result<std::string>& r) { heard.push_back(r.Message); });
        // An empty error is replaced by a default text, "#unexpected_error" for a subscriber but
        // "#purchase_error_desc" in a mail, while "declined" passes through unchanged. The inner
        // scope ends the subscription, so the later calls take the mail path.
        API::FinishPurchase(Result<PurchaseTransaction>::Err(std::string()));
        API::FinishPurchase(Result<PurchaseTransaction>::Err(std::string("declined")));
    }
    EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"#unexpected_error", "declined"}));
    API::FinishPurchase(Result<PurchaseTransaction>::Err(std::string()));
    API::FinishPurchase(Result<PurchaseTransaction>::Err(std::string("declined")));
    EXPECT_EQ(MailLines(),
              (std::vector<std::string>{"#purchase_error | #purchase_error_desc | #admin | [] | 7 | None",
                                        "#purchase_error | declined | #admin | [] | 7 | None"}));
    EXPECT_TRUE(backups.empty());
}

TEST_F(IapsTest, ABoughtProductWithoutARecordStaysOpenAndItsReceiptIsNeverWritten) {
    std::vector<PurchaseTransaction> finished;
    Module module([&](const Result<PurchaseTransaction>& r) { finished.push_back(r.Value); });
    platform::ConsoleCapture console;
    platform::PurchasingProduct unknown{
        .id = "com.unknown", .hasReceipt = true, .receipt = "SECRET-RECEIPT", .transactionId = "t-1"};
    EXPECT_EQ(module.ProcessPurchase(unknown), platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(messages, std::vector<std::string>{"#error: Record com.unknown not found!"});
    EXPECT_TRUE(console.Contains(ConsoleLevel::Log, "Record com.unknown not found!"));
    EXPECT_TRUE(finished.empty());

    // The copy keeps the secret receipt, so the log check below covers the successful path as well
    // as the unknown product.
    platform::PurchasingProduct diamonds = unknown;
    diamonds.id = kDiamondsId;
    // Pending is the answer even though the purchase was handed over at once, so this return value
    // alone does not tell success from a missing record.
    EXPECT_EQ(module.ProcessPurchase(diamonds), platform::PurchaseProcessingResult::Pending);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].TransactionID, "t-1");
    EXPECT_EQ(finished[0].ProductId, kDiamondsId);
    for (const auto& entry : console.Entries())
        EXPECT_EQ(entry.text.find("SECRET"), std::string::npos) << entry.text;

    // Without a receipt the id is only remembered, and the callback count stays at 1.
    diamonds.hasReceipt = false;
    EXPECT_EQ(module.ProcessPurchase(diamonds), platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(module.PendingRequests(), std::set<std::string>{kDiamondsId});
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(IapsTest, RestoredProductsAreNotedAndNeverHandedOver) {
    std::vector<PurchaseTransaction> finished;
    Module module([&](const Result<PurchaseTransaction>& r) { finished.push_back(r.Value); });
    module.isRestoring = true;
    platform::ConsoleCapture console;
    EXPECT_EQ(module.ProcessPurchase({.id = "a", .hasReceipt = true}),
              platform::PurchaseProcessingResult::Complete);
    // Each id is appended behind a "~", giving "~a" and then "~a~b". The fallback "?" would show
    // that nothing had been written.
    EXPECT_EQ(prefs->GetString(API::CACHE_PRODUCT_RESTORING, "?"), "~a");
    EXPECT_EQ(module.ProcessPurchase({.id = "b", .hasReceipt = true}),
              platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(prefs->GetString(API::CACHE_PRODUCT_RESTORING, "?"), "~a~b");
    EXPECT_EQ(console.Texts(ConsoleLevel::Error), (std::vector<std::string>{"Restoring: a", "Restoring: b"}));
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(popups->hidden, (std::vector<PopupIndex>{PopupIndex::Loading, PopupIndex::Loading}));

    // A restore asked without the store's extensions would never end: nothing is noted then.
    auto processor = std::make_shared<AndroidProcessor>(FinishPurchaseAction{});
    processor->RestorePurchase([](int32_t) {});
    EXPECT_FALSE(processor->GetModule().isRestoring);
    processor->Initialize();
    Frames(1);
    // Starts at -1 so that the expected 0 proves the callback ran.
    int32_t restored = -1;
    processor->RestorePurchase([&](int32_t n) { restored = n; });
    EXPECT_TRUE(processor->GetModule().isRestoring);
    Frames(1);
    EXPECT_EQ(restored, 0);
    EXPECT_FALSE(processor->GetModule().isRestoring);
}

TEST_F(IapsTest, StoreStartFailuresAreWarnedWithTheirExactTexts) {
    platform::ConsoleCapture console;
    // Set before Initialize, because the start itself must meet the failure.
    store->initOutcome = platform::SimulatedInitOutcome::Fail;
    API::Initialize();
    Frames(1);
    Module module({});
    module.OnInitializeFailed(platform::InitializationFailureReason::AppNotKnown);
    // A failure with a message prints the reason, a dash and the message; one without prints the
    // reason alone.
    EXPECT_EQ(console.Texts(ConsoleLevel::Warning),
              (std::vector<std::string>{
                  "[IAP Module] In-App Purchasing Initialization Failed: ]PurchasingUnavailable - "
                  "the simulated store was told to fail",
                  "[IAP Module] In-App Purchasing Initialization Failed: AppNotKnown"}));
    EXPECT_TRUE(console.Contains(ConsoleLevel::Log, platform::SimulatedPurchasingService::kNotice));
    // The next purchase starts the store again.
    store->initOutcome = platform::SimulatedInitOutcome::Succeed;
    API::Buy(kDiamonds);
    EXPECT_EQ(store->Initializations(), 2);
}

TEST_F(IapsTest, TheDesktopStoreIsAnEmptyShell) {
    // An empty callback is enough, as both calls throw before a purchase could be reported.
    SteamProcessor steam({});
    steam.Initialize();
    EXPECT_THROW(steam.BuyProduct(kDiamondsId), platform::Exception);
    EXPECT_THROW((void)steam.GetProductPrice(kDiamondsId), platform::Exception);
}

}  // namespace
}  // namespace Game::RetentionLayer::IAPs
