/*
 * Opens the saves and starts the meta services that the game modes share, and offers a command
 * that prints the resulting player state. The tables have to be loaded first, then the save store
 * opened, then the services started, because each step builds on the one before. The command goes
 * on to run its console lines and the requested seconds of frames, so the printed state includes
 * their effects. The printing helpers hold no state of their own and read the live services
 * through their static interfaces. The caller owns the returned save store and must keep it while
 * the services are in use.
 */
#include "app/meta_start.h"

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "accounts/backups/backup_systems.h"
#include "accounts/game_account/accounts_api.h"
#include "accounts/record_store/runtime_database.h"
#include "app/account_start.h"
#include "app/game_start.h"
#include "app/save_store_startup.h"
#include "app/store_cli.h"
#include "core/time/device_clock.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/energy/energy_packs.h"
#include "meta/energy/stamina_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/mailbox/mails_api.h"
#include "meta/notification/noti_system.h"
#include "meta/offers/chapter_packs_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/offers/shops_api.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/talents/talents_api.h"
#include "meta/time/time_formats.h"
#include "meta/time/timer.h"
#include "meta/time/timers_api.h"
#include "meta_ui/home/main_menu/account_links.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "platform/analytics/analytics_service.h"
#ifndef CLAWRUN_RELEASE
#include "platform/debug_console/debug_console.h"
#endif
#include "platform/audio/null_sound_manager.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/prefs/data_folder.h"
#include "run/services/class_operations.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "widgets/observable_economy.h"

