/*
 * Drives the client against two loopback servers and a hand-stepped frame loop. The fixture clears
 * the static state around each test, since the client, the account API and the credentials store
 * outlive any one test. Gate and HeldRoute keep requests open for as long as a test wants, the
 * first in memory and the second over sockets, which makes the number of busy slots exact at each
 * check. The recording overlay then shows how often a group of calls showed and hid it.
 */
#include "online/game/g_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/singletons/static_disposer.h"
#include "online/cas/authentication_api.h"
#include "online/game/recording_loading_overlay.h"
#include "online/net/network_status.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"
#include "platform/console.h"
#include "platform/net/http_client.h"
#include "platform/net/http_settings.h"
#include "platform/prefs/credentials_store.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/completion_source.h"

namespace Quendar::Online {
namespace {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::CompletionSource;
using platform::Task;
using platform::net::HttpMethod;
using Testing::LoopbackAccountServer;
using Testing::LoopbackServer;
using Testing::ReceivedRequest;
using Testing::Reply;
using IntResp = Core::Resp<int32_t, int>;

// Every test: its own data home (so its own credentials file), the monitor online, a fresh
// client and a recording overlay.
class GClientTest : public Testing::OnlineFixture {
public:
    void SetUp() override {
        OnlineFixture::SetUp();
        NetworkStatus::ResetForTesting();
        // Run to its end first, so each test starts with the connection status settled.
        auto check = NetworkStatus::CheckInternetConnectionAsync({});
        Run(check);
        Core::StaticDisposer::ResetForTesting();
        // Has to come before SetLoadingOverlay below, because the reset also drops the overlay.
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        home_ = std::make_unique<platform::testing::TempFolder>();
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        oldHome_ = std::getenv("CLAWRUN_DATA_HOME")
                       ? std::optional<std::string>(std::getenv("CLAWRUN_DATA_HOME"))
                       : std::nullopt;
        ::setenv("CLAWRUN_DATA_HOME", home_->Path().c_str(), 1);
        overlay_ = std::make_shared<RecordingLoadingOverlay>();
        GClient::SetLoadingOverlay(overlay_);
        // Last, once the data home and the overlay are in place, so the client starts under the
        // test's own settings.
        GClient::Initialize(Config());
    }
    void TearDown() override {
        // Clears the client first: hooks set by a test may refer to its locals, which are gone by
        // now, and this reset drops them without running them.
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        Core::StaticDisposer::ResetForTesting();
        // An absent variable is removed again, not set to an empty text, and this happens before
        // the folder is let go.
        if (oldHome_)
            ::setenv("CLAWRUN_DATA_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("CLAWRUN_DATA_HOME");
        home_.reset();
        OnlineFixture::TearDown();
    }

    // Filled by position: the account server's address, then the game server's, then the client id
    // sent as a header.
    ServerConfiguration::Config Config() const { return {cas_.BaseUrl(), game_.BaseUrl(), "clawrun-test"}; }
    void Frame() { Loop().Step(0.02); }
    template <class T>
    T Await(Task<T> task) {
        // Steps the loop until the task ends; Result then gives the value or raises the task's
        // failure.
        Run(task);
        return task.Result();
    }

    // A request function that starts, counts itself and ends with `status` when its gate opens.
    struct Gate {
        int started = 0;
        std::vector<CompletionSource<int>> gates;
        GClient::Request<int> Function() {
            // Captures the Gate by pointer, so the Gate must outlive the calls made from it,
            // including one that is still waiting for a slot.
            return [this](CancellationToken) -> Task<IntResp> {
                ++started;
                CompletionSource<int> gate;
                // The stored copy and the awaited local share one completion, so SetResult on
                // `gates[i]` resumes the i-th call that started.
                gates.push_back(gate);
                const int status = co_await gate;
                co_return IntResp(status, 7, Core::ErrorResponse::None);
            };
        }
    };

    // False for a success and for a platform failure of another kind; an exception of any other
    // type escapes to the test.
    static bool IsCanceled(const Task<IntResp>& task) {
        try {
            (void)task.Result();
        } catch (const platform::Exception& e) {
            return e.IsCancellation();
        }
        return false;
    }

    LoopbackAccountServer cas_;
    LoopbackServer game_;
    std::shared_ptr<RecordingLoadingOverlay> overlay_;
    std::unique_ptr<platform::testing::TempFolder> home_;
    std::optional<std::string> oldHome_;
};

TEST_F(GClientTest, InitializeBuildsTheRouteTableAndProcessWideTimeOutsOnce) {
    struct Row {
        GameRouteType route;
        HttpMethod method;
        const char* path;
    };
    const Row rows[] = {
        {GameRouteType::Ping, HttpMethod::Get, "/api/ping"},
        {GameRouteType::Login, HttpMethod::Post, "/api/login"},
        {GameRouteType::LoginAsGuest, HttpMethod::Get, "/api/login-as-guest"},
        {GameRouteType::PlayerInfo, HttpMethod::Get, "/api/account/info"},
        {GameRouteType::LinkGuest, HttpMethod::Patch, "/api/account/link"},
        {GameRouteType::SetDisplayName, HttpMethod::Patch, "/api/account/set-display-name"},
        {GameRouteType::DeleteAccount, HttpMethod::Delete, "/api/account/delete"},
        {GameRouteType::Logout, HttpMethod::Delete, "/api/account/logout"},
        {GameRouteType::SendReport, HttpMethod::Post, "/api/report-bug"},
        {GameRouteType::SendSuggestion, HttpMethod::Post, "/api/suggestion"},
        {GameRouteType::Save, HttpMethod::Patch, "/api/save"},
        {GameRouteType::Load, HttpMethod::Get, "/api/load"},
        {GameRouteType::CheckConflict, HttpMethod::Get, "/api/save/check-conflict"},
        {GameRouteType::Backup, HttpMethod::Post, "/api/backup"},
        {GameRouteType::FetchMails, HttpMethod::Get, "/api/mails"},
    };
    // The table above has fifteen rows for sixteen slots; the slot left over, 12, has no route,
    // and asking for it must raise.
    EXPECT_EQ(ApiRoute<GameRouteType>::kSlots, 16u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const auto request = GClient::Game()[row.route];
        EXPECT_EQ(request->GetUri().ToString(), game_.BaseUrl() + row.path);
        EXPECT_EQ(request->Method(), row.method);
    }
    EXPECT_THROW((void)GClient::Game()[static_cast<GameRouteType>(12)], Core::Exception);

    const auto all = platform::net::HttpSettings::Get("*");
    EXPECT_EQ(all.ConnectTimeout, 2.0);
    EXPECT_EQ(all.RequestTimeout, 5.0);
    EXPECT_EQ(all.IdleConnectionAge, 10.0);

    // Values unlike the client's own go in first, so a second Initialize that did its work again
    // would show up as 5.0 in place of 0.3.
    platform::net::HttpSettings::ForHost("*", {0.2, 0.3, 120});
    GClient::Initialize({"http://127.0.0.1:2", "http://127.0.0.1:3", "other"});
    EXPECT_EQ(GClient::Game().Root(), game_.BaseUrl() + "/api");
    EXPECT_EQ(platform::net::HttpSettings::Get("*").RequestTimeout, 0.3);
    // rfind from position 0 that returns 0 is a prefix test: the root must begin with the account
    // server's address and may go on with a path.
    EXPECT_EQ(AuthenticationApi::Route().Root().rfind(cas_.BaseUrl(), 0), 0u);
}

TEST_F(GClientTest, EveryRequestCarriesTheDefaultHeadersAndTheSessionOnceSet) {
    game_.Route("GET", "/api/load", [](const ReceivedRequest&) { return Reply{200, {}, "{}"}; });
    // Sends one load request and returns a copy of what the server received, so later sends cannot
    // alter it.
    auto send = [&] {
        auto r = Await(ApiHelper::SendSafeAsync(GClient::Game()[GameRouteType::Load], {}));
        EXPECT_EQ(r.RespCode, 200);
        return game_.Requests().back();
    };
    const ReceivedRequest before = send();
    EXPECT_EQ(before.Headers.Get("Content-Type").value_or(""), "application/json");
    EXPECT_EQ(before.Headers.Get("User-Agent").value_or(""), "Zvk-Agent");
    EXPECT_EQ(before.Headers.Get("X-Client-Id").value_or(""), "clawrun-test");
    EXPECT_EQ(before.Headers.Get("X-Client-Version").value_or(""), "70");
    // No session is set by Initialize, so the header must be absent and not just empty.
    EXPECT_FALSE(before.Headers.Get("X-Session-Token").has_value());

    // Set twice to show that the second value replaces the first. The headers sit on the table, so
    // a request built afterwards carries them.
    GClient::Game().WithHeaders("X-Session-Token", "first");
    GClient::Game().WithHeaders("X-Session-Token", "second");
    EXPECT_EQ(send().Headers.Get("X-Session-Token").value_or(""), "second");
}

TEST_F(GClientTest, SixOverlappingCallsRunFiveAtOnceBehindOneOverlay) {
    Gate gate;
    std::vector<Task<IntResp>> calls;
    // A call runs up to its first suspension as soon as it is made, so five functions have started
    // before any frame is stepped.
    for (int i = 0; i < 6; ++i) calls.push_back(GClient::SendRequestAsync<int>(gate.Function(), {}));
    EXPECT_EQ(gate.started, 5);
    EXPECT_EQ(GClient::FreeSlots(), 0);

    // Completes the first call inside SetResult and gives its slot to the waiting sixth.
    gate.gates[0].SetResult(200);
    EXPECT_TRUE(calls[0].IsCompletedSuccessfully());
    EXPECT_EQ(calls[0].Result().RespCode, 200);
    EXPECT_EQ(gate.started, 5);  // the sixth resumes in the next frame
    Frame();
    EXPECT_EQ(gate.started, 6);

    // By now `gates` has six entries, as the sixth call added its own when it started; index 0 is
    // already answered.
    for (size_t i = 1; i < gate.gates.size(); ++i) gate.gates[i].SetResult(404);
    for (const auto& call : calls) EXPECT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(calls[5].Result().RespCode, 404);  // the function's answer passes through
    // The pending count went from 0 up to 6 and back to 0 once, hence a single pair.
    EXPECT_EQ(overlay_->Calls(), (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(GClient::FreeSlots(), 5);
}

// A route whose answers wait until the test lets them go, one at a time.
struct HeldRoute {
    // Guards both counters, which the server's handlers and the test's thread share.
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    int released = 0;
    Reply Answer() {
        std::unique_lock lock(mutex);
        // Each request draws a ticket. The first gets 0 and leaves once `released` is 1; a further
        // Release(5) makes it 6 and frees tickets 1 to 5.
        const int mine = arrived++;
        changed.notify_all();
        // Waiting gives up the mutex, so Release and Arrived can still get in. The condition also
        // holds for a release that came before the wait.
        changed.wait(lock, [&] { return released > mine; });
        return Reply{200, {}, "{}"};
    }
    void Release(int count) {
        std::lock_guard lock(mutex);
        released += count;
        changed.notify_all();
    }
    int Arrived() {
        std::lock_guard lock(mutex);
        return arrived;
    }
};

TEST_F(GClientTest, SlotsHoldOverRealSocketsUntilAnAnswerFreesOne) {
    HeldRoute held;
    game_.Route("GET", "/api/ping", [&](const ReceivedRequest&) { return held.Answer(); });
    int started = 0;
    // Counts calls on the client's side, apart from the arrivals the server counts.
    auto ping = [&](CancellationToken token) {
        ++started;
        return ApiHelper::SendSafeAsync(GClient::Game()[GameRouteType::Ping], token);
    };
    // The frame loop runs while the sockets work; bounded so a fault fails instead of hanging.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Loop().Step(1.0 / 60);
            std::this_thread::yield();
        }
        return done();
    };
    std::vector<Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>>> calls;
    for (int i = 0; i < 6; ++i) calls.push_back(GClient::SendRequestAsync<ApiHelper::ResponsePtr>(ping, {}));
    // Five requests are open at the server at the same moment, which only truly parallel sending
    // can reach.
    ASSERT_TRUE(pumpUntil([&] { return held.Arrived() == 5; }));
    // The sixth was not even called, so it is held by the slots and not merely slow to arrive.
    EXPECT_EQ(started, 5);

    held.Release(1);
    ASSERT_TRUE(pumpUntil([&] { return held.Arrived() == 6; }));
    EXPECT_EQ(started, 6);
    // One call has ended but five are pending, so the overlay must not have been hidden yet.
    EXPECT_EQ(overlay_->Calls(), std::vector<std::string>{"show"});

    // Added to the earlier release this makes 6, enough for every ticket drawn.
    held.Release(5);
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& call : calls)
            if (!call.IsCompleted()) return false;
        return true;
    }));
    for (const auto& call : calls) EXPECT_EQ(call.Result().RespCode, 200);
    EXPECT_EQ(overlay_->Calls(), (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(GClient::FreeSlots(), 5);
}

TEST_F(GClientTest, CancellationAndFailuresGiveTheSlotBackAndHideTheOverlay) {
    Gate gate;
    std::vector<Task<IntResp>> holders;
    // Takes all five slots, so the next call has to queue.
    for (int i = 0; i < 5; ++i) holders.push_back(GClient::SendRequestAsync<int>(gate.Function(), {}));

    // Cancelled while waiting: cancelled, its function never called.
    CancellationTokenSource waiting;
    auto dropped = GClient::SendRequestAsync<int>(gate.Function(), waiting.Token());
    waiting.Cancel();
    Frame();
    EXPECT_TRUE(IsCanceled(dropped));
    EXPECT_EQ(gate.started, 5);

    // Cancelled in the frame its slot is granted: 499 without a call.
    CancellationTokenSource granted;
    auto late = GClient::SendRequestAsync<int>(gate.Function(), granted.Token());
    // Ending this holder grants its slot to `late`, which resumes only in the next frame.
    // Cancelling in between is what makes InSlot find the token cancelled with the slot already
    // taken.
    gate.gates[0].SetResult(200);
    granted.Cancel();
    Frame();
    ASSERT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_EQ(late.Result().RespCode, 499);
    // The 499 is an ordinary answer: the task succeeds and carries no error.
    EXPECT_TRUE(late.Result().Error.IsNone());
    EXPECT_EQ(gate.started, 5);
    // `late` gave its slot back although its function never ran; the other four holders keep
    // theirs.
    EXPECT_EQ(GClient::FreeSlots(), 1);

    // A throwing function: its error reaches the caller, the slot comes back.
    auto throwing = GClient::SendRequestAsync<int>(
        [](CancellationToken) -> Task<IntResp> {
            throw platform::Exception("broken request", platform::ExceptionKind::InvalidOperation);
            // Never reached, but a co_return is what makes the lambda a coroutine, so the throw
            // ends up in its task and not in the call itself.
            co_return IntResp(200, 0, Core::ErrorResponse::None);
        },
        {});
    EXPECT_TRUE(throwing.IsFaulted());
    EXPECT_FALSE(IsCanceled(throwing));
    EXPECT_EQ(GClient::FreeSlots(), 1);

    for (size_t i = 1; i < gate.gates.size(); ++i) gate.gates[i].SetResult(200);
    EXPECT_EQ(GClient::FreeSlots(), 5);
    EXPECT_EQ(GClient::PendingCalls(), 0);
    // Eight calls shared this one pair, because the holders kept the pending count above zero
    // through the cancelled and failed ones.
    EXPECT_EQ(overlay_->Calls(), (std::vector<std::string>{"show", "hide"}));

    // Cancelled while the overlay is being shown: cancelled, no slot taken, overlay hidden.
    overlay_->HoldNextShow();
    CancellationTokenSource showing;
    auto shown = GClient::SendRequestAsync<int>(gate.Function(), showing.Token());
    showing.Cancel();
    // No frame is stepped: cancelling ends the held show at once, before the call reaches the
    // semaphore.
    EXPECT_TRUE(IsCanceled(shown));
    EXPECT_EQ(GClient::FreeSlots(), 5);
    // The hide follows the pending count and not the outcome of the show, so it runs here too.
    EXPECT_EQ(overlay_->Count("hide"), 2);

    // Upload requests share the slots.
    auto upload = GClient::UploadRequestAsync(
        [](CancellationToken) -> Task<Core::Resp<int32_t>> {
            co_return Core::Resp<int32_t>(200, Core::ErrorResponse::None);
        },
        {});
    // Ready without running the loop, since a slot is free and the function never suspends.
    EXPECT_EQ(upload.Result().RespCode, 200);
}

TEST_F(GClientTest, DisposeEndsTheClientAndInitializeGivesFiveFreeSlotsAgain) {
    bool accountsDisposed = false;
    GClient::SetAccountsDisposal([&] { accountsDisposed = true; });
    Gate gate;
    // Started before the disposal and finished after the new Initialize, so it spans two
    // throttlers.
    auto held = GClient::SendRequestAsync<int>(gate.Function(), {});
    EXPECT_EQ(GClient::FreeSlots(), 4);

    // Goes through the callback the client registered, not through GClient::Dispose directly.
    Core::StaticDisposer::Dispose();  // quitting disposes the client
    EXPECT_FALSE(GClient::IsInitialized());
    EXPECT_TRUE(accountsDisposed);
    EXPECT_EQ(GClient::Game().Root(), game_.BaseUrl() + "/api");  // the table stays

    GClient::Initialize(Config());
    EXPECT_EQ(GClient::FreeSlots(), 5);
    gate.gates[0].SetResult(200);  // the old slot is not given to the new throttler
    EXPECT_EQ(held.Result().RespCode, 200);
    // InSlot kept the old semaphore and skips the release once that is disposed; the new count
    // stays at five.
    EXPECT_EQ(GClient::FreeSlots(), 5);
    Gate again;
    std::vector<Task<IntResp>> calls;
    for (int i = 0; i < 5; ++i) calls.push_back(GClient::SendRequestAsync<int>(again.Function(), {}));
    // Five calls start at once, so the new throttler really grants what FreeSlots reports.
    EXPECT_EQ(again.started, 5);
    for (auto& g : again.gates) g.SetResult(200);
}

TEST_F(GClientTest, WithRetryResendsOnlyOn408WaitingScaledGameTime) {
    struct Case {
        const char* name;
        int32_t maxTimeRequest;
        std::vector<int32_t> answers;
        int sends;
        // With both random values at 0.5 the waits are 2 and 3 seconds: two retries take 5.0, one
        // takes 2.0.
        double waited;  // seconds of game time
        size_t logLines;
    };
    // The rows for 0 and 1 list a spare second answer, so an unwanted resend would be counted
    // instead of reading past the end.
    const Case cases[] = {
        {"three 408s with 3", 3, {408, 408, 408}, 3, 5.0, 2},
        {"200 first", 3, {200}, 1, 0, 0},
        {"0 sends once", 0, {408, 408}, 1, 0, 0},
        {"1 sends once", 1, {408, 408}, 1, 0, 0},
        {"408 then 200", 3, {408, 200}, 2, 2.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so each one begins with the first scripted value.
        platform::testing::ScopedScriptedRandom random({0.5f, 0.5f});
        platform::ConsoleCapture console;
        int sends = 0;
        auto request = [&]() -> Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>> {
            const int32_t status = c.answers[static_cast<size_t>(sends++)];
            co_return Core::Resp<int32_t, ApiHelper::ResponsePtr>(status, nullptr, Core::ErrorResponse::None);
        };
        const double start = Loop().Time();
        auto answer = Await(GClient::WithRetryAsync(request, c.maxTimeRequest, {}));
        EXPECT_EQ(sends, c.sends);
        // The answer handed back is that of the last send, also when it is still a 408.
        EXPECT_EQ(answer.RespCode, c.answers[static_cast<size_t>(c.sends - 1)]);
        // The loop moves in whole frames and can overshoot a wait a little, which the tolerance
        // allows for.
        EXPECT_NEAR(Loop().Time() - start, c.waited, 0.05);
        const auto lines = console.Texts(platform::ConsoleLevel::Log);
        // Stops the test on a wrong count, so the indexing below stays in range.
        ASSERT_EQ(lines.size(), c.logLines);
        if (c.logLines == 2) {
            EXPECT_EQ(lines[0], "Retrying ping 1 time(s) with timeout 2s");
            EXPECT_EQ(lines[1], "Retrying ping 2 time(s) with timeout 3s");
        }
    }

    // The same over a socket: a server that answers 408 three times is asked three times.
    {
        platform::testing::ScopedScriptedRandom random({0.5f, 0.5f});
        game_.Script("GET", "/api/ping", Reply{408, {}, "{}"}, 3);
        auto answer = Await(GClient::WithRetryAsync(
            [] { return ApiHelper::SendSafeAsync(GClient::Game()[GameRouteType::Ping], {}); }, 3, {}));
        EXPECT_EQ(answer.RespCode, 408);
        // Counted at the server: a limit of 3 means three sends in all, not one send and three
        // retries.
        EXPECT_EQ(game_.RequestsTo("/api/ping").size(), 3u);
    }

    // The wait is cancellable.
    platform::testing::ScopedScriptedRandom random({0.5f});
    CancellationTokenSource source;
    auto pending = GClient::WithRetryAsync(
        []() -> Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>> {
            co_return Core::Resp<int32_t, ApiHelper::ResponsePtr>(408, nullptr, Core::ErrorResponse::None);
        },
        3, source.Token());
    // The first 408 has already started a 2 second wait, and this short frame leaves the call
    // inside it.
    Frame();
    source.Cancel();
    Frame();
    // Two short frames are far from the 2 seconds, so only the cancellation can have ended the
    // call.
    EXPECT_TRUE(pending.IsFaulted());
    // Result is not called on this task, so its failure is marked as seen by hand.
    pending.MarkObserved();
}

TEST_F(GClientTest, SetUsernameRunsThroughASlotAndMapsARefusedServerTo502) {
    // Capturing starts before the login, so the token check at the end covers that output as well.
    platform::ConsoleCapture console;
    cas_.AddAccount("player@example.com", std::string("s3cret-Pa55word"));
    // The rename needs a signed-in account; without a session the rest would prove nothing, hence
    // the ASSERT.
    ASSERT_FALSE(
        Await(AuthenticationApi::LoginPasswordAsync("player@example.com", "s3cret-Pa55word", {})).IsErr());
    const std::string token = AuthenticationApi::Session()->Token;

    auto renamed = Await(GClient::SetUsernameAsync("newname", {}));
    EXPECT_EQ(renamed.RespCode, 200);
    // The login went straight to the account API and showed nothing, so this pair belongs to the
    // rename alone.
    EXPECT_EQ(overlay_->Calls(), (std::vector<std::string>{"show", "hide"}));

    // With the server gone the exchange raises a transfer failure, which SetUsernameMapped turns
    // into a status the caller can read.
    cas_.Stop();
    auto refused = Await(GClient::SetUsernameAsync("other", {}));
    EXPECT_EQ(refused.RespCode, 502);
    // The mapped failure gave its slot back like any normal answer.
    EXPECT_EQ(GClient::FreeSlots(), 5);
    // Neither the rename nor its failure may print the session token, at any console level.
    for (const auto& entry : console.Entries()) EXPECT_EQ(entry.text.find(token), std::string::npos);
}

}  // namespace
}  // namespace Quendar::Online
