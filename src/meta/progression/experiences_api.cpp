/*
 * Works out the account level from the experience in the wallet and announces when it has risen.
 * The level itself is not stored: the record holds only the last acknowledged level, and comparing
 * the two tells whether a level-up is pending. Initialize subscribes to the account experience,
 * and each change then runs through OnChangeAccountEXP, which starts the popup, commits the new
 * level and reports it to the quests, in that order. While the pause flag is set, only the pending
 * flag is updated, and the commit is left to a later TriggerLevelUp.
 */
#include "meta/progression/experiences_api.h"

#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/user_level_config.h"
#include "core/singletons/static_disposer.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/inventories_links.h"
#include "meta/links/quest_systems.h"
#include "meta/notification/noti_system.h"
#include "platform/exception.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/services/class_operations.h"
#include "run/services/ports/level_up_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_controller.h"

namespace Game::RetentionLayer::Experiences {
namespace {

using Inventories = Economy::Inventories::API;
using GameSystem::Port;

constexpr const char* kTablePath = "Configuration/Users/LevelConfig";

// Throws rather than returning null, so the callers below use the result unchecked.
std::shared_ptr<const Config::UserLevelConfig> Table() {
    auto table = Config::Loader::Users::LevelConfig();
    if (!table)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(kTablePath) + " is not loaded");
    return table;
}

// Level and threshold in table order, the form that GetLevelInfo walks through.
std::vector<std::pair<int32_t, int32_t>> LevelPairs() {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const auto& row : Table()->Records().Values()) pairs.emplace_back(row.level, row.exp);
    return pairs;
}

int32_t AccountExp() {
    return Inventories::GetResource(ResourceType::Experience,
                                    Id(static_cast<int32_t>(ExperienceType::Account)));
}

// Without an installed tutorials controller nothing counts as running, so the popup is not held
// back.
bool OverlayRunning() {
    return Port<GameSystem::ITutorialsController>::IsInstalled() &&
           Port<GameSystem::ITutorialsController>::Get().IsRunning();
}

// A run the overlay has played to its end (a failed or cancelled one ends so too).
bool OverlayFinished() {
    // A missing controller counts as finished, which also ends a wait if the port is taken away
    // meanwhile.
    return !Port<GameSystem::ITutorialsController>::IsInstalled() ||
           Port<GameSystem::ITutorialsController>::Get().IsFinish();
}

}  // namespace

void API::Initialize() {
    InitializeRecord();
    // When the whole wallet is replaced, the level it brings is acknowledged through this hook
    // instead of being announced as a gain.
    Economy::Inventories::Links::onOverridden = [] { OverwriteData(); };
    Quendar::Core::StaticDisposer::Register([](bool) { Dispose(); });
    auto& counters = Notification::NotiSystem::Inventories::ObservableResources();
    const auto it =
        counters.find({ResourceType::Experience, Id(static_cast<int32_t>(ExperienceType::Account))});
    // Drops the subscription of an earlier Initialize, so one change is not answered twice.
    _disposable.Dispose();
    if (it != counters.end() && it->second)
        _disposable = it->second->Subscribe([](const int32_t&) { OnChangeAccountEXP(); });
    // Comes last because the subscription may already have committed. With 1 recorded and 152
    // experience the commit writes 3, and 3 < 3 leaves nothing pending; under the pause flag 1 < 3
    // keeps it pending.
    _triggerLevelUpNoti = Record(kName).tempAccountLevel < GetAccountLevel();
}

void API::OverwriteData() {
    // A wallet loaded before this record was started still leaves a record behind.
    if (!Slot::IsContains()) Slot::CreateNew();
    Record(kName).tempAccountLevel = GetAccountLevel();
    Slot::Save();
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
}

void API::Dispose() {
    _disposable.Dispose();
}

// The last row whose threshold is reached wins, so the rows must stand in ascending order. In the
// shipped table 59 experience gives level 1 and 60 gives level 2. Below the first row the level is
// still 1.
int32_t API::GetAccountLevel() {
    const int32_t exp = AccountExp();
    int32_t level = 1;
    for (const auto& row : Table()->Records().Values())
        if (row.exp <= exp) level = row.level;
    return level;
}

LevelInfo API::GetAccountLevelInfo() {
    return GetLevelInfo(AccountExp(), LevelPairs());
}

LevelInfo API::GetAccountLevelInfo(int32_t level) {
    const auto table = Table();
    const auto* row = (*table)[level];
    if (!row)
        platform::Throw(platform::ExceptionKind::Argument,
                        "No account level " + std::to_string(level) + " in " + kTablePath);
    LevelInfo info;
    info.level = level;
    // Level 1 starts at 0 even if its row holds a higher threshold.
    info.previousExp = level >= 2 ? row->exp : 0;
    info.nextExp = MAX_LEVEL;
    // Compares a level with the number of rows, which works only if the levels run from 1 without
    // gaps; a gap ends in the exception below. The last level keeps MAX_LEVEL as its next
    // threshold, and that marks it as the maximum.
    if (level < table->Records().Count()) {
        const auto* next = (*table)[level + 1];
        if (!next)
            platform::Throw(platform::ExceptionKind::Argument,
                            "No account level " + std::to_string(level + 1) + " in " + kTablePath);
        info.nextExp = next->exp;
    }
    info.currentExp = info.nextExp;
    info.isMaxLevel = info.nextExp == MAX_LEVEL;
    return info;
}

