#include "stage_events/headless/day_loop_policy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/choose_reward_popup.h"
#include "stage_events/headless/harness_popup_controller.h"
#include "stage_events/headless/snapshot_run_storage.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

using GameSystem::PopupIndex;

// A reward entry whose options are selectable as given; it keeps what it is sent. Its own
// `IsSelectable` stays the interface's false, as the rewarding state's does: the popup asks the
// tokens.
struct Entry : IHasSelectionTokens, ISelectorAsync<int32_t> {
    explicit Entry(const std::vector<bool>& selectable) {
        for (const bool each : selectable) {
            tokens_.emplace_back();
            tokens_.back().isSelectable = each;
        }
    }
    const std::vector<SelectionToken>& SelectionTokens() const override { return tokens_; }
    // Copies the options, since the caller's list is only borrowed, and completes at once so that
    // no test has to wait. The outer vector counts calls: one call with no options leaves one
    // empty entry, which is why the empty offer expects `{{}}` and not `{}`.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options, platform::CancellationToken) override {
        sent.push_back(options);
        return platform::CompletedTask();
    }
    std::vector<std::vector<int32_t>> sent;

private:
    std::vector<SelectionToken> tokens_;
};

// The answerers claim what the popup's buttons can: one card where any token is selectable (the
// first selectable one, or the pick when it names a selectable one), else every option.
TEST(PopupAnswerersTest, TheRewardClaimsOneSelectableCardOrAllOfAFixedOffer) {
    // One offer and its expected outcome. `pick` is what the picker returns whatever it is
    // offered, so a case can name a card that isn't selectable.
    struct Case {
        std::vector<bool> selectable;
        int32_t pick;  // -1: FirstReward
        std::vector<std::vector<int32_t>> sent;
        std::string claim;
    };
    const std::vector<Case> cases{
        {{true, true, true}, -1, {{0}}, "ChooseReward:0"},
        {{false, false, false}, -1, {{0, 1, 2}}, "ChooseReward:0,1,2"},
        {{false, true, true}, -1, {{1}}, "ChooseReward:1"},  // a greyed card takes no tap
        {{}, -1, {{}}, "ChooseReward:"},                     // an empty offer: "Claim All" of nothing
        {{true, false, true}, 2, {{2}}, "ChooseReward:2"},
        {{true, false, true}, 1, {{0}}, "ChooseReward:0"},  // a pick of a greyed card falls back
        {{false, false}, 1, {{0, 1}}, "ChooseReward:0,1"},  // nothing to pick: all, pick unasked
    };
    HarnessPopupController popups;
    for (const auto& c : cases) {
        Entry entry(c.selectable);
        auto state = std::make_shared<GameSystem::ChooseRewardPopupState>();
        // One entry plays both roles, the source of the tokens and the receiver of the selection.
        // The state is given its address, so the entry is declared first and outlives it.
        state->hasSelectionTokens = &entry;
        state->selectorAsync = &entry;
        // Set by the picker, to tell a pick that was overruled from a picker that was never
        // called.
        bool asked = false;
        auto answerer = c.pick < 0 ? PopupAnswerers::FirstReward()
                                   : PopupAnswerers::PickReward([&](const GameSystem::ChooseRewardPopupState&,
                                                                    const std::vector<int32_t>&) {
                                         asked = true;
                                         return c.pick;
                                     });
        auto answer = answerer(state, popups, {});
        EXPECT_EQ(entry.sent, c.sent) << c.claim;
        // A missing answer compares as an empty string, which no case expects, so it fails here
        // without being dereferenced.
        EXPECT_EQ(answer ? answer->claim : std::string(), c.claim);
        if (c.pick >= 0) {
            // The picker must run exactly when some option is selectable: for {true, false, true}
            // it is asked even though its pick of 1 is refused, for {false, false} it is not.
            EXPECT_EQ(asked, std::find(c.selectable.begin(), c.selectable.end(), true) != c.selectable.end());
        }
    }
}

