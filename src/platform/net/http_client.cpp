/*
 * Sends HTTP requests through libcurl on one background thread and hands the results back to the
 * main thread. SendAsync checks and copies the request into a Transfer, queues it on the Engine
 * and waits for the transfer's completion source. The network thread drives the transfer, gathers
 * headers and body, and posts Complete to the main scheduler, which fills the request and settles
 * the task. A cancel or the loop's end takes the other way out, through Abandon; the `abandoned`
 * and `finished` flags let just one of the two settle the task.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/http_errors.h"
#include "platform/net/http_settings.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"

namespace platform::net {
namespace {

std::atomic<bool> gLoopbackOnly{false};
// Guards gCaFile, a string that cannot be read while it is being replaced.
std::mutex gCaMutex;
std::string gCaFile;

// Rounds to the nearest millisecond, so 0.25 gives 250. Zero or less becomes 1, because curl reads
// a timeout of 0 as no limit or as its own default.
long Millis(double seconds) {
    return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Picks out the curl codes that Failure reports as HttpTlsError.
bool IsTlsFailure(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

// One transfer: built on the main thread, run by the network thread, completed on the main
// thread again. `mutex` guards `abandoned` against the network thread's hand-back, so once the
// main thread gave up (a cancel, the loop's end) nothing is posted to its scheduler any more.
struct Transfer {
    HttpRequestPtr request;
    // Must be set before Engine::Start, as the network thread posts through it.
    Scheduler* scheduler = nullptr;
    CompletionSource<std::shared_ptr<HttpResponse>> done;
    CancellationRegistration tokenRegistration, loopRegistration;

    // Inputs, copied for the network thread.
    std::string url, method, body;
    bool hasBody = false, https = false;
    HostSettings settings;
    // curl keeps a pointer to this list and does not copy it, so it has to outlive the handle's
    // use.
    curl_slist* headers = nullptr;
    CURL* easy = nullptr;

    // Filled by the network thread.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string reason;
    HttpHeaders responseHeaders;
    std::string responseBody;
    // Marks a transfer that OnBody ended, which curl itself reports as a write error.
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    long status = 0, osErrno = 0;
    // In microseconds; 0 means that the stage was not reached.
    curl_off_t connectTime = 0, appConnectTime = 0, totalTime = 0;

    std::mutex mutex;
    bool abandoned = false;
    bool finished = false;  // main thread: `done` was completed

    // `running_` holds a reference while the handle is in the multi handle, so this cannot run
    // before the handle is removed there.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};
using TransferPtr = std::shared_ptr<Transfer>;

// Called by curl with one header line at a time, not null-terminated. Returning any count but `n`
// would end the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new status line (after "100 Continue", say): the headers start again.
        t->responseHeaders.Clear();
        t->reason.clear();
        // The reason follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found". Without
        // a second space it stays empty and Finish fills it in.
        const size_t firstSpace = line.find(' ');
        const size_t secondSpace =
            firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        if (secondSpace != std::string_view::npos) t->reason = std::string(line.substr(secondSpace + 1));
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        t->responseHeaders.Add(line.substr(0, colon), value);
    }
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the stored body stays within the limit even when the server
    // announced no length.
    if (t->responseBody.size() + n > static_cast<size_t>(HttpClient::kMaxBodyBytes)) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->responseBody.append(data, n);
    return n;
}

// The network thread and its curl multi handle.
class Engine {
public:
    // The first call starts the network thread, and later calls share it.
    static Engine& Get() {
        static Engine engine;
        return engine;
    }

    // Only queues: the network thread alone adds handles to the multi handle. The wakeup ends its
    // poll, so the transfer need not wait for the poll's timeout.
    void Start(const TransferPtr& t) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(t);
            ++active_;
        }
        curl_multi_wakeup(multi_);
    }

    void Cancel(const TransferPtr& t) {
        {
            std::lock_guard lock(mutex_);
            canceled_.push_back(t);
        }
        curl_multi_wakeup(multi_);
    }

    size_t Active() const { return active_.load(); }

private:
    // The thread starts last, because Run uses the multi handle at once.
    Engine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    ~Engine() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        // After the join no other thread touches `running_`. Handles then leave the multi handle
        // before their transfers are released, and the multi handle goes last.
        thread_.join();
        for (auto& [easy, t] : running_) curl_multi_remove_handle(multi_, easy);
        running_.clear();
        curl_multi_cleanup(multi_);
    }

    void Run() {
        for (;;) {
            std::vector<TransferPtr> incoming, canceled;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                // Swapped out so that the lock is not held during curl calls, and Start and Cancel
                // do not wait for them.
                incoming.swap(incoming_);
                canceled.swap(canceled_);
            }
            for (auto& t : incoming) {
                // Given up before it was added. Its entry in `canceled` then finds nothing in
                // `running_`, so `active_` drops once.
                if (IsAbandoned(*t)) {
                    --active_;
                    continue;
                }
                curl_multi_add_handle(multi_, t->easy);
                running_.emplace(t->easy, t);
            }
            for (auto& t : canceled) {
                // A transfer that already finished is no longer here and was already counted down.
                if (auto it = running_.find(t->easy); it != running_.end()) {
                    curl_multi_remove_handle(multi_, t->easy);
                    running_.erase(it);
                    --active_;
                }
            }
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* easy = msg->easy_handle;
                // Read before curl_multi_remove_handle, which invalidates `msg`.
                const CURLcode code = msg->data.result;
                auto it = running_.find(easy);
                if (it == running_.end()) continue;
                TransferPtr t = std::move(it->second);
                running_.erase(it);
                curl_multi_remove_handle(multi_, easy);
                --active_;
                Finish(t, code);
            }
            // Sleeps until there is network activity, a wakeup or a curl timer, at most one
            // second.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    static bool IsAbandoned(Transfer& t) {
        std::lock_guard lock(t.mutex);
        return t.abandoned;
    }

    // Runs on the network thread and reads all results from the handle before posting, so Complete
    // needs no curl handle.
    static void Finish(const TransferPtr& t, CURLcode code) {
        t->code = code;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->status);
        curl_easy_getinfo(t->easy, CURLINFO_OS_ERRNO, &t->osErrno);
        curl_easy_getinfo(t->easy, CURLINFO_CONNECT_TIME_T, &t->connectTime);
        curl_easy_getinfo(t->easy, CURLINFO_APPCONNECT_TIME_T, &t->appConnectTime);
        curl_easy_getinfo(t->easy, CURLINFO_TOTAL_TIME_T, &t->totalTime);
        long version = 0;
        curl_easy_getinfo(t->easy, CURLINFO_HTTP_VERSION, &version);
        // HTTP/2 and later send no reason phrase, so the standard one for the status is used.
        if (version >= CURL_HTTP_VERSION_2_0 || t->reason.empty())
            t->reason = StandardReasonPhrase(static_cast<int>(t->status));
        // Held across the Post: Abandon sets its flag either before this check, and nothing is
        // posted, or after the post, and `finished` settles the matter.
        std::lock_guard lock(t->mutex);
        if (t->abandoned) return;
        t->scheduler->Post([t] { Complete(t); });
    }

    // Main thread.
    static void Complete(const TransferPtr& t) {
        // Abandon may have run between the post and this call.
        if (t->finished) return;
        t->finished = true;
        t->tokenRegistration.Dispose();
        t->loopRegistration.Dispose();
        HttpRequest& request = *t->request;
        // Microseconds to milliseconds: 250000 becomes 250.
        request.AddTimingEvent("Finished in", static_cast<double>(t->totalTime) / 1000.0);
        // Means that the exchange completed, whatever the status: a 404 is delivered as a
        // response, not as an exception.
        if (t->code == CURLE_OK) {
            auto response = std::make_shared<HttpResponse>();
            response->StatusCode = static_cast<int32_t>(t->status);
            response->Message = std::move(t->reason);
            response->Headers = std::move(t->responseHeaders);
            response->DataAsText = std::move(t->responseBody);
            // The request's state and response are set before the task is settled, so code resumed
            // by it finds them in place.
            request.SetState(HttpRequestState::Finished);
            request.SetResponse(response);
            t->done.TrySetResult(std::move(response));
            return;
        }
        t->done.TrySetException(Failure(*t));
    }

    // Sets the request's state and picks the exception. The order matters: timeouts come first,
    // then TLS, size, name lookup and socket errors, and the general error takes the rest.
    static std::exception_ptr Failure(Transfer& t) {
        HttpRequest& request = *t.request;
        std::string message = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(t.code);
        const auto status = static_cast<int32_t>(t.status);
        const int32_t socketError = WindowsSocketsError(static_cast<int>(t.osErrno));
        if (t.code == CURLE_OPERATION_TIMEDOUT) {
            // For https the connection counts only after the TLS handshake: with connectTime 40000
            // and appConnectTime 0, the timeout is a ConnectionTimedOut.
            const bool connected = t.https ? t.appConnectTime > 0 : t.connectTime > 0;
            request.SetState(connected ? HttpRequestState::ProcessingTimedOut
                                       : HttpRequestState::ConnectionTimedOut);
            return std::make_exception_ptr(HttpTimeoutError(std::move(message)));
        }
        request.SetState(HttpRequestState::Error);
        if (IsTlsFailure(t.code)) return std::make_exception_ptr(HttpTlsError(std::move(message)));
        if (t.tooLarge || t.code == CURLE_FILESIZE_EXCEEDED)
            return std::make_exception_ptr(
                HttpClientError("The response body is larger than 64 MiB.", status));
        if (t.code == CURLE_COULDNT_RESOLVE_HOST && status == 0)
            return std::make_exception_ptr(HttpSocketError(std::move(message), 11001));  // host not found
        // Status 0 means that no response began. Once a status has arrived, the socket error
        // travels inside the HttpClientError below instead.
        if (socketError != 0 && status == 0)
            return std::make_exception_ptr(HttpSocketError(std::move(message), socketError));
        std::optional<HttpSocketError> inner;
        if (socketError != 0) inner.emplace(message, socketError);
        return std::make_exception_ptr(HttpClientError(std::move(message), status, std::move(inner)));
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    // Guards `stop_`, `incoming_` and `canceled_`, which the network thread shares with its
    // callers.
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<TransferPtr> incoming_, canceled_;
    std::unordered_map<CURL*, TransferPtr> running_;  // network thread only
    std::atomic<size_t> active_{0};
};

// Main thread: the caller gave up. Completes the task at once; the network thread drops the transfer.
void Abandon(const TransferPtr& t) {
    {
        std::lock_guard lock(t->mutex);
        // The caller's token and the loop's end can both fire; the second one stops here.
        if (t->abandoned) return;
        t->abandoned = true;
    }
    // Complete has already settled the task.
    if (t->finished) return;
    t->finished = true;
    t->request->SetState(HttpRequestState::Aborted);
    Engine::Get().Cancel(t);
    t->done.TrySetCanceled();
}

// Turns a request into a Transfer ready to queue. It throws before anything is sent, and the
// Transfer's destructor then frees what was already created.
TransferPtr Build(const HttpRequestPtr& request) {
    const Uri& uri = request->GetUri();
    const bool https = uri.Scheme() == "https";
    if (gLoopbackOnly.load() && uri.Host() != "127.0.0.1")
        throw HttpRequestRefused("Only 127.0.0.1 may be reached in this test run, not " + uri.Host() + ".");
    if (!https && !(uri.Scheme() == "http" && IsLoopbackHost(uri.Host())))
        throw HttpRequestRefused("Plain http is refused for " + uri.Host() + "; use https.");

    // Runs before the headers are copied below, so those it sets are sent too; the same holds for
    // the upload stream's Prepare.
    if (request->Authenticator()) request->Authenticator()->SetupRequest(*request);
    auto t = std::make_shared<Transfer>();
    t->request = request;
    t->https = https;
    t->url = uri.ToString();
    t->method = std::string(MethodName(request->Method()));
    if (const auto& stream = request->UploadStream()) {
        stream->Prepare(
            [&](std::string_view name, std::string_view value) { request->SetHeader(name, value); });
        const int64_t length = stream->Length();
        if (length < 0 || length > HttpClient::kMaxBodyBytes)
            throw HttpRequestRefused("The request body is larger than 64 MiB.");
        t->body.resize(static_cast<size_t>(length));
        size_t at = 0;
        // Read may return less than asked, so this repeats until the body is full. A stream that
        // ends early leaves a shorter body, cut to `at` below.
        while (at < t->body.size()) {
            const int n = stream->Read(reinterpret_cast<uint8_t*>(t->body.data()), static_cast<int>(at),
                                       static_cast<int>(t->body.size() - at));
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        t->body.resize(at);
        t->hasBody = true;
    }
    bool hasExpect = false;
    for (const auto& [name, value] : request->Headers().Entries()) {
        // A line break in a name or value would begin another header line.
        if (HasLineBreak(name) || HasLineBreak(value) || name.empty() || name.find(':') != std::string::npos)
            throw HttpRequestRefused("A request header holds a line break or a bad name.");
        hasExpect |= EqualsIgnoreCase(name, "Expect");
        // curl sends "Name;" as a header with an empty value, while "Name:" would remove the
        // header.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue": a body goes out at once instead of a second's wait.
    if (!hasExpect) t->headers = curl_slist_append(t->headers, "Expect:");
    t->settings = HttpSettings::Get(uri.Host());

    CURL* e = t->easy = curl_easy_init();
    if (!e) throw HttpClientError("The HTTP client could not start a transfer.", 0);
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    // Keeps curl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary 3xx response, so the scheme and host checks above cover
    // the one address that is contacted.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    {
        std::lock_guard lock(gCaMutex);
        // curl copies the path, so the lock is not needed after this call.
        if (!gCaFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, gCaFile.c_str());
    }
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,::1,localhost");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(t->settings.ConnectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(t->settings.RequestTimeout));
    curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, static_cast<long>(t->settings.IdleConnectionAge));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (t->hasBody || request->Method() == HttpMethod::Post || request->Method() == HttpMethod::Put ||
        request->Method() == HttpMethod::Patch) {
        // curl does not copy the body, so `t->body` must stay unchanged until the transfer ends.
        // The explicit size lets it be empty or hold null bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        // POSTFIELDS makes the request a POST; this replaces the verb alone and keeps the body.
        if (request->Method() != HttpMethod::Post)
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->method.c_str());
    } else if (request->Method() == HttpMethod::Head) {
        // Tells curl to expect no body after the headers, even if they announce a length.
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (request->Method() == HttpMethod::Get) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->method.c_str());
    }
    return t;
}

// A named awaiter: g++ 12 mishandles temporaries inside `co_return co_await ...`.
Task<std::shared_ptr<HttpResponse>> Await(TransferPtr t) {
    // Taken before the reset, since `t` is empty afterwards and this coroutine no longer holds the
    // transfer while it waits.
    auto awaiter = t->done.operator co_await();
    t.reset();
    std::shared_ptr<HttpResponse> response = co_await awaiter;
    co_return response;
}

}  // namespace

Task<std::shared_ptr<HttpResponse>> HttpClient::SendAsync(HttpRequestPtr request, CancellationToken token) {
    if (!request) Throw(ExceptionKind::ArgumentNull, "The request is null.");
    token.ThrowIfCancellationRequested();
    Scheduler& scheduler = Scheduler::Main();
    const CancellationToken loopEnd = scheduler.LoopEndToken();
    loopEnd.ThrowIfCancellationRequested();
    TransferPtr t = Build(request);
    t->scheduler = &scheduler;
    request->SetState(HttpRequestState::Processing);
    // The registrations live in the Transfer, so a strong pointer in their callbacks could keep it
    // alive through itself.
    std::weak_ptr<Transfer> weak = t;
    auto abandon = [weak] {
        if (auto held = weak.lock()) Abandon(held);
    };
    Engine::Get().Start(t);
    // Can follow Start, because Complete is posted to the main scheduler and does not touch the
    // registrations from the network thread.
    t->tokenRegistration = token.Register(abandon);
    t->loopRegistration = loopEnd.Register(abandon);
    std::shared_ptr<HttpResponse> response = co_await Await(std::move(t));
    co_return response;
}

#ifndef CLAWRUN_RELEASE
void HttpClient::SetLoopbackOnlyForTesting(bool on) {
    gLoopbackOnly.store(on);
}

// Applies to transfers built after this call; an empty path leaves curl's default in place.
void HttpClient::SetCaFileForTesting(std::string path) {
    std::lock_guard lock(gCaMutex);
    gCaFile = std::move(path);
}
#endif

// Counts queued and running transfers. An abandoned one still counts until the network thread has
// dropped it.
size_t HttpClient::ActiveTransfers() {
    return Engine::Get().Active();
}

}  // namespace platform::net
