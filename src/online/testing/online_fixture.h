#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "online/testing/manual_reachability.h"
#include "platform/frame_loop.h"
#include "platform/net/http_client.h"
#include "platform/net/http_settings.h"
#include "platform/tasks/run_until_complete.h"

namespace Quendar::Online::Testing {

// Every online test starts here: a fresh frame loop, the manual reachability (on a local
// network) and the table name service in place of the system's, only 127.0.0.1 reachable, the
// test CA trusted, and time-outs long enough for a loaded machine (10 s to connect, 20 s a request).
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

    std::shared_ptr<ManualReachability> reachability_;
    std::shared_ptr<TableNameService> names_;
};

}  // namespace Quendar::Online::Testing
