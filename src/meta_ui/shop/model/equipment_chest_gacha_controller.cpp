/*
 * Keeps what a chest card shows (pity lines, prices, the resource to pay with) and runs the
 * chest's openings, paid or by advert. RefreshData recomputes the shown values at construction,
 * after a successful opening and when the daily timer fires. An advert goes from RerollAsync
 * through the service's callback to OnAdvertWatched, which counts it and starts a free opening.
 * Openings and adverts outlast a single call, so the code guards the controller's lifetime with
 * shared, weak and alive pointers. Those rely on the controller being owned by a shared_ptr.
 */
#include "meta_ui/shop/model/equipment_chest_gacha_controller.h"

#include <chrono>
#include <exception>
#include <set>
#include <utility>

#include "meta/adverts/ads_service.h"
#include "meta/economy/inventories_api.h"
#include "meta/gacha/equipment_chest.h"
#include "meta/offers/shops_api.h"
#include "meta/time/timer.h"
#include "meta_ui/shop/model/equipment_chest_operations.h"
#include "meta_ui/shop/states/equipment_chest_popup_states.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/shop_view.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::MetaUI::Shop {
namespace {

using Wallet = RetentionLayer::Economy::Inventories::API;
using Banners = RetentionLayer::GachaSystems::EquipmentChestBanners;
using Timer = RetentionLayer::Timers::Timer;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Views = GameSystem::Port<GameSystem::IViewController>;
using ChestType = Config::ChestType;

// Records whose missing pity presets were already reported.
std::set<int32_t>& ReportedRecords() {
    // One set serves all controllers, so a chest whose controller is rebuilt is not reported
    // again.
    static std::set<int32_t> reported;
    return reported;
}

std::string LineWithNumber(std::string line, int32_t number) {
    const auto at = line.find("{0}");
    // Only the first placeholder is replaced, and 3 is the length of "{0}". With 7, the rare line
    // ends in "in <#5BD0FF>7</color> open(s)"; a line without a placeholder comes back unchanged.
    if (at != std::string::npos) line.replace(at, 3, std::to_string(number));
    return line;
}

// The unnamed pointer is never read. It sits in the coroutine's frame and so keeps its object
// alive until the task has finished.
platform::Task<> HoldingWhile(platform::Task<> task, std::shared_ptr<const void>) {
    co_await std::move(task);
}

platform::Task<> ShowRates(std::shared_ptr<EquipmentRatePopupState> state) {
    if (!Popups::IsInstalled()) co_return;
    platform::CancellationToken none;
    co_await Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::EquipmentRate, std::move(state), none);
}

// Input on the shop back on, however the opening ends.
struct InteractableAgain {
    IShopView* view = nullptr;
    // Runs on an early return and on an exception alike, so a failed opening cannot leave the shop
    // locked.
    ~InteractableAgain() {
        if (view) view->SetInteractableView(true);
    }
};

}  // namespace

EquipmentChestGachaController::EquipmentChestGachaController(ChestType chestType, int32_t configId)
    : _configId(configId), _chestType(chestType) {
    try {
        RefreshData();
    } catch (const std::exception&) {
        platform::Console::Exception(std::current_exception());
    }
    _adsService = Ads::Service::Create(kAdsDescriptionKey);
    if (IsCanRerollWithChestType(_chestType)) {
        // The maximum must be read before the check below, which compares against it. Chests
        // without adverts keep 0.
        _maxRerollTimes = RetentionLayer::Shops::API::GetMaxWatchAds(_chestType);
        // If today's adverts were already used up before this controller existed, the reset has to
        // be armed here, as no further advert will do it.
        if (IsNotEnoughRerollTimes()) CooldownAds();
    }
}

EquipmentChestGachaController::~EquipmentChestGachaController() = default;

