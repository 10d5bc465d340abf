/*
 * Checks that dialogue assets read and write back alike, that the speaker list comes out of the
 * actor data, and that the broadcaster treats valid and invalid providers differently. The asset
 * tests write JSON files under a temporary root, point a FileAssetStore at it and load through a
 * DialogueAssetReader, whose error count adds up over its loads. The broadcaster keeps its
 * provider in static state, so its test resets it before and after.
 */
#include "stage_events/dialogue/dialogue_data_so.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "stage_events/dialogue/dialogue_event_broadcaster.h"

namespace DialogueSystems {
namespace {

class DialogueAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // Choices name their record type in "$type", so the types are registered before a test
        // loads anything.
        RegisterDialogueRecordTypes();
        // The test name is part of the path, which keeps the folders of two tests in this fixture
        // apart.
        root = std::filesystem::temp_directory_path() /
               ("clawrun-dialogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An ofstream does not create folders, so the "Dialogue" level has to exist before Write
        // is called with an address such as "Dialogue/Intro".
        std::filesystem::create_directories(root / "Dialogue");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& address, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a store reads it.
        std::ofstream(root / (address + ".json")) << text;
    }
    std::filesystem::path root;
};

// Compared as a whole string with the writer's output, so indentation, member order and the
// missing final newline are all part of the expectation. Reformatting this literal breaks the
// round trip.
const char* kIntro = R"({
  "Steps": [
    {
      "ActorId": 500,
      "IsHided": false,
      "Side": 1,
      "DialogueLines": [
        {
          "table": "Dialogue",
          "key": "merchant-hello"
        }
      ]
    },
    {
      "ActorId": 0,
      "IsHided": true,
      "Side": 2,
      "DialogueLines": []
    }
  ],
  "Choices": [
    {
      "$type": "DialogueChoiceDataSO",
      "Response": {
        "table": "Dialogue",
        "key": "choice-buy"
      },
      "NextDialogue": "Dialogue/Shop",
      "ChoiceType": 1,
      "Index": 3
    }
  ]
})";

struct RecordingLabel final : ILocalizedText {
    LocalizedTextReference set;
    void SetReference(const LocalizedTextReference& reference) override { set = reference; }
};

TEST_F(DialogueAssets, AnAssetWithAChoiceLeadingOnReadsAndWritesBackAlike) {
    Write("Dialogue/Intro", kIntro);
    // Intro refers to this asset, so it must be on disk before the load for the reference to
    // resolve and the error count to stay at 0.
    Write("Dialogue/Shop",
          R"({"Steps":[{"ActorId":1,"IsHided":false,"Side":0,"DialogueLines":[]}],"Choices":[]})");
    platform::FileAssetStore store(root);
    DialogueAssetReader reader(store);
    auto intro = reader.Load("Dialogue/Intro");
    ASSERT_TRUE(intro);
    EXPECT_EQ(reader.Errors(), 0);
    ASSERT_EQ(intro->Steps.size(), 2u);
    EXPECT_EQ(intro->Steps[0].Side, DialogueTalkingSide::Right);
    EXPECT_EQ(intro->Steps[0].DialogueLines,
              (std::vector<LocalizedTextReference>{{"Dialogue", "merchant-hello"}}));
    ASSERT_EQ(intro->Choices.size(), 1u);
    // The list holds choices through their interface; the cast shows that "$type" picked the
    // concrete record.
    auto* choice = dynamic_cast<DialogueChoiceDataSO*>(intro->Choices[0].get());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->ChoiceType, DialogueChoiceType::PerformAction);
    EXPECT_EQ(choice->Index, 3);
    // Loading Intro also brought in the asset it names: the ActorId 1 checked next comes from
    // Shop, not from Intro, whose steps have 500 and 0.
    ASSERT_TRUE(choice->NextDialogue.asset);
    EXPECT_EQ(choice->NextDialogue.asset->Steps[0].ActorId, 1);
    RecordingLabel label;
    choice->SetChoice(label);
    EXPECT_EQ(label.set, (LocalizedTextReference{"Dialogue", "choice-buy"}));
    // The reference now has a loaded asset behind it, yet it must be written as the plain address
    // again.
    EXPECT_EQ(WriteDialogueAsset(*intro), kIntro);
}

