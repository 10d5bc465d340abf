/*
 * Follows singletons from first read to destruction or quit. Scene-object singletons are checked
 * by counting how often Initialize runs, since one object may be initialised on look-up, on waking
 * and on creation. Plain singletons and disposers write to a shared log, whose order is compared
 * after the quit path has run. The fixture clears the loop, the registrations, the instances and
 * the log around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singletons/async_initializable.h"
#include "core/singletons/disposer.h"
#include "core/singletons/mono_singleton.h"
#include "core/singletons/singleton.h"
#include "core/singletons/static_disposer.h"
#include "platform/console.h"
#include "platform/frame_loop.h"

namespace Quendar::Core {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using platform::GameObject;
using platform::SceneManager;

// Shared by the disposers below, so it must be emptied between tests.
std::vector<std::string> g_order;

class Counted : public MonoSingleton<Counted> {
public:
    int initializeCount = 0;

protected:
    void Initialize() override {
        // The base call sets Initialized; without it the flag would stay false.
        MonoSingleton::Initialize();
        ++initializeCount;
    }
};

class Clock : public Singleton<Clock>, public IStaticDisposer {
public:
    int initialized = 0;
    // The flag is logged as a number: 0 for false, the quit-time call, and 1 for true.
    void Dispose(bool isDisposing) override { g_order.push_back("clock " + std::to_string(isDisposing)); }

protected:
    void Initialize() override { ++initialized; }
};

class Pool : public Singleton<Pool>, public IStaticDisposer {
public:
    // Clears itself, like the singletons that are rebuilt after a dispose.
    void Dispose(bool) override {
        g_order.push_back("pool");
        // Comes last because dropping this reference may release the object.
        SetInstance(nullptr);
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Each singleton class has its own static instance, so a class added to these tests needs its
    // own line here.
    static void Reset() {
        platform::FrameLoop::ResetForTesting();
        StaticDisposer::ResetForTesting();
        Counted::ResetForTesting();
        Clock::ResetForTesting();
        Pool::ResetForTesting();
        g_order.clear();
    }
    static void Step() { platform::FrameLoop::Main().Step(1.0 / 60.0); }
};

// Adding the component wakes it inside CreateNew. Awake calls Instance, which finds the object in
// the scene, registers it and initialises it (1). Awake then initialises it itself (2), and the
// outer CreateNew does so once more when AddComponent returns (3).
TEST_F(SingletonTest, CreatedOnFirstReadInitialisesThreeTimesAndSurvivesLoads) {
    Counted* made = Counted::Instance();
    EXPECT_EQ(made->initializeCount, 3);  // the look-up in its own wake, the wake, the creation
    EXPECT_TRUE(made->Initialized);
    EXPECT_EQ(made->gameObject().name(), "Quendar.Core.(anonymous namespace).Counted");
    EXPECT_EQ(Counted::Instance(), made);

    SceneManager::Main().LoadScene("Next", 1);
    EXPECT_TRUE(made->IsAlive());
    EXPECT_EQ(Counted::Instance(), made);
}

TEST_F(SingletonTest, ObjectsOfAScenesLoadedByAddressAreNotKept) {
    SceneManager::Main().LoadScene("ByAddress");  // no build index
    auto* object = GameObject::Create("Host");
    // Awake finds no build index on the scene and so does not ask for the object to be kept across
    // loads.
    Counted* woken = object->AddComponent<Counted>();
    EXPECT_EQ(woken->initializeCount, 2);  // through the look-up, then its own wake
    EXPECT_EQ(Counted::Instance(), woken);
    // A weak pointer can still be asked after the load has freed the object; reading through the
    // raw one could not be allowed then.
    std::weak_ptr<platform::Component> watch = woken->weak_from_this();
    SceneManager::Main().LoadScene("Other");
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(Counted::IsExist());
}

TEST_F(SingletonTest, TwoObjectsAndDestroyingEither) {
    auto* first = GameObject::Create("First")->AddComponent<Counted>();
    auto* second = GameObject::Create("Second")->AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(first->initializeCount, 2);
    // Its Awake finds the first object registered, so the look-up initialises nothing and just its
    // own call counts.
    EXPECT_EQ(second->initializeCount, 1);  // not registered, still initialised, not destroyed
    EXPECT_TRUE(second->IsAlive());

    // The stray one going leaves the registered one registered and not initialised again.
    GameObject::Destroy(&second->gameObject());
    // Destruction takes effect during the frame, not at the Destroy call.
    Step();
    EXPECT_TRUE(Counted::IsExist());
    EXPECT_EQ(Counted::Instance(), first);
    // Had the stray object's going cleared the registration, the read above would have found the
    // first object again and raised this to 3.
    EXPECT_EQ(first->initializeCount, 2);

    // The registered one going clears it; the next read makes a new one.
    GameObject::Destroy(&first->gameObject());
    Step();
    EXPECT_FALSE(Counted::IsExist());
    Counted* fresh = Counted::Instance();
    EXPECT_EQ(fresh->initializeCount, 3);
}

TEST_F(SingletonTest, InactiveObjectIsFoundAndInitialisedAgainWhenItWakes) {
    auto* object = GameObject::Create("Sleeping");
    // Switched off before the component is added, so that Awake does not run yet.
    object->SetActive(false);
    auto* sleeping = object->AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), sleeping);
    EXPECT_EQ(sleeping->initializeCount, 1);
    object->SetActive(true);
    // Waking finds the object already registered, so the second count comes from Awake's own call.
    EXPECT_EQ(sleeping->initializeCount, 2);
}

// An object registered while asleep gets no destruction hook: its registration must not outlive it.
TEST_F(SingletonTest, RegistrationDoesNotOutliveAnObjectThatNeverWoke) {
    auto* object = GameObject::Create("Sleeping");
    object->SetActive(false);
    auto* sleeping = object->AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), sleeping);
    GameObject::Destroy(object);
    Step();  // freed now
    // The expired weak pointer is noticed before the raw pointer is read, so the freed object is
    // not touched.
    EXPECT_FALSE(Counted::IsExist());
    Counted* fresh = Counted::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->initializeCount, 3);
}

TEST_F(SingletonTest, QuitTimeDisposalOrder) {
    ConsoleCapture capture;
    StaticDisposer::Register([](bool d) { g_order.push_back("action " + std::to_string(d)); });
    Clock& clock = Clock::Instance();
    // Unlike the scene-object kind, a plain singleton is initialised once per instance.
    EXPECT_EQ(clock.initialized, 1);
    EXPECT_EQ(&Clock::Instance(), &clock);
    (void)Pool::Instance();
    auto disposer = std::make_shared<Disposer>([] { g_order.push_back("disposer"); });
    StaticDisposer::Register(disposer);
    StaticDisposer::Register(disposer);  // twice: disposed twice
    StaticDisposer::Register(std::shared_ptr<IStaticDisposer>());
    StaticDisposer::Register(std::function<void(bool)>());

    platform::FrameLoop::Main().RunQuitPath();
    // The disposers run in the order they were registered, and the plain action follows them
    // although it was registered first. The null disposer and the empty function leave no entry.
    EXPECT_EQ(g_order, (std::vector<std::string>{"clock 0", "pool", "disposer", "disposer", "action 0"}));
    EXPECT_EQ(capture.Texts(ConsoleLevel::Log), (std::vector<std::string>{"Disposing static class"}));
    EXPECT_FALSE(Pool::IsExist());
    // The clock does not clear itself on dispose, so its instance remains, while the pool's is
    // gone.
    EXPECT_TRUE(Clock::IsExist());

    g_order.clear();
    disposer->Dispose(true);
    EXPECT_TRUE(g_order.empty());
}

TEST(AsyncInitializableTest, DefaultsSucceedAtOnce) {
    struct Plain : IAsyncInitializable {};
    Plain plain;
    EXPECT_TRUE(plain.IsInitialized());
    auto task = plain.InitializeAsync({});
    // Nothing is awaited in the default, so the task is complete on return and its result can be
    // read without stepping a frame.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.Result().IsErr());
}

}  // namespace
}  // namespace Quendar::Core
