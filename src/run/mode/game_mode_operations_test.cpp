/*
 * Drives GameModeOperations against an in-memory save store and recording ports, checking what
 * each call shows, spends, keeps or cancels. A test puts a record in the store, calls an
 * operation, clicks the dialog it waits on if there is one, then reads back the wallet, the
 * popups, the menu and the store. Writes pass through the save queue, so the store is read only
 * after a flush. The callbacks given to the start guard merely record their calls, so any change
 * to the saved run comes from the guard itself.
 */
#include "run/mode/game_mode_operations.h"

#include <gtest/gtest.h>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks/worker_pool.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/entities/player_entity.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/service_port.h"

namespace Game {
namespace {

using Api = BaseGameplayModeApi;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Click = CommonPopup::Click;

// Playing and Finished are built as real run objects and saved through the Api; OldVersion,
// NoVersion and NoPlayer are raw JSON; None leaves the store empty.
enum class Stored { None, Playing, Finished, OldVersion, NoVersion, NoPlayer };

// A run whose hero did not survive the save: it reads with the player left null.
constexpr const char* kPlayerless = R"({"Version":4,"isPlaying":true,"stage":3,"player":5})";

// Fixture that owns the store, the queue and the recording ports. Ports and the Api binding are
// process-wide, so TearDown has to clear them all or the next test would meet this one's objects.
class GameModeOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        // Stays on until TearDown switches it off, so the setting does not leak into other tests.
        platform::WorkerPool::SetInline(true);
        Fresh();
    }
    void TearDown() override {
        // Teardown runs from user to used: the Api's storage was made over the queue, so it is
        // unbound before the queue is destroyed.
        Api::Unbind();
        queue.reset();
        Popups::ResetForTesting();
        Wallet::ResetForTesting();
        MainMenu::ResetForTesting();
        LoadingViewController::ResetForTesting();
        RunResultOperations::ResetForTesting();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }

    // Everything new: an empty store, fresh recording seams.
    void Fresh() {
        // The same order as in TearDown. The old storage goes before the queue, and the queue
        // before the store it was built over is replaced.
        Api::Unbind();
        queue.reset();
        store = std::make_unique<platform::MemorySaveDataStore>();
        queue = std::make_unique<platform::SaveQueue>(*store);
        Bind();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        Popups::Install(popups);
        wallet = std::make_shared<RecordingWallet>();
        Wallet::Install(wallet);
        menu = std::make_shared<RecordingMainMenu>();
        MainMenu::Install(menu);
        loading = std::make_shared<RecordingLoadingViewController>();
        LoadingViewController::Install(loading);
        results = std::make_shared<RecordingRunResultOperations>();
        RunResultOperations::Install(results);
        // Callback records and the token source are renewed too, so a table row or a later part of
        // a test does not see earlier calls or an already cancelled token.
        calls.clear();
        token = platform::CancellationTokenSource();
    }
    // Binds a new storage object over the current queue and the same key. The stored bytes stay,
    // so the next read has to come from the store and not from an object an earlier binding held.
    void Bind() {
        Api::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    }

    // Puts the store in the wanted state. Except for None it ends with a flush, so the record is
    // really in the store when the test goes on.
    void Store(Stored stored) {
        if (stored == Stored::None) return;
        if (stored == Stored::OldVersion || stored == Stored::NoVersion || stored == Stored::NoPlayer) {
            // The text goes to the queue directly, since these records lack fields or carry a
            // version that saving a run object would not produce.
            queue->WriteNow("GameplayData", stored == Stored::OldVersion  ? R"({"Version":3,"stage":2})"
                                            : stored == Stored::NoVersion ? R"({"stage":2})"
                                                                          : kPlayerless);
            queue->Flush();
            if (stored == Stored::NoPlayer) Bind();
            return;
        }
        auto run = std::make_shared<BaseGameplayModeData>();
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None,
                                           Categories::None, std::vector<int32_t>{});
        // The only difference between a Playing and a Finished record is this flag; both hold a
        // player, a stage and random streams.
        run->isPlaying = stored == Stored::Playing;
        // The abandon test expects this stage number in the battle result.
        run->stage = 4;
        // Needed for a resumable run: a record with a player but no streams is refused, as a later
        // test checks.
        run->randomState = RandomState::New();
        Api::SetData(run);
        queue->Flush();
        Bind();  // as a new start of the game finds it
    }

    // Starts the guard with a string as its state. Both callbacks write that string into calls,
    // which shows which branch ran and that the state reached it unchanged.
    platform::Task<> Start() {
        return GameModeOperations::StartGameModeAsync<std::string>(
            std::string("campaign view"),
            [this](std::string state, platform::CancellationToken) {
                calls.push_back("load " + state);
                return platform::CompletedTask();
            },
            [this](std::string state, platform::CancellationToken) {
                calls.push_back("abandon " + state);
                return platform::CompletedTask();
            },
            token.Token());
    }

    // Flushes first, so that a queued write or delete has taken effect before the key is looked
    // up.
    bool StoredRun() {
        queue->Flush();
        return store->Read("GameplayData").has_value();
    }

    // Declared before the queue, which is built over it, so that members destroyed in reverse
    // order drop the queue first.
    std::unique_ptr<platform::MemorySaveDataStore> store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<RecordingWallet> wallet;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<RecordingLoadingViewController> loading;
    std::shared_ptr<RecordingRunResultOperations> results;
    platform::CancellationTokenSource token;
    std::vector<std::string> calls;
};

