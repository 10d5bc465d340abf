/*
 * Checks how copies made by address live and die, and how templates are found by label or by
 * built-in path. Most tests use a "crate" template registered with inline data and step the frame
 * loop by hand, because copies and lookups finish in a frame or when waited for. Reference counts
 * are compared at each stage to show that the template's count follows the copy. The last test
 * writes a template file of its own.
 */
#include "platform/layout/instantiate_by_address.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/assets.h"
#include "platform/assets/resources.h"
#include "platform/frame_loop.h"
#include "platform/layout/world_template.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/sprite_loader.h"

namespace platform {
namespace {

class InstantiateByAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before and after each test, so no nodes or counts carry over from one to the next.
        FrameLoop::ResetForTesting();
        auto& catalogue = AssetCatalogue::Main();
        // The folder does not exist, so the crate can come only from its inline data.
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/src/platform/layout/no_such_folder");
        catalogue.Register({"crate",
                            "template",
                            "crate.json",
                            {{"inline", {{"name", "Crate"}, {"transform", {{"pos", {2, 3}}}}}}}});
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    void Frame(int n = 1) { FrameLoop::Main().RunFrames(n, FrameLoop::kFixedDeltaTime); }
};

// The two copies cover both forms: one keeps the template's local position, the other gets a world
// position and turn.
TEST_F(InstantiateByAddressTest, CopyCountsTheTemplateAndGoesAtFrameEndOnRelease) {
    GameObject* parent = GameObject::Create("Parent");
    auto first = InstantiateAsync("crate", parent);
    auto second = InstantiateAsync("crate", parent, {5, 6, 0}, {0, 0, 90});
    // Even with inline data the copy waits for the frame, so the caller never finds it finished
    // right after the call.
    EXPECT_FALSE(first.IsDone());
    Frame();
    ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_EQ(parent->childCount(), 2u);
    const GameObject* copy = first.Result().get();
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "Crate");
    // 2 is the x of the template's "pos"; the second copy's 5 is the position passed in.
    EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(second.Result()->transform().position().x, 5.0f);
    EXPECT_EQ(Assets::Main().ReferenceCount("crate"), 2);  // one per copy

    first.Release();
    // The release gives the count back at once, while the node stays until the frame ends.
    EXPECT_EQ(Assets::Main().ReferenceCount("crate"), 1);
    EXPECT_EQ(parent->childCount(), 2u);  // still there until the frame ends
    Frame();
    EXPECT_EQ(parent->childCount(), 1u);
    second.Release();
    // No frame is needed here: the template is unloaded as soon as its last count goes.
    EXPECT_EQ(Assets::Main().LoadedCount(), 0u);

    // Released before it was made: no copy, and the template's count is back.
    auto early = InstantiateAsync("crate", parent);
    early.Release();
    Frame();
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(Assets::Main().ReferenceCount("crate"), 0);

    // Made at once when waited for; an unknown address fails.
    auto now = InstantiateAsync("crate", nullptr);
    // No frame is run, so the wait itself makes the copy, and the null parent is accepted.
    EXPECT_EQ(now.WaitForCompletion()->name(), "Crate");
    EXPECT_THROW(InstantiateAsync("no crate", parent).WaitForCompletion(), Exception);
}

TEST_F(InstantiateByAddressTest, ParentDestroyedFirstFailsTheCopy) {
    GameObject* parent = GameObject::Create("Parent");
    auto handle = InstantiateAsync("crate", parent);
    // Destroyed between the request and the frame that would make the copy, which is the gap the
    // weak parent pointer covers.
    GameObject::Destroy(parent);
    Frame();
    // The error ends up in the handle's status and does not escape from the frame.
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    // No copy took the count over, so the TemplateHold returned it.
    EXPECT_EQ(Assets::Main().ReferenceCount("crate"), 0);
}

// A label over 61 sprites and 2 templates, listed in one order: typed lookups keep the order and
// the type, the untyped one lists all.
TEST_F(InstantiateByAddressTest, LabelLocationsBySpriteAndTemplate) {
    auto& catalogue = AssetCatalogue::Main();
    std::vector<std::string> order;
    for (int i = 0; i < 63; ++i) {
        const bool isTemplate = i == 10 || i == 40;
        // The numbers fall from 100 to 38, so neither an alphabetical nor an ascending result
        // would match the order of registration.
        const std::string address = (isTemplate ? "tpl_" : "sprite_") + std::to_string(100 - i);
        catalogue.Register({address, isTemplate ? "template" : "sprite", address + ".json", {}});
        catalogue.AddLabel("icons", address);
        order.push_back(address);
    }
    auto sprites = Assets::LoadResourceLocationsAsync<Sprite>("icons");
    auto templates = Assets::LoadResourceLocationsAsync<GameObject>("icons");
    auto all = Assets::LoadResourceLocationsAsync("icons");
    Frame();
    ASSERT_EQ(sprites.Result()->size(), 61u);
    ASSERT_EQ(templates.Result()->size(), 2u);
    ASSERT_EQ(all.Result()->size(), 63u);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(all.Result()->at(i).primaryKey, order[i]);
    // Templates sit at 10 and 40, so the second is 100 - 40 = 60.
    EXPECT_EQ(templates.Result()->at(1).primaryKey, "tpl_60");
    EXPECT_EQ(sprites.Result()->at(0).internalId, "sprite_100.json");
    EXPECT_TRUE(LoadsAs<Sprite>(sprites.Result()->at(0)));
    EXPECT_FALSE(LoadsAs<Sprite>(templates.Result()->at(0)));
}

// A template of the built-in folder, by its path without the extension.
TEST_F(InstantiateByAddressTest, BuiltInTemplatesAreLayouts) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("clawrun-builtin-" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources/VFX/COMBAT");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(root / "Resources/VFX/COMBAT/Hit.json")
        << R"({"name": "Hit", "children": [{"name": "Spark"}]})";
    AssetCatalogue::Main().SetRoot(root.string());
    auto hit = Resources::Load<GameObject>("VFX/COMBAT/Hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "Hit");
    EXPECT_EQ(hit->childCount(), 1u);
    // The same pointer comes back, so the second call did not build the template again.
    EXPECT_EQ(Resources::Load<GameObject>("VFX/COMBAT/Hit"), hit);  // kept
    // A missing path gives null and does not throw.
    EXPECT_EQ(Resources::Load<GameObject>("VFX/COMBAT/Miss"), nullptr);
    fs::remove_all(root);
}

}  // namespace
}  // namespace platform
