// The HTTP client against the loopback server: requests per second one after another and 32 at
// once, and the main thread's CPU time per request (the budget is 50 us: building the transfer
// and taking its answer back, not the network).
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <thread>
#include <vector>

#include "online/testing/loopback_server.h"
#include "platform/frame_loop.h"
#include "platform/net/http_client.h"
#include "platform/net/http_settings.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"

namespace {

using Quendar::Online::Testing::LoopbackServer;
using Quendar::Online::Testing::ReceivedRequest;
using Quendar::Online::Testing::Reply;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

platform::Task<> Batch(std::string url, int count) {
    std::vector<platform::Task<std::shared_ptr<platform::net::HttpResponse>>> sends;
    for (int i = 0; i < count; ++i)
        sends.push_back(platform::net::HttpClient::SendAsync(
            std::make_shared<platform::net::HttpRequest>(url, platform::net::HttpMethod::Get)));
    auto all = co_await platform::WhenAll(std::move(sends));
    for (const auto& response : all)
        if (!response || response->StatusCode != 200)
            platform::Throw(platform::ExceptionKind::IO, "bad answer");
}

void LoopbackGets(benchmark::State& state) {
    const int parallel = static_cast<int>(state.range(0));
    platform::FrameLoop::ResetForTesting();
    platform::net::HttpClient::SetLoopbackOnlyForTesting(true);
    LoopbackServer server;
    server.Route("GET", "/api/ping", [](const ReceivedRequest&) { return Reply{200, {}, "pong"}; });
    const std::string url = server.BaseUrl() + "/api/ping";
    double cpu = 0;
    int64_t requests = 0;
    for (auto _ : state) {
        // Only the main thread's own work counts: starting the sends and the frames that take the
        // answers back, not the spin while the network thread works.
        platform::FrameLoop& loop = platform::FrameLoop::Main();
        double before = ThreadCpuSeconds();
        auto task = Batch(url, parallel);
        cpu += ThreadCpuSeconds() - before;
        while (!task.IsCompleted()) {
            if (loop.GetScheduler().PendingCount() == 0) {
                std::this_thread::yield();
                continue;
            }
            before = ThreadCpuSeconds();
            loop.Step(1.0 / 60.0);
            cpu += ThreadCpuSeconds() - before;
        }
        task.Result();
        requests += parallel;
    }
    state.SetItemsProcessed(requests);
    state.counters["main_us_per_request"] = requests ? cpu * 1e6 / static_cast<double>(requests) : 0;
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
    platform::FrameLoop::ResetForTesting();
}
BENCHMARK(LoopbackGets)->Arg(1)->Arg(32)->UseRealTime();

}  // namespace