// Each row is one stored state, one stamina amount and at most one click, followed by everything
// that should come of it.
TEST_F(GameModeOperationsTest, TheStartGuard) {
    struct Row {
        const char* name;
        Stored stored;
        int32_t stamina;
        // Empty when the start must finish without waiting for the player.
        std::optional<Click> click;
        // what came of it
        std::string dialog;  // the description shown, empty for none
        // Subtracted from the row's stamina to get the expected balance: 10 owned and 10 spent
        // leaves 0.
        int32_t spent;
        std::vector<std::string> calls;
        // Whether a record is still under its own key afterwards, whatever its contents.
        bool runKept;
        int refreshes;
        bool hidden;  // the dialog hidden
    };
    const std::string kContinue = "Would you like to continue your last run?";
    const std::string kEnergy = "Not enough energy to start a new campaign.";
    const std::string kUpdate = "#New version update, please restart your run.";
    // A new run costs 10: with 10 the load runs and 0 is left, with 9 nothing is taken and the
    // energy dialog shows. Continuing costs nothing, so it works with 0. The record survives an
    // abandon here because the callback only records the call. Accepting a notice about an
    // unusable record deletes it and refreshes the menu; closing the notice leaves both alone.
    const std::vector<Row> rows = {
        {"no run, energy", Stored::None, 10, {}, "", 10, {"load campaign view"}, false, 0, false},
        {"no run, too little energy", Stored::None, 9, {}, kEnergy, 0, {}, false, 0, false},
        {"finished run", Stored::Finished, 10, {}, "", 10, {"load campaign view"}, true, 0, false},
        {"continue", Stored::Playing, 0, Click::Accept, kContinue, 0, {"load campaign view"}, true, 0, true},
        {"abandon",
         Stored::Playing,
         0,
         Click::Reject,
         kContinue,
         0,
         {"abandon campaign view"},
         true,
         0,
         true},
        {"continue dialog closed", Stored::Playing, 10, Click::Close, kContinue, 0, {}, true, 0, true},
        {"old version, no energy", Stored::OldVersion, 0, Click::Accept, kUpdate, 0, {}, false, 1, true},
        {"no version field",
         Stored::NoVersion,
         10,
         Click::Accept,
         "Version not found in saved data",
         0,
         {},
         false,
         1,
         true},
        {"notice closed", Stored::OldVersion, 10, Click::Close, kUpdate, 0, {}, true, 0, true},
        {"a run without its hero",
         Stored::NoPlayer,
         10,
         Click::Accept,
         "The saved run has no player",
         0,
         {},
         false,
         1,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once for the whole table, so each row renews the store and ports itself.
        Fresh();
        Store(row.stored);
        wallet->owned[ResourceType::Stamina] = row.stamina;
        auto start = Start();
        // A row with a click must find the start still waiting. A row without one must already be
        // complete, even when the energy dialog was shown.
        if (row.click) {
            ASSERT_FALSE(start.IsCompleted());
            ASSERT_TRUE(CommonPopup::ClickLast(*popups, *row.click));
        }
        ASSERT_TRUE(start.IsCompletedSuccessfully());
        // Null when no Common dialog was shown, which the next check treats as an empty
        // description.
        const auto dialog = CommonPopup::LastShown(*popups);
        EXPECT_EQ(dialog ? dialog->Description : std::string(), row.dialog);
        EXPECT_EQ(wallet->owned[ResourceType::Stamina], row.stamina - row.spent);
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(StoredRun(), row.runKept);
        EXPECT_EQ(menu->refreshes, row.refreshes);
        EXPECT_EQ(!popups->hidden.empty(), row.hidden);
    }
}

// The cost is taken before the load callback runs: 12 owned less 10 leaves 2, and the failing load
// does not restore it.
TEST_F(GameModeOperationsTest, EnergySpentBeforeALoadThatFailsIsNotGivenBack) {
    wallet->owned[ResourceType::Stamina] = 12;
    auto start = GameModeOperations::StartGameModeAsync<int>(
        0,
        [](int, platform::CancellationToken) -> platform::Task<> {
            // The unreachable co_return below makes the lambda a coroutine, so the exception is
            // stored in the returned task instead of being thrown straight out of the call.
            throw platform::Exception("the run scene failed to load");
            co_return;
        },
        [](int, platform::CancellationToken) { return platform::CompletedTask(); });
    ASSERT_TRUE(start.IsFaulted());
    start.MarkObserved();
    EXPECT_EQ(wallet->owned[ResourceType::Stamina], 2);
}

// Checks which buttons each dialog offers, and that cancelling the caller's token ends a start
// that is waiting on a dialog.
TEST_F(GameModeOperationsTest, TheDialogsOfTheGuard) {
    Store(Stored::OldVersion);
    auto notice = Start();
    auto state = CommonPopup::LastShown(*popups);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Title, "#notice");
    // The notice can be accepted or closed but not rejected; its close control has an empty title.
    EXPECT_FALSE(state->RejectState);
    ASSERT_TRUE(state->AcceptState);
    EXPECT_EQ(state->AcceptState->ButtonTitle, "#ok");
    ASSERT_TRUE(state->CloseState);
    EXPECT_EQ(state->CloseState->ButtonTitle, "");
    // The caller's cancellation ends the wait.
    token.Cancel();
    EXPECT_TRUE(notice.IsCanceled());
    notice.MarkObserved();

    // Also replaces the token source cancelled above; Start would otherwise pass on a cancelled
    // token.
    Fresh();
    Store(Stored::Playing);
    auto ask = Start();
    state = CommonPopup::LastShown(*popups);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->RejectState->ButtonTitle, "Abandon");
    EXPECT_EQ(state->AcceptState->ButtonTitle, "Continue");
    ASSERT_TRUE(CommonPopup::ClickLast(*popups, Click::Accept));
    EXPECT_TRUE(ask.IsCompletedSuccessfully());

    Fresh();
    // Below the cost of 10, so the energy dialog appears. It has a single button, held in the
    // reject state, and the start completes without waiting for a click.
    wallet->owned[ResourceType::Stamina] = 3;
    auto poor = Start();
    state = CommonPopup::LastShown(*popups);
    EXPECT_EQ(state->RejectState->ButtonTitle, "OK");
    EXPECT_FALSE(state->AcceptState);
    EXPECT_FALSE(state->CloseState);
    EXPECT_TRUE(poor.IsCompletedSuccessfully());
}