namespace Game::App {
namespace {

using Inventories = RetentionLayer::Economy::Inventories::API;
using Counters = RetentionLayer::UserDataCollections::API;
using Accounts::RuntimeDatabase;

// Works for any facade whose GetData gives a pointer-like result to a record with a Version. A
// missing record prints "(none)" instead of failing. The key is only a label here, so the caller
// has to pair the right path with the facade.
template <class Facade>
void PrintRecord(const char* key) {
    const auto data = Facade::GetData();
    std::cout << key << " Version " << (data ? std::to_string(data->Version) : std::string("(none)")) << "\n";
}

// What the player has achieved: the account level, each chapter, the open features and the
// finished tutorials.
void PrintProgression() {
    namespace RL = RetentionLayer;
    // The namespace alias keeps the calls short; all four parts below come from separate services
    // and do not depend on each other.
    const auto level = RL::Experiences::API::GetAccountLevelInfo();
    std::cout << "account level " << level.level << " (" << level.currentExp << "/" << level.nextExp
              << " exp)\n";
    const auto& chapters = RL::Campaigns::API::GetData()->campaignMaps;
    // A chapter's printed number is its position in the list, starting at 0.
    for (size_t id = 0; id < chapters.size(); ++id) {
        const auto& chapter = chapters[id];
        // The separator is added only once there is text, so milestones 5 and 10 give "5, 10" and
        // an empty list falls back to "none".
        std::string claimed;
        for (const int32_t milestone : chapter.claimedRewardMilestones)
            claimed += (claimed.empty() ? "" : ", ") + std::to_string(milestone);
        std::cout << "chapter " << id << " " << platform::EnumName(chapter.state) << ", highest stage "
                  << chapter.highestStage << ", milestones claimed: " << (claimed.empty() ? "none" : claimed)
                  << "\n";
    }
    std::string features;
    // Features in any state other than Active are left out, not shown as closed.
    for (const auto& [type, status] : RL::Features::API::GetData()->features)
        if (status == Status::Active)
            features += (features.empty() ? "" : ", ") + std::string(platform::EnumName(type));
    std::cout << "open features: " << (features.empty() ? "none" : features) << "\n";
    std::string tutorials;
    // Only the state Claimed counts as finished here; a tutorial in another state is not listed.
    for (const auto& [type, status] : RL::Tutorials::API::GetData()->tutorialKeys)
        if (status == Status::Claimed)
            tutorials += (tutorials.empty() ? "" : ", ") + std::string(platform::EnumName(type));
    std::cout << "finished tutorials: " << (tutorials.empty() ? "none" : tutorials) << "\n";
}

// Minutes and seconds, with the hours in front from one hour on.
std::string Clock(Quendar::Core::TickSpan span) {
    using Formats = RetentionLayer::Timers::TimeFormats;
    // Exactly one hour already takes the longer form, while 59 minutes and 59 seconds still take
    // the shorter one.
    const auto format = span >= std::chrono::hours(1) ? Formats::Hours | Formats::Minutes | Formats::Seconds
                                                      : Formats::Minutes | Formats::Seconds;
    return RetentionLayer::Timers::TimeFormatsExtensions::ToFormattedTimeInSeconds(span, format);
}

// Joins two sources: the amount held is a wallet resource with id 0, while the capacity and both
// waiting times come from the stamina service.
void PrintEnergy() {
    auto& energy = RetentionLayer::StaminaAPI::GetStamina(RetentionLayer::StaminaType::Energy);
    std::cout << "energy " << Inventories::GetResource(ResourceType::Stamina, Id(0)) << "/"
              << static_cast<int32_t>(energy.GetCapacity()) << ", next in "
              << Clock(energy.TimeUntilNext().Value()) << ", full in "
              << Clock(energy.TimeUntilFull().Value()) << "\n";
}

// The idle rewards banked so far (materialised first), the time to the cap and the quick
// claims left today.
void PrintIdle() {
    using Idles = RetentionLayer::Idles::API;
    const auto data = Idles::GetData();
    // No record and a reward row of zero or below both count as not started. Returning here also
    // skips the materialising step below.
    if (!data || data->rewardId <= 0) {
        std::cout << "idle rewards: not started\n";
        return;
    }
    // Has to come before the unclaimed resources are read, or the list would miss what has built
    // up since the last time. It makes this more than a plain print, since the banked rewards are
    // brought up to date.
    Idles::MaterializeCurrentRewards();
    std::string banked;
    for (const auto& r : Idles::GetUnclaimedResources())
        banked += (banked.empty() ? "" : ", ") + std::string(platform::EnumName(r.type)) + "~" +
                  r.id.ToString() + " " + std::to_string(r.amount);
    // Used here as the time left to the cap: a positive span is printed as a countdown, while zero
    // or less prints just "capped".
    const auto left = Idles::GetElapsedIdleTime();
    std::cout << "idle rewards: row " << data->rewardId << ", banked " << (banked.empty() ? "none" : banked)
              << "; " << (left > Quendar::Core::TickSpan::zero() ? "capped in " + Clock(left) : "capped")
              << "; quick claims energy " << Idles::GetQuickClaimEnergyGoods().quantity << ", adverts "
              << Idles::GetQuickClaimByAdsCount() << "\n";
}

// The game account as this device holds it, and the purchase backups the server still owes.
void PrintAccount() {
    using Accounts = RetentionLayer::Accounts::API;
    const auto data = Accounts::GetData();
    // Three cases end as "none": no record, a record without an id, and an id that is empty. The
    // order of the tests matters, since each one guards the dereference after it.
    const std::string id = data && data->id && !data->id->empty() ? *data->id : "none";
    // The session is tested first, so "guest" means that a session exists but is not logged in,
    // and "none" that there is no session at all.
    const char* session = !Accounts::Session() ? "none" : Accounts::IsLoggedIn() ? "linked" : "guest";
    std::cout << "account: id " << id << ", linked " << (data && data->isLinked ? "yes" : "no")
              << ", session " << session << ", counters " << (data ? data->iapCounter.size() : 0) << "\n";
    std::cout << "backups: " << GameSystem::BackupSystems::API::PendingCount() << " pending\n";
}

// The current time comes from the meta timer rather than from the system clock, and the next day
// and week from the timers service, so the line shows the times that the services work with.
void PrintClock() {
    using Timers = RetentionLayer::Timers::API;
    std::cout << "clock: now " << RetentionLayer::Timers::Timer::Instance().Now().ToString() << ", next day "
              << Timers::GetNextDayDate().ToString() << ", next week " << Timers::GetNextWeekDate().ToString()
              << "\n";
}

// What the hero brings into a run: the equipment, the talents with the next two costs, the classes.
void PrintHero() {
    namespace RL = RetentionLayer;
    const auto equipment = RL::Progressions::Equipments::API::GetData();
    std::string levels;
    // Each level brings its own leading space, which is why the label below has none after it:
    // levels 3 and 1 print as "slot levels 3 1".
    for (const auto& slot : equipment->slots) levels += " " + std::to_string(slot.level);
    // A stream prints a fractional value such as 12.5 as it is, where std::to_string would give
    // 12.500000.
    std::ostringstream power;
    power << equipment->highestStatPower;
    std::cout << "equipment: " << equipment->resources.size()
              << (equipment->resources.size() == 1 ? " item" : " items") << ", slot levels" << levels
              << ", highest power " << power.str() << "\n";
    const auto talents = RL::Progressions::Models::API::GetData();
    // Puts a space before each id, so the list 1, 2 becomes " 1 2" and can follow a word directly:
    // "core 1 2".
    const auto ids = [](const std::vector<int32_t>& list) {
        std::string text;
        for (const int32_t id : list) text += " " + std::to_string(id);
        return text;
    };
    std::string unlocked;
    if (!talents->unlockedCoreTalentIndices.empty())
        unlocked += "core" + ids(talents->unlockedCoreTalentIndices);
    // The comma appears only if core talents came first: "core 1 2, perk 4" with both kinds, "perk
    // 4" with perks alone.
    if (!talents->unlockedPerkTalentIndices.empty())
        unlocked += (unlocked.empty() ? "perk" : ", perk") + ids(talents->unlockedPerkTalentIndices);
    // Free is tested first because it is a kind of its own, printed without an amount. Other costs
    // print as type, id and amount, in the same form as the wallet's lines.
    const auto cost = [](const Resource& r) {
        if (r.CompareKind(Resource::Free)) return std::string("Free");
        return std::string(platform::EnumName(r.type)) + "~" + r.id.ToString() + " " +
               std::to_string(r.amount);
    };
    using Noti = RL::Notification::NotiSystem;
    std::cout << "talents: " << (unlocked.empty() ? "none" : unlocked) << ", next costs "
              << cost(Noti::Talents::LatestCoreTalentCostProperty().Value()) << ", "
              << cost(Noti::Talents::LatestPerkTalentCostProperty().Value()) << "\n";
    const auto classes = RL::Progressions::Classes::API::GetData();
    // The two lists are built differently: the unlocked ids have spaces between them, the
    // experience values a space before each one. That is why their fallbacks differ as well,
    // "none" and " none". Experience is listed for locked classes too.
    std::string open, xp;
    for (const auto& c : classes->classes) {
        if (c.isUnlocked) open += (open.empty() ? "" : " ") + std::to_string(c.id);
        xp += " " + std::to_string(c.xp);
    }
    std::cout << "classes: selected " << classes->selectedClassId << ", unlocked "
              << (open.empty() ? "none" : open) << ", xp" << (xp.empty() ? " none" : xp) << "\n";
}

// The header counters' live amounts are the wallet's counters of the notification table.
class NotiObservableAmounts final : public Widgets::IObservableAmounts {
public:
    // Looks the counter up in the live table at each call and keeps nothing itself. The result
    // shares ownership of the table's own counter, so a holder sees later changes; null means that
    // the table has no counter for this type and id.
    std::shared_ptr<Amount> Find(ResourceType type, const Id& id) override {
        const auto& counters = RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources();
        const auto it = counters.find(RetentionLayer::Economy::Inventories::ObservableKey(type, id));
        return it == counters.end() ? nullptr : it->second;
    }
};

// Holds the clock for the rest of the process, since it has to outlive the command function that
// sets it. It is returned by reference so that the option's reader can fill it, and it is null
// until then.
std::unique_ptr<Quendar::Core::ManualDeviceClock>& DeviceTime() {
    static std::unique_ptr<Quendar::Core::ManualDeviceClock> clock;
    return clock;
}

}  // namespace

// Null means that the start failed and that the quit path has already run. On success the caller
// takes ownership of the store. Needs the tables loaded.
std::unique_ptr<clawrun::SaveStore> OpenSavesAndStartMeta(platform::FrameLoop& loop) {
    auto saves = clawrun::SaveStore::Open();
    if (!saves) {
        loop.RunQuitPath();
        return nullptr;
    }
    // An exception from the services becomes a message and a null result, so callers have one kind
    // of failure to test.
    try {
        StartMeta();
    } catch (const std::exception& e) {
        std::cerr << "clawrun: the meta start-up failed: " << e.what() << "\n";
        loop.RunQuitPath();
        return nullptr;
    }
    return saves;
}

// The order matters: what Initialize uses has to be installed before it, and what builds on the
// started services comes after. Exceptions are left to the caller.
void StartMeta() {
    platform::IAnalyticsService::Install(
        std::make_shared<platform::JsonLinesAnalyticsService>(platform::UserDataFolder()));
    // The simulated store and advert service, unless a mode installed its own.
    InstallSimulations({});
    // The settings start-up builds the settings screens' services through it.
    MetaUI::Home::HomeSettings::HomeSettingOperations::InstallAsPort();
    Api::RunPortAdapters::InstallStandIns();
    InstallAccountLinks();
    Api::RuntimeApi::Initialize();
    Api::RunPortAdapters::Install();
    // A run started from the menu (its record's defaults) reads the selected class through it.
    GameSystem::Operations::InstallRunClassProvider();
    GameSystem::Port<Widgets::IObservableAmounts>::Install(std::make_shared<NotiObservableAmounts>());
}

// For modes without sound. Audio that is already initialised is kept, so calling this after a real
// sound manager was set up does not mute it.
void StartMetaSilently() {
    if (!GameSystem::Audio::AudioShortcut::IsInitialized()) {
        // Static because Initialize is handed the object itself, which has to outlive this call.
        static platform::NullSoundManager silence;
        GameSystem::Audio::AudioShortcut::Initialize(silence);
    }
    StartMeta();
}

// Reads the options and drops their values, starting nothing. The start below reads the device
// time again, and the command reads the seconds where it runs the frames.
void ReadMetaCommand(const CommandLine& line) {
    (void)line.Text("--device-time");
    (void)line.Whole("--seconds", 0);
}

// The result and exitCode belong together: a store comes with 0, and null comes with 2 for a
// device time that cannot be read or 1 for tables or saves that fail.
std::unique_ptr<clawrun::SaveStore> StartMetaCommand(const CommandLine& line, int& exitCode) {
    // Settled before the start-up begins, so a bad value ends the command with nothing loaded.
    if (!ReadDeviceTime(line.Text("--device-time"), DeviceTime())) {
        exitCode = 2;
        return nullptr;
    }
    PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    // Set ahead so that both failures below return 1; only a store in hand turns it into 0.
    exitCode = 1;
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return nullptr;
    }
    auto saves = OpenSavesAndStartMeta(loop);
    if (saves) exitCode = 0;
    return saves;
}

