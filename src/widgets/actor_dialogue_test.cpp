/*
 * Checks the bubble on a real layout by stepping frames and reading the parts at chosen moments of
 * the reveal. Each test goes through Setup, which expects all but the portrait to be finished
 * inside the call, then starts a reveal and runs it past, or stops it between, the steps of its
 * timeline. The expected numbers come from the node sizes and localization tables built in SetUp
 * together with the widget's own layout and timing constants.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "widgets/actor_dialogue.h"

namespace Game::Widgets {
namespace {

using platform::Vector2;
using Emotion = ActorState::Emotion;

// 60 times 5 characters make 300, enough for the wrapped text to need more than the forced minimum
// height of 200.
std::string LongLine() {
    std::string line;
    for (int i = 0; i < 60; ++i) line += "word ";
    return line;
}
const std::string kLongLine = LongLine();

// A bubble laid out as the dialogue log's cell: an 800 x 150 content 10 below the top, a bubble
// stretched inside it, portrait, name plate and arrow; the texts come from the test's own tables.
class ActorDialogueTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The keys follow the "character_<id>_name" pattern that SetupAsync builds, and the second
        // table is the default one of ActorDialogue::State.
        Write(
            "Localization/en/CharacterLocalize.json",
            R"({"character_1_name": "Hero", "character_500_name": "Merchant", "character_9999_name": "Ghost"})");
        Write("Localization/en/StageEventLocalize.json",
              "{\"line_1\": \"Welcome, traveller.\", \"long\": \"" + kLongLine + "\"}");
        platform::FileAssetStore::Main().SetRoot(folder_.Path());

        // The content hangs from the top centre at y = -10; that 10 returns in every CellSize
        // expectation below.
        auto* content = Node("content", nullptr, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {800, 150});
        // Stretched over the whole content with no size of its own, so its width comes only from
        // the offsets that setup applies.
        auto* dialog = Node("dialog", content, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* text = Node("line", dialog, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* actor = Node("actor", content, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {150, 150});
        auto* plate = Node("plate", content, {0, 1}, {0, 1}, {0, 1}, {}, {100, 50});
        auto* name = Node("name", plate, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* arrow = Node("arrow", content, {0, 1}, {0, 1}, {0, 1}, {}, {40, 40});

        bubble = content->AddComponent<ActorDialogue>();
        auto& s = bubble->settings;
        s.rectContent = &R(content);
        s.rectDialog = &R(dialog);
        s.rectActor = &R(actor);
        s.rectNameHolder = &R(plate);
        s.rectArrow = &R(arrow);
        s.alphaDialog = dialog->AddComponent<platform::CanvasGroup>();
        s.alphaActor = actor->AddComponent<platform::CanvasGroup>();
        // The image shares the node with rectActor, so fitting it to its sprite also changes the
        // portrait rect's size.
        s.actorIcon = actor->AddComponent<platform::Image>();
        s.nameHolderImage = plate->AddComponent<platform::Image>();
        s.actorName = name->AddComponent<platform::Text>();
        s.dialogueText = text->AddComponent<platform::Text>();
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }
    void Setup(ActorState actor, std::string key, bool force = false) {
        // The State built here has no table argument, so the line is looked up in
        // StageEventLocalize.
        auto task = bubble->SetupAsync(ActorDialogue::State(actor, std::move(key), force));
        ASSERT_TRUE(task.IsCompletedSuccessfully());  // all but the portrait inside the call
    }
    // Frames of 1/60 s for `seconds`.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // The raw setting of the label, where -1 means unlimited. Expecting an exact count therefore
    // also shows that the widget set a number.
    int Visible(const platform::Text* t) const { return t->maxVisibleCharacters(); }
    const ActorDialogue::Settings& S() const { return bubble->settings; }

    platform::testing::TempFolder folder_;
    ActorDialogue* bubble = nullptr;
};

TEST_F(ActorDialogueTest, TheRightSideMirrorsAndTheRevealRunsItsSteps) {
    Setup(ActorState::Right(500, Emotion::Normal), "line_1");
    // Hidden, laid out for the right.
    EXPECT_EQ(R(&S().rectArrow->gameObject()).localScale().x, -1);
    EXPECT_EQ(S().rectArrow->anchoredPosition(), Vector2(-6, -115));
    EXPECT_EQ(S().rectArrow->pivot(), Vector2(1, 1));
    EXPECT_EQ(S().rectActor->anchorMin(), Vector2(1, 1));
    EXPECT_EQ(S().rectActor->anchoredPosition(), Vector2(-95, -200));
    EXPECT_EQ(S().rectNameHolder->anchoredPosition(), Vector2(-35, 32));
    EXPECT_FLOAT_EQ(S().rectNameHolder->size().x, 8 * 18);  // "Merchant" at 18 a character
    // The right layout pulls the bubble's right edge in by 230 and leaves the left edge alone.
    EXPECT_FLOAT_EQ(S().rectDialog->size().x, 800 - 230);
    EXPECT_EQ(S().rectDialog->anchoredPosition(), Vector2(165, 0));
    EXPECT_FLOAT_EQ(S().alphaActor->alpha(), 0);
    EXPECT_FLOAT_EQ(S().alphaDialog->alpha(), 0);
    EXPECT_FLOAT_EQ(S().rectActor->localScale().x, 0);
    EXPECT_EQ(Visible(S().actorName), 0);
    EXPECT_EQ(Visible(S().dialogueText), 0);
    EXPECT_EQ(S().actorName->text(), "Merchant");
    EXPECT_EQ(S().dialogueText->text(), "Welcome, traveller.");
    EXPECT_FLOAT_EQ(bubble->CellSize(), 10 + 150 + 20);
    EXPECT_EQ(bubble->PortraitAddress(ActorState::Right(500, Emotion::Normal)), "icon_avatar_N_500");

    auto reveal = bubble->ShowMotionAsync(true, 0);
    // 15 frames, short of the 0.3 s at which the portrait is done and the bubble starts, so the
    // bubble must still be untouched.
    Run(0.25);
    EXPECT_GT(S().rectActor->localScale().x, 0.5f);  // the portrait pops first
    EXPECT_FLOAT_EQ(S().alphaDialog->alpha(), 0);
    EXPECT_EQ(S().rectDialog->anchoredPosition().x, 165);
    Run(0.3);  // 0.55 s: the bubble is in, typing not begun
    // The fade runs from 0.3 to 0.5 s, so it is over by now, while typing waits for 0.6 s.
    EXPECT_FLOAT_EQ(S().alphaDialog->alpha(), 1);
    EXPECT_EQ(Visible(S().dialogueText), 0);
    Run(0.45);  // 1.0 s: the name is whole, the line on its way
    // Name typing ends at 0.6 + 0.3 = 0.9 s. The line is 0.4 s into its 0.85 s, so it must lie
    // strictly between 0 and its 19 characters.
    EXPECT_EQ(Visible(S().actorName), 8);
    EXPECT_GT(Visible(S().dialogueText), 0);
    EXPECT_LT(Visible(S().dialogueText), 19);
    EXPECT_FALSE(reveal.IsCompleted());
    // Brings the total to 1.55 s, just past the sequence's end at 1.5 s.
    Run(0.55);
    ASSERT_TRUE(reveal.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(S().rectDialog->anchoredPosition().x, -115);
    // "Welcome, traveller." has 19 characters, counting the comma, the space and the full stop.
    EXPECT_EQ(Visible(S().dialogueText), 19);
    EXPECT_FLOAT_EQ(S().rectActor->localScale().x, 1);

    // The portrait landed at its native size.
    ASSERT_NE(S().actorIcon->sprite(), nullptr);
    // The node was laid out at 150 x 150, so this size can only come from the sprite.
    EXPECT_EQ(S().rectActor->size(), Vector2(96, 96));
}

TEST_F(ActorDialogueTest, PortraitAddressesHeightsAndAnEmptyLine) {
    EXPECT_EQ(bubble->PortraitAddress(ActorState::Left(3, Emotion::LowHealth)), "icon_avatar_N_3_lowhealth");
    bubble->settings.avatarStyle = ActorState::Style::OutSide;
    EXPECT_EQ(bubble->PortraitAddress(ActorState::Left(3, Emotion::Happy)), "icon_avatar_N_3_happy_outSide");
    bubble->settings.avatarStyle = ActorState::Style::InSide;

    Setup(ActorState::Left(1, Emotion::Normal), "line_1", true);
    // One short line needs less than the minimum, so the minimum of 200 wins.
    EXPECT_FLOAT_EQ(S().rectContent->size().y, 200);
    EXPECT_FLOAT_EQ(bubble->CellSize(), 10 + 200 + 20);
    EXPECT_EQ(S().rectArrow->localScale().x, 1);
    EXPECT_EQ(S().rectDialog->anchoredPosition(), Vector2(-65, 0));
    EXPECT_FLOAT_EQ(S().rectDialog->size().x, 800 - 230);

    // The same bubble is set up again: the height has to follow the new text instead of staying at
    // the 200 of the previous setup.
    Setup(ActorState::Left(1, Emotion::Normal), "long", true);
    const float tall = S().rectContent->size().y;
    EXPECT_GT(tall, 200);
    // Setup leaves the label with no visible characters, and its preferred height would then be
    // that of an empty text.
    S().dialogueText->SetMaxVisibleCharacters(-1);
    EXPECT_FLOAT_EQ(S().dialogueText->preferredHeight(), tall);
    EXPECT_FLOAT_EQ(bubble->CellSize(), 10 + tall + 20);

    // An empty key: an empty bubble, the name still typed out.
    Setup(ActorState::Left(1, Emotion::Angry), "");
    EXPECT_EQ(S().dialogueText->text(), "");
    auto reveal = bubble->ShowMotionAsync(true, 0.2f);
    // The delay moves the whole timeline: typing starts at 0.2 + 0.6 = 0.8 s, so at 0.9 s the name
    // is partly typed.
    Run(0.2 + 0.7);
    EXPECT_GT(Visible(S().actorName), 0);
    // At 1.9 s the delayed sequence, which ends at 0.2 + 1.5 = 1.7 s, is over.
    Run(1);
    ASSERT_TRUE(reveal.IsCompletedSuccessfully());
    EXPECT_EQ(Visible(S().actorName), 4);
    EXPECT_EQ(Visible(S().dialogueText), 0);
}

TEST_F(ActorDialogueTest, SkipsBeforeAndDuringTypingAndTheRevealWithoutMotion) {
    // 0.3 s lies before the typing callback at 0.6 s, 0.8 s lies within the typing. The first case
    // needs the pending callback killed, the second the running text tweens.
    for (const double skipAt : {0.3, 0.8}) {
        SCOPED_TRACE(skipAt);
        // The second round reuses the bubble left by the first, so it also covers a setup after a
        // skip.
        Setup(ActorState::Right(500, Emotion::Normal), "line_1");
        auto reveal = bubble->ShowMotionAsync(true, 0);
        Run(skipAt);
        bubble->SkipDialog();
        EXPECT_EQ(Visible(S().dialogueText), 19);
        EXPECT_EQ(Visible(S().actorName), 8);
        EXPECT_TRUE(reveal.IsCompleted());  // its sequence was killed
        // Eight steps of 0.1 s carry the early skip from 0.3 to 1.1 s, beyond the moment at which
        // typing would have begun.
        for (int i = 0; i < 8; ++i) {       // the typing neither starts nor resumes
            Run(0.1);
            EXPECT_EQ(Visible(S().dialogueText), 19);
        }
        EXPECT_FLOAT_EQ(S().rectDialog->anchoredPosition().x, -115);
        EXPECT_FLOAT_EQ(S().alphaDialog->alpha(), 1);
        EXPECT_FLOAT_EQ(S().rectActor->localScale().x, 1);
    }

    Setup(ActorState::Left(1, Emotion::Normal), "line_1");
    // The delay of 1 s must have no effect without motion: the task is already complete when the
    // call returns.
    auto now = bubble->ShowMotionAsync(false, 1);
    ASSERT_TRUE(now.IsCompletedSuccessfully());
    EXPECT_EQ(Visible(S().dialogueText), 19);
    EXPECT_EQ(S().rectDialog->anchoredPosition(), Vector2(115, 0));
    EXPECT_FLOAT_EQ(S().alphaActor->alpha(), 1);

    bubble->OnHide();
    EXPECT_FALSE(S().rectContent->gameObject().activeSelf());
    // A setup with a state would switch the content on again, so its staying off shows that the
    // call returned before touching anything.
    EXPECT_TRUE(bubble->SetupAsync(std::nullopt).IsCompletedSuccessfully());
    EXPECT_FALSE(S().rectContent->gameObject().activeSelf());  // nothing to show: unchanged
}

TEST_F(ActorDialogueTest, AMissingPortraitIsLoggedAndTheBubbleStillReveals) {
    // Has to exist before Setup, because the portrait load starts inside it.
    platform::ConsoleCapture capture;
    // This actor has a name in the table, so only the portrait is missing and the texts behave as
    // usual.
    Setup(ActorState::Left(9999, Emotion::Normal), "line_1");
    auto reveal = bubble->ShowMotionAsync(true, 0);
    Run(1.6);
    ASSERT_TRUE(reveal.IsCompletedSuccessfully());
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "path not found: icon_avatar_N_9999"));
    // The failed load leaves the image as it was, and on this new bubble it had no sprite yet.
    EXPECT_EQ(S().actorIcon->sprite(), nullptr);
    EXPECT_EQ(Visible(S().dialogueText), 19);
}

TEST_F(ActorDialogueTest, CancellingTheRevealKeepsTheLookReached) {
    Setup(ActorState::Left(1, Emotion::Normal), "line_1");
    platform::CancellationTokenSource source;
    auto reveal = bubble->ShowMotionAsync(true, 0, source.Token());
    // Stops inside the portrait's pop, which takes 0.3 s, so the scale is caught on its way.
    Run(0.2);
    source.Cancel();
    ASSERT_TRUE(reveal.IsCanceled());
    reveal.MarkObserved();
    const float scale = S().rectActor->localScale().x;
    // Uncancelled, the pop would have ended by 0.7 s. An unchanged scale shows that the
    // cancellation stopped the tweens too and not just the waiting.
    Run(0.5);
    EXPECT_FLOAT_EQ(S().rectActor->localScale().x, scale);
}

}  // namespace
}  // namespace Game::Widgets