TEST_F(GameModeOperationsTest, ASavedRunThatCannotBeReadIsSetAsideAndDeletedAFailingStorageKeepsIt) {
    Store(Stored::Playing);
    EXPECT_TRUE(GameModeOperations::IsInGameMode());
    {
        platform::ConsoleCapture capture;
        // A storage failure says nothing about the record itself, so the answer is false and one
        // exception is logged, but nothing is deleted.
        store->FailReads(true);
        EXPECT_FALSE(GameModeOperations::IsInGameMode());
        store->FailReads(false);
        EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 1u);
    }
    // With reads working again the same record is resumable, so the failed attempt changed
    // nothing.
    EXPECT_TRUE(GameModeOperations::IsInGameMode());
    EXPECT_TRUE(StoredRun());

    // This time the read works but the text cannot be parsed, so the record is moved aside and its
    // own key is emptied.
    queue->WriteNow("GameplayData", "not a record");
    queue->Flush();
    platform::ConsoleCapture capture;
    EXPECT_FALSE(GameModeOperations::IsInGameMode());
    EXPECT_FALSE(StoredRun());
    EXPECT_FALSE(Api::HasData());
    bool quarantined = false;
    // A match at position 0 means the key starts with the prefix; the rest of the key is left
    // open.
    for (const auto& key : store->Keys()) quarantined |= key.find("GameplayData.bad.") == 0;
    EXPECT_TRUE(quarantined);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error,
                                 "The saved run could not be read; it was set aside and deleted"));
}

// Counts the records set aside, so that a test can tell one copy from several made by repeated
// refusals.
size_t KeptCopies(const platform::MemorySaveDataStore& store) {
    size_t copies = 0;
    for (const auto& key : store.Keys()) copies += key.find("GameplayData.bad.") == 0 ? 1 : 0;
    return copies;
}

