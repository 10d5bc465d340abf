/*
 * Runs one purchase or one rewarded advert from the command line against simulated services, and
 * prints what the player would see. Printing versions of the toast, popup, mail and message links
 * are installed in place of the game's own, and most of them pass the call on after printing. The
 * purchase runs on the meta game with a recording popup controller, while the advert boots the
 * real screens and presses the real confirmation popup. Both then step the frame loop until the
 * popups show that the work is over or a frame limit is reached, and leave through the quit path.
 */
#include "app/store_cli.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/boot_cli.h"
#include "app/game_start.h"
#include "app/meta_start.h"
#include "boot/boot_loader.h"
#include "boot/persistent_root.h"
#include "config/loader/loader.h"
#include "meta/adverts/ads_service.h"
#include "meta/links/store_links.h"
#include "meta/mailbox/mails_api.h"
#include "meta/purchases/iaps_api.h"
#include "meta_ui/shop/popups/shop_text_keys.h"
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"
#include "navigation/popup/popup_controller.h"
#include "online/game/g_client.h"
#include "platform/ads/rewarded_ad_sdk.h"
#include "platform/frame_loop.h"
#include "platform/purchasing/simulated_purchasing_service.h"
#include "platform/tasks/task.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

using GameSystem::PopupIndex;
using GameSystem::Port;
using IAPs = RetentionLayer::IAPs::API;
using RetentionLayer::StoreLinks;

// The default limit for a wait: 600 frames of 1/60 second are ten seconds of game time.
constexpr int kMostFrames = 600;
constexpr double kFrame = 1.0 / 60;

// Toasts go to the output and nowhere else.
class PrintingToast final : public IToastNotification {
public:
    void Show(const State& state) override { std::cout << "toast: " << state.Description << std::endl; }
};

// Says each popup asked for through the port, over the popups that answer: a recording controller
// (the purchases) or the game's own (the adverts).
class PrintingPopups final : public GameSystem::IPopupController {
public:
    // The recording controller is shared between inner_ and the isOpen_ function, so both look at
    // the same stack: an index is open while it is on that stack.
    PrintingPopups() {
        auto recording = std::make_shared<GameSystem::RecordingPopupController>();
        inner_ = recording;
        isOpen_ = [recording](PopupIndex index) {
            return std::find(recording->stack.begin(), recording->stack.end(), index) !=
                   recording->stack.end();
        };
    }
    // The two arguments have to describe the same controller, since the printed hides and the
    // waits below trust isOpen while the calls go to inner.
    PrintingPopups(std::shared_ptr<GameSystem::IPopupController> inner,
                   std::function<bool(PopupIndex)> isOpen)
        : inner_(std::move(inner)), isOpen_(std::move(isOpen)) {}

    // The line is printed before the call is passed on, so it precedes anything the popup itself
    // prints.
    platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state,
                                    platform::CancellationToken token) override {
        std::cout << "popup shown: " << platform::EnumName(index) << std::endl;
        return inner_->ShowPopupAsync(index, std::move(state), std::move(token));
    }
    platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken token) override {
        // Whether the popup is open has to be asked before the call is passed on, which may close
        // it. Hiding a popup that is not open prints and counts nothing, but still reaches the
        // inner controller.
        if (IsOpen(index)) {
            std::cout << "popup hidden: " << platform::EnumName(index) << std::endl;
            ++hidesSaid;
        }
        return inner_->HidePopupAsync(index, std::move(token));
    }
    PopupIndex GetTopPopup() const override { return inner_->GetTopPopup(); }
    // Passed on silently: popups closed this way are neither printed nor added to hidesSaid.
    platform::Task<> HideAllPopupAsync(platform::CancellationToken token) override {
        return inner_->HideAllPopupAsync(std::move(token));
    }
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        PopupIndex index, platform::CancellationToken token) override {
        return inner_->GetPopupAsync(index, std::move(token));
    }
    bool IsOpen(PopupIndex index) const { return isOpen_(index); }
    // The number of hides printed so far. The advert command compares it before and after its
    // click to learn whether the hide went through this port.
    int hidesSaid = 0;

private:
    std::shared_ptr<GameSystem::IPopupController> inner_;
    std::function<bool(PopupIndex)> isOpen_;
};