TEST(HarnessPopupControllerTest, AnItemResultRunsItsHideCallbackOnceAndARefreshIsANewAppearance) {
    HarnessPopupController popups;
    // Set before the popup is shown, so that the appearance is stamped with frame 4.
    popups.SetFrame(4);
    int hidden = 0;
    auto result = std::make_shared<ItemResultPopupState>();
    result->onHidePopupCallback = [&hidden]() -> platform::Task<> {
        ++hidden;
        return platform::CompletedTask();
    };
    (void)popups.ShowPopupAsync(PopupIndex::ItemResult, result, {});
    ASSERT_NE(popups.Top(), nullptr);
    EXPECT_EQ(popups.Top()->frame, 4);
    auto answer = PopupAnswerers::CloseItemResult()(result, popups, {});
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->task.IsCompletedSuccessfully());
    // The answer has already closed the popup here. The two hides that follow find nothing open
    // and must not run the callback again, so `hidden` stays 1.
    EXPECT_EQ(popups.GetTopPopup(), PopupIndex::None);
    (void)popups.HidePopupAsync(PopupIndex::ItemResult, {});
    (void)popups.HideAllPopupAsync({});
    EXPECT_EQ(hidden, 1);

    (void)popups.ShowPopupAsync(PopupIndex::ChooseReward,
                                std::make_shared<GameSystem::ChooseRewardPopupState>(), {});
    auto view = popups.GetPopupAsync(PopupIndex::ChooseReward, {});
    ASSERT_TRUE(view.IsCompletedSuccessfully());
    auto reward = std::dynamic_pointer_cast<GameSystem::IChooseRewardPopup>(view.Result());
    ASSERT_NE(reward, nullptr);
    // Marked by hand so that the refresh below has something to clear; a harness that went by a
    // stale mark would take the new offer as already answered.
    popups.Top()->answered = true;
    auto again = std::make_shared<GameSystem::ChooseRewardPopupState>();
    (void)reward->RefreshAsync(again, {});
    EXPECT_EQ(popups.Top()->state, again);
    EXPECT_FALSE(popups.Top()->answered);
    // One for the item result, one for the reward and one for its refresh; hiding a popup doesn't
    // drop its appearance.
    EXPECT_EQ(popups.Appearances().size(), 3u);
    auto none = popups.GetPopupAsync(PopupIndex::Inventory, {});
    // Asking for a popup that was never shown gives a null view.
    EXPECT_EQ(none.Result(), nullptr);
}

TEST(SnapshotRunStorageTest, EachSaveKeepsTheRecordAsItWasAtTheCall) {
    std::string path = "StageEventState > ExecutingStageEventState";
    // The callback reads `path` through a reference, so changing the string between saves changes
    // what the next save records.
    SnapshotRunStorage storage([&path] { return path; });
    EXPECT_FALSE(storage.IsHasData());
    auto run = std::make_shared<BaseGameplayModeData>();
    run->stage = 3;
    storage.SaveToLocal(run);
    // The same record object is changed after its first save. Snapshot 0 still reading 3 shows
    // that a save keeps the content, not the shared pointer.
    run->stage = 4;
    path = "StageEventState > RewardingStageEventState";
    storage.SaveToLocal(run);
    ASSERT_EQ(storage.Snapshots().size(), 2u);
    EXPECT_EQ(storage.Snapshots()[0].stage, 3);
    EXPECT_EQ(storage.Snapshots()[0].statePath, "StageEventState > ExecutingStageEventState");
    // Parsing the kept text back proves that the stage is in the saved record itself and not just
    // in the snapshot's `stage` field.
    auto first = SnapshotRunStorage::Read(storage.Snapshots()[0].text);
    ASSERT_FALSE(first.IsErr()) << first.Message.value_or("");
    EXPECT_EQ(first.Unwrap().stage, 3);
    // Reads see the newest save.
    auto newest = storage.Load();
    ASSERT_FALSE(newest.IsErr());
    EXPECT_EQ(newest.Unwrap().stage, 4);
    EXPECT_EQ(storage.LoadRaw().Unwrap(), storage.Snapshots()[1].text);
    storage.Delete();
    EXPECT_FALSE(storage.IsHasData());
    // JSON cut short comes back as an error result, not as an exception.
    EXPECT_TRUE(SnapshotRunStorage::Read("[1, 2").IsErr());
}

TEST(StandInStageEventsTest, ThirtyOneNamesAndNoOther) {
    const auto names = StageEvents::Testing::StandInStageEventNames();
    EXPECT_EQ(names.size(), 31u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Alchemist"), 0);
    for (const char* bad : {"Alchemist", "None", "NoSuchDay"})
        EXPECT_THROW(StageEvents::Testing::RegisterStandInStageEvents({bad}), platform::Exception) << bad;
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