// The record read (a member error), the version check and the guard each refuse it: it is kept
// once, and no start resumes it.
TEST_F(GameModeOperationsTest, ARunWithoutItsHeroIsNotResumableAndIsKeptOnce) {
    Store(Stored::NoPlayer);
    // Meets the bad record once before IsInGameMode meets it again, so the count of one below
    // proves that two refusals do not make two copies.
    const auto version = Api::CheckVersion();
    ASSERT_TRUE(version.IsErr());
    EXPECT_EQ(*version.Message, "The saved run has no player");
    platform::ConsoleCapture capture;
    EXPECT_FALSE(GameModeOperations::IsInGameMode());
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error,
                                 "The saved run has no player; the saved run was set aside and deleted"));
    EXPECT_FALSE(StoredRun());
    queue->Flush();
    EXPECT_EQ(KeptCopies(*store), 1u);
    for (const auto& key : store->Keys()) {
        if (key.find("GameplayData.bad.") == 0) {
            // The copy must be the original text, unchanged by parsing or saving again.
            EXPECT_EQ(store->Read(key), std::string(kPlayerless));
        }
    }

    // A readable record of another kind that cannot be played on: the streams are missing.
    Fresh();
    queue->WriteNow(
        "GameplayData",
        R"({"Version":4,"isPlaying":true,"stage":3,"player":{"guid":200000001,"type":"Player","configId":"1"}})");
    queue->Flush();
    Bind();
    EXPECT_FALSE(GameModeOperations::IsInGameMode());
    // Fresh gave this part an empty store, so the count starts again from zero.
    EXPECT_EQ(KeptCopies(*store), 1u);
}

TEST_F(GameModeOperationsTest, LoadsRunBehindTheLoadingScreenUntilTheCallerOrTheExitCancels) {
    auto start = GameModeOperations::StartNewCampaignAsync(2, token.Token());
    auto tutorial = GameModeOperations::StartBattleMechanicTutorialAsync();
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    ASSERT_TRUE(tutorial.IsCompletedSuccessfully());
    ASSERT_EQ(loading->calls.size(), 2u);
    // The 2 is the first argument of StartNewCampaignAsync, passed through to the request.
    EXPECT_EQ(loading->calls[0].request, (LoadingRequest{LoadingRequest::Process::StartCampaign, 2, false}));
    EXPECT_EQ(loading->calls[1].request.process, LoadingRequest::Process::StartTutorial);

    // From here the recording controller leaves loads pending, so only a cancellation can end
    // them.
    loading->hold = true;
    // No token is passed, so the quit path alone must cancel this load.
    auto held = GameModeOperations::StartNewCampaignAsync(1);
    platform::FrameLoop::Main().Step(1.0 / 60.0);
    EXPECT_FALSE(held.IsCompleted());
    platform::FrameLoop::Main().RequestQuit();
    platform::FrameLoop::Main().RunQuitPath();
    platform::FrameLoop::Main().Step(1.0 / 60.0);
    EXPECT_TRUE(held.IsCanceled());
    held.MarkObserved();

    auto menuLoad = GameModeOperations::BackToMainMenuAsync(token.Token());
    token.Cancel();
    platform::FrameLoop::Main().Step(1.0 / 60.0);
    EXPECT_TRUE(menuLoad.IsCanceled());
    menuLoad.MarkObserved();
    // The run result popup is hidden although the load to the menu never finished.
    EXPECT_EQ(popups->hidden, std::vector<GameSystem::PopupIndex>{GameSystem::PopupIndex::RunResult});
    EXPECT_EQ(loading->calls.back().request,
              (LoadingRequest{LoadingRequest::Process::GoToMainMenu, 0, false}));
}

TEST_F(GameModeOperationsTest, AbandonAndTheMenuRefresh) {
    {
        platform::ConsoleCapture capture;
        // With no saved run, abandoning still completes: it logs one error and reports no result.
        auto none = GameModeOperations::AbandonCampaignAsync();
        ASSERT_TRUE(none.IsCompletedSuccessfully());
        EXPECT_TRUE(results->calls.empty());
        EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
    }
    Store(Stored::Playing);
    auto abandon = GameModeOperations::AbandonCampaignAsync();
    ASSERT_TRUE(abandon.IsCompletedSuccessfully());
    ASSERT_EQ(results->calls.size(), 1u);
    // The stage comes from the saved run, which Store wrote with stage 4.
    EXPECT_EQ(results->calls[0].result, BattleResult(BattleResultOutcome::Abandon, 4));
    EXPECT_TRUE(results->calls[0].cancellable);

    auto update = GameModeOperations::UpdateMainMenuAsync();
    ASSERT_TRUE(update.IsCompletedSuccessfully());
    EXPECT_EQ(menu->refreshes, 1);
    EXPECT_EQ(menu->buttonSetups, 1);
}

}  // namespace
}  // namespace Game
