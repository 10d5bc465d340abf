/*
 * Tests the registry and the binder beneath it by following a key from registration through its
 * first look-up to the cached answer. Two small interfaces have key tables of their own, and a
 * wrapper binder counts the look-ups that get past the cache. Factories, binder and cache are
 * static per interface, so the fixture clears them around each test. The usual order is to
 * register factories, install a binder, then look keys up; some tests check what happens when that
 * order is broken.
 */
#include "config/binding/binded.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "config/binding/key_table_binder.h"
#include "platform/console.h"

namespace registry_test {
struct ICharm {
    virtual ~ICharm() = default;
};
struct Charm final : ICharm {};
struct IOmen {
    virtual ~IOmen() = default;
};
struct Omen final : IOmen {};

// charm_unbound is in the table but no test registers a factory for it, which separates an unbound
// key from an unknown one such as charm_3.
inline constexpr std::array<Quendar::Core::TypeBinder::BindingKey, 3> kCharmKeys{{
    {"charm_1", "Charm"},
    {"charm_2", "Charm"},
    {"charm_unbound", "Charm"},
}};
inline constexpr std::array<Quendar::Core::TypeBinder::BindingKey, 1> kOmenKeys{{{"charm_1", "Omen"}}};
}  // namespace registry_test

namespace Quendar::Core::TypeBinder {
// Must be specialised before anything below instantiates the binder or registry for the interface;
// Name is the text expected in the messages.
template <>
struct BindedInterface<registry_test::ICharm> {
    static constexpr std::string_view Name = "ICharm";
    static constexpr std::span<const BindingKey> Keys = registry_test::kCharmKeys;
};
template <>
struct BindedInterface<registry_test::IOmen> {
    static constexpr std::string_view Name = "IOmen";
    static constexpr std::span<const BindingKey> Keys = registry_test::kOmenKeys;
};
}  // namespace Quendar::Core::TypeBinder

namespace Quendar::Core::TypeBinder {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using registry_test::Charm;
using registry_test::ICharm;
using CharmBinder = Game::Config::KeyTableBinder<ICharm>;

// Counts how often the registry reaches the binder.
class CountingBinder final : public Binder<ICharm> {
public:
    // The counter is held by reference, so it must outlive the look-ups made through this binder.
    explicit CountingBinder(int& calls) : calls_(calls) {}
    Result<std::shared_ptr<ICharm>> LazyGet(std::string_view key) const override {
        ++calls_;
        return inner_.LazyGet(key);
    }

private:
    int& calls_;
    CharmBinder inner_;
};

class BindedTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // The charm_1 factory captures the fixture and is kept in static storage, so it has to be
    // dropped before the fixture is destroyed.
    void TearDown() override { Reset(); }
    static void Reset() {
        Binded<ICharm>::ResetForTesting();
        Binder<ICharm>::ResetForTesting();
        Binded<registry_test::IOmen>::ResetForTesting();
        Binder<registry_test::IOmen>::ResetForTesting();
    }
    // Registers the two bound charms, counting the objects made; installs a counting binder.
    void Install() {
        // Only charm_1 adds to made; charm_2 goes through the typed overload, which builds its own
        // factory.
        Binder<ICharm>::Register("charm_1", [this] {
            ++made;
            return std::make_shared<Charm>();
        });
        Binder<ICharm>::Register<Charm>("charm_2");
        Binded<ICharm>::Init(std::make_shared<CountingBinder>(binderCalls));
    }
    int made = 0;
    int binderCalls = 0;
};

