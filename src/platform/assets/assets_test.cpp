/*
 * Follows counted asset handles from request to unload: shared pending loads, completion in a
 * stepped frame, failure, cancellation, release and reload. The test types load through
 * LoadAssetOf overloads that build their values from catalogue metadata, and two global counters
 * show whether a shared load ran once and was dropped at its last release. Loads run only when a
 * test steps a frame or waits on a handle, so the state before and after completion can be checked
 * exactly. The fixture resets the frame loop and the counters before each test.
 */
#include "platform/assets/assets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/invalid_key_exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/task.h"

namespace platform {
namespace {

// A loadable type of the test's own: the text of a "note" entry, counting loads and unloads.
struct Note {
    std::string text;
};
// SetUp zeroes both counters after it resets the frame loop, so an unload caused by that reset is
// not charged to the next test.
int g_loads = 0;
int g_unloads = 0;

// Found by argument-dependent lookup through std::type_identity<Note>, so it must stay in the same
// namespace as Note. The type check makes a load of a known entry of another type fail while it
// runs, not when it is requested.
std::shared_ptr<const Note> LoadAssetOf(std::type_identity<Note>, const AssetEntry& entry) {
    if (entry.type != "note") Throw(ExceptionKind::InvalidCast, entry.address + " is not a note");
    ++g_loads;
    // The custom deleter runs when the last shared_ptr to the note goes, so g_unloads counts real
    // destruction. A test that kept a Result() pointer in a variable would hold the count back.
    return std::shared_ptr<const Note>(new Note{entry.metadata.value("text", "")}, [](const Note* n) {
        ++g_unloads;
        delete n;
    });
}

// Picks the entries that LoadResourceLocationsAsync<Note> lists.
bool IsAssetTypeOf(std::type_identity<Note>, std::string_view type) {
    return type == "note";
}

// A type whose load waits for another: a pair of two notes named by its entry.
struct Pair {
    std::string text;
};
// Both notes are run to their end inside the pair's own load, so no further frame is needed. The
// local handles go out of scope without Release, which leaves one hold on each note.
std::shared_ptr<const Pair> LoadAssetOf(std::type_identity<Pair>, const AssetEntry& entry) {
    auto first = Assets::LoadAsync<Note>(entry.metadata.value("first", "")).WaitForCompletion();
    auto second = Assets::LoadAsync<Note>(entry.metadata.value("second", "")).WaitForCompletion();
    return std::make_shared<Pair>(Pair{first->text + "+" + second->text});
}

// Awaits the handle and writes down how it ended: the note's text, "failed" or "canceled".
Task<> Await(AssetHandle<Note> handle, std::string& outcome) {
    // The cancellation handler stands before the general one, so a canceled wait is never written
    // down as failed. The outcome is held by reference, so the caller's string must outlive the
    // task.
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
        // The test loaders read only an entry's metadata, so the registered file names never have
        // to exist under this root.
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/src/platform/assets/no_such_folder");
        catalogue.Register({"notes/hello", "note", "hello.json", {{"text", "hello"}}});
        // A known address of the wrong type: the lookup succeeds, and a Note load of it fails only
        // in LoadAssetOf.
        catalogue.Register({"notes/picture", "sprite", "picture.png", {}});
        catalogue.Register({"notes/world", "note", "world.json", {{"text", "world"}}});
        // The metadata holds the addresses of the two notes that the pair's loader requests.
        catalogue.Register(
            {"pairs/both", "pair", "both.json", {{"first", "notes/hello"}, {"second", "notes/world"}}});
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    void Frame(int n = 1) { FrameLoop::Main().RunFrames(n, 1.0 / 60.0); }
};

TEST_F(AssetsTest, OneCountedLoadPerAddressDoneNextFrameThenAtOnceAndUnloadedAtZero) {
    // Two requests before any frame share one pending load but take a hold each, hence the count
    // of 2 below.
    auto first = Assets::LoadAsync<Note>("notes/hello");
    auto second = Assets::LoadAsync<Note>("notes/hello");
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(first.IsDone());  // never inside the call
    EXPECT_EQ(first.Status(), AsyncOperationStatus::None);
    // Reading a pending handle gives null; it neither waits nor throws.
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(Assets::Main().ReferenceCount("notes/hello"), 2);

    std::string awaited;
    // The coroutine starts waiting while the load is pending, and the single frame below both
    // finishes the load and resumes it.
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

    // Three holds exist here: first, second and third. Releasing two leaves one, so the note must
    // stay loaded, and the repeated release throws instead of taking away another hold.
    first.Release();
    EXPECT_FALSE(first.IsValid());
    EXPECT_THROW(first.Release(), Exception);
    second.Release();
    EXPECT_EQ(g_unloads, 0);
    // Copying a handle adds no hold. Releasing the copy therefore gives back the last one, which
    // unloads the note and makes the original invalid too.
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
    // Result() throws on a failed handle, where a pending one gave null.
    try {
        unknown.Result();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::KeyNotFound);
        EXPECT_NE(std::string(e.what()).find("notes/missing"), std::string::npos) << e.what();
    }

