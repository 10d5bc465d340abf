/*
 * Runs a libmicrohttpd server on a loopback port the system picks and answers from handlers and
 * scripted replies set by the test. OnRequest is called on a thread per connection: it gathers the
 * body, has State::Find record the request and pick the reply, waits out any delay or hold, then
 * queues the answer. Test calls and server threads meet in State, whose mutex guards the tables,
 * the record and the hold counters. The destructor must wake held answers before it stops the
 * daemon.
 */
#include "online/testing/loopback_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace Quendar::Online::Testing {

// A reply queued for one route. A positive `left` counts down once per use and the entry goes at
// 0; the default -1 is never counted down, so such an entry stays at the front.
struct Scripted {
    Reply reply;
    int left = -1;
};

struct LoopbackServer::State {
    MHD_Daemon* daemon = nullptr;
    mutable std::mutex mutex;
    // Waited on with `mutex`; whoever changes `stopping` or `releasedBelow` must notify it
    // afterwards, or held threads sleep on.
    std::condition_variable released;
    // Lets answers pass without taking a ticket. It outranks both `holdAll` and a reply's own Hold
    // until HoldAnswers() or a held script clears it.
    bool releaseAll = false;
    bool holdAll = false;
    bool stopping = false;
    // Held answers take tickets in arrival order; the ones below `releasedBelow` may go.
    int64_t nextTicket = 0;
    // Never above `nextTicket`, so the difference is the number held: with nextTicket 3 and
    // releasedBelow 1, ticket 0 may go and tickets 1 and 2 wait.
    int64_t releasedBelow = 0;
    std::map<std::pair<std::string, std::string>, RouteHandler> routes;
    std::map<std::pair<std::string, std::string>, std::deque<Scripted>> scripts;
    std::vector<ReceivedRequest> received;
    int connections = 0;
    std::string certificate, key, priorities;  // MHD keeps pointers to these

    // The reply for a request, or none for 404.
    std::optional<Reply> Find(const ReceivedRequest& request) {
        // The handler is copied under the lock but called after it is dropped, so it may call the
        // server's own methods without deadlock. Handlers can therefore run at the same time on
        // several connection threads.
        RouteHandler handler;
        {
            std::lock_guard lock(mutex);
            // Recorded before any lookup, so requests that end in 404 are counted too.
            received.push_back(request);
            const auto key = std::make_pair(request.Method, request.Path);
            if (auto it = scripts.find(key); it != scripts.end() && !it->second.empty()) {
                Scripted& front = it->second.front();
                // Copied before the pop, which destroys the entry `front` refers to. With times 2,
                // the first request leaves 1 and the second reaches 0 and removes the entry, so
                // the third sees the next script or the route.
                Reply reply = front.reply;
                if (front.left > 0 && --front.left == 0) it->second.pop_front();
                return reply;
            }
            if (auto it = routes.find(key); it != routes.end()) handler = it->second;
        }
        if (!handler) return std::nullopt;
        return handler(request);
    }
};

namespace {

// Body state of one request, kept across OnRequest's calls through MHD's context pointer and freed
// in OnCompleted.
struct Upload {
    std::string body;
    bool tooLarge = false;
};

MHD_Result CollectValue(void* cls, MHD_ValueKind, const char* key, const char* value) {
    static_cast<platform::net::HttpHeaders*>(cls)->Add(key ? key : "", value ? value : "");
    return MHD_YES;
}

// A repeated argument overwrites the earlier one, so the last value wins. MHD passes a null value
// for an argument without "=", which becomes an empty string.
MHD_Result CollectQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
    (*static_cast<std::map<std::string, std::string>*>(cls))[key ? key : ""] = value ? value : "";
    return MHD_YES;
}

