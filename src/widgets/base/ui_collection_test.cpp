/*
 * Runs a collection against elements that write down each step they take, so tests can compare
 * order, counts and tokens with what a set-up should cause. The fixture points the global recorder
 * at its own Recorder before elements exist, and Setup wraps a list of items in a state and starts
 * the collection. Items steer the elements: one can make its set-up throw or wait at the shared
 * gate until the test opens it. A set-up whose items never wait is finished when Setup returns, so
 * its results can be checked directly.
 */
#include "widgets/base/ui_collection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/layout/layout_reader.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Widgets {
namespace {

// What an item asks of the element that shows it.
struct Item {
    int id = 0;
    bool failedInit = false;  // InitializeAsync returns a failed result
    bool failSetup = false;   // SetupAsync throws
    bool suspend = false;     // SetupAsync waits for the shared gate
};

// Identifies the element by address only. Steps without an item record id 0, which Items never
// hands out because its ids start at 1.
struct Call {
    const void* element;
    std::string step;
    int id;
    bool operator==(const Call&) const = default;
};

struct Recorder {
    std::vector<Call> calls;
    platform::CompletionSource<> gate;
    std::vector<platform::CancellationToken> tokens;
};
// Elements are made by AddComponent and Clone without arguments, so they reach the recorder
// through this pointer, which must be set before one of their recording methods runs.
Recorder* recorder = nullptr;

class RecordingElement : public platform::Component, public IUICollectionElement<Item> {
public:
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override {
        recorder->calls.push_back({this, "init", 0});
        recorder->tokens.push_back(token);
        if (nextInitFails) co_return Quendar::Core::Result<>::Err("no init");
        co_return Quendar::Core::Result<>::Ok();
    }
    platform::Task<> SetupAsync(Item item, platform::CancellationToken token) override {
        recorder->calls.push_back({this, "setup", item.id});
        // Reset after the failing initialisation, so a second set-up initialises normally. That
        // this line is reached at all shows that the chain goes on after a failed result.
        nextInitFails = false;
        if (item.suspend) co_await recorder->gate;
        token.ThrowIfCancellationRequested();
        if (item.failSetup) platform::Throw(platform::ExceptionKind::InvalidOperation, "setup failed");
    }
    platform::Task<> Show(platform::CancellationToken) override {
        recorder->calls.push_back({this, "show", 0});
        co_return;
    }
    platform::Task<> Hide(platform::CancellationToken) override {
        recorder->calls.push_back({this, "hide", 0});
        co_return;
    }
    std::shared_ptr<platform::Component> Clone() const override {
        return std::make_shared<RecordingElement>();
    }

