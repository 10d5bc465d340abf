/*
 * Runs in-app purchases from the request to the grant. API::Buy turns a product key into the
 * store's product id and hands it to the processor, which passes it to its Module once the store
 * has given it a controller. The store's answer comes back to the Module, which counts, grants and
 * saves the purchase before confirming it; the grant goes through API::FinishPurchase to the
 * OnPurchase subscribers or, without any, into a mail. The process-wide counts at the end can
 * serve as the purchase counter behind StoreLinks.
 */
#include "meta/purchases/iaps_api.h"

#include <map>
#include <utility>

#include "config/loader/loader.h"
#include "core/data/save_group.h"
#include "core/task_helper.h"
#include "meta/links/mails.h"
#include "meta/links/store_links.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/prefs/preferences.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::IAPs {
namespace {

using Quendar::Core::Result;
namespace Console = platform::Console;
using GameSystem::PopupIndex;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

constexpr int32_t kMailExpiryDays = 7;

void Toast(const std::string& text) {
    ToastNotification::Show({text, 0.5f, ToastStyle::Box});
}

std::shared_ptr<const Config::IAPConfig> Table() {
    return Config::Loader::IAPConfig();
}

// Null means either that no table is loaded or that no record has this id, so callers must test
// it. The pointer is borrowed from the table and meant for use at once, not for keeping.
const Config::IAPRecord* RecordWithProductId(const std::string& productId) {
    const auto table = Table();
    return table ? table->GetRecordWithProductId(productId) : nullptr;
}

const Config::IAPRecord* RecordWithKey(const std::string& productKey) {
    const auto table = Table();
    return table ? table->Get(productKey).Value : nullptr;
}

// With no counter linked the count reads as 0, so a positive limit is never reached.
int32_t IapCount(const Config::IAPRecord& record) {
    return StoreLinks::getIAPCount ? StoreLinks::getIAPCount(record.iapLimitType, record.dataKey) : 0;
}

// The texts are taken by value because a coroutine's reference parameters could dangle once it is
// suspended. With no dialog linked, the message goes to the error log instead of the screen.
platform::Task<> ShowMessageAsync(std::string title, std::string text, platform::CancellationToken token) {
    if (!StoreLinks::showMessageAsync) {
        Console::Error(title + ": " + text);
        co_return;
    }
    co_await StoreLinks::showMessageAsync(std::move(title), std::move(text), std::move(token));
}

// Started without waiting: the caller goes on at once, and a failure to show the popup is only
// logged.
void OpenLoading() {
    platform::StartLoggingFailures([] {
        return Popups::Get().ShowPopupAsync(PopupIndex::Loading, std::make_shared<LoadingPopupState>(), {});
    });
}

platform::Task<> HideLoadingAsync(platform::CancellationToken token) {
    co_await Popups::Get().HidePopupAsync(PopupIndex::Loading, std::move(token));
}

// Without a table the catalogue is empty. Otherwise each record becomes one product, listed under
// its own product id for every store name given.
platform::PurchasingCatalogue Catalogue(std::initializer_list<const char*> stores) {
    platform::PurchasingCatalogue catalogue;
    if (const auto table = Table())
        for (const auto& record : table->Records().Values()) {
            std::map<std::string, std::string> ids;
            for (const char* store : stores) ids[store] = record.productId;
            // The cast carries the number over unchanged, so the product types in the config must
            // keep the same values as the platform's enum.
            catalogue.AddProduct(record.productId,
                                 static_cast<platform::PurchasingProductType>(record.productType),
                                 std::move(ids));
        }
    return catalogue;
}

}  // namespace

// --- Module ---

Module::Module(FinishPurchaseAction onFinishPurchase) : _onFinishPurchase(std::move(onFinishPurchase)) {
    _pendingRequests.clear();
}

// The overlay opens before the store is asked, so that even an immediate answer finds it there to
// close. Restored, completed, deferred and failed purchases each close it.
void Module::BuyProduct(const std::string& productId) {
    OpenLoading();
    if (storeController) storeController->InitiatePurchase(productId);
}

