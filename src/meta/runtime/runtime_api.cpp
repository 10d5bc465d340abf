/*
 * Runs the meta game's start-up and its release from two constant tables of steps. Initialize
 * walks kSteps and Disposable walks kDisposals, both from top to bottom on the calling thread,
 * each step returning before the next begins. The position in the array sets the order; the loops
 * do not read the step's number. The last start-up step registers a quit callback that leads back
 * to Disposable, which ties the two tables together.
 */
#include "meta/runtime/runtime_api.h"

#include "core/singletons/static_disposer.h"
#include "meta/adverts/ads_service.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/energy/energy_packs.h"
#include "meta/energy/stamina_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/links/account_start_links.h"
#include "meta/mailbox/mails_api.h"
#include "meta/notification/noti_system.h"
#include "meta/offers/chapter_packs_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/offers/shops_api.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/purchases/iaps_api.h"
#include "meta/talents/talents_api.h"
#include "meta/time/timer.h"
#include "meta/time/timers_api.h"
#include "run/services/settings/settings_api.h"

namespace Game::Api {
namespace {

using Notification = RetentionLayer::Notification::NotiSystem;
using Inventories = RetentionLayer::Economy::Inventories::API;
using UserDataCollections = RetentionLayer::UserDataCollections::API;
using Settings = GameSystem::Settings::API;
using StaminaAPI = RetentionLayer::StaminaAPI;
using EnergyPacks = RetentionLayer::Stamina::API;
using Timers = RetentionLayer::Timers::API;
using Campaigns = RetentionLayer::Campaigns::API;
using Experiences = RetentionLayer::Experiences::API;
using Tutorials = RetentionLayer::Tutorials::API;
using Features = RetentionLayer::Features::API;

// The table holds plain function pointers, so this wraps a member call on the timer's instance. It
// sits at step 27, after the feature initializers, so whatever they set up is in place before the
// timer starts.
void StartTimer() {
    RetentionLayer::Timers::Timer::Instance().StartTimer();
}

// The one quit-time step; each start-up registers it once more, so it must bear running twice.
const std::function<void(bool)>& QuitDisposal() {
    // Built on the first call and kept for the life of the program, so every registration is
    // handed the same object. The bool is ignored: the release is the same for either value.
    static const std::function<void(bool)> disposal = [](bool) { RuntimeApi::Disposable(); };
    return disposal;
}

// Runs as the last step, so the disposal is registered only once the 27 steps before it have
// returned.
void RegisterQuitDisposal() {
    Quendar::Core::StaticDisposer::Register(QuitDisposal());
}

// The features that are not built yet keep their place with no run.
constexpr RuntimeApi::Step kSteps[] = {
    {1, "NotiSystem.Initialize", &Notification::Initialize},
    {2, "StaminaAPI.Initialize", &StaminaAPI::Initialize},
    {3, "Settings.API.Initialize", &Settings::Initialize},
    {4, "Inventories.API.Initialize", &Inventories::Initialize},
    {5, "Stamina.API.Initialize", &EnergyPacks::Initialize},
    {6, "Campaigns.API.Initialize", &Campaigns::Initialize},
    {7, "Talents.API.Initialize", &RetentionLayer::Talents::API::Initialize},
    {8, "Accounts.API.Initialize", &RetentionLayer::AccountStartLinks::InitializeAccounts},
    {9, "PrivilegeCards.API.Initialize", &RetentionLayer::PrivilegeCards::API::Initialize},
    {10, "ChapterPacks.API.Initialize", &RetentionLayer::ChapterPacks::API::Initialize},
    {11, "RotatingChestSystems.API.Initialize", &RetentionLayer::RotatingChestSystems::API::Initialize},
    {12, "IAPs.API.Initialize", &RetentionLayer::IAPs::API::Initialize},
    {13, "Timers.API.Initialize", &Timers::Initialize},
    {14, "Experiences.API.Initialize", &Experiences::Initialize},
    {15, "GachaSystems.API.Initialize", &RetentionLayer::GachaSystems::API::Initialize},
    {16, "StaminaAPI.Setup", &StaminaAPI::Setup},
    {17, "Classes.API.Initialize", &RetentionLayer::Progressions::Classes::API::Initialize},
    {18, "Equipments.API.Initialize", &RetentionLayer::Progressions::Equipments::API::Initialize},
    {19, "UserDataCollections.API.Initialize", &UserDataCollections::Initialize},
    {20, "Tutorials.API.Initialize", &Tutorials::Initialize},
    {21, "Shops.API.Initialize", &RetentionLayer::Shops::API::Initialize},
    {22, "BackupSystems.API.Initialize", &RetentionLayer::AccountStartLinks::InitializeBackups},
    {23, "Mails.API.Initialize", &RetentionLayer::Mails::API::Initialize},
    {24, "TopUps.API.Initialize", &RetentionLayer::TopUps::API::Initialize},
    {25, "Ads.Service manager", &Ads::AdvertSettings::InstallRewardedAdverts},
    {26, "Features.API.Initialize", &Features::Initialize},
    {27, "Timer.StartTimer", &StartTimer},
    {28, "StaticDisposer.Register(RuntimeApi.Disposable)", &RegisterQuitDisposal},
};

// What the quit and the load flows release, in this order; rows without a run wait for their
// feature.
constexpr RuntimeApi::Step kDisposals[] = {
    {1, "Equipments.API.Dispose", &RetentionLayer::Progressions::Equipments::API::Dispose},
    {2, "Ads.Service.Dispose", &Ads::AdvertSettings::DisposeRewardedAdverts},
    {3, "NotiSystem.Dispose", &Notification::Dispose},
};

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run. It covers the
// start-up steps only, not the disposals.
std::span<const RuntimeApi::Step> RuntimeApi::Steps() {
    return kSteps;
}

// Keeps no record of having run: a second call goes through every step again, the quit
// registration included. An exception from a step leaves the loop, and the steps after it do not
// run.
void RuntimeApi::Initialize() {
    // A step with a null function is passed over and the next one follows, so a place in the order
    // can be held before there is anything to call.
    for (const auto& step : kSteps)
        if (step.run) step.run();
}

// Can be reached from the quit callback or by a direct call, and has no guard against repeats, so
// each function in the table has to tolerate being called again.
void RuntimeApi::Disposable() {
    // The order is the table's own, not the start-up reversed: equipment starts at step 18 and
    // adverts at step 25, yet equipment is released first. Notifications, started first, are
    // released last.
    for (const auto& step : kDisposals)
        if (step.run) step.run();
}

}  // namespace Game::Api
