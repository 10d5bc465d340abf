/*
 * Runs scene loading by address from the catalogue lookup to the release of the layout on unload.
 * The fixture resets the frame loop and registers two layouts and one sprite entry; Load then
 * starts a task and steps frames until it ends. Results are read from the active scene, the
 * reference counts and the loader's held records.
 */
#include "kit/resources/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/scene_manager.h"

namespace Quendar::ResourceManagement {
namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        auto& catalogue = platform::AssetCatalogue::Main();
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/src/kit/resources/no_such_folder");
        // The root is named differently from the scene, for example "HallRoot" in "Hall", so the
        // checks can tell the two names apart.
        for (const char* name : {"Hall", "Yard"})
            catalogue.Register({std::string("scenes/") + name,
                                "layout",
                                std::string(name) + ".json",
                                {{"inline", {{"name", std::string(name) + "Root"}}}}});
        // Has the scene prefix but the wrong type, so the lookup finds an entry that must still be
        // refused.
        catalogue.Register({"scenes/Picture", "sprite", "picture.png", {}});
    }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }

    // Steps at most ten frames and returns the task even if it is unfinished, so callers have to
    // check its state themselves.
    platform::Task<platform::Scene*> Load(const char* address, platform::CancellationToken token = {}) {
        auto task = SceneLoader::LoadSceneAsync(address, std::move(token));
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60);
        return task;
    }
    static platform::Scene& Active() { return platform::SceneManager::Main().ActiveScene(); }
};

TEST_F(SceneLoaderTest, BuildsTheCataloguedLayoutInTheNewSceneAndGivesItBackOnUnload) {
    platform::GameObject* kept = platform::GameObject::Create("Kept");
    platform::SceneManager::Main().DontDestroyOnLoad(kept);
    // Held weakly because the load destroys this object, and a plain pointer could not be asked
    // about it afterwards.
    std::weak_ptr<platform::GameObject> old = platform::GameObject::Create("Old")->weak_from_this();

    auto hall = Load("Hall");
    ASSERT_TRUE(hall.IsCompletedSuccessfully());
    EXPECT_EQ(hall.Result(), &Active());
    EXPECT_EQ(Active().name(), "Hall");
    // The layout's root stands alone: "Old" is gone and "Kept" lives outside the active scene.
    ASSERT_EQ(Active().roots().size(), 1u);
    EXPECT_EQ(Active().roots()[0]->name(), "HallRoot");
    // Either outcome will do: the memory is already freed, or something still holds an object that
    // is no longer alive.
    EXPECT_TRUE(old.expired() || !old.lock()->IsAlive());
    EXPECT_TRUE(platform::IsAlive(kept));
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("scenes/Hall"), 1);

    auto yard = Load("Yard");
    ASSERT_TRUE(yard.IsCompletedSuccessfully());
    EXPECT_EQ(Active().name(), "Yard");
    // Replacing "Hall" raised its unload event, which released the handle recorded for it.
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("scenes/Hall"), 0);
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("scenes/Yard"), 1);
    EXPECT_EQ(SceneLoader::Main().HeldCount(), 1u);

    // A scene loaded by name alone unloads the held one too.
    platform::SceneManager::Main().LoadScene("Plain");
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("scenes/Yard"), 0);
    EXPECT_EQ(SceneLoader::Main().HeldCount(), 0u);
    EXPECT_TRUE(platform::IsAlive(kept));
}

TEST_F(SceneLoaderTest, AnAddressWithoutACataloguedLayoutFailsNamingItAndUnloadsNothing) {
    platform::SceneManager::Main().LoadScene("Before");
    // The first address has no entry, the second one of another type; both end in the same
    // message.
    for (const char* address : {"Nowhere", "Picture"}) {
        auto task = Load(address);
        ASSERT_TRUE(task.IsFaulted()) << address;
        EXPECT_NE(platform::DescribeException(task.Error())
                      .find(std::string("Scene ") + address + ": scenes/" + address +
                            " is not a catalogued layout"),
                  std::string::npos)
            << platform::DescribeException(task.Error());
        task.MarkObserved();
        // The lookup fails before any scene is replaced.
        EXPECT_EQ(Active().name(), "Before");
    }
}

TEST_F(SceneLoaderTest, ACancelledTokenLeavesTheScenesAsTheyAre) {
    platform::SceneManager::Main().LoadScene("Before");
    platform::CancellationTokenSource source;
    // Cancelled before the call, so the task stops at the first token check.
    source.Cancel();
    auto task = Load("Hall", source.Token());
    EXPECT_TRUE(task.IsCanceled());
    task.MarkObserved();
    EXPECT_EQ(Active().name(), "Before");
    // Not even the layout was loaded, since the check comes before it is requested.
    EXPECT_EQ(platform::Assets::Main().LoadedCount(), 0u);
}

}  // namespace
}  // namespace Quendar::ResourceManagement