    // This address is in the catalogue, so the failure appears only once the frame runs the
    // loader.
    auto wrongType = Assets::LoadAsync<Note>("notes/picture");
    std::string outcome;
    Task<> waiting = Await(wrongType, outcome);
    Frame();
    EXPECT_EQ(outcome, "failed");
    EXPECT_EQ(wrongType.Status(), AsyncOperationStatus::Failed);
    EXPECT_THROW(wrongType.Result(), Exception);
    EXPECT_THROW(wrongType.Result(), Exception);  // every time
    EXPECT_TRUE(wrongType.OperationException());
    // Both failed handles are still unreleased, yet neither address counts as loaded or loading.
    EXPECT_EQ(Assets::Main().LoadedCount(), 0u);

    // Released before it loaded: nothing is loaded, and a waiter hears a cancellation.
    auto early = Assets::LoadAsync<Note>("notes/hello");
    // The wait has to begin before the release, which makes the handle invalid. The string still
    // says "failed" from the earlier waiter, so "canceled" can only come from this one.
    Task<> waitingEarly = Await(early, outcome);
    early.Release();
    Frame();
    EXPECT_EQ(outcome, "canceled");
    EXPECT_EQ(g_loads, 0);
}

// Every way of reading a handle, one row each: what the read gives, and what a frame later shows.
TEST_F(AssetsTest, HandleCases) {
    // One row of the table. Rows that step frames capture the fixture, as Frame is its member.
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"untyped round trip is the same hold",
         [] {
             auto typed = Assets::LoadAsync<Note>("notes/hello");
             // Converting to the untyped handle and back keeps the one hold, so the count stays at
             // 1 with three handles alive.
             AssetHandle<void> untyped = typed;
             EXPECT_EQ(Assets::Main().ReferenceCount("notes/hello"), 1);
             auto back = untyped.Convert<Note>();
             EXPECT_EQ(back.WaitForCompletion()->text, "hello");
             EXPECT_EQ(untyped.Result(), std::static_pointer_cast<const void>(typed.Result()));
             // Releasing any one of the three ends the shared hold. The results compared above
             // were temporaries, so nothing else keeps the note alive and it is unloaded here.
             untyped.Release();
             EXPECT_FALSE(typed.IsValid());
             EXPECT_FALSE(back.IsValid());
             EXPECT_EQ(g_unloads, 1);
         }},
        {"read as another type names address and both types",
         [] {
             AssetHandle<void> untyped = Assets::LoadAsync<Note>("notes/hello");
             try {
                 untyped.Convert<Pair>();
                 ADD_FAILURE() << "no error";
             } catch (const Exception& e) {
                 EXPECT_EQ(e.Kind(), ExceptionKind::InvalidCast);
                 const std::string text = e.what();
                 for (const char* part : {"notes/hello", "platform.", "Note", "Pair"})
                     EXPECT_NE(text.find(part), std::string::npos) << text;
             }
             // Void stands for any type, so this conversion is accepted where Pair was refused.
             EXPECT_NO_THROW(untyped.Convert<void>());
         }},
        {"WaitForCompletion runs a pending load once",
         [this] {
             // The request has also been queued for the next frame. Waiting runs the load early,
             // and the queued run must then leave the finished load alone.
             auto handle = Assets::LoadAsync<Note>("notes/hello");
             EXPECT_EQ(handle.WaitForCompletion()->text, "hello");
             EXPECT_TRUE(handle.IsDone());
             Frame();
             EXPECT_EQ(g_loads, 1);  // the frame's own run found it done
             EXPECT_EQ(handle.Result()->text, "hello");
         }},
        {"WaitForCompletion on a loaded asset",
         [this] {
             auto first = Assets::LoadAsync<Note>("notes/hello");
             Frame();
             auto second = Assets::LoadAsync<Note>("notes/hello");
             EXPECT_EQ(second.WaitForCompletion(), first.Result());
             EXPECT_EQ(g_loads, 1);
         }},
        {"WaitForCompletion on a failed load raises every time",
         [] {
             // The first wait runs the loader and fails; the second raises the stored error again.
             auto handle = Assets::LoadAsync<Note>("notes/picture");
             EXPECT_THROW(handle.WaitForCompletion(), Exception);
             EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
             EXPECT_THROW(handle.WaitForCompletion(), Exception);
         }},
        {"an unknown address raises the invalid key carrying it",
         [] {
             auto handle = Assets::LoadAsync<Note>("notes/none");
             try {
                 handle.WaitForCompletion();
                 ADD_FAILURE() << "no error";
             } catch (const InvalidKeyException& e) {
                 EXPECT_EQ(e.Key(), "notes/none");
             }
         }},
        {"a load that waits for others",
         [this] {
             // Waiting on the pair runs the two notes inside it, giving two note loads. The frame
             // afterwards must not repeat any of them.
             auto pair = Assets::LoadAsync<Pair>("pairs/both");
             EXPECT_EQ(pair.WaitForCompletion()->text, "hello+world");
             EXPECT_EQ(g_loads, 2);
             Frame();
             EXPECT_EQ(g_loads, 2);
             // The inner handles were never released: their notes stay pinned.
             EXPECT_EQ(Assets::Main().ReferenceCount("notes/world"), 1);
         }},
        {"released while pending: nothing loads, a waiter hears a cancellation",
         [this] {
             auto handle = Assets::LoadAsync<Note>("notes/hello");
             std::string outcome;
             Task<> waiting = Await(handle, outcome);
             // Released before any frame, so the queued load finds no holder left and the loader
             // is never called.
             handle.Release();
             EXPECT_THROW(handle.WaitForCompletion(), Exception);  // invalid now
             Frame();
             EXPECT_EQ(outcome, "canceled");
             EXPECT_EQ(g_loads, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework prepares the fixture once for the whole test, so each row resets it by
        // hand. Some rows leave handles unreleased, and without the reset notes/hello would still
        // be loaded and the g_loads checks would fail.
        TearDown();
        SetUp();
        c.run();
    }
}

TEST_F(AssetsTest, LocationsOfALabelByTypeInCatalogueOrder) {
    auto& catalogue = AssetCatalogue::Main();
    // Labelled in an order unlike that of registration. The list follows the labelling: world,
    // then hello, with the pair left out because it does not load as a Note.
    catalogue.AddLabel("mixed", "notes/world");
    catalogue.AddLabel("mixed", "pairs/both");
    catalogue.AddLabel("mixed", "notes/hello");
    auto notes = Assets::LoadResourceLocationsAsync<Note>("mixed");
    auto all = Assets::LoadResourceLocationsAsync("mixed");
    // An unknown label is no error: it succeeds with an empty list, unlike an unknown address.
    auto none = Assets::LoadResourceLocationsAsync<Note>("no label");
    EXPECT_FALSE(notes.IsDone());
    Frame();
    // Fatal on failure, because the next line dereferences the result.
    ASSERT_EQ(notes.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(*notes.Result(), (ResourceLocationList{{"notes/world", "world.json", "note"},
                                                     {"notes/hello", "hello.json", "note"}}));
    EXPECT_EQ(all.Result()->size(), 3u);
    EXPECT_EQ(none.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(none.Result()->empty());

    // The location is read while notes still holds the list. The load takes a hold of its own
    // under the primary key, so releasing the list does not affect it.
    auto loaded = Assets::LoadAsync<Note>(notes.Result()->at(0));  // by its primary key
    EXPECT_EQ(loaded.WaitForCompletion()->text, "world");
    notes.Release();
    EXPECT_FALSE(notes.IsValid());
}

}  // namespace
}  // namespace platform