// Turns each line break into a backslash and an n, so a text with several lines stays on one line
// of output. A backslash already in the text is left alone.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// Prints each mail on its way into the mailbox on the save file.
class PrintingMails final : public RetentionLayer::Mails::IMails {
public:
    int32_t GetNextId() const override { return mailbox_.GetNextId(); }
    void AddMail(RetentionLayer::Mails::Mail mail) override {
        std::string goods;
        // Resources are joined as type~id amount, with a comma between them; a mail without
        // resources prints empty brackets.
        for (const auto& r : mail.resources)
            goods += (goods.empty() ? "" : ", ") + platform::EnumName(r.type) + "~" + r.id.ToString() + " " +
                     std::to_string(r.amount);
        // Printing comes first because the mail is moved into the mailbox afterwards.
        std::cout << "mail " << mail.id << ": " << mail.title << " \"" << Escaped(mail.description)
                  << "\" from " << mail.sender << " [" << goods << "] " << mail.expiredDays << " days"
                  << std::endl;
        mailbox_.AddMail(std::move(mail));
    }

private:
    // Ids and storage stay with this mailbox, so a printed mail is also a delivered one.
    RetentionLayer::Mails::MailboxLinks mailbox_;
};

// Replaces the links for the whole process. The caller keeps its own pointer to the popups,
// because the commands go on asking it what is open.
void InstallPrinters(const std::shared_ptr<PrintingPopups>& popups) {
    ToastNotification::Install(std::make_shared<PrintingToast>());
    Port<GameSystem::IPopupController>::Install(popups);
    RetentionLayer::Mails::Links::Install(std::make_shared<PrintingMails>());
    StoreLinks::showMessageAsync = [](std::string title, std::string text, platform::CancellationToken) {
        std::cout << "message: " << title << ": " << text << std::endl;
        return platform::CompletedTask();
    };
    // Prints the transaction and reports completion at once; no backup is made by this command.
    StoreLinks::queueBackupDataAsync = [](std::string transactionId) {
        std::cout << "backup queued for " << transactionId << std::endl;
        return platform::CompletedTask();
    };
}

// Maps the option's word to how the simulated store ends a purchase. A word not listed, including
// an empty one, completes the purchase; "init-fail" and "offline" also land there and get their
// effect in InstallSimulations.
platform::SimulatedPurchaseOutcome StoreOutcome(const std::string& word) {
    using Outcome = platform::SimulatedPurchaseOutcome;
    using Reason = platform::PurchaseFailureReason;
    if (word == "cancel") return Outcome::Fail(Reason::UserCancelled);
    if (word == "decline") return Outcome::Fail(Reason::PaymentDeclined);
    if (word == "deferred") return Outcome::Deferred();
    if (word == "no-receipt") return Outcome::NoReceipt();
    if (word == "hang") return Outcome::Hang();
    return Outcome::Complete();
}

// The same for adverts, with the reward as the fallback. "no-fill" and "unavailable" share an
// error code but fail at different moments: the first when the advert is displayed, the second
// when it is loaded.
platform::SimulatedAdOutcome AdOutcome(const std::string& word) {
    using Outcome = platform::SimulatedAdOutcome;
    if (word == "closed") return Outcome::Closed();
    if (word == "no-fill") return Outcome::DisplayFailed(platform::AdErrorCode::NoFill);
    if (word == "unavailable") return Outcome::LoadFails(platform::AdErrorCode::NoFill);
    if (word == "init-fail") return Outcome::InitFails();
    return Outcome::Reward();
}

// The simulated store calls this for a product's price. It looks the table up on each call, and a
// missing table or product gives an empty price instead of an error.
std::string DefaultPrice(const std::string& productId) {
    const auto table = Config::Loader::IAPConfig();
    const auto* record = table ? table->GetRecordWithProductId(productId) : nullptr;
    return record ? record->defaultPrice : std::string();
}

// Loads the tables and starts the meta game on the player's data with the printers in place.
std::unique_ptr<clawrun::SaveStore> Start(const SimulationOptions& options,
                                          std::shared_ptr<PrintingPopups>& popups) {
    PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    // After a failed load the quit path still runs, and the null result makes the caller exit with
    // 1.
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return nullptr;
    }
    popups = std::make_shared<PrintingPopups>();
    // Printers and simulations go in before the meta game starts, so whatever its start-up shows
    // or asks for already meets them.
    InstallPrinters(popups);
    // Has to come before the fallback below. With "offline" it sets the connection link to answer
    // false, and the fallback fills the link only when it is empty.
    InstallSimulations(options);
    // The simulated store needs no network: the device counts as online unless told otherwise.
    if (!StoreLinks::isConnectedToInternet) StoreLinks::isConnectedToInternet = [] { return true; };
    return OpenSavesAndStartMeta(loop);
}

// The keys the game asks for a rewarded advert with: the confirmation popup's descriptions.
std::vector<std::string> AdvertKeys() {
    // The keys are picked by the description beside them in the shop's text list, so a changed
    // wording there would empty this list and make the advert command refuse every key.
    std::vector<std::string> keys;
    for (const auto& [key, what] : MetaUI::Shop::ShopTextKeys())
        if (what == "advert confirmation") keys.push_back(key);
    return keys;
}

