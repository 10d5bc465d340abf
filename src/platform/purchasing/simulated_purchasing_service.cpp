/*
 * Plays a store in memory: starts, purchases and restores are queued through Later and answered on
 * a later frame, if the listener still exists by then. A completed purchase enters open_ before
 * the listener hears of it and leaves through Close, either because ProcessPurchase answered
 * Complete or because the game confirmed it afterwards. A new start rebuilds the products but
 * keeps open_, which is how unclosed purchases are reported again.
 */
#include "platform/purchasing/simulated_purchasing_service.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"

namespace platform {
namespace {

// The actions capture the service by raw pointer. Its destructor drops alive_, the weak pointer
// then no longer locks, and an action still waiting is skipped instead of running on a destroyed
// object.
Task<> AfterAFrame(std::weak_ptr<bool> alive, std::function<void()> action) {
    co_await NextFrame(ApplicationExitToken());
    if (alive.lock()) action();
}

// The receipt is left out because a purchase may have none; the transaction id is set for every
// purchase that enters open_.
bool SamePurchase(const PurchasingProduct& a, const PurchasingProduct& b) {
    return a.id == b.id && a.transactionId == b.transactionId;
}

}  // namespace

SimulatedPurchasingService::SimulatedPurchasingService(
    std::function<std::string(const std::string& productId)> defaultPrice)
    : defaultPrice_(std::move(defaultPrice)) {}

SimulatedPurchasingService::~SimulatedPurchasingService() = default;

// Drops every other character, so "$1,299.00" gives "1299.00", and a text without digits or points
// gives "0".
std::string SimulatedPurchasingService::DecimalPrice(const std::string& text) {
    std::string price;
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') price += c;
    return price.empty() ? "0" : price;
}

void SimulatedPurchasingService::Later(std::function<void()> action) {
    IgnoreCancellation(AfterAFrame(alive_, std::move(action))).Forget();
}

void SimulatedPurchasingService::Initialize(std::weak_ptr<IStoreListener> listener,
                                            PurchasingCatalogue catalogue) {
    if (!noticed_) {
        Console::Info(kNotice);
        noticed_ = true;
    }
    ++initializations_;
    listener_ = std::move(listener);
    products_.clear();
    for (const auto& definition : catalogue.products) {
        PurchasingProduct product;
        product.id = definition.id;
        product.localizedPrice = DecimalPrice(defaultPrice_ ? defaultPrice_(definition.id) : std::string());
        product.isoCurrencyCode = "USD";
        products_[definition.id] = std::move(product);
    }
    // The outcome is fixed at the call, so changing initOutcome before the frame comes affects
    // only later starts.
    const auto outcome = initOutcome;
    // Only the latest start is answered, as a store does when asked again before it answered.
    const int32_t start = initializations_;
    Later([this, outcome, start] {
        // With two starts in one frame the counter stands at 2 when the answers run: the first
        // holds 1 and returns, the second holds 2 and answers.
        if (start != initializations_) return;
        auto listener = listener_.lock();
        if (!listener) return;
        switch (outcome) {
            case SimulatedInitOutcome::Succeed: {
                ready_ = true;
                listener->OnInitialized(*this, *this);
                // What was bought and never closed comes back, as a real store does it.
                const auto open = open_;
                // Walks a copy, since a Complete answer makes Close erase from open_ during the
                // loop.
                for (const auto& product : open) Report(product);
                break;
            }
            case SimulatedInitOutcome::Fail:
                listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                             "the simulated store was told to fail");
                break;
            case SimulatedInitOutcome::Hang:
                break;
        }
    });
}

const PurchasingProduct* SimulatedPurchasingService::WithId(const std::string& productId) const {
    const auto it = products_.find(productId);
    // The pointer leads into products_ and is valid only until the next Initialize clears the map.
    return it == products_.end() ? nullptr : &it->second;
}

void SimulatedPurchasingService::InitiatePurchase(const std::string& productId) {
    const auto outcome = purchaseOutcome;
    Later([this, productId, outcome] {
        auto listener = listener_.lock();
        if (!listener) return;
        const auto* known = WithId(productId);
        // Checked before the outcome is looked at, so an unknown product fails even when the store
        // is set to complete purchases.
        if (!ready_ || !known) {
            PurchasingProduct unknown;
            unknown.id = productId;
            listener->OnPurchaseFailed(unknown, PurchaseFailureReason::ProductUnavailable);
            return;
        }
        // A copy, so the receipt and transaction id never end up in the catalogue entry.
        PurchasingProduct product = *known;
        switch (outcome.kind) {
            case SimulatedPurchaseOutcome::Kind::Complete:
                product.hasReceipt = true;
                // A simulated receipt holds nothing secret, so it doubles as the reference.
                product.receipt = "sim-" + std::to_string(++receipts_);
                product.transactionId = product.receipt;
                // Must come before Report: a Complete answer closes the purchase at once, and
                // Close only finds what is already in open_.
                open_.push_back(product);
                Report(product);
                break;
            case SimulatedPurchaseOutcome::Kind::NoReceipt:
                // Draws on the same counter as receipts, so a purchase after "sim-1" gets "sim-2"
                // whichever of the two kinds it is.
                product.transactionId = "sim-" + std::to_string(++receipts_);
                open_.push_back(product);
                Report(product);
                break;
            case SimulatedPurchaseOutcome::Kind::Deferred:
                // The purchase does not enter open_, so no later start or restore reports it.
                if (deferredListener_) deferredListener_(product);
                break;
            case SimulatedPurchaseOutcome::Kind::Fail:
                listener->OnPurchaseFailed(product, outcome.reason);
                break;
            case SimulatedPurchaseOutcome::Kind::Hang:
                break;
        }
    });
}

void SimulatedPurchasingService::Report(const PurchasingProduct& product) {
    auto listener = listener_.lock();
    // With the listener gone the purchase stays open for the next start or restore.
    if (!listener) return;
    if (listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) Close(product);
}

void SimulatedPurchasingService::Close(const PurchasingProduct& product) {
    const auto it = std::find_if(open_.begin(), open_.end(),
                                 [&](const PurchasingProduct& p) { return SamePurchase(p, product); });
    // A purchase that is not open is ignored, so confirming twice calls onConfirm once.
    if (it == open_.end()) return;
    // Copied before the erase because the caller's product may itself be an element of open_. The
    // callback then runs with the purchase already removed.
    const PurchasingProduct closed = *it;
    open_.erase(it);
    if (onConfirm) onConfirm(closed);
}

void SimulatedPurchasingService::ConfirmPendingPurchase(const PurchasingProduct& product) {
    Close(product);
}

void SimulatedPurchasingService::RestoreTransactions(
    std::function<void(bool success, std::string error)> onDone) {
    Later([this, onDone = std::move(onDone)] {
        const auto open = open_;
        for (const auto& product : open) Report(product);
        // Called after every open purchase was reported, and also when there was none.
        if (onDone) onDone(true, std::string());
    });
}

}  // namespace platform