// The body is copied because `reply` dies with the caller, possibly before MHD has sent it.
// Destroying the response drops just this function's reference; the queued one keeps its own.
MHD_Result Send(MHD_Connection* connection, const Reply& reply) {
    MHD_Response* response = MHD_create_response_from_buffer(
        reply.Body.size(), const_cast<char*>(reply.Body.data()), MHD_RESPMEM_MUST_COPY);
    for (const auto& [name, value] : reply.Headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    const MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(reply.Status), response);
    MHD_destroy_response(response);
    return result;
}

// MHD calls this several times per request: first with a null context once the headers are in,
// then for each piece of the body, and last with a data size of 0, when the answer is queued.
MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* uploadData, size_t* uploadDataSize, void** context) {
    auto* state = static_cast<LoopbackServer::State*>(cls);
    if (*context == nullptr) {
        *context = new Upload();
        return MHD_YES;
    }
    auto* upload = static_cast<Upload*>(*context);
    if (*uploadDataSize > 0) {
        // An oversized upload is still read to its end, so the client gets a 413 instead of a
        // broken connection. The flag has to stick: after the clear, a small later piece would
        // pass the size test again.
        if (upload->body.size() + *uploadDataSize > LoopbackServer::kMaxBodyBytes) {
            upload->tooLarge = true;
            upload->body.clear();
        } else if (!upload->tooLarge) {
            upload->body.append(uploadData, *uploadDataSize);
        }
        *uploadDataSize = 0;
        return MHD_YES;
    }
    // Answered before Find, so an oversized request is neither recorded nor handled.
    if (upload->tooLarge) return Send(connection, Reply{413, {}, "", 0, false});

    ReceivedRequest request;
    request.Method = method;
    request.Path = url;
    request.Body = std::move(upload->body);
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectValue, &request.Headers);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &CollectQuery, &request.Query);
    std::optional<Reply> reply = state->Find(request);
    if (!reply) return Send(connection, Reply{404, {}, "", 0, false});
    // Slept without the lock, so other connections and the test's own calls go on meanwhile.
    if (reply->DelaySeconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(reply->DelaySeconds));
    {
        std::unique_lock lock(state->mutex);
        // Checked after the handler ran and the delay passed, so an answer still in its delay has
        // no ticket and is not in HeldCount().
        if ((reply->Hold || state->holdAll) && !state->releaseAll && !state->stopping) {
            const int64_t ticket = state->nextTicket++;
            // `stopping` is part of the condition so that the destructor can free this thread;
            // otherwise MHD_stop_daemon would wait for it forever.
            state->released.wait(lock, [&] { return state->stopping || state->releasedBelow > ticket; });
        }
    }
    return Send(connection, *reply);
}

void OnCompleted(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<Upload*>(*context);
    *context = nullptr;
}

// Counts openings and ignores closings, so the total never falls and a reused connection counts
// once.
void OnConnection(void* cls, MHD_Connection*, void**, MHD_ConnectionNotificationCode code) {
    auto* state = static_cast<LoopbackServer::State*>(cls);
    if (code != MHD_CONNECTION_NOTIFY_STARTED) return;
    std::lock_guard lock(state->mutex);
    ++state->connections;
}

}  // namespace

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {
    Start(nullptr);
}

LoopbackServer::LoopbackServer(TlsOptions tls) : state_(std::make_unique<State>()) {
    Start(&tls);
}