void API::TriggerLevelUp() {
    // Without a pending level-up nothing is written or saved, so an extra call costs nothing.
    if (!_triggerLevelUpNoti) return;
    _triggerLevelUpNoti = false;
    // Reads the level anew, so several levels gained since the last commit are acknowledged
    // together.
    Record(kName).tempAccountLevel = GetAccountLevel();
    Slot::Save();
}

// A fall in experience clears the pending flag but leaves the recorded level alone. After a drop
// from 6 to 1, climbing back to 6 is therefore not announced again; 7 is.
void API::OnChangeAccountEXP() {
    const int32_t level = GetAccountLevel();
    _triggerLevelUpNoti = Record(kName).tempAccountLevel < level;
    // Under the pause the flag stays set for TriggerLevelUp, which neither opens a popup nor
    // reports to the quests.
    if (TemporaryPauseTriggerUILevelUp || !_triggerLevelUpNoti) return;
    // Started before the commit: a popup shown at once reads the old level.
    platform::LogFailures(Operations::TryTriggerUILevelUp()).Forget();
    TriggerLevelUp();
    QuestSystems::Links::Trigger({QuestSystems::QuestType::ReachAccountLevel, static_cast<float>(level), {}});
}

void API::CheatLevel(int32_t newLevel) {
    if (GetAccountLevel() >= newLevel) return;
    // Lands one point above the threshold: from 0 to level 2, which starts at 60, it adds 60 - 0 +
    // 1 = 61. A level not in the table throws here, before the wallet is touched.
    const int32_t amount = GetAccountLevelInfo(newLevel).previousExp - AccountExp() + 1;
    Inventories::AddResource(Resource::Exp(ExperienceType::Account, amount));
}

void API::ResetLevel() {
    Inventories::SetResource(Resource::Exp(ExperienceType::Account, 0));
}

void API::CheatClassLevel(int32_t classId, int32_t newLevel) {
    using GameSystem::Operations::ClassOperations;
    const auto current = ClassOperations::GetClassCurrentLevel(classId);
    if (current.level >= newLevel) return;
    // The same sum as for the account, with the thresholds taken from the class levels.
    const int32_t amount = ClassOperations::GetClassLevel(newLevel).previousExp - current.currentExp + 1;
    Inventories::AddResource(Resource::ClassExp(classId, amount));
}

void API::ResetClassLevel(int32_t classId) {
    Inventories::SetResource(Resource::ClassExp(classId, 0));
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    // The subscription goes first, so no change of experience reaches the record during the reset.
    _disposable.Dispose();
    _triggerLevelUpNoti = false;
    TemporaryPauseTriggerUILevelUp = false;
    Slot::ResetForTesting();
}
#endif

platform::Task<> Operations::TryTriggerUILevelUp() {
    // The level-up waits for a running tutorial, looking once a frame.
    if (OverlayRunning()) co_await platform::WaitUntil([] { return OverlayFinished(); });
    co_await ShowLevelUpUIAsync({});
}

platform::Task<> Operations::ShowLevelUpUIAsync(platform::CancellationToken token) {
    platform::CompletionSource<void> closed;
    // Cancelling makes the wait below end as cancelled. Closing the popup and the end of the loop
    // complete it normally; the Try forms are used because more than one of these can happen.
    auto registration = token.Register([closed]() mutable { closed.TrySetCanceled(); });
    // A popup still open when the loop ends (the game quits) goes with it, and so does this wait:
    // otherwise the popup's close action and this frame would hold each other forever.
    auto loopEnd =
        platform::Scheduler::Main().LoopEndToken().Register([closed]() mutable { closed.TrySetResult(); });
    auto state = std::make_shared<GameSystem::LevelUpPopup::State>();
    state->characterId = 1;
    // Both levels are read when the popup is built, not when the experience came in. Going from
    // level 1 to 3, a popup opened at once shows 1 and 3, one opened after a tutorial shows 3 and
    // 3.
    state->oldLevel = API::Record(API::kName).tempAccountLevel;
    state->newLevel = API::GetAccountLevel();
    state->onClose = [closed]() mutable { closed.TrySetResult(); };
    co_await Port<GameSystem::IPopupController>::Get().ShowPopupAsync(GameSystem::PopupIndex::LevelUp, state,
                                                                      token);
    // Showing the popup and closing it are separate steps; without this the task could complete
    // with the popup still open.
    co_await closed;
    // Both callbacks are removed once the popup has closed, so they do not pile up on tokens that
    // live longer than it.
    registration.Dispose();
    loopEnd.Dispose();
}

}  // namespace Game::RetentionLayer::Experiences
