#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "config/tables/meta/iap_config.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "platform/event.h"
#include "platform/purchasing/purchasing_service.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"

namespace platform {
class Preferences;
}

namespace Game::RetentionLayer::IAPs {

// The loading overlay needs no state.
struct LoadingPopupState final : GameSystem::IPopupState {};

// One completed purchase. `TransactionID` is the store's reference of the purchase, never the
// receipt itself: receipts are the player's secret and stay inside the store layer.
struct PurchaseTransaction {
    std::string TransactionID;
    std::string ProductId;
    Quendar::Core::DateTime TimePurchased;
    friend bool operator==(const PurchaseTransaction&, const PurchaseTransaction&) = default;
};

using FinishPurchaseAction = std::function<void(const Quendar::Core::Result<PurchaseTransaction>&)>;

// The steps every store shares: the loading overlay, starting and completing a purchase,
// deferred purchases, failures and prices.
class Module {
public:
    explicit Module(FinishPurchaseAction onFinishPurchase);

    platform::IStoreController* storeController = nullptr;
    bool isRestoring = false;

    void BuyProduct(const std::string& productId);
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchasingProduct& product);
    void DeferredPurchase(const platform::PurchasingProduct& product);
    void HidePopupLoading();
    void OnPurchaseFailed(const platform::PurchasingProduct& product, platform::PurchaseFailureReason reason);
    void OnPurchaseFailed(const platform::PurchasingProduct& product,
                          const platform::PurchaseFailureDescription& failure);
    void OnInitializeFailed(platform::InitializationFailureReason reason);
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message);
    std::string GetProductPrice(const std::string& productId) const;
    std::string GetCurrencyCode(const std::string& productId) const;
    int32_t RestorePurchases(bool isSuccess, const std::string& error);
    void HandleResult() {}

    // The bought products that came without a receipt.
    const std::set<std::string>& PendingRequests() const noexcept { return _pendingRequests; }

private:
    platform::Task<> CompletePurchase(platform::PurchasingProduct product);

    FinishPurchaseAction _onFinishPurchase;
    std::set<std::string> _pendingRequests;
};

// One store's binding of the purchasing service; it also is that service's listener.
class IStoreProcessor : public platform::IStoreListener {
public:
    virtual void Initialize() = 0;
    virtual void BuyProduct(const std::string& productId) = 0;
    virtual void HandleResult() = 0;
    virtual std::string GetProductPrice(const std::string& productId) = 0;
    virtual std::string GetCurrencyCode(const std::string& productId) = 0;
    virtual void RestorePurchase(std::function<void(int32_t)> onComplete) = 0;
};

// Google Play and the App Store: a purchase asked for before the store is ready starts the
// store, and is bought once it is ready when its store id is also its key.
class MobileProcessor : public IStoreProcessor, public std::enable_shared_from_this<MobileProcessor> {
public:
    void Initialize() override;
    void BuyProduct(const std::string& productId) override;
    void HandleResult() override {}
    std::string GetProductPrice(const std::string& productId) override {
        return _module.GetProductPrice(productId);
    }
    std::string GetCurrencyCode(const std::string& productId) override {
        return _module.GetCurrencyCode(productId);
    }
    void RestorePurchase(std::function<void(int32_t)> onComplete) override;

    void OnInitialized(platform::IStoreController& controller,
                       platform::IStoreExtensions& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override {
        _module.OnInitializeFailed(reason);
    }
    void OnInitializeFailed(platform::InitializationFailureReason reason,
                            const std::string& message) override {
        _module.OnInitializeFailed(reason, message);
    }
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchasingProduct& product) override {
        return _module.ProcessPurchase(product);
    }
    void OnPurchaseFailed(const platform::PurchasingProduct& product,
                          platform::PurchaseFailureReason reason) override {
        _module.OnPurchaseFailed(product, reason);
    }
    void OnPurchaseFailed(const platform::PurchasingProduct& product,
                          const platform::PurchaseFailureDescription& failure) override {
        _module.OnPurchaseFailed(product, failure);
    }

    Module& GetModule() noexcept { return _module; }
    const std::string& ProductIdPending() const noexcept { return _productIdPending; }

protected:
    MobileProcessor(FinishPurchaseAction onFinishPurchase, const char* storeName, const char* className,
                    bool deferredBeforeStart);

    platform::IStoreController* _storeController = nullptr;
    platform::IStoreExtensions* _storeExtensions = nullptr;
    std::string _productIdPending;
    Module _module;

private:
    const char* storeName_;
    const char* className_;
    bool deferredBeforeStart_;
};

class AndroidProcessor final : public MobileProcessor {
public:
    explicit AndroidProcessor(FinishPurchaseAction onFinishPurchase)
        : MobileProcessor(std::move(onFinishPurchase), "GooglePlay", "AndroidProcessor", true) {}
};

