#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/purchasing/purchasing_service.h"

namespace platform {

// How the simulated store answers a purchase.
struct SimulatedPurchaseOutcome {
    enum class Kind { Complete, NoReceipt, Deferred, Fail, Hang };
    Kind kind = Kind::Complete;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;

    static SimulatedPurchaseOutcome Complete() { return {Kind::Complete}; }
    static SimulatedPurchaseOutcome NoReceipt() { return {Kind::NoReceipt}; }
    static SimulatedPurchaseOutcome Deferred() { return {Kind::Deferred}; }
    static SimulatedPurchaseOutcome Fail(PurchaseFailureReason why) { return {Kind::Fail, why}; }
    static SimulatedPurchaseOutcome Hang() { return {Kind::Hang}; }
};

// How the simulated store answers its start.
enum class SimulatedInitOutcome { Succeed, Fail, Hang };

// The app's store: it charges nothing and reaches no network. Every answer comes on a later
// frame, never inside the call. A bought product carries the receipt "sim-<n>" (counted from 1
// per store); a purchase the game leaves pending stays open and is reported again at the next
// start; of starts asked in one frame only the latest is answered. Prices are the catalogue's default price
// texts in "USD" ("$0.99" gives "0.99").
class SimulatedPurchasingService final : public IPurchasingService,
                                         public IStoreController,
                                         public IStoreExtensions {
public:
    static constexpr const char* kNotice = "clawrun: purchases go to the simulated store; nothing is charged";

    // `defaultPrice` gives a product's price text by its id ("$0.99"); empty gives "0".
    explicit SimulatedPurchasingService(
        std::function<std::string(const std::string& productId)> defaultPrice = {});
    ~SimulatedPurchasingService() override;

    SimulatedPurchaseOutcome purchaseOutcome = SimulatedPurchaseOutcome::Complete();
    SimulatedInitOutcome initOutcome = SimulatedInitOutcome::Succeed;
    // Told of every purchase the game closes (confirmed, or answered complete).
    std::function<void(const PurchasingProduct&)> onConfirm;

    // IPurchasingService
    void Initialize(std::weak_ptr<IStoreListener> listener, PurchasingCatalogue catalogue) override;
    IStoreExtensions& Extensions() override { return *this; }

    // IStoreController
    const PurchasingProduct* WithId(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const PurchasingProduct& product) override;

    // IStoreExtensions
    void RestoreTransactions(std::function<void(bool success, std::string error)> onDone) override;
    void SetDeferredPurchaseListener(std::function<void(const PurchasingProduct&)> listener) override {
        deferredListener_ = std::move(listener);
    }

    bool IsReady() const noexcept { return ready_; }
    // The purchases bought and not yet closed, oldest first.
    const std::vector<PurchasingProduct>& OpenPurchases() const noexcept { return open_; }
    int32_t Initializations() const noexcept { return initializations_; }
    // "0.99" from "$0.99"; digits and the point only.
    static std::string DecimalPrice(const std::string& text);

private:
    void Later(std::function<void()> action);
    void Report(const PurchasingProduct& product);
    void Close(const PurchasingProduct& product);

    std::function<std::string(const std::string&)> defaultPrice_;
    std::function<void(const PurchasingProduct&)> deferredListener_;
    std::weak_ptr<IStoreListener> listener_;
    std::map<std::string, PurchasingProduct> products_;
    std::vector<PurchasingProduct> open_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool ready_ = false;
    bool noticed_ = false;
    int32_t receipts_ = 0;
    int32_t initializations_ = 0;
};

}  // namespace platform
