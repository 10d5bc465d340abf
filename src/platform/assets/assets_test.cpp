#include "platform/assets/assets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/frame_loop.h"
#include "platform/tasks/task.h"

namespace platform {
namespace {

// A loadable type of the test's own: the text of a "note" entry, counting loads and unloads.
struct Note {
    std::string text;
};
int g_loads = 0;
int g_unloads = 0;

std::shared_ptr<const Note> LoadAssetOf(std::type_identity<Note>, const AssetEntry& entry) {
    if (entry.type != "note") Throw(ExceptionKind::InvalidCast, entry.address + " is not a note");
    ++g_loads;
    return std::shared_ptr<const Note>(new Note{entry.metadata.value("text", "")}, [](const Note* n) {
        ++g_unloads;
        delete n;
    });
}

// Awaits the handle and writes down how it ended: the note's text, "failed" or "canceled".
Task<> Await(AssetHandle<Note> handle, std::string& outcome) {
    try {
        auto note = co_await handle;
        outcome = note->text;
    } catch (const OperationCanceled&) {
        outcome = "canceled";
    } catch (const Exception&) {
        outcome = "failed";
    }
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        g_loads = g_unloads = 0;
        auto& catalogue = AssetCatalogue::Main();
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/src/platform/assets/no_such_folder");
        catalogue.Register({"notes/hello", "note", "hello.json", {{"text", "hello"}}});
        catalogue.Register({"notes/picture", "sprite", "picture.png", {}});
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    void Frame(int n = 1) { FrameLoop::Main().RunFrames(n, 1.0 / 60.0); }
};

TEST_F(AssetsTest, OneCountedLoadPerAddressDoneNextFrameThenAtOnceAndUnloadedAtZero) {
    auto first = Assets::LoadAsync<Note>("notes/hello");
    auto second = Assets::LoadAsync<Note>("notes/hello");
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(first.IsDone());  // never inside the call
    EXPECT_EQ(first.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(Assets::Main().ReferenceCount("notes/hello"), 2);

    std::string awaited;
    Task<> waiting = Await(first, awaited);
    Frame();
    EXPECT_EQ(g_loads, 1);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(second.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(awaited, "hello");

    auto third = Assets::LoadAsync<Note>("notes/hello");
    EXPECT_TRUE(third.IsDone());  // already loaded: at once
    EXPECT_EQ(third.Result()->text, "hello");
    EXPECT_EQ(g_loads, 1);

    first.Release();
    EXPECT_FALSE(first.IsValid());
    EXPECT_THROW(first.Release(), Exception);
    second.Release();
    EXPECT_EQ(g_unloads, 0);
    AssetHandle<Note> copy = third;
    copy.Release();  // the same hold as `third`: its count goes back once
    EXPECT_FALSE(third.IsValid());
    EXPECT_EQ(g_unloads, 1);
    EXPECT_EQ(Assets::Main().LoadedCount(), 0u);

    auto again = Assets::LoadAsync<Note>("notes/hello");  // a fresh load after the unload
    EXPECT_FALSE(again.IsDone());
    Frame();
    EXPECT_EQ(g_loads, 2);
}

TEST_F(AssetsTest, FailedLoadsStayFailedAndRaiseTheirError) {
    auto unknown = Assets::LoadAsync<Note>("notes/missing");
    ASSERT_TRUE(unknown.IsDone());  // the catalogue says so at once
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
    try {
        unknown.Result();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::KeyNotFound);
        EXPECT_NE(std::string(e.what()).find("notes/missing"), std::string::npos) << e.what();
    }

    auto wrongType = Assets::LoadAsync<Note>("notes/picture");
    std::string outcome;
    Task<> waiting = Await(wrongType, outcome);
    Frame();
    EXPECT_EQ(outcome, "failed");
    EXPECT_EQ(wrongType.Status(), AsyncOperationStatus::Failed);
    EXPECT_THROW(wrongType.Result(), Exception);
    EXPECT_THROW(wrongType.Result(), Exception);  // every time
    EXPECT_TRUE(wrongType.OperationException());
    EXPECT_EQ(Assets::Main().LoadedCount(), 0u);

    // Released before it loaded: nothing is loaded, and a waiter hears a cancellation.
    auto early = Assets::LoadAsync<Note>("notes/hello");
    Task<> waitingEarly = Await(early, outcome);
    early.Release();
    Frame();
    EXPECT_EQ(outcome, "canceled");
    EXPECT_EQ(g_loads, 0);
}

}  // namespace
}  // namespace platform