// Tests the condition before each frame, so one that already holds costs no frame. Reaching the
// limit is not reported; a caller that cares has to look at its own state afterwards. The
// condition may have side effects, as the frame counter and the popup lookup below do.
template <class Done>
void StepUntil(Done done, int most = kMostFrames) {
    auto& loop = platform::FrameLoop::Main();
    for (int i = 0; i < most && !done(); ++i) loop.RunFrames(1, kFrame);
}

}  // namespace

SimulationOptions ReadSimulationOptions(const CommandLine& line) {
    return {line.Text("--store-outcome"), line.Text("--ads-outcome")};
}

// Fills only the slots that are still empty: a service installed earlier is kept, and the outcome
// word for it then has no effect. Being offline is shared, so the word given for either service
// cuts the connection for both.
void InstallSimulations(const SimulationOptions& options) {
    if (!platform::IPurchasingService::Installed()) {
        auto store = std::make_shared<platform::SimulatedPurchasingService>(&DefaultPrice);
        store->purchaseOutcome = StoreOutcome(options.store);
        // The failing start is set apart from the purchase outcome, which stays at complete for
        // this word.
        if (options.store == "init-fail") store->initOutcome = platform::SimulatedInitOutcome::Fail;
        platform::IPurchasingService::Install(store);
    }
    if (!platform::IRewardedAdSdk::Installed()) {
        auto sdk = std::make_shared<platform::SimulatedRewardedAdSdk>();
        sdk->outcome = AdOutcome(options.ads);
        platform::IRewardedAdSdk::Install(sdk);
    }
    if (options.store == "offline" || options.ads == "offline")
        StoreLinks::isConnectedToInternet = [] { return false; };
}

void ReadBuyCommand(const CommandLine& line) {
    (void)line.Text("--buy");
    (void)line.Has("--on-purchase");
    (void)ReadSimulationOptions(line);
}

// Starts the game, checks the key, buys, and waits for the loading popup to close before it prints
// the count. The exit code is 0 once the purchase has been asked for, even if it was cancelled or
// declined; the printed lines tell how it ended.
int RunBuyCommand(const CommandLine& line) {
    const std::string key = line.Text("--buy");
    const auto options = ReadSimulationOptions(line);
    std::shared_ptr<PrintingPopups> popups;
    auto saves = Start(options, popups);
    if (!saves) return 1;
    auto& loop = platform::FrameLoop::Main();
    // Null when another purchasing service was installed first. The wait for the start then ends
    // at once, and open purchases are not listed.
    auto* store =
        dynamic_cast<platform::SimulatedPurchasingService*>(platform::IPurchasingService::Installed());
    // The store answers its start a frame later; a store that never starts is bought from anyway.
    StepUntil([&] { return !store || store->IsReady(); }, 60);
    // A listener takes the purchase in place of the mail (the facade mails only when none listens).
    platform::Subscription listener;
    // The subscription is stored in a variable outside this block, so it is still held while the
    // purchase runs.
    if (line.Has("--on-purchase"))
        listener = IAPs::OnPurchase.Subscribe([](const Quendar::Core::Result<std::string>& result) {
            if (result.IsErr())
                std::cout << "purchase failed: " << *result.Message << std::endl;
            else
                std::cout << "purchase: " << result.Value << std::endl;
        });
    // The store's own answer to a key without a row is a toast, which a command must not take
    // for a purchase.
    const auto purchases = Config::Loader::IAPConfig();
    // The table is available only after Start, which is why a wrong key is refused this late and
    // has to leave through the quit path.
    if (!purchases || !purchases->Get(key).Value) {
        std::cerr << "clawrun: no row of the purchase table has the key " << key << "\n";
        loop.RunQuitPath();
        return 1;
    }
    IAPs::Buy(key);
    // The counter makes the condition fail three times, so three frames pass before the loading
    // popup is looked at. Without them the wait could end before the popup had opened. A purchase
    // that hangs runs into the 600-frame limit, and the report below is printed all the same.
    int frames = 0;
    StepUntil([&] { return ++frames > 3 && !popups->IsOpen(PopupIndex::Loading); });
    const auto table = Config::Loader::IAPConfig();
    // The count is kept per limit type and key, so the type is taken from the product's row. It
    // prints 0 when no counter is linked.
    if (const auto* record = table ? table->Get(key).Value : nullptr)
        std::cout << "count " << platform::EnumName(record->iapLimitType) << "_" << key << " "
                  << (StoreLinks::getIAPCount ? StoreLinks::getIAPCount(record->iapLimitType, key) : 0)
                  << std::endl;
    if (RetentionLayer::IAPs::ProcessPurchaseCounts::IsInstalled())
        std::cout << "purchase counts are kept for this process only" << std::endl;
    // Tells of purchases the simulated store still holds as unfinished, which the count alone
    // would not show.
    if (store && !store->OpenPurchases().empty())
        std::cout << store->OpenPurchases().size() << " purchase(s) left open at the store" << std::endl;
    loop.RunQuitPath();
    return 0;
}