class IosProcessor final : public MobileProcessor {
public:
    explicit IosProcessor(FinishPurchaseAction onFinishPurchase)
        : MobileProcessor(std::move(onFinishPurchase), "AppleAppStore", "IosProcessor", false) {}
};

// The editor's store: every product for both stores, and no remembered purchase.
class EditorProcessor final : public IStoreProcessor, public std::enable_shared_from_this<EditorProcessor> {
public:
    explicit EditorProcessor(FinishPurchaseAction onFinishPurchase) : _module(std::move(onFinishPurchase)) {}
    void Initialize() override;
    void BuyProduct(const std::string& productId) override;
    void HandleResult() override {}
    std::string GetProductPrice(const std::string& productId) override;
    std::string GetCurrencyCode(const std::string& productId) override;
    void RestorePurchase(std::function<void(int32_t)> onComplete) override {
        if (onComplete) onComplete(0);
    }
    void OnInitialized(platform::IStoreController& controller,
                       platform::IStoreExtensions& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override {
        _module.OnInitializeFailed(reason);
    }
    void OnInitializeFailed(platform::InitializationFailureReason reason,
                            const std::string& message) override {
        _module.OnInitializeFailed(reason, message);
    }
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchasingProduct& product) override {
        return _module.ProcessPurchase(product);
    }
    void OnPurchaseFailed(const platform::PurchasingProduct& product,
                          platform::PurchaseFailureReason reason) override {
        _module.OnPurchaseFailed(product, reason);
    }
    void OnPurchaseFailed(const platform::PurchasingProduct& product,
                          const platform::PurchaseFailureDescription& failure) override {
        _module.OnPurchaseFailed(product, failure);
    }
    Module& GetModule() noexcept { return _module; }

private:
    platform::IStoreController* _storeController = nullptr;
    Module _module;
};

// The desktop store: an empty shell; everything but Initialize raises not-implemented.
class SteamProcessor final : public IStoreProcessor {
public:
    explicit SteamProcessor(std::function<void(const Quendar::Core::Result<std::string>&)> onPurchase)
        : _onPurchase(std::move(onPurchase)) {}
    void Initialize() override {}
    void BuyProduct(const std::string&) override;
    void HandleResult() override;
    std::string GetProductPrice(const std::string&) override;
    std::string GetCurrencyCode(const std::string&) override;
    void RestorePurchase(std::function<void(int32_t)>) override;
    void OnInitialized(platform::IStoreController&, platform::IStoreExtensions&) override;
    void OnInitializeFailed(platform::InitializationFailureReason) override;
    void OnInitializeFailed(platform::InitializationFailureReason, const std::string&) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchasingProduct&) override;
    void OnPurchaseFailed(const platform::PurchasingProduct&, platform::PurchaseFailureReason) override;
    void OnPurchaseFailed(const platform::PurchasingProduct&,
                          const platform::PurchaseFailureDescription&) override;

private:
    std::function<void(const Quendar::Core::Result<std::string>&)> _onPurchase;
};

// The purchase facade: sells the shop's real-money products and reports each completed one by
// its product key.
class API {
public:
    API() = delete;
    static constexpr int32_t VERSION = 1;
    static constexpr const char* CACHE_PRODUCT_RESTORING = "CACHE_PRODUCT_RESTORING";

    // The product key on success, the error text otherwise.
    inline static platform::Event<Quendar::Core::Result<std::string>> OnPurchase;

    // Creates the Google Play processor over the installed purchasing service and starts it.
    static void Initialize();
    static void Buy(const std::string& productKey);
    static std::string GetProductPrice(const std::string& productKey);
    // Reads its argument as a product key.
    static std::string GetCurrencyCode(const std::string& productId);
    static int32_t GetStack(const std::string& productKey);
    static void FinishPurchase(const Quendar::Core::Result<PurchaseTransaction>& result);

    static IStoreProcessor* Processor() noexcept { return _processor.get(); }
    // Where the restored products are noted; the shared preferences when none is set.
    static void SetPreferences(platform::Preferences* preferences) noexcept { preferences_ = preferences; }
    static platform::Preferences& Preferences();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    inline static std::shared_ptr<IStoreProcessor> _processor;
    inline static platform::Preferences* preferences_ = nullptr;
};

// The purchase counts of this process, in the accounts' links, until the account record holds
// them ("<limit type>_<product key>").
struct ProcessPurchaseCounts {
    static void Install();
    // Whether the accounts' count link is this stand-in.
    static bool IsInstalled();
    static int32_t Get(Config::IAPLimitType type, const std::string& productKey);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::RetentionLayer::IAPs