platform::PurchaseProcessingResult Module::ProcessPurchase(const platform::PurchasingProduct& product) {
    // During a restore, purchases are only noted in the preferences: no count, no grant. Each id
    // is appended behind a \"~\", so restoring a and then b turns an empty entry into \"~a~b\",
    // with a separator at the front. Complete tells the store that nothing more will follow for
    // this purchase.
    if (isRestoring) {
        Console::Error("Restoring: " + product.id);
        auto& prefs = API::Preferences();
        const std::string previous = prefs.GetString(API::CACHE_PRODUCT_RESTORING, "");
        prefs.SetString(API::CACHE_PRODUCT_RESTORING, previous + "~" + product.id);
        HidePopupLoading();
        return platform::PurchaseProcessingResult::Complete;
    }
    Console::Error("Process: " + product.id);
    Console::Log("Purchase detected");
    if (product.hasReceipt)
        platform::LogFailures(CompletePurchase(product)).Forget();
    else
        _pendingRequests.insert(product.id);
    // Pending keeps the purchase open at the store while CompletePurchase works; its
    // ConfirmPendingPurchase is what closes it.
    return platform::PurchaseProcessingResult::Pending;
}

// The store closes a purchase only once the game holds it on disk: the count, the pending list,
// the grant (or its mail) and the backup request go into one save group, which is written before
// the purchase is confirmed. A kill before the confirm makes the store report the purchase again
// at the next start, so it is handed over twice rather than lost.
platform::Task<> Module::CompletePurchase(platform::PurchasingProduct product) {
    // The product comes in by value, since this coroutine may go on after ProcessPurchase has
    // returned and the store's reference is gone.
    const auto token = platform::ApplicationExitToken();
    const PurchaseTransaction transaction{product.transactionId, product.id, Timers::Timer::Instance().Now()};
    const auto* record = RecordWithProductId(product.id);
    // An unknown product returns before the save group, so it is not counted, granted or
    // confirmed.
    if (!record) {
        const std::string text = "Record " + product.id + " not found!";
        Console::Log(text);
        HidePopupLoading();
        co_await ShowMessageAsync("#error", text, token);
        co_return;
    }
    // The limit applies only to restoreable products with a positive maxStack. With maxStack 1 and
    // a count of 1, 1 >= 1 refuses a second grant; with maxStack 0 there is no limit.
    if (record->isRestoreable && record->maxStack > 0 && IapCount(*record) >= record->maxStack) {
        Console::Log("Iap count exceeded");
        HidePopupLoading();
        co_await ShowMessageAsync("#error", "Iap count exceeded", token);
        co_return;
    }
    // Copied out of the record so that the save group below does not depend on the table's
    // pointer.
    const Config::IAPLimitType limitType = record->iapLimitType;
    const std::string dataKey = record->dataKey;
    // The overlay closes before the grant (its hide takes it off the popup stack at once), so the
    // screen the player bought from is the top popup again when the grant asks whether it takes it.
    auto hidden = HideLoadingAsync(token);
    // Everything that marks the purchase as handed over happens inside this one group. Work moved
    // out of it could reach the disk without the rest, or the rest without it.
    Quendar::Core::SaveGroup::Run([&] {
        if (StoreLinks::increaseIAP) StoreLinks::increaseIAP(limitType, dataKey);
        _pendingRequests.erase(product.id);
        if (_onFinishPurchase) _onFinishPurchase(Result<PurchaseTransaction>::Ok(transaction));
    });
    // On a failed write the return skips the confirm, which is what leaves the purchase open.
    if (!Quendar::Core::SaveGroup::Flush()) {
        Console::Error("[IAP Module] The purchase of " + product.id +
                       " could not be written; it stays open at the store");
        co_await std::move(hidden);
        co_return;
    }
    if (storeController) storeController->ConfirmPendingPurchase(product);
    // The hide started above is awaited on this way out as on the failed one, so an error in it
    // surfaces in this task.
    co_await std::move(hidden);
}