std::vector<std::string> EquipmentChestGachaController::GetDescription(ChestType type, int32_t chestId) {
    struct Line {
        const char* text;
        size_t preset;
        const char* name;
    };
    std::vector<Line> lines;
    switch (type) {
        case ChestType::Limited:
        case ChestType::Legendary:
        case ChestType::Gold:
            // The presets are stored with Epic at 0 and S-Epic at 1, while the card lists S-Epic
            // first. For presets {10, 60} the lines say S-Epic in 60, then Epic in 10; with {10}
            // alone only the Epic line remains.
            lines = {{kSEpicLine, 1, "S-Epic"}, {kEpicLine, 0, "Epic"}};
            break;
        case ChestType::Silver:
            lines = {{kRareLine, 0, "Rare"}};
            break;
        default:
            return {};
    }
    const std::vector<int32_t> pity = EquipmentChestOperations::GetPityTrigger(chestId);
    std::vector<std::string> description;
    for (const auto& line : lines) {
        if (line.preset < pity.size()) {
            description.push_back(LineWithNumber(line.text, pity[line.preset]));
            continue;
        }
        // The insertion succeeds only the first time, and the key is the chest alone, so a record
        // lacking both presets logs just the first one.
        if (ReportedRecords().insert(chestId).second)
            platform::Console::Error("Chest record " + std::to_string(chestId) +
                                     " has no pity preset at position " + std::to_string(line.preset) +
                                     " for its \"" + line.name + "\" line; the line is left out");
    }
    return description;
}

std::tuple<Resource, Resource, Resource> EquipmentChestGachaController::GetCost(int32_t configId,
                                                                                ChestType chestType) {
    const auto& record = Banners::Record(configId);
    const Resource& main = record.mainCost;
    const int32_t owned = Wallet::GetResource(main.type, main.id);
    // Chests without adverts switch to the substitute resource once none of the main one is owned.
    // Owning a single unit is enough to stay on the main resource, even if that does not cover ten
    // openings. The middle value is the main cost in both cases.
    if (!IsCanRerollWithChestType(chestType) && owned < 1) {
        const Resource& sub = record.subCost;
        return {Resource(sub.type, sub.id, Wallet::GetResource(sub.type, sub.id)), main, sub};
    }
    return {Resource(main.type, main.id, owned), main, main};
}

bool EquipmentChestGachaController::IsCanRerollWithChestType(ChestType chestType) {
    return chestType == ChestType::Gold || chestType == ChestType::Silver;
}

void EquipmentChestGachaController::RefreshData() {
    _description = GetDescription(_chestType, _configId);
    // If the record is missing, this raises before any price is assigned, so the previous currency
    // and costs stay.
    auto [currency, main, one] = GetCost(_configId, _chestType);
    _currency = std::move(currency);
    _mainCost = std::move(main);
    // Built before the single price is moved away on the next line. A price of 300 gives 3000 for
    // ten, without a discount.
    Resource ten(one.type, one.id, one.amount * 10);
    _costs = {std::move(one), std::move(ten)};
}

platform::Task<> EquipmentChestGachaController::GachaAsync(int32_t count, bool isSpendCost,
                                                           platform::CancellationToken token) {
    if (count < 1) {
        platform::Console::Error(kCountError);
        co_return;
    }
    // A rotation's end may replace this controller while it opens.
    const auto keep = weak_from_this().lock();
    std::shared_ptr<GameSystem::IView> holder;
    if (Views::IsInstalled())
        holder = co_await Views::Get().GetViewAsync(GameSystem::ViewIndex::Shop, true, token);
    // With no view, or one that is not a shop view, the pointer is null and the input lock is
    // skipped.
    InteractableAgain restore{dynamic_cast<IShopView*>(holder.get())};
    if (restore.view) restore.view->SetInteractableView(false);
    // Copied because RefreshData can replace _currency while the opening is suspended, for
    // instance from the daily timer.
    const Resource cost = _currency;
    auto result =
        co_await EquipmentChestOperations::GachaAsync(_chestType, _configId, count, cost, isSpendCost, token);
    if (restore.view) restore.view->SetInteractableView(true);
    // Input is already back on, so the guard is disarmed; otherwise it would switch input on again
    // after the chest update, whatever had changed it meanwhile.
    restore.view = nullptr;
    // A failed opening leaves the shown data as it was and updates nothing.
    if (result.IsErr()) co_return;
    RefreshData();
    co_await EquipmentChestOperations::UpdateChestAsync(token);
}

void EquipmentChestGachaController::OnClickInfo() {
    // The state carries only the type and id, so the rates popup does not depend on this
    // controller living on.
    platform::LogFailures(ShowRates(std::make_shared<EquipmentRatePopupState>(_chestType, _configId)))
        .Forget();
}

