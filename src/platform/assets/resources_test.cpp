/*
 * Runs the default loader and an override against real files in a temporary folder. The fixture
 * writes three JSON files, one valid, one cut short and one without a type, then points the
 * catalogue at them. Label stands for a loadable type, with its own LoadAssetOf found by
 * argument-dependent lookup. Each test starts from a reset loop and registry, so no cached object
 * carries over.
 */
#include "platform/assets/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/console.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Label {
    std::string text;
};
// Tells a cached answer from a second build; SetUp zeroes it.
int g_builds = 0;

std::shared_ptr<const Label> LoadAssetOf(std::type_identity<Label>, const AssetEntry& entry) {
    // UI/Layout reaches this throw: having no "type", it arrives as a "layout".
    if (entry.type != "label") Throw(ExceptionKind::InvalidCast, entry.address + " is a " + entry.type);
    ++g_builds;
    return std::make_shared<Label>(Label{entry.metadata.value("text", "")});
}

// Sees every request, and answers from the built-in folder.
class RecordingResources final : public ResourcesAPI {
public:
    std::shared_ptr<const void> Load(const std::string& path, std::type_index type) override {
        requests.emplace_back(path, type);
        return Resources::LoadBuiltIn(path, type);
    }
    std::vector<std::pair<std::string, std::type_index>> requests;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        Resources::ResetForTesting();
        g_builds = 0;
        // The process id keeps test processes running at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("clawrun-resources-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Write("Resources/UI/Hello.json", R"({"type": "label", "text": "hello"})");
        Write("Resources/UI/Broken.json", R"({"type": "label", )");
        Write("Resources/UI/Layout.json", R"({"name": "NotALabel"})");
        AssetCatalogue::Main().SetRoot(root_.string());
    }
    void TearDown() override {
        Resources::ResetForTesting();
        FrameLoop::ResetForTesting();
        fs::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(ResourcesTest, ByPathWithoutExtensionKeptOnceLoadedAndAMissGivesNothing) {
    auto hello = Resources::Load<Label>("UI/Hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->text, "hello");
    // Compares pointers: the second load must give the very same object, not an equal one.
    EXPECT_EQ(Resources::Load<Label>("UI/Hello"), hello);
    EXPECT_EQ(g_builds, 1);
    EXPECT_EQ(Resources::Default().FindObjectsOfTypeAll(typeid(Label)).size(), 1u);
    EXPECT_EQ(Resources::Load<Label>("UI/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<Label>("../outside"), nullptr);
    ConsoleCapture capture;
    EXPECT_EQ(Resources::Load<Label>("UI/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Label>("UI/Layout"), nullptr);  // a layout, not a label
    // One error for the JSON that does not parse and one for the wrong type; both loads still
    // returned null instead of throwing.
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error).size(), 2u);
}

TEST_F(ResourcesTest, AnOverrideSeesEveryRequestAndTheHooksRunOnceInOrder) {
    auto recording = std::make_shared<RecordingResources>();
    std::vector<int> ran;
    // The override is installed from inside a hook, so it is in place before the first load below.
    Resources::AddRuntimeInitializer([&] {
        ran.push_back(1);
        Resources::SetOverride(recording);
    });
    Resources::AddRuntimeInitializer([&] { ran.push_back(2); });
    Resources::RunRuntimeInitializers();
    Resources::RunRuntimeInitializers();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(Resources::Load<Label>("UI/Hello")->text, "hello");
    EXPECT_EQ(Resources::Load<Label>("UI/Nothing"), nullptr);
    // The miss is counted as well: the cache sits behind LoadBuiltIn, so the override is asked
    // first every time.
    ASSERT_EQ(recording->requests.size(), 2u);
    EXPECT_EQ(recording->requests[1].first, "UI/Nothing");
    EXPECT_EQ(recording->requests[1].second, std::type_index(typeid(Label)));
    Resources::SetOverride(nullptr);
    EXPECT_EQ(&Resources::Api(), &Resources::Default());
}

}  // namespace
}  // namespace platform
