/*
 * Exercises broadcasters found by path and used directly: delivery order, disposal, and what
 * happens when the subscriber list changes or a subscriber throws during a broadcast.
 */
#include <gtest/gtest.h>

#include "core/observers/attributes.h"
#include "core/observers/data_observer_manager.h"

namespace Quendar::Core::Observer {
namespace {

TEST(DataObserverTest, PathsFindTheSameBroadcaster) {
    // The path map is static, so entries left by earlier code would otherwise still be there.
    DataObserverManager::ResetForTesting();
    auto& a = DataObserverManager::GetObservable("gold");
    EXPECT_EQ(&DataObserverManager::GetObservable("gold"), &a);
    EXPECT_NE(&DataObserverManager::GetObservable("Gold"), &a);

    std::vector<int> seen;
    // any_cast throws when the published value is not exactly an int.
    auto o = a.Subscribe([&](const std::any& v) { seen.push_back(std::any_cast<int>(v)); });
    DataObserverManager::Broadcast("gold", 5);
    DataObserverManager::Broadcast("nobody", 6);
    EXPECT_EQ(seen, std::vector<int>{5});
    DataObserverManager::GetObservable("other");
    DataObserverManager::Broadcast("never-asked", 1);
    EXPECT_EQ(DataObserverManager::GetObservable("never-asked").Count(), 0u);
}

TEST(DataObserverTest, SubscribersInOrderDisposeTwiceAndChangesDuringABroadcast) {
    DataBroadcaster<int> broadcaster;
    std::vector<std::string> calls;
    auto callback = [&](const int& v) { calls.push_back("cb" + std::to_string(v)); };
    auto first = broadcaster.Subscribe(callback);
    // Subscribing the same callback again makes a second, separate observer, so it runs twice and
    // each can be disposed alone.
    auto second = broadcaster.Subscribe(callback);
    auto third = broadcaster.Subscribe([&](const int&) { calls.push_back("third"); });
    broadcaster.Broadcast(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"cb1", "cb1", "third"}));

    second->Dispose();
    second->Dispose();
    EXPECT_EQ(broadcaster.Count(), 2u);

    calls.clear();
    auto leaving = broadcaster.Subscribe([&](const int&) { first->Dispose(); });
    // "leaving" is last of three, so both others have run when it removes "first". The list
    // shrinks to two, the loop ends, and the version check after the loop throws.
    EXPECT_THROW(broadcaster.Broadcast(2), Exception);
    EXPECT_EQ(calls, (std::vector<std::string>{"cb2", "third"}));

    calls.clear();
    auto failing = broadcaster.Subscribe([](const int&) { throw Exception("boom"); });
    auto after = broadcaster.Subscribe([&](const int&) { calls.push_back("after"); });
    EXPECT_THROW(broadcaster.Broadcast(3), Exception);
    // Removing nothing leaves the version unchanged, so the broadcast goes on to "failing", whose
    // exception stops it before "after".
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));  // "leaving" disposed an observer already gone
}

TEST(DataObserverTest, MarkerFlagsHaveTheirText) {
    using Flag = Attributes::DataPropertyAttribute::Flag;
    EXPECT_EQ(platform::EnumName(Flag::Ref | Flag::Readonly), "Ref, Readonly");
}

}  // namespace
}  // namespace Quendar::Core::Observer