void ReadMetaModeCommand(const CommandLine& line) {
    ReadMetaCommand(line);
    (void)line.Texts("--console");
}

// Returns 0 only if the start, each console line and the final flush all succeed. The state is
// printed after the console lines and the frames, never in between.
int RunMetaCommand(const CommandLine& line) {
    ReadMetaModeCommand(line);
    int exitCode = 0;
    auto saves = StartMetaCommand(line, exitCode);
    if (!saves) return exitCode;
    auto& loop = platform::FrameLoop::Main();
    // The console lines on the started game, in order, before anything is printed.
    for (const std::string& text : line.Texts("--console")) {
#ifndef CLAWRUN_RELEASE
        auto ran = platform::DebugConsole::ExecuteAsync(text);
        // Gives each console line up to 600 steps of 1/60 s, which is 10 s of game time. The loop
        // has to be stepped here, as nothing else drives the command's task.
        for (int i = 0; i < 600 && !ran.IsCompleted(); ++i) loop.Step(1.0 / 60);
        // One message covers three outcomes: the command is still running, it threw, or it
        // answered false. The result is read only after a successful completion. Stopping here
        // prints no state, though the lines before this one have already run.
        if (!ran.IsCompletedSuccessfully() || !ran.Result()) {
            std::cerr << "clawrun: no console command takes \"" << text << "\"\n";
            loop.RunQuitPath();
            return 2;
        }
#else
        // The console's header is left out of a release build, so its calls have to be compiled
        // out as well. There the first console line ends the command.
        std::cerr << "clawrun: this build has no development console to run \"" << text << "\"\n";
        loop.RunQuitPath();
        return 2;
#endif
    }
    // Frames at 60 Hz: the meta clock ticks once a second of them.
    loop.RunFrames(static_cast<int>(line.Whole("--seconds", 0) * 60), 1.0 / 60);
    // From here on the player's state is printed: record versions first, then the wallet and its
    // counters, then the summaries.
    PrintRecord<Inventories>(RuntimeDatabase::INVENTORY_PATH);
    PrintRecord<Counters>(RuntimeDatabase::USER_DATA_COLLECTIONS_PATH);
    PrintRecord<RetentionLayer::Stamina::API>(RuntimeDatabase::ENERGY_RECHARGE_PATH);
    PrintRecord<RetentionLayer::Timers::API>(RuntimeDatabase::TIMER_PATH);
    PrintRecord<RetentionLayer::GachaSystems::API>(RuntimeDatabase::GACHA_PATH);
    PrintRecord<RetentionLayer::RotatingChestSystems::API>(RuntimeDatabase::ROTATING_CHEST_PATH);
    PrintRecord<RetentionLayer::PrivilegeCards::API>(RuntimeDatabase::PRIVILEGE_CARD_PATH);
    PrintRecord<RetentionLayer::ChapterPacks::API>(RuntimeDatabase::CHAPTER_PACK_PATH);
    PrintRecord<RetentionLayer::Shops::API>(RuntimeDatabase::SHOP_PATH);
    PrintRecord<RetentionLayer::Mails::API>(RuntimeDatabase::MAIL_PATH);
    for (const auto& resource : Inventories::GetResources())
        std::cout << platform::EnumName(resource.type) << "~" << resource.id.ToString() << " "
                  << resource.amount << "\n";
    const auto& counters = Counters::GetData()->counters;
    std::cout << counters.size() << (counters.size() == 1 ? " counter" : " counters") << "\n";
    for (const auto& [key, count] : counters) std::cout << key << " " << count << "\n";
    PrintProgression();
    PrintEnergy();
    PrintIdle();
    PrintClock();
    PrintHero();
    PrintAccount();
    // Comes after the last print, which still needs the running services, and before the flush
    // whose result decides the exit code.
    loop.RunQuitPath();
    // What was printed is what the player has only if the quit flush wrote it.
    return saves->FlushForQuit() ? 0 : 1;
}

}  // namespace Game::App