// Nothing is granted or counted here; a deferred purchase still waits for approval, and the grant
// belongs to ProcessPurchase.
void Module::DeferredPurchase(const platform::PurchasingProduct& product) {
    HidePopupLoading();
    const auto* record = RecordWithProductId(product.id);
    if (!record) {
        Console::Error("Record " + product.id + " not found!");
        return;
    }
    // A maxStack below 1 means no limit. With maxStack 1, a count of 0 shows the toast, while a
    // count of 1 only writes to the log.
    if (IapCount(*record) < record->maxStack || record->maxStack < 1)
        Toast("Order processing, please wait!");
    else
        Console::Error("Iap count exceeded");
}

// For callers that cannot wait, such as the store's callbacks; CompletePurchase uses
// HideLoadingAsync instead, because it awaits the end of the hide.
void Module::HidePopupLoading() {
    platform::StartLoggingFailures([] { return Popups::Get().HidePopupAsync(PopupIndex::Loading, {}); });
}

// A failure ends here with the overlay closed and a warning logged; no count changes.
void Module::OnPurchaseFailed(const platform::PurchasingProduct&, platform::PurchaseFailureReason reason) {
    HidePopupLoading();
    Console::Warning("[IAP Module] In-App Purchase Failed: " + platform::EnumName(reason));
}

void Module::OnPurchaseFailed(const platform::PurchasingProduct&,
                              const platform::PurchaseFailureDescription& failure) {
    HidePopupLoading();
    Console::Warning("[IAP Module] In-App Purchase Failed: " + failure.message);
}

void Module::OnInitializeFailed(platform::InitializationFailureReason reason) {
    Console::Warning("[IAP Module] In-App Purchasing Initialization Failed: " + platform::EnumName(reason));
}

void Module::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) {
    Console::Warning("[IAP Module] In-App Purchasing Initialization Failed: ]" + platform::EnumName(reason) +
                     " - " + message);
}

// The store's own price comes first: a price of \"4.99\" with the code \"EUR\" reads \"4.99 EUR\".
// Before the store is ready, or for a product it does not know, the table's default price stands
// in, and without a record a fixed null text.
std::string Module::GetProductPrice(const std::string& productId) const {
    if (storeController)
        if (const auto* product = storeController->WithId(productId))
            return product->localizedPrice + " " + product->isoCurrencyCode;
    const auto* record = RecordWithProductId(productId);
    return record ? record->defaultPrice : std::string(Quendar::Core::kValueIsNull);
}

std::string Module::GetCurrencyCode(const std::string& productId) const {
    if (storeController)
        if (const auto* product = storeController->WithId(productId)) return product->isoCurrencyCode;
    return "USD";
}

int32_t Module::RestorePurchases(bool, const std::string&) {
    return 0;
}

// --- Google Play and App Store ---

MobileProcessor::MobileProcessor(FinishPurchaseAction onFinishPurchase, const char* storeName,
                                 const char* className, bool deferredBeforeStart)
    : _module(std::move(onFinishPurchase)),
      storeName_(storeName),
      className_(className),
      deferredBeforeStart_(deferredBeforeStart) {}

// Calls for a processor owned by a shared_ptr, because the service and the listener get it through
// weak_from_this. Success is reported later through OnInitialized; a missing service is reported
// as a failure straight away.
void MobileProcessor::Initialize() {
    auto* service = platform::IPurchasingService::Installed();
    if (!service) {
        _module.OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable,
                                   "no purchasing service is installed");
        return;
    }
    // The flag picks one of two moments for the deferred listener: here, before the service
    // starts, or in OnInitialized once the store has handed over its extensions.
    if (deferredBeforeStart_) {
        std::weak_ptr<MobileProcessor> weak = weak_from_this();
        // The weak pointer keeps the listener from prolonging the processor's life; once the
        // processor is gone the call does nothing.
        service->Extensions().SetDeferredPurchaseListener([weak](const platform::PurchasingProduct& product) {
            if (auto self = weak.lock()) self->_module.DeferredPurchase(product);
        });
    }
    service->Initialize(weak_from_this(), Catalogue({storeName_}));
}

