#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "online/testing/manual_reachability.h"
#include "platform/frame_loop.h"
#include "platform/net/http_client.h"
#include "platform/net/http_settings.h"
#include "platform/tasks/run_until_complete.h"

namespace Quendar::Online::Testing {

// The network every online test sees, for as long as it lives: the manual reachability (on a
// local network) and the table name service in place of the system's, only 127.0.0.1 reachable,
// the test CA trusted, and time-outs long enough for a loaded machine (10 s to connect, 20 s a
// request). Fixtures that derive from another test base (the popups' UI fixture) hold one.
class LoopbackNetwork {
public:
    LoopbackNetwork();
    ~LoopbackNetwork();
    LoopbackNetwork(const LoopbackNetwork&) = delete;
    LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

    std::shared_ptr<ManualReachability> reachability;
    std::shared_ptr<TableNameService> names;
};

// Steps `loop` a frame of `delta` at a time until `done`, while the sockets work on their own
// threads; bounded by `seconds` of real time, so a fault fails instead of hanging. True once done.
bool StepUntil(platform::FrameLoop& loop, const std::function<bool()>& done, double seconds = 10,
               double delta = 1.0 / 60);

// Every online test starts here: a fresh frame loop and the loopback network.
class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // 200 ms to connect, 300 ms a request: for the tests that wait for a time-out.
    static void ShortTimeOuts();

    platform::FrameLoop& Loop() { return platform::FrameLoop::Main(); }
    template <class T>
    void Run(const platform::Task<T>& task) {
        platform::RunUntilComplete(Loop(), task);
    }

    std::unique_ptr<LoopbackNetwork> network_;
    std::shared_ptr<ManualReachability> reachability_;
    std::shared_ptr<TableNameService> names_;
};

}  // namespace Quendar::Online::Testing