    bool nextInitFails = false;
};

struct TestState : IUICollectionState<Item> {
    std::optional<std::vector<Item>> items;
    // A missing list gives null and a failed set-up; an empty list gives a valid pointer and a
    // set-up that succeeds with nothing to show.
    const std::vector<Item>* Items() const override { return items ? &*items : nullptr; }
};

class TestCollection : public UICollection<Item, RecordingElement, TestState> {
public:
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<TestCollection>();
        // Copies only the row-view part, so the three collection fields follow by hand. They point
        // at the source's objects until RemapReferences runs.
        CopyCollectionTo(*copy);
        copy->container = container;
        copy->elementPrefab = elementPrefab;
        copy->elements = elements;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override { RemapCollection(map); }
};

std::vector<Item> Items(int n) {
    std::vector<Item> items;
    for (int i = 0; i < n; ++i) items.push_back({i + 1});
    return items;
}

class UICollectionTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        recorder = &rec;
        root = Node("Collection", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        collection = root->AddComponent<TestCollection>();
        collection->container = &R(Node("Container", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
        templateObject = Node("Element", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {7, 3}, {10, 10});
        templateElement = templateObject->AddComponent<RecordingElement>();
        // Copies inherit the inactive flag, so an active element made from the template has been
        // through its activation step.
        templateObject->SetActive(false);
    }
    void TearDown() override {
        recorder = nullptr;
        UiFixture::TearDown();
    }
    void Place(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* o =
                Node("Placed", &collection->container->gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
            collection->elements.push_back(o->AddComponent<RecordingElement>());
        }
    }
    using GameObject = platform::GameObject;
    platform::Task<> Setup(std::optional<std::vector<Item>> items,
                           platform::CancellationToken token = platform::CancellationToken()) {
        TestState state;
        state.items = std::move(items);
        // The collection takes the state by value, so its coroutine keeps a copy of its own when
        // it outlives this local one.
        return collection->SetupAsync(state, token);
    }
    int Count(const void* element, const std::string& step) const {
        int n = 0;
        for (auto& c : rec.calls) n += c.element == element && c.step == step;
        return n;
    }

    Recorder rec;
    GameObject* root = nullptr;
    GameObject* templateObject = nullptr;
    RecordingElement* templateElement = nullptr;
    TestCollection* collection = nullptr;
};

// The set-up's main cases: placed elements, items, template, and what each element goes through.
TEST_F(UICollectionTest, SetsUpOneElementPerItemAndDeactivatesTheRest) {
    struct Case {
        const char* name;
        int placed;
        int items;
        bool withTemplate;
        size_t elementsAfter;
        int shown;  // elements 0..shown-1 are set up, active and shown
        const char* error;
    };
    const Case cases[] = {
        {"nothing", 0, 0, true, 0, 0, nullptr},
        {"no items, three placed", 3, 0, true, 3, 0, nullptr},
        {"five items, three placed, template", 3, 5, true, 5, 5, nullptr},
        {"five items, three placed, no template", 3, 5, false, 3, 0, "elementPrefab is null."},
        {"two items, five placed", 5, 2, false, 5, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each case first tears that scene down
        // and builds an empty one. The recorder pointer is null while rec is replaced, and the
        // framework's own TearDown ends the last case.
        TearDown();
        rec = Recorder();
        SetUp();
        Place(c.placed);
        if (!c.withTemplate)
            collection->elementPrefab = nullptr;
        else
            collection->elementPrefab = templateElement;
        auto task = Setup(Items(c.items));
        ASSERT_TRUE(task.IsCompleted());
        if (c.error) {
            ASSERT_TRUE(task.IsFaulted());
            // Result rethrows the stored exception. The assertion before it matters: without a
            // fault, the checks in the catch block would be skipped unnoticed.
            try {
                task.Result();
            } catch (const platform::Exception& e) {
                EXPECT_EQ(e.what(), std::string(c.error));
                EXPECT_EQ(e.Kind(), platform::ExceptionKind::NullReference);
            }
            // The chains of the elements that existed had been started.
            for (int i = 0; i < c.placed; ++i) EXPECT_EQ(Count(collection->elements[i], "init"), 1);
        } else {
            EXPECT_TRUE(task.IsCompletedSuccessfully());
        }
        ASSERT_EQ(collection->elements.size(), c.elementsAfter);
        for (size_t i = 0; i < collection->elements.size(); ++i) {
            RecordingElement* e = collection->elements[i];
            EXPECT_TRUE(e->IsAlive());
            EXPECT_EQ(&e->gameObject().parent()->transform(), collection->container);
            EXPECT_EQ(Count(e, "hide"), 0);
            if (c.error) continue;
            const bool shown = static_cast<int>(i) < c.shown;
            EXPECT_EQ(e->gameObject().activeSelf(), shown) << i;
            EXPECT_EQ(Count(e, "show"), shown ? 1 : 0) << i;
        }
    }
}

TEST_F(UICollectionTest, ChainsThatNeverWaitFinishInIndexOrder) {
    Place(1);
    collection->elementPrefab = templateElement;
    auto task = Setup(Items(2));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto* a = collection->elements[0];
    auto* b = collection->elements[1];
    // The copy keeps the template's local values.
    EXPECT_EQ(R(&b->gameObject()).anchoredPosition(), (platform::Vector2{7, 3}));
    // No step really waits, so the loop completes the whole chain of a before it starts that of b.
    std::vector<Call> expected = {{a, "init", 0}, {a, "setup", 1}, {a, "show", 0},
                                  {b, "init", 0}, {b, "setup", 2}, {b, "show", 0}};
    EXPECT_EQ(rec.calls, expected);
}

TEST_F(UICollectionTest, AllChainsStartBeforeTheFirstWait) {
    Place(3);
    auto items = Items(3);
    for (auto& i : items) i.suspend = true;
    auto task = Setup(items);
    EXPECT_FALSE(task.IsCompleted());
    for (auto* e : collection->elements) {
        EXPECT_EQ(Count(e, "setup"), 1);
        EXPECT_EQ(Count(e, "show"), 0);
    }
    // Opening the gate resumes the chains inside this call, so the task is complete on the next
    // line without a frame step.
    rec.gate.SetResult();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    for (auto* e : collection->elements) EXPECT_EQ(Count(e, "show"), 1);
}

TEST_F(UICollectionTest, EverySetupInitialisesAgainAndAFailedResultIsNoFailure) {
    Place(2);
    collection->elements[0]->nextInitFails = true;
    ASSERT_TRUE(Setup(Items(2)).IsCompletedSuccessfully());
    ASSERT_TRUE(Setup(Items(2)).IsCompletedSuccessfully());
    for (auto* e : collection->elements) {
        EXPECT_EQ(Count(e, "init"), 2);
        EXPECT_EQ(Count(e, "setup"), 2);
        EXPECT_EQ(Count(e, "show"), 2);
        EXPECT_TRUE(e->gameObject().activeSelf());
    }
}

TEST_F(UICollectionTest, AFailedSetupKeepsTheActiveFlagAndFailsAsSoonAsItHappens) {
    Place(3);
    // Placed elements start active; clearing the flag lets the test see that a failed chain does
    // not set it.
    collection->elements[1]->gameObject().SetActive(false);
    // The last two flags are failSetup and suspend: elements 0 and 2 wait at the gate while
    // element 1 throws. The collection finds task 1 already faulted and rethrows without waiting
    // for its neighbours.
    std::vector<Item> items = {{1, false, false, true}, {2, false, true, false}, {3, false, false, true}};
    auto task = Setup(items);
    // Element 1 failed at once; the others still wait, yet the set-up has already failed.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), platform::Exception);
    EXPECT_FALSE(collection->elements[1]->gameObject().activeSelf());
    EXPECT_EQ(Count(collection->elements[1], "show"), 0);
    // The failure did not cancel the neighbours, so once released they pass their token check and
    // are shown.
    rec.gate.SetResult();
    EXPECT_EQ(Count(collection->elements[0], "show"), 1);
    EXPECT_EQ(Count(collection->elements[2], "show"), 1);
}

TEST_F(UICollectionTest, AStateWithoutItemsFailsBeforeTouchingAnElement) {
    Place(2);
    // The set-up is a coroutine, so its exception lands in the task and Setup itself returns
    // normally.
    auto task = Setup(std::nullopt);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), platform::Exception);
    EXPECT_TRUE(rec.calls.empty());
    for (auto* e : collection->elements) EXPECT_TRUE(e->gameObject().activeSelf());
}

TEST_F(UICollectionTest, GetElementAtIndexCreatesOnlyPastTheEndAndOneAtATime) {
    Place(2);
    collection->elementPrefab = templateElement;
    EXPECT_EQ(collection->GetElementAtIndex(1), collection->elements[1]);
    EXPECT_EQ(collection->elements.size(), 2u);
    // Two elements exist, so asking for 7 makes one at index 2 and leaves no gaps. To get new
    // elements at their own index, callers must go upwards one by one, as a set-up does.
    RecordingElement* made = collection->GetElementAtIndex(7);
    EXPECT_EQ(collection->elements.size(), 3u);
    EXPECT_EQ(collection->elements[2], made);
    EXPECT_FALSE(made->gameObject().activeSelf());  // the template's flag
}

TEST_F(UICollectionTest, CancellationAndDestructionReachTheElements) {
    Place(2);
    auto items = Items(2);
    for (auto& i : items) i.suspend = true;
    platform::CancellationTokenSource caller;
    auto task = Setup(items, caller.Token());
    // Both tokens come from one source linked to the caller's token and the collection's
    // destruction. The caller never cancels here, so destroying the root is what trips them.
    ASSERT_EQ(rec.tokens.size(), 2u);
    platform::GameObject::Destroy(root);
    EXPECT_TRUE(rec.tokens[0].IsCancellationRequested());
    // Cancellation does not wake a chain at the gate; opening it lets the chain run on to its
    // token check, which ends the set-up as cancelled.
    rec.gate.SetResult();
    EXPECT_TRUE(task.IsCanceled());
    task.MarkObserved();

    // A set-up begun with a cancelled token still makes and deactivates elements.
    rec = Recorder();
    Step();
    root = Node("Again", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    collection = root->AddComponent<TestCollection>();
    collection->container = &R(root);
    Place(3);
    platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto second = Setup(Items(1), cancelled.Token());
    EXPECT_TRUE(second.IsCanceled());
    second.MarkObserved();
    // One item for three elements: index 0 is cancelled in its set-up, but that stays in its task,
    // so the loop goes on and deactivates 1 and 2 before the collection waits.
    EXPECT_FALSE(collection->elements[2]->gameObject().activeSelf());
}

// A copied collection points at its own container and elements; a template outside it is kept.
TEST_F(UICollectionTest, ACopyPointsAtItsOwnContainerAndElements) {
    Place(2);
    collection->elementPrefab = templateElement;
    // The copied tree holds its own Container and two elements; the template lies outside root, so
    // remapping leaves that pointer as it is.
    GameObject* copy = GameObject::Instantiate(root, canvasObject);
    auto* copied = copy->GetComponent<TestCollection>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->container, platform::AsRect(platform::FindByPath(copy, "Container")));
    EXPECT_EQ(copied->elementPrefab, templateElement);
    ASSERT_EQ(copied->elements.size(), 2u);
    for (RecordingElement* element : copied->elements)
        EXPECT_EQ(element->gameObject().parent(), &copied->container->gameObject());
}

}  // namespace
}  // namespace Game::Widgets