void MobileProcessor::OnInitialized(platform::IStoreController& controller,
                                    platform::IStoreExtensions& extensions) {
    Console::Log(std::string("[In-App Purchasing] ") + className_ + ".OnInitialized Successfully");
    // Two copies with different uses: this one tells BuyProduct whether the store is ready, the
    // Module's one carries out purchases and price lookups.
    _storeController = &controller;
    _module.storeController = &controller;
    // The remembered id is looked up as a product key; it is never cleared.
    if (!_productIdPending.empty())
        if (const auto* record = RecordWithKey(_productIdPending)) _module.BuyProduct(record->productId);
    _storeExtensions = &extensions;
    if (!deferredBeforeStart_) {
        std::weak_ptr<MobileProcessor> weak = weak_from_this();
        extensions.SetDeferredPurchaseListener([weak](const platform::PurchasingProduct& product) {
            if (auto self = weak.lock()) self->_module.DeferredPurchase(product);
        });
    }
}

// Before the store is ready the id is remembered and the start is tried again, so that
// OnInitialized can take up the request.
void MobileProcessor::BuyProduct(const std::string& productId) {
    if (_storeController) {
        _module.BuyProduct(productId);
        return;
    }
    _productIdPending = productId;
    Initialize();
}

void MobileProcessor::RestorePurchase(std::function<void(int32_t)> onComplete) {
    // Without the extensions nothing would ever clear the flag, and every later purchase would
    // be noted as restored and never handed over; so the flag is set only when a restore runs.
    if (!_storeExtensions) return;
    _module.isRestoring = true;
    std::weak_ptr<MobileProcessor> weak = weak_from_this();
    // onComplete runs even when the processor is gone by then, and gets 0 whatever the store
    // reports, as both of the store's arguments are ignored.
    _storeExtensions->RestoreTransactions([weak, onComplete = std::move(onComplete)](bool, std::string) {
        if (auto self = weak.lock()) self->_module.isRestoring = false;
        if (onComplete) onComplete(0);
    });
}

// --- Editor ---

void EditorProcessor::Initialize() {
    auto* service = platform::IPurchasingService::Installed();
    if (!service) {
        _module.OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable,
                                   "no purchasing service is installed");
        return;
    }
    std::weak_ptr<EditorProcessor> weak = weak_from_this();
    service->Extensions().SetDeferredPurchaseListener([weak](const platform::PurchasingProduct& product) {
        if (auto self = weak.lock()) self->_module.DeferredPurchase(product);
    });
    // Products are registered under both store names, so the editor can stand in for either store.
    service->Initialize(weak_from_this(), Catalogue({"GooglePlay", "AppleAppStore"}));
}

void EditorProcessor::OnInitialized(platform::IStoreController& controller, platform::IStoreExtensions&) {
    Console::Log("[In-App Purchasing] EditorProcessor.OnInitialized Successfully");
    _storeController = &controller;
    _module.storeController = &controller;
}

// Before the store is ready this only starts the initialization again. Unlike MobileProcessor it
// does not remember the id, so the caller has to ask once more.
void EditorProcessor::BuyProduct(const std::string& productId) {
    if (_storeController)
        _module.BuyProduct(productId);
    else
        Initialize();
}

// Until the store is ready a fixed text is returned, without a look at the table.
std::string EditorProcessor::GetProductPrice(const std::string& productId) {
    return _storeController ? _module.GetProductPrice(productId) : "Default USD";
}

std::string EditorProcessor::GetCurrencyCode(const std::string& productId) {
    return _storeController ? _module.GetCurrencyCode(productId) : "USD";
}

// --- Desktop ---

namespace {
// Being noreturn, it lets the methods below that have a return type end without a return
// statement.
[[noreturn]] void NotImplemented(const char* what) {
    platform::Throw(platform::ExceptionKind::NotImplemented, std::string("SteamProcessor.") + what);
}
}  // namespace