void ReadWatchAdCommand(const CommandLine& line) {
    (void)line.Text("--watch-ad");
    (void)ReadSimulationOptions(line);
}

// Asks for an advert as the game would, presses the confirmation popup and prints whether the
// reward came. A refused key, a failed boot or an exception from the advert service exits 1; an
// advert closed early still exits 0 with "not rewarded".
int RunWatchAdCommand(const CommandLine& line) {
    const std::string key = line.Text("--watch-ad");
    const auto options = ReadSimulationOptions(line);
    auto& loop = platform::FrameLoop::Main();
    const std::vector<std::string> keys = AdvertKeys();
    // The key is checked before anything is installed or booted, and the message lists the
    // accepted keys.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        std::string known;
        for (const auto& k : keys) known += (known.empty() ? "" : ", ") + k;
        std::cerr << "clawrun: the game shows no advert for the key " << key << " (it has " << known << ")\n";
        loop.RunQuitPath();
        return 1;
    }
    // The game's own screens headless: the advert asks the real confirmation popup, whose text
    // node is what the player reads.
    InstallSimulations(options);
    // Has to stay in scope to the end, because the controller and the confirmation popup below are
    // plain pointers into the booted game.
    BootedGame game;
    if (!BootWithoutRouting(loop, game)) {
        loop.RunQuitPath();
        return 1;
    }
    auto* controller = game.boot->Root().popups;
    // A shared pointer built from an empty owner holds the controller without ever deleting it, so
    // the wrapper is usable only while the booted game lives. Open here means anywhere in the
    // controller's stack, not just on top.
    auto popups = std::make_shared<PrintingPopups>(
        std::shared_ptr<GameSystem::IPopupController>(std::shared_ptr<void>(), controller),
        [controller](PopupIndex index) {
            const auto stacked = controller->StackedIndices();
            return std::find(stacked.begin(), stacked.end(), index) != stacked.end();
        });
    // Comes after the boot, so that the wrapper takes the place of the popup controller in the
    // port and its calls still reach the real one.
    InstallPrinters(popups);
    // The advert service starts a frame later and fills its first advert a second after.
    StepUntil([] { return Quendar::Ads::API<Quendar::Ads::RewardAds>::IsAdAvailable(""); }, 120);
    // Set by the callback, which holds a reference to it and may run in a later frame, during one
    // of the waits below.
    bool rewarded = false;
    try {
        Port<GameSystem::IAdsService>::Get().Show(key, [&rewarded] {
            rewarded = true;
            std::cout << "reward: granted" << std::endl;
        });
    } catch (const std::exception& e) {
        std::cerr << "clawrun: " << e.what() << "\n";
        loop.RunQuitPath();
        return 1;
    }
    MetaUI::Shop::WatchAdsConfirmationPopup* confirm = nullptr;
    // Ends as soon as the reward is granted or the confirmation popup is on top and its view can
    // be found. If neither happens within the limit, confirm stays null and the click is skipped.
    StepUntil([&] {
        std::shared_ptr<GameSystem::IPopupView> view;
        if (controller->GetTopPopup() == PopupIndex::WatchAdsConfirm &&
            controller->TryGetPopup(PopupIndex::WatchAdsConfirm, view))
            confirm = dynamic_cast<MetaUI::Shop::WatchAdsConfirmationPopup*>(view.get());
        return rewarded || confirm;
    });
    if (!rewarded && confirm) {
        // Forty frames are two thirds of a second.
        loop.RunFrames(40, kFrame);  // its show and the offer's entrance
        const auto* text = confirm->settings.textDescription;
        std::cout << "watch: " << Escaped(text ? text->text() : std::string()) << std::endl;
        // Taken before the click, since the click itself may hide the popup. If the number is
        // unchanged while the popup is gone, the hide did not pass through the port and its line
        // is printed by hand below.
        const int said = popups->hidesSaid;
        confirm->OnClickWatchAds();
        StepUntil([&] { return !popups->IsOpen(PopupIndex::WatchAdsConfirm); });
        // The popup may hide itself past the port.
        if (popups->hidesSaid == said && !popups->IsOpen(PopupIndex::WatchAdsConfirm))
            std::cout << "popup hidden: WatchAdsConfirm" << std::endl;
    }
    std::cout << (rewarded ? "rewarded" : "not rewarded") << std::endl;
    Quendar::Online::GClient::SetLoadingOverlay(nullptr);
    loop.RunQuitPath();
    return 0;
}

}  // namespace Game::App