int32_t EquipmentChestGachaController::CurrentRerollTimes() const {
    return _maxRerollTimes - RetentionLayer::Shops::API::GetCurrentWatchAdsWithChestType(_chestType);
}

bool EquipmentChestGachaController::CanReroll() const {
    const int32_t left = CurrentRerollTimes();
    // With a maximum of 3 and 1 advert used, 2 are left and a reroll is allowed; with 3 used, 0
    // are left and it is not. The upper bound also refuses a count above the maximum, which a
    // negative used count would produce.
    return IsCanRerollWithChestType(_chestType) && 0 < left && left <= _maxRerollTimes;
}

bool EquipmentChestGachaController::IsNotEnoughRerollTimes() const {
    const int32_t left = CurrentRerollTimes();
    return left < 1 || left > _maxRerollTimes;
}

platform::Task<Quendar::Core::Result<>> EquipmentChestGachaController::RerollAsync(
    platform::CancellationToken token) {
    if (!IsCanRerollWithChestType(_chestType) || IsNotEnoughRerollTimes())
        co_return Quendar::Core::Result<>::Err(std::string(kCannotReroll));
    std::weak_ptr<EquipmentChestGachaController> weak = weak_from_this();
    // The callback holds only a weak pointer, so a reward that arrives after the controller is
    // gone does nothing here.
    _adsService->Show([weak, token] {
        if (auto self = weak.lock()) self->OnAdvertWatched(token);
    });
    // Success means the advert was requested, not that it was watched or that a chest was opened.
    co_return Quendar::Core::Result<>::Ok();
}

void EquipmentChestGachaController::OnAdvertWatched(platform::CancellationToken token) {
    // Counting comes first, so the check below sees the new number: with a maximum of 3, the third
    // advert leaves 0 and arms the reset.
    RetentionLayer::Shops::API::WatchAdsWithChestType(_chestType);
    if (IsCanRerollWithChestType(_chestType) && IsNotEnoughRerollTimes()) CooldownAds();
    // The free opening is detached, and the extra pointer keeps this controller alive until it
    // ends.
    platform::LogFailures(HoldingWhile(GachaAsync(1, false, std::move(token)), weak_from_this().lock()))
        .Forget();
}

void EquipmentChestGachaController::CooldownAds() {
    auto& timer = Timer::Instance();
    Quendar::Core::TickSpan remaining = Quendar::Core::TickSpan::zero();
    // For a daily task of 24 hours with 20 elapsed, 4 hours remain and the listener is due after 4
    // hours and 1 second. If the task is not found, remaining stays zero and it is due after one
    // second.
    if (auto task = timer.GetIntervalTask(RetentionLayer::Shops::API::TIMER_KEY))
        remaining = task->interval - task->timeElapsed;
    std::weak_ptr<bool> alive = _alive;
    timer.RegisterListener(
        DAILY_ADS_KEY,
        RetentionLayer::Timers::TimeListenerParam(remaining + std::chrono::seconds(1), [alive, this] {
            // The captured this may only be used while the flag lives. Weak pointers to the
            // controller itself are no option, as this can run from the constructor, before any
            // shared_ptr owns it.
            if (!alive.expired()) {
                try {
                    RefreshData();
                } catch (const std::exception&) {
                    platform::Console::Exception(std::current_exception());
                }
            }
            // Runs even if the controller is gone or its refresh raised, so the chest display is
            // still updated after the reset.
            platform::LogFailures(EquipmentChestOperations::UpdateChestAsync({})).Forget();
        }));
}

void EquipmentChestGachaController::Dispose() {
    // The destructor does not unregister the listener, so the owner has to call this; a listener
    // that still fires finds the flag expired.
    if (IsCanRerollWithChestType(_chestType)) Timer::Instance().UnregisterListener(DAILY_ADS_KEY);
}

#ifndef CLAWRUN_RELEASE
void EquipmentChestGachaController::ResetForTesting() {
    // Without clearing, a chest reported in one test would stay silent in the next.
    ReportedRecords().clear();
}
#endif

}  // namespace Game::MetaUI::Shop