void SteamProcessor::BuyProduct(const std::string&) {
    NotImplemented("BuyProduct");
}
void SteamProcessor::HandleResult() {
    NotImplemented("HandleResult");
}
std::string SteamProcessor::GetProductPrice(const std::string&) {
    NotImplemented("GetProductPrice");
}
std::string SteamProcessor::GetCurrencyCode(const std::string&) {
    NotImplemented("GetCurrencyCode");
}
void SteamProcessor::RestorePurchase(std::function<void(int32_t)>) {
    NotImplemented("RestorePurchase");
}
void SteamProcessor::OnInitialized(platform::IStoreController&, platform::IStoreExtensions&) {
    NotImplemented("OnInitialized");
}
void SteamProcessor::OnInitializeFailed(platform::InitializationFailureReason) {
    NotImplemented("OnInitializeFailed");
}
void SteamProcessor::OnInitializeFailed(platform::InitializationFailureReason, const std::string&) {
    NotImplemented("OnInitializeFailed");
}
platform::PurchaseProcessingResult SteamProcessor::ProcessPurchase(const platform::PurchasingProduct&) {
    NotImplemented("ProcessPurchase");
}
void SteamProcessor::OnPurchaseFailed(const platform::PurchasingProduct&, platform::PurchaseFailureReason) {
    NotImplemented("OnPurchaseFailed");
}
void SteamProcessor::OnPurchaseFailed(const platform::PurchasingProduct&,
                                      const platform::PurchaseFailureDescription&) {
    NotImplemented("OnPurchaseFailed");
}

// --- API ---

void API::Initialize() {
    // It has to be a shared_ptr, or weak_from_this inside the processor would yield an empty
    // pointer. The callback passed here is how the Module's finished purchases get back to this
    // class.
    _processor = std::make_shared<AndroidProcessor>(&API::FinishPurchase);
    _processor->Initialize();
}

// The checks run from the harmless to the fatal: an unknown key and a missing connection each give
// a toast, while a call before Initialize throws.
void API::Buy(const std::string& productKey) {
    const auto* record = RecordWithKey(productKey);
    if (!record) {
        Toast("No found record in IAP");
        return;
    }
    if (!StoreLinks::IsConnectedToInternet()) {
        Toast("Need Internet Connection");
        return;
    }
    if (!_processor)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "IAPs.API is not initialized");
    _processor->BuyProduct(record->productId);
}

// Works before Initialize too, with the table's default price; an unknown key gives the text
// \"Error\", so the result is for display and not for parsing.
std::string API::GetProductPrice(const std::string& productKey) {
    const auto* record = RecordWithKey(productKey);
    if (!record) return "Error";
    return _processor ? _processor->GetProductPrice(record->productId) : record->defaultPrice;
}

// The argument is looked up as a product key, like in GetProductPrice, and only the record's
// product id goes on to the processor.
std::string API::GetCurrencyCode(const std::string& productId) {
    const auto* record = RecordWithKey(productId);
    if (!record) return "Error";
    return _processor ? _processor->GetCurrencyCode(record->productId) : "USD";
}

// -1 stands for an unknown key. The Module treats any maxStack below 1 as no limit, so callers
// must tell -1 apart from a real value.
int32_t API::GetStack(const std::string& productKey) {
    const auto* record = RecordWithKey(productKey);
    return record ? record->maxStack : -1;
}

