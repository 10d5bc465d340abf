/*
 * Drives the simulated store one frame at a time and compares what a recording listener heard.
 * Start and InitiatePurchase only queue an answer, so each test sets the outcome, makes the call,
 * runs a Frame and then looks at the list. The list grows through the whole test, which makes its
 * order and any unexpected extra call part of the check.
 */
#include "platform/purchasing/simulated_purchasing_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"

namespace platform {
namespace {

// Hears the store and keeps what it was told; answers purchases as told.
class Listener final : public IStoreListener {
public:
    std::vector<std::string> heard;
    // Null until the first OnInitialized; afterwards it points at the fixture's store.
    IStoreController* controller = nullptr;
    // Pending by default, so purchases stay open until a test confirms them or changes the answer.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
    void OnInitialized(IStoreController& c, IStoreExtensions&) override {
        controller = &c;
        heard.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        heard.push_back(EnumName(reason));
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
        // Worded differently from the overload without a message, so the list shows which of the
        // two was called.
        heard.push_back(EnumName(reason) + " - " + message);
    }
    PurchaseProcessingResult ProcessPurchase(const PurchasingProduct& product) override {
        heard.push_back("bought " + product.id + " " + (product.hasReceipt ? product.receipt : "no receipt"));
        return answer;
    }
    void OnPurchaseFailed(const PurchasingProduct& product, PurchaseFailureReason reason) override {
        heard.push_back("failed " + product.id + " " + EnumName(reason));
    }
    void OnPurchaseFailed(const PurchasingProduct&, const PurchaseFailureDescription& failure) override {
        heard.push_back("failed " + failure.message);
    }
};

class SimulatedStoreTest : public ::testing::Test {
protected:
    // The main loop is shared by the whole process, so it is reset on both sides of each test.
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    static void Frame() { FrameLoop::Main().RunFrames(1, 1.0 / 60); }
    void Start() {
        PurchasingCatalogue catalogue;
        catalogue.AddProduct("gems", PurchasingProductType::Consumable, {{"GooglePlay", "gems"}});
        store.Initialize(listener, catalogue);
    }
    SimulatedPurchasingService store{[](const std::string&) { return std::string("$4.99"); }};
    // The store holds the listener weakly, so this pointer is what keeps it alive between frames.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(SimulatedStoreTest, AnswersOnALaterFrameAndReportsAnOpenPurchaseAgainAtTheNextStart) {
    Start();
    EXPECT_TRUE(listener->heard.empty()) << "never inside the call";
    Frame();
    ASSERT_EQ(listener->heard, std::vector<std::string>{"initialized"});
    EXPECT_EQ(listener->controller->WithId("gems")->localizedPrice, "4.99");
    EXPECT_EQ(listener->controller->WithId("gems")->isoCurrencyCode, "USD");

    store.InitiatePurchase("gems");
    // Still only "initialized": the purchase is not reported before the next frame.
    EXPECT_EQ(listener->heard.size(), 1u);
    Frame();
    EXPECT_EQ(listener->heard.back(), "bought gems sim-1");
    ASSERT_EQ(store.OpenPurchases().size(), 1u);

    // Starts again with "sim-1" still open, which is what makes the store report it a second time.
    Start();
    Frame();
    // The repeated report carries the same receipt; a new purchase would have been "sim-2".
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"initialized", "bought gems sim-1", "initialized",
                                                         "bought gems sim-1"}));
    std::vector<std::string> confirmed;
    store.onConfirm = [&](const PurchasingProduct& p) { confirmed.push_back(p.receipt); };
    // Passes a reference into the store's own list, the case in which Close needs its copy.
    store.ConfirmPendingPurchase(store.OpenPurchases()[0]);
    EXPECT_EQ(confirmed, std::vector<std::string>{"sim-1"});
    EXPECT_TRUE(store.OpenPurchases().empty());
}

TEST_F(SimulatedStoreTest, EachOutcomeIsToldAsTheStoreWouldTellIt) {
    std::vector<std::string> deferred;
    // Set before Start, and still in place afterwards because Initialize does not touch it.
    store.SetDeferredPurchaseListener([&](const PurchasingProduct& p) { deferred.push_back(p.id); });
    Start();
    Frame();
    store.purchaseOutcome = SimulatedPurchaseOutcome::Fail(PurchaseFailureReason::PaymentDeclined);
    store.InitiatePurchase("gems");
    Frame();
    store.purchaseOutcome = SimulatedPurchaseOutcome::Deferred();
    store.InitiatePurchase("gems");
    Frame();
    // Hang leaves no trace in either list; the comparison below would show any call it made.
    store.purchaseOutcome = SimulatedPurchaseOutcome::Hang();
    store.InitiatePurchase("gems");
    Frame();
    listener->answer = PurchaseProcessingResult::Complete;
    store.purchaseOutcome = SimulatedPurchaseOutcome::NoReceipt();
    store.InitiatePurchase("gems");
    Frame();
    // The outcome is still NoReceipt here, yet the missing product decides first and the purchase
    // fails.
    store.InitiatePurchase("unknown");
    Frame();
    // Five purchases give three entries after "initialized": the deferred one went to its own
    // listener and the hanging one to nobody.
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"initialized", "failed gems PaymentDeclined",
                                        "bought gems no receipt", "failed unknown ProductUnavailable"}));
    EXPECT_EQ(deferred, std::vector<std::string>{"gems"});
    EXPECT_TRUE(store.OpenPurchases().empty()) << "answered complete, so closed";

    // Read when Start is called, so it has to be set first.
    store.initOutcome = SimulatedInitOutcome::Fail;
    Start();
    Frame();
    EXPECT_EQ(listener->heard.back(), "PurchasingUnavailable - the simulated store was told to fail");
    EXPECT_EQ(SimulatedPurchasingService::DecimalPrice("$0.99"), "0.99");
    EXPECT_EQ(SimulatedPurchasingService::DecimalPrice(""), "0");
}

}  // namespace
}  // namespace platform