TEST_F(BindedTest, OneSharedObjectPerKeyMadeOnFirstUse) {
    Install();
    EXPECT_EQ(made, 0);

    std::shared_ptr<ICharm> first = Binded<ICharm>::Get("charm_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(made, 1);

    std::shared_ptr<ICharm> viaTry;
    EXPECT_TRUE(Binded<ICharm>::TryGet("charm_1", viaTry));
    auto viaSafe = Binded<ICharm>::GetSafe("charm_1");
    ASSERT_FALSE(viaSafe.IsErr());
    EXPECT_EQ(viaTry, first);
    EXPECT_EQ(viaSafe.Value, first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(binderCalls, 1);

    // Another key is another object; the binder itself makes a new one on every call.
    EXPECT_NE(Binded<ICharm>::Get("charm_2"), first);
    CharmBinder direct;
    // Both temporaries live until the end of the full expression, so the two objects exist
    // together and cannot share an address.
    EXPECT_NE(direct.LazyGet("charm_2").Value, direct.LazyGet("charm_2").Value);
}

// The cache is a static member of a class template, so ICharm and IOmen each have their own and
// equal key text does not collide.
TEST_F(BindedTest, SameKeyInAnotherRegistryIsAnotherObject) {
    Install();
    Binder<registry_test::IOmen>::Register<registry_test::Omen>("charm_1");
    Binded<registry_test::IOmen>::Init(
        std::make_shared<Game::Config::KeyTableBinder<registry_test::IOmen>>());
    auto charm = Binded<ICharm>::Get("charm_1");
    auto omen = Binded<registry_test::IOmen>::Get("charm_1");
    ASSERT_NE(charm, nullptr);
    ASSERT_NE(omen, nullptr);
    // The interfaces are unrelated types, so their pointers are compared as void pointers.
    EXPECT_NE(static_cast<const void*>(charm.get()), static_cast<const void*>(omen.get()));
}

// The first GetSafe passes on the binder's message and logs one line; the null kept in the cache
// answers the later calls with the registry's own message. For charm_3 that is "Action not found:
// charm_3", then "Key charm_3 of ICharm is null".
TEST_F(BindedTest, FailingKeyLogsOnceAndIsRemembered) {
    Install();
    struct Case {
        const char* key;
        const char* why;
    };
    const Case cases[] = {
        {"charm_3", "not in the table"},
        {"Charm_1", "keys are case-sensitive"},
        {"charm_1 ", "a trailing blank is part of the text"},
        {"charm_unbound", "in the table, but no class registered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string key = c.key;
        const int callsBefore = binderCalls;
        ConsoleCapture capture;

        auto first = Binded<ICharm>::GetSafe(key);
        ASSERT_TRUE(first.IsErr());
        EXPECT_EQ(*first.Message, "Action not found: " + key);
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
                  std::vector<std::string>{"Attempt to find Key " + key + " of ICharm, but failed"});

        capture.Clear();
        auto second = Binded<ICharm>::GetSafe(key);
        ASSERT_TRUE(second.IsErr());
        EXPECT_EQ(*second.Message, "Key " + key + " of ICharm is null");
        std::shared_ptr<ICharm> value;
        EXPECT_FALSE(Binded<ICharm>::TryGet(key, value));
        EXPECT_EQ(Binded<ICharm>::Get(key), nullptr);
        EXPECT_TRUE(capture.Entries().empty());
        // Four look-ups added one binder call, so failures are cached just as successes are.
        EXPECT_EQ(binderCalls, callsBefore + 1);
    }
}

TEST_F(BindedTest, GetAndTryGetNeverLog) {
    Install();
    ConsoleCapture capture;
    // Starts non-null to show that a failed TryGet overwrites the caller's pointer with null.
    std::shared_ptr<ICharm> value = std::make_shared<Charm>();
    EXPECT_FALSE(Binded<ICharm>::TryGet("charm_9", value));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(Binded<ICharm>::Get("charm_8"), nullptr);
    EXPECT_TRUE(capture.Entries().empty());
    // A failure first met by Get is remembered without its log line.
    EXPECT_EQ(*Binded<ICharm>::GetSafe("charm_8").Message, "Key charm_8 of ICharm is null");
    EXPECT_TRUE(capture.Entries().empty());
}

// The empty-key check comes before both the cache and the binder, so nothing is stored or logged;
// GetSafe still returns a reason.
TEST_F(BindedTest, EmptyKeyNeverReachesTheBinder) {
    Install();
    ConsoleCapture capture;
    std::shared_ptr<ICharm> value;
    EXPECT_EQ(Binded<ICharm>::Get(""), nullptr);
    EXPECT_FALSE(Binded<ICharm>::TryGet("", value));
    auto safe = Binded<ICharm>::GetSafe("");
    ASSERT_TRUE(safe.IsErr());
    EXPECT_EQ(*safe.Message, "Value is null");
    EXPECT_EQ(binderCalls, 0);
    EXPECT_TRUE(capture.Entries().empty());
}

// Init swaps the binder but leaves the cache alone. charm_1 (an object) and charm_3 (a failure)
// are therefore still answered from it, and only charm_2 reaches the second binder, taking
// secondCalls from 0 to 1.
TEST_F(BindedTest, ANewBinderOnlySeesKeysNotYetLookedUp) {
    Install();
    auto kept = Binded<ICharm>::Get("charm_1");
    (void)Binded<ICharm>::Get("charm_3");
    int secondCalls = 0;
    Binded<ICharm>::Init(std::make_shared<CountingBinder>(secondCalls));
    EXPECT_EQ(Binded<ICharm>::Get("charm_1"), kept);
    EXPECT_EQ(Binded<ICharm>::Get("charm_3"), nullptr);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_NE(Binded<ICharm>::Get("charm_2"), nullptr);
    EXPECT_EQ(secondCalls, 1);
}

// With no binder, Fill returns before touching the cache, so the same key resolves once one is
// installed. This error is logged whichever way the key is asked for, hence one line from GetSafe
// and an identical one from Get.
TEST_F(BindedTest, LookupBeforeTheBinderIsInstalledIsLoudAndNotRemembered) {
    Binder<ICharm>::Register<Charm>("charm_1");
    {
        ConsoleCapture capture;
        auto early = Binded<ICharm>::GetSafe("charm_1");
        ASSERT_TRUE(early.IsErr());
        EXPECT_EQ(*early.Message, "No binder for ICharm to find Key charm_1");
        EXPECT_EQ(Binded<ICharm>::Get("charm_1"), nullptr);
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
                  (std::vector<std::string>{"No binder for ICharm to find Key charm_1",
                                            "No binder for ICharm to find Key charm_1"}));
    }
    Binded<ICharm>::Init(std::make_shared<CharmBinder>());
    EXPECT_NE(Binded<ICharm>::Get("charm_1"), nullptr);
}

// Register checks the table, then the factory, then duplicates, and returns at the first problem
// without storing anything. The second charm_1 leaves the earlier factory in place.
TEST_F(BindedTest, BadRegistrationsAreReported) {
    ConsoleCapture capture;
    Binder<ICharm>::Register<Charm>("charm_1");
    EXPECT_TRUE(capture.Entries().empty());

    Binder<ICharm>::Register<Charm>("charm_1");
    Binder<ICharm>::Register<Charm>("charm_7");
    Binder<ICharm>::Register("charm_2", nullptr);
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              (std::vector<std::string>{"Key charm_1 of ICharm is registered twice",
                                        "Key charm_7 of ICharm is not in its key table",
                                        "Key charm_2 of ICharm is registered without a factory"}));
    EXPECT_FALSE(Binder<ICharm>::IsRegistered("charm_7"));
    EXPECT_FALSE(Binder<ICharm>::IsRegistered("charm_2"));
}

