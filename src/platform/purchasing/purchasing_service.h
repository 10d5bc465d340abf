#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/enums/enum.h"

namespace platform {

// The store's kinds of product.
enum class PurchasingProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
ENUM_NAMES(PurchasingProductType, Consumable, NonConsumable, Subscription)

// Why a purchase did not go through.
enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
ENUM_NAMES(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
           SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)

// Why the store could not start.
enum class InitializationFailureReason : int32_t {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
ENUM_NAMES(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)

// What the game answers for a bought product: done with it, or keep it open until it confirms.
enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };
ENUM_NAMES(PurchaseProcessingResult, Complete, Pending)

// One product of the catalogue: its id in the game's calls, its kind and its id in each store
// ("GooglePlay", "AppleAppStore").
struct ProductDefinition {
    std::string id;
    PurchasingProductType type = PurchasingProductType::Consumable;
    std::map<std::string, std::string> storeIds;
};

// The products the store is started with.
struct PurchasingCatalogue {
    std::vector<ProductDefinition> products;
    void AddProduct(std::string id, PurchasingProductType type, std::map<std::string, std::string> storeIds) {
        products.push_back({std::move(id), type, std::move(storeIds)});
    }
};

// A product as the store knows it; once bought it carries the purchase's receipt and the store's
// reference of the transaction. The receipt is the player's secret: it is never logged, shown or
// stored by the game; the transaction reference names the purchase in mails and backups.
struct PurchasingProduct {
    std::string id;
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionId;
    // The store's price as a decimal number in the invariant form ("0.99"), and its currency.
    std::string localizedPrice;
    std::string isoCurrencyCode;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// Started purchases and confirmations, once the store is ready.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // Null when the catalogue has no such product.
    virtual const PurchasingProduct* WithId(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Closes a purchase the listener left pending.
    virtual void ConfirmPendingPurchase(const PurchasingProduct& product) = 0;
};

// The store's extras: restoring earlier transactions and hearing of purchases that wait for
// payment.
class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool success, std::string error)> onDone) = 0;
    virtual void SetDeferredPurchaseListener(std::function<void(const PurchasingProduct&)> listener) = 0;
};

// What the store tells the game. Every call comes on the main thread, on a later frame than the
// call that caused it.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchasingProduct& product) = 0;
    virtual void OnPurchaseFailed(const PurchasingProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const PurchasingProduct& product,
                                  const PurchaseFailureDescription& failure) = 0;
};

// The store's purchasing service. The listener is held weakly: a listener that is gone hears
// nothing.
class IPurchasingService {
public:
    virtual ~IPurchasingService() = default;
    virtual void Initialize(std::weak_ptr<IStoreListener> listener, PurchasingCatalogue catalogue) = 0;
    // The extensions, also before the store is ready (a deferred listener is set before starting).
    virtual IStoreExtensions& Extensions() = 0;

    // The process-wide service; null when none is installed.
    static void Install(std::shared_ptr<IPurchasingService> service) { installed_ = std::move(service); }
    static IPurchasingService* Installed() noexcept { return installed_.get(); }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        installed_.reset();
    }
#endif

private:
    inline static std::shared_ptr<IPurchasingService> installed_;
};

}  // namespace platform
