/*
 * Lists the quest table, the class steps and the timed event as the player's save has them, after
 * starting the event or claiming from it if asked. RunQuestsCommand drives it all: options, meta
 * start-up, changes to the save, the three listings, the quit path, the flush. Claims come before
 * the printing, so the listings show what they leave behind. The print functions take no
 * arguments: they read the config tables, the bound logic objects and the event's slot, and so
 * depend on StartMetaCommand having succeeded.
 */
#include "app/quests_cli.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/meta/class_progression_config.h"
#include "meta/progression/features_api.h"
#include "meta/quests/quest_conditions.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/seven_days/seven_days_operations.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/logic.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

using Quendar::Core::TypeBinder::Binded;
namespace Quests = RetentionLayer::QuestSystems;

void PrintQuests() {
    const auto table = Config::Loader::Quests::Config();
    for (const auto& [id, row] : table->Records()) {
        std::cout << "quest " << id << " ";
        // Only a QuestCondition carries the progression and localize logic used below. The cast
        // gives null for a quest of another kind, and that null passes through both ternaries to
        // the message.
        const auto condition =
            std::dynamic_pointer_cast<Quests::QuestCondition>(Binded<IQuest>::Get(row.logic));
        const auto progression = condition ? condition->ProgressionLogic() : nullptr;
        const auto localize = condition ? condition->LocalizeLogic() : nullptr;
        if (!condition || !progression || !localize) {
            std::cout << row.logic << ": no quest condition of that key\n";
            continue;
        }
        // The text lookup needs a record, so a fresh one is made from the row's id; the printed
        // counter comes from GetDataCollectionProgress, not from this record.
        const Quests::QuestDataRecord record = Quests::API::CreateNewQuestData(0, id);
        std::cout << condition->KeyLocalize() << " " << condition->ProgressionKey() << " "
                  << platform::EnumName(row.stackingType) << " goal " << fmt::format("{}", row.goal)
                  << ": counter " << fmt::format("{}", condition->GetDataCollectionProgress(row)) << " \""
                  << localize->Get(record, condition->KeyLocalize()) << "\"\n";
    }
}

// The class steps: claiming pays only through the resource logic; the others are shown.
void PrintClassSteps() {
    const auto steps = Config::Loader::Class::ProgressionConfig();
    for (const auto& [id, step] : steps->Records()) {
        // Only the warrior column is read, here for the key and below for the resource count.
        const std::string& key = step.warrior.logic;
        std::shared_ptr<ILogic> logic;
        const bool bound = Binded<ILogic>::TryGet(key, logic);
        // The unbound test comes first, so an empty key with nothing bound prints "(no logic)"
        // followed by "no reward logic of that key".
        std::cout << "class step " << id << " level " << step.level << " "
                  << (key.empty() ? "(no logic)" : key) << ": "
                  << (!bound ? "no reward logic of that key"
                      : key == "reward_add-resource"
                          ? "claimable, " + std::to_string(step.warrior.parameters.resources.size()) +
                                " resource(s)"
                          : "shown, not claimed")
                  << "\n";
    }
}

namespace SevenDays = RetentionLayer::SevenDaysQuestSystems;

std::string ResourceText(const Resource& r) {
    return std::string(platform::EnumName(r.type)) + "~" + r.id.ToString() + " " + std::to_string(r.amount);
}

std::string ResourcesText(const std::vector<Resource>& resources) {
    std::string text;
    // The separator goes before every entry but the first, as text is empty only then: two
    // resources give "a, b".
    for (const auto& r : resources) text += (text.empty() ? "" : ", ") + ResourceText(r);
    return text.empty() ? "none" : text;
}

// The progress a record shows under its progression, or the stored progress without one.
float ProgressOf(const Quests::QuestDataRecord& record) {
    const auto table = Config::Loader::Quests::Config();
    const auto* row = table ? table->Get(record.id).Value : nullptr;
    const auto condition = row ? Binded<IQuest>::Get(row->logic) : nullptr;
    const auto progression = condition ? condition->ProgressionLogic() : nullptr;
    // A progression can only have been reached through a row and a condition, so neither
    // dereference meets a null.
    return progression ? progression->GetProgress(*row, record, *condition) : record.progress;
}