// Called by the Module inside its save group, so the writes made here belong to the same save as
// the purchase count. Exactly one receiver is served: the subscribers if there are any, otherwise
// the mailbox, so a purchase reported with no shop screen listening still reaches the player.
void API::FinishPurchase(const Result<PurchaseTransaction>& result) {
    using Mails::Mail;
    const bool subscribed = OnPurchase.Count() > 0;
    if (!result.IsErr()) {
        const auto& transaction = result.Value;
        const auto* record = RecordWithProductId(transaction.ProductId);
        if (subscribed) {
            // Subscribers get the record's dataKey, or the store's product id when the table has
            // no such record.
            OnPurchase.Invoke(Result<std::string>::Ok(record ? record->dataKey : transaction.ProductId));
        } else {
            // The mail carries the record's economies as its reward; without a record the list is
            // empty and the mail only names the product and the transaction.
            Mail mail(Mails::Links::GetNextId(), "#purchase_success",
                      transaction.ProductId + "\n" + transaction.TransactionID, "#admin",
                      record ? record->economies : std::vector<Resource>{}, kMailExpiryDays,
                      Mail::States::None);
            mail.sentTime = Timers::Timer::Instance().Now();
            Mails::Links::AddMail(std::move(mail));
        }
        // Requested after either kind of grant, but not after an error. The id is copied because
        // the backup task may outlive the transaction it came from.
        if (StoreLinks::queueBackupDataAsync) {
            const std::string id = transaction.TransactionID;
            platform::StartLoggingFailures([id] { return StoreLinks::queueBackupDataAsync(id); });
        }
        return;
    }
    const std::string message = result.Message->empty() ? std::string() : *result.Message;
    if (subscribed) {
        // An empty message is replaced by a general key here and by another one in the mail below,
        // so the player is never shown a blank error.
        OnPurchase.Invoke(Result<std::string>::Err(message.empty() ? "#unexpected_error" : message));
        return;
    }
    auto mail = Mail::NoReward(Mails::Links::GetNextId(), "#purchase_error",
                               message.empty() ? "#purchase_error_desc" : message, "#admin", kMailExpiryDays,
                               Mail::States::None);
    mail.sentTime = Timers::Timer::Instance().Now();
    Mails::Links::AddMail(std::move(mail));
}

// A store set in preferences_ takes precedence over the shared one.
platform::Preferences& API::Preferences() {
    return preferences_ ? *preferences_ : platform::Preferences::Shared();
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    // Dropping the processor also silences its listeners, as they hold it only weakly.
    _processor.reset();
    OnPurchase.Clear();
    preferences_ = nullptr;
}
#endif

// --- Process counts ---

namespace {
// Created on first use, so it does not depend on the order in which static objects are built. The
// counts live in memory only and end with the process.
std::map<std::string, int32_t>& Counts() {
    static std::map<std::string, int32_t> counts;
    return counts;
}
// The limit type is part of the key, so one product is counted separately under each type.
std::string CountKey(Config::IAPLimitType type, const std::string& productKey) {
    return platform::EnumName(type) + "_" + productKey;
}
}  // namespace

void ProcessPurchaseCounts::Install() {
    StoreLinks::getIAPCount = &ProcessPurchaseCounts::Get;
    StoreLinks::increaseIAP = [](Config::IAPLimitType type, const std::string& productKey) {
        // A missing entry starts at 0, so the first purchase makes it 1.
        ++Counts()[CountKey(type, productKey)];
    };
    StoreLinks::clearIAP = [](Config::IAPLimitType type, const std::string& productKey) {
        Counts().erase(CountKey(type, productKey));
    };
}

bool ProcessPurchaseCounts::IsInstalled() {
    using Count = int32_t (*)(Config::IAPLimitType, const std::string&);
    // target answers only for a stored callable of exactly this pointer type, so an empty link or
    // a lambda gives null and counts as not installed.
    const auto* target = StoreLinks::getIAPCount.target<Count>();
    return target && *target == &ProcessPurchaseCounts::Get;
}

int32_t ProcessPurchaseCounts::Get(Config::IAPLimitType type, const std::string& productKey) {
    // Uses find so that merely asking for a count adds no entry.
    const auto it = Counts().find(CountKey(type, productKey));
    return it == Counts().end() ? 0 : it->second;
}

#ifndef CLAWRUN_RELEASE
void ProcessPurchaseCounts::ResetForTesting() {
    Counts().clear();
}
#endif

}  // namespace Game::RetentionLayer::IAPs
