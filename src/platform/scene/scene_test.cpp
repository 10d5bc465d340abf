/*
 * Checks component hook order, deferred destroys, scene loads, searches and reparenting against a
 * real frame loop. SceneTest starts each test on a reset loop and points g_log at its own log; a
 * Probe writes its hooks there as id:hook, so a test can compare whole call sequences. Frame steps
 * the loop once, which is when starts, updates and queued destroys run.
 */
#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/scene_manager.h"

namespace platform {
namespace {

// Null outside a running SceneTest; otherwise it points at that fixture's log.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string id) : id_(std::move(id)) {}
    int updates = 0;

protected:
    // The mask holds just the per-frame hook; the tests still see the enable, start, disable and
    // destroy hooks called without a bit for them.
    uint32_t Hooks() const override { return kUpdateHook; }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    // Counted, not logged, so a frame adds only life-cycle notes to the log.
    void Update() override { ++updates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) {
        if (g_log) g_log->push_back(id_ + ":" + what);
    }
    std::string id_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        g_log = &log;
    }
    void TearDown() override {
        FrameLoop::ResetForTesting();
        // The log dies with the fixture, so a pointer left here would dangle for the next Probe.
        g_log = nullptr;
    }
    void Frame() { FrameLoop::Main().Step(1.0 / 60); }
    std::vector<std::string> log;
};

TEST_F(SceneTest, HooksRunInLifeCycleOrder) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->SetActive(false);
    auto* a = parent->AddComponent<Probe>("a");
    auto* b = child->AddComponent<Probe>("b");
    EXPECT_TRUE(log.empty());  // nothing wakes while inactive
    parent->SetActive(true);
    // Each component gets awake and enable together before the next one wakes, parent before
    // child.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start"}));
    // Start and the first Update fall in the same frame.
    EXPECT_EQ(a->updates, 1);
    log.clear();
    parent->SetActive(false);
    // Disabling goes the other way, child before parent.
    EXPECT_EQ(log, (std::vector<std::string>{"b:disable", "a:disable"}));
    Frame();
    EXPECT_EQ(b->updates, 1);
}

TEST_F(SceneTest, DestroyIsImmediateForCallersAndDeferredForTheTree) {
    GameObject* object = GameObject::Create("doomed");
    object->AddComponent<Probe>("p");
    auto token = object->GetDestroyCancellationToken();
    log.clear();
    GameObject::Destroy(object);
    // The tree keeps the object until the frame ends, so the pointer can still be read here but
    // not after Frame.
    EXPECT_FALSE(object->IsAlive());
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(SceneManager::Main().ActiveScene().roots().size(), 1u);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "p:destroy"}));
    EXPECT_TRUE(SceneManager::Main().ActiveScene().roots().empty());
}

TEST_F(SceneTest, FindFirstIncludesInactiveAndSurvivesOnlyPersistentObjects) {
    auto& scenes = SceneManager::Main();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* probe = hidden->AddComponent<Probe>("h");
    // LoadScene destroys the hidden object, so afterwards the token is asked instead of the
    // pointer.
    auto hiddenToken = hidden->GetDestroyCancellationToken();
    EXPECT_EQ(scenes.FindFirstObjectOfType<Probe>(), probe);
    EXPECT_EQ(scenes.FindFirstObjectOfType<Probe>(false), nullptr);

    GameObject* kept = GameObject::Create("kept");
    auto* keptProbe = kept->AddComponent<Probe>("k");
    scenes.DontDestroyOnLoad(kept);
    Scene& next = scenes.LoadScene("Game");
    EXPECT_FALSE(next.HasBuildIndex());
    EXPECT_TRUE(next.roots().empty());
    EXPECT_TRUE(hiddenToken.IsCancellationRequested());  // the old scene's objects are gone
    // The new scene is empty, so the search goes on to the persistent scene.
    EXPECT_EQ(scenes.FindFirstObjectOfType<Probe>(), keptProbe);
    EXPECT_EQ(kept->scene(), &scenes.PersistentScene());
}

// A scene unloaded at once whose first root, going, asks for a node of a later root to be
// destroyed (a pool handing its objects back): that node goes with its own root, and the frame
// after finds nothing left to destroy.
class DestroysAnother : public Component {
public:
    GameObject* other = nullptr;
    void OnDestroy() override { GameObject::Destroy(other); }
};

TEST_F(SceneTest, UnloadingDestroysEachTreeOnceWhateverItsHooksAsk) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    GameObject* leaf = GameObject::Create("leaf", second);
    leaf->AddComponent<Probe>("leaf");
    first->AddComponent<DestroysAnother>()->other = leaf;
    Frame();
    log.clear();
    SceneManager::Main().LoadScene("Next");
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:disable", "leaf:destroy"}));
    Frame();
    Frame();
    // A destroy still queued after the load would have run in these two frames and lengthened the
    // log.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
    root->transform().SetLocalPosition({10, 0});
    a->transform().SetLocalPosition({1, 2});
    a->SetParent(nullptr, true);
    // (10, 0) + (1, 2): keeping the world pose folds the old parent's offset into the local
    // position.
    EXPECT_EQ(a->transform().position(), (Vector3{11, 2}));
    a->SetParent(b, false);
    // This time the local values are kept, so the world position moves to (21, 2) under the root
    // at (10, 0).
    EXPECT_EQ(a->transform().localPosition(), (Vector3{11, 2}));
    // By now a hangs under b, which hangs under root, so this call would close a cycle.
    EXPECT_THROW(root->SetParent(a), Exception);
}

}  // namespace
}  // namespace platform