// The event: its state and end, points and premium, then each day with its quests and each
// step of the reward track with both sides' statuses.
void PrintEvent() {
    namespace Features = RetentionLayer::Features;
    const auto data = SevenDays::API::Slot::Get();
    const auto features = Features::API::GetData();
    // The event counts as ended once its feature's status is Claimed; the end time is not compared
    // with the clock. Missing feature data or a missing entry leaves this false.
    bool ended = false;
    if (features) {
        const auto it = features->features.find(RetentionLayer::FeaturesType::UnlockSevenDaysQuest);
        ended = it != features->features.end() && it->second == Status::Claimed;
    }
    // A default end time stands for an event that was not started, so there are no days to list.
    // "ended" can still be printed here, when the feature is Claimed but the slot has no end time.
    if (!data || data->endTime == Quendar::Core::DateTime()) {
        std::cout << "event: " << (ended ? "ended" : "not started") << "\n";
        return;
    }
    auto& event = SevenDays::API::Instance();
    const int32_t xp = event.GetXp();
    const bool premium = event.IsBuyPremium();
    std::cout << "event: " << (ended ? "ended" : "running") << ", ends " << data->endTime.ToString()
              << ", points " << xp << ", premium " << (premium ? "bought" : "not bought") << "\n";
    const auto table = Config::Loader::Quests::Config();
    for (size_t i = 0; i < data->questStacks.size(); ++i) {
        const auto& stack = data->questStacks[i];
        std::cout << "event day " << i + 1 << " " << platform::EnumName(stack.status) << ":";
        for (const auto& record : stack.quests) {
            // A record whose row is gone prints goal 0, and one without an entry prints xp 0 and
            // rewards "none", so the rest of the day is still listed.
            const auto* row = table ? table->Get(record.id).Value : nullptr;
            const auto* entry = SevenDays::API::FindEntry(stack, record);
            std::cout << " quest " << record.id << " " << platform::EnumName(record.status) << " "
                      << fmt::format("{}", ProgressOf(record)) << "/"
                      << fmt::format("{}", row ? row->goal : 0.0f) << " xp " << (entry ? entry->xp : 0) << " "
                      << ResourcesText(entry ? entry->rewards : std::vector<Resource>{}) << ";";
        }
        std::cout << "\n";
    }
    const auto track = Config::Loader::Quests::SevenDays::RewardsConfig();
    if (!track) return;
    const auto& standard = SevenDays::API::Flags(data->standardClaimedRewards);
    const auto& premiumFlags = SevenDays::API::Flags(data->premiumClaimedRewards);
    // The table position doubles as the index GetStatus looks up in the claimed flags, so it must
    // advance once per row; the printed number is one higher.
    int32_t i = 0;
    for (const auto& step : track->Records().Values()) {
        std::cout << "event step " << i + 1 << " xp " << step.xp << ": standard "
                  << platform::EnumName(SevenDays::API::GetStatus(i, xp, step.xp, standard)) << ", premium "
                  << (premium ? platform::EnumName(SevenDays::API::GetStatus(i, xp, step.xp, premiumFlags))
                              : std::string("closed"))
                  << "\n";
        ++i;
    }
}

#ifndef CLAWRUN_RELEASE
// The toasts a claim shows, on the output.
class PrintedToasts final : public IToastNotification {
public:
    void Show(const State& state) override { std::cout << "toast: " << state.Description << "\n"; }
};

// Claims through the popup's services on the save file, printing what they show and grant.
bool Claim(const CommandLine& line) {
    // Returning false here makes the whole command exit with 1, though the listings are still
    // printed.
    if (!SevenDays::API::Slot::Get() || SevenDays::API::Slot::Get()->endTime == Quendar::Core::DateTime()) {
        std::cerr << "clawrun: the fifteen-day event has not started (give --start-event)\n";
        return false;
    }
    // Both ports are installed before the claims run, so popups are recorded and toasts printed.
    // The pointer is kept because the recorded list is read after the claims.
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    ToastNotification::Install(std::make_shared<PrintedToasts>());
    {
        SevenDays::Operations operations;
        if (line.Has("--claim-day")) {
            const auto day = static_cast<int32_t>(line.Whole("--claim-day", 0));
            // Days count from 1 on the command line and from 0 in ClaimAll: --claim-day 3 claims
            // index 2. An error result prints "nothing" and does not fail the command.
            const auto result = operations.Missions().ClaimAll(day - 1);
            std::cout << "claim day " << day << ": " << (result.IsErr() ? "nothing" : "claimed") << "\n";
        }
        if (line.Has("--claim-track")) {
            const auto result = operations.Rewards().ClaimAll();
            std::cout << "claim track: " << (result.IsErr() ? "nothing" : "claimed") << "\n";
        }
        // One frame runs before the release, so work the claims left to the frame loop gets its
        // turn while operations still exists.
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
        operations.Release();
    }
    using ObtainState = RetentionLayer::ObtainRewardPopup::State;
    // The grants are read from the recorded reward popups; a popup with another kind of state is
    // skipped.
    for (const auto& shown : popups->shown)
        if (const auto state = std::dynamic_pointer_cast<ObtainState>(shown.state))
            std::cout << "granted: " << ResourcesText(state->resources) << "\n";
    return true;
}
#endif

}  // namespace

void ReadQuestsCommand(const CommandLine& line) {
    (void)line.Text("--device-time");
#ifndef CLAWRUN_RELEASE
    (void)line.Has("--start-event");
    (void)line.Whole("--claim-day", 0);
    (void)line.Has("--claim-track");
#endif
}

int RunQuestsCommand(const CommandLine& line) {
    ReadQuestsCommand(line);
    int exitCode = 0;
    auto saves = StartMetaCommand(line, exitCode);
    if (!saves) return exitCode;
    // Stays true when no claim is asked for, so a plain listing's exit code depends on the flush
    // alone.
    bool claimed = true;
#ifndef CLAWRUN_RELEASE
    // Starting comes before claiming because Claim refuses while the slot has no end time; both
    // options can then be given in one call.
    if (line.Has("--start-event")) {
        RetentionLayer::Features::API::ActiveFeature(RetentionLayer::FeaturesType::UnlockSevenDaysQuest);
        SevenDays::API::Instance().Initialize();
    }
    if (line.Has("--claim-day") || line.Has("--claim-track")) claimed = Claim(line);
#endif
    PrintQuests();
    PrintClassSteps();
    PrintEvent();
    platform::FrameLoop::Main().RunQuitPath();
    // Called on its own line and not inside the condition below: after a refused claim, && would
    // skip the flush and nothing would be saved.
    const bool flushed = saves->FlushForQuit();
    return claimed && flushed ? 0 : 1;
}

}  // namespace Game::App