// A late registration is reported but still stored. The flag behind the message covers the whole
// interface, so charm_1 is reported too although only charm_2 was looked up.
TEST_F(BindedTest, RegistrationAfterTheFirstLookupIsReported) {
    Binded<ICharm>::Init(std::make_shared<CharmBinder>());
    EXPECT_EQ(Binded<ICharm>::Get("charm_2"), nullptr);  // remembered as a failure
    ConsoleCapture capture;
    Binder<ICharm>::Register<Charm>("charm_2");
    Binder<ICharm>::Register<Charm>("charm_1");
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              (std::vector<std::string>{"Key charm_2 of ICharm is registered after the first look-up",
                                        "Key charm_1 of ICharm is registered after the first look-up"}));
    // Too late for the key already looked up; a key not yet asked for still resolves.
    EXPECT_EQ(Binded<ICharm>::Get("charm_2"), nullptr);
    EXPECT_NE(Binded<ICharm>::Get("charm_1"), nullptr);
}

// Fill treats a success without an object as a failure, so it is logged and cached as null like an
// unknown key, and the second GetSafe gives the registry's message.
TEST_F(BindedTest, FactoryGivingNothingIsAFailure) {
    Binder<ICharm>::Register("charm_1", [] { return std::shared_ptr<ICharm>(); });
    Binded<ICharm>::Init(std::make_shared<CharmBinder>());
    ConsoleCapture capture;
    auto result = Binded<ICharm>::GetSafe("charm_1");
    ASSERT_TRUE(result.IsErr());
    EXPECT_EQ(*result.Message, "Value is null");
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 1u);
    EXPECT_EQ(*Binded<ICharm>::GetSafe("charm_1").Message, "Key charm_1 of ICharm is null");
}

}  // namespace
}  // namespace Quendar::Core::TypeBinder