void LoopbackServer::Start(const TlsOptions* tls) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With a thread per connection, a held or delayed answer blocks its own connection and no
    // other.
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD;
    if (tls) {
        tls_ = true;
        flags |= MHD_USE_TLS;
        // Stored in State before the daemon starts, because the c_str() pointers passed below must
        // outlive `tls`.
        state_->certificate = tls->CertificatePem;
        state_->key = tls->KeyPem;
        state_->priorities = tls->Priorities.empty() ? "NORMAL" : tls->Priorities;
        state_->daemon = MHD_start_daemon(
            flags, 0, nullptr, nullptr, &OnRequest, state_.get(), MHD_OPTION_SOCK_ADDR, &address,
            MHD_OPTION_NOTIFY_COMPLETED, &OnCompleted, nullptr, MHD_OPTION_NOTIFY_CONNECTION, &OnConnection,
            state_.get(), MHD_OPTION_HTTPS_MEM_KEY, state_->key.c_str(), MHD_OPTION_HTTPS_MEM_CERT,
            state_->certificate.c_str(), MHD_OPTION_HTTPS_PRIORITIES, state_->priorities.c_str(),
            MHD_OPTION_END);
    } else {
        state_->daemon =
            MHD_start_daemon(flags, 0, nullptr, nullptr, &OnRequest, state_.get(), MHD_OPTION_SOCK_ADDR,
                             &address, MHD_OPTION_NOTIFY_COMPLETED, &OnCompleted, nullptr,
                             MHD_OPTION_NOTIFY_CONNECTION, &OnConnection, state_.get(), MHD_OPTION_END);
    }
    if (!state_->daemon) throw std::runtime_error("The loopback server could not start.");
    const MHD_DaemonInfo* info = MHD_get_daemon_info(state_->daemon, MHD_DAEMON_INFO_LISTEN_FD);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (!info || getsockname(info->listen_fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        throw std::runtime_error("The loopback server's port could not be read.");
    port_ = ntohs(bound.sin_port);
}

// Sets `stopping` under the lock so a thread about to wait cannot miss it, then wakes the held
// threads, then stops the daemon, which joins them while State still exists.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->released.notify_all();
    if (state_->daemon) MHD_stop_daemon(state_->daemon);
}

std::string LoopbackServer::BaseUrl() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void LoopbackServer::Route(std::string method, std::string path, RouteHandler handler) {
    std::lock_guard lock(state_->mutex);
    state_->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

// Replies for one route queue up and are used from the front, ahead of the route's handler; one
// with a negative `times` hides those queued after it.
void LoopbackServer::Script(std::string method, std::string path, Reply reply, int times) {
    std::lock_guard lock(state_->mutex);
    // An earlier ReleaseHeld() would otherwise let this reply straight through.
    if (reply.Hold) state_->releaseAll = false;
    state_->scripts[{std::move(method), std::move(path)}].push_back({std::move(reply), times});
}

void LoopbackServer::HoldAnswers() {
    std::lock_guard lock(state_->mutex);
    state_->holdAll = true;
    state_->releaseAll = false;
}

void LoopbackServer::ReleaseHeld() {
    {
        std::lock_guard lock(state_->mutex);
        state_->releaseAll = true;
        state_->holdAll = false;
        state_->releasedBelow = state_->nextTicket;
    }
    state_->released.notify_all();
}

// Moves the mark up by `count`, but no further than the tickets handed out. With 3 tickets and the
// mark at 0, a count of 1 frees ticket 0; with the mark already at 3, a count of 3 changes
// nothing, so ticket 3 will still wait. Negative counts act as 0.
void LoopbackServer::ReleaseHeld(int count) {
    {
        std::lock_guard lock(state_->mutex);
        state_->releasedBelow = std::min(state_->releasedBelow + std::max(count, 0), state_->nextTicket);
    }
    state_->released.notify_all();
}

// Drops as soon as a release is made, even if the freed threads have not sent their answers yet.
int LoopbackServer::HeldCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->nextTicket - state_->releasedBelow);
}

std::vector<ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->received.size();
}

// Compares the path without its query string, which MHD splits off, and keeps the order in which
// requests were recorded.
std::vector<ReceivedRequest> LoopbackServer::RequestsTo(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    std::vector<ReceivedRequest> out;
    for (const auto& r : state_->received)
        if (r.Path == path) out.push_back(r);
    return out;
}

int LoopbackServer::Connections() const {
    std::lock_guard lock(state_->mutex);
    return state_->connections;
}

}  // namespace Quendar::Online::Testing
