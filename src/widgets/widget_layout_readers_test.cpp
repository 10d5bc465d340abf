/*
 * Checks that layouts can build the widgets once their readers are registered. The fixture
 * registers the readers and points the main asset store at a temporary folder holding one
 * localized name. One test loads the dialogue layout, clones it and fills only the clone; the
 * other expects a load to throw when a part cannot be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/file_asset_store.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "widgets/actor_dialogue.h"
#include "widgets/view_utilities.h"
#include "widgets/widget_layout_readers.h"

namespace Game::Widgets {
namespace {

class WidgetLayoutReadersTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterWidgetLayoutReaders();
        const auto path = folder_ / "Localization/en/CharacterLocalize.json";
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(path) << R"({"character_1_name": "Hero"})";
        platform::FileAssetStore::Main().SetRoot(folder_.Path());
    }
    platform::testing::TempFolder folder_;
};

TEST_F(WidgetLayoutReadersTest, TheShippedBubbleLayoutWiresEveryPartAndCopiesKeepTheirOwn) {
    auto* root = platform::LayoutLoader::Instantiate("layouts/actor_dialogue", canvasObject);
    auto* bubble = root->GetComponent<ActorDialogue>();
    ASSERT_NE(bubble, nullptr);
    const auto& s = bubble->settings;
    // The parts have different pointer types; casting each to const void* lets one list hold them
    // all.
    for (const void* part :
         {static_cast<const void*>(s.rectContent), static_cast<const void*>(s.rectDialog),
          static_cast<const void*>(s.rectActor), static_cast<const void*>(s.rectNameHolder),
          static_cast<const void*>(s.rectArrow), static_cast<const void*>(s.alphaDialog),
          static_cast<const void*>(s.alphaActor), static_cast<const void*>(s.actorIcon),
          static_cast<const void*>(s.nameHolderImage), static_cast<const void*>(s.actorName),
          static_cast<const void*>(s.dialogueText)})
        EXPECT_NE(part, nullptr);
    EXPECT_EQ(s.actorName->gameObject().name(), "Name");
    EXPECT_EQ(&s.rectContent->gameObject(), root);

    auto* copy = platform::GameObject::Instantiate(root, canvasObject);
    auto* copied = copy->GetComponent<ActorDialogue>();
    ASSERT_NE(copied, nullptr);
    // The clone's part must point into the clone itself. Had the pointer been copied as it was, it
    // would still lead to the original root.
    EXPECT_EQ(&copied->settings.rectContent->gameObject(), copy);
    // No frame is stepped here, so the setup has to finish within the call. Actor 1 takes its name
    // from the character_1_name entry, hence "Hero" below.
    ASSERT_TRUE(
        copied->SetupAsync(ActorDialogue::State(ActorState::Left(1, ActorState::Emotion::Normal), "", false))
            .IsCompletedSuccessfully());
    EXPECT_EQ(copied->settings.actorName->text(), "Hero");
    EXPECT_EQ(s.actorName->text(), "");  // the original is untouched
}

TEST_F(WidgetLayoutReadersTest, APartOnTheWrongNodeFailsTheLoad) {
    // Shows that the canvas does have a scaler, so the throw below comes from where the part
    // points, not from a scene without one.
    auto* scaler = canvasObject->GetComponent<platform::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_THROW(platform::LayoutLoader::Build(R"({"name": "Safe", "rect": {"size": [1, 1]},
      "components": [{ "type": "CanvasSafeArea", "props": { "canvasScaler": "" } }]})",
                                               canvasObject, "safe"),
                 platform::Exception);
}

}  // namespace
}  // namespace Game::Widgets