TEST_F(DialogueAssets, BadEntriesAreDroppedOrLeftEmptyAndEachReported) {
    platform::ConsoleCapture console;
    // The choices with Index 1 and 4 have a known type and survive with an empty reference. Index
    // 2 names a type that is not registered and Index 3 names none, so both are dropped.
    Write("Dialogue/Broken", R"({"Steps":[{"ActorId":"abc"}],"Choices":[
        {"$type":"DialogueChoiceDataSO","NextDialogue":"Dialogue/Missing","Index":1},
        {"$type":"Elsewhere.Command","Index":2},
        {"Index":3},
        {"$type":"DialogueChoiceDataSO","Index":4,"NextDialogue":"../outside"}]})");
    Write("Dialogue/Garbage", "{not json");
    platform::FileAssetStore store(root);
    DialogueAssetReader reader(store);
    auto broken = reader.Load("Dialogue/Broken");
    ASSERT_TRUE(broken);
    ASSERT_EQ(broken->Steps.size(), 1u);
    // Text where a number belongs leaves the field at 0 and keeps the step.
    EXPECT_EQ(broken->Steps[0].ActorId, 0);
    ASSERT_EQ(broken->Choices.size(), 2u);
    for (const auto& choice : broken->Choices) {
        auto* record = dynamic_cast<DialogueChoiceDataSO*>(choice.get());
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->NextDialogue.IsEmpty());
        EXPECT_FALSE(record->NextDialogue.asset);
    }
    // A bad actor id, two dropped choices, two references that do not resolve.
    EXPECT_EQ(reader.Errors(), 5);
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& t) {
        return t.starts_with("The dialogue asset Dialogue/Missing does not resolve");
    })) << ::testing::PrintToString(errors);
    EXPECT_FALSE(reader.Load("Dialogue/Garbage"));
    // The same reader is used again, so the count goes from 5 to 6: unreadable JSON gives a null
    // result and one more error.
    EXPECT_EQ(reader.Errors(), 6);
}

TEST(DialogueStepSpeakers, ThePlayerThenTheShippedActors) {
    platform::FileAssetStore shipped(CLAWRUN_SOURCE_DIR "/data");
    const auto speakers = DialogueStep::ActorName(shipped);
    ASSERT_GE(speakers.size(), 5u);
    // Only the first five are compared, so actors added after them do not break the test, while
    // changing or reordering these does.
    const std::vector<std::pair<std::string, int32_t>> first(speakers.begin(), speakers.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::pair<std::string, int32_t>>{{"Player", 0},
                                                                   {"actor-hero", 1},
                                                                   {"actor-merchant", 500},
                                                                   {"actor-blacksmith", 501},
                                                                   {"actor-collector", 502}}));
    platform::ConsoleCapture console;
    platform::FileAssetStore empty(std::filesystem::temp_directory_path() / "clawrun-no-data-here");
    // Without actor data the player entry is still there, as it does not come from the store.
    EXPECT_EQ(DialogueStep::ActorName(empty), (std::vector<std::pair<std::string, int32_t>>{{"Player", 0}}));
}

// Logs the name of each action it is asked to do, in order. The two queries, IsValid and
// GetChoices, log nothing, so a test can compare the whole call list.
class RecordingProvider final : public IDialogueProvider {
public:
    explicit RecordingProvider(bool valid) : valid_(valid) {}
    std::vector<std::string> calls;
    bool IsValid() const override { return valid_; }
    void ProcessDialogueData() override { calls.push_back("process"); }
    void DisplayDialogueData() override { calls.push_back("display"); }
    void OnFinishShowLine() override { calls.push_back("finish-line"); }
    void OnAdvanceDialogue() override { calls.push_back("advance"); }
    void OnFinishDialogue() override { calls.push_back("finish"); }
    const std::vector<std::shared_ptr<IDialogueChoice>>& GetChoices() const override { return choices_; }
    void MakeDialogueChoice(IDialogueChoice&, platform::Vector2) override { calls.push_back("choice"); }
    void OnSkipCurrentLine() override { calls.push_back("skip"); }

private:
    bool valid_;
    std::vector<std::shared_ptr<IDialogueChoice>> choices_;
};

TEST(DialogueEventBroadcasterTest, AValidProviderIsShownAnInvalidOneFinishedAtOnce) {
    DialogueEventBroadcaster::ResetForTesting();
    platform::ConsoleCapture console;
    auto invalid = std::make_shared<RecordingProvider>(false);
    DialogueEventBroadcaster::ShowDialogue(invalid);
    // The full list is compared, so this also proves that an invalid provider is neither processed
    // nor displayed.
    EXPECT_EQ(invalid->calls, std::vector<std::string>{"finish"});
    EXPECT_FALSE(DialogueEventBroadcaster::IsAvailable());
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Dialogue is not valid"));

    auto valid = std::make_shared<RecordingProvider>(true);
    DialogueEventBroadcaster::ShowDialogue(valid);
    EXPECT_EQ(valid->calls, (std::vector<std::string>{"process", "display"}));
    EXPECT_TRUE(DialogueEventBroadcaster::IsAvailable());
    DialogueEventBroadcaster::OnShowChoice();
    // Still the two calls from ShowDialogue: announcing a choice does not reach the provider.
    EXPECT_EQ(valid->calls.size(), 2u);
    // Drops the static reference, so the provider does not outlive the test inside the
    // broadcaster.
    DialogueEventBroadcaster::ResetForTesting();
}

}  // namespace
}  // namespace DialogueSystems
