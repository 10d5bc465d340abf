#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/uri.h"

namespace platform::net {

enum class HttpMethod { Get, Head, Post, Put, Delete, Patch };
std::string_view MethodName(HttpMethod method) noexcept;

// Where a request stands; after its end it tells a connection time-out from a processing one.
enum class HttpRequestState {
    Initial,
    Queued,
    Processing,
    Finished,
    Error,
    Aborted,
    ConnectionTimedOut,
    ProcessingTimedOut,
};
std::string_view StateName(HttpRequestState state) noexcept;

// A header list that keeps the order of first setting and compares names ignoring case.
class HttpHeaders {
public:
    // Replaces a header of that name in any case (the new spelling is kept).
    void Set(std::string_view name, std::string_view value);
    void Add(std::string_view name, std::string_view value) { entries_.emplace_back(name, value); }
    // The first value of the name in any case.
    std::optional<std::string> Get(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Entries() const noexcept { return entries_; }
    void Clear() noexcept { entries_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

using HeaderSetter = std::function<void(std::string_view name, std::string_view value)>;

// A request body. The client calls Prepare before every attempt (it may set headers such as
// Content-Type), then Length and Read until the body is out.
class IUploadStream {
public:
    virtual ~IUploadStream() = default;
    virtual void Prepare(const HeaderSetter& setHeader) = 0;
    virtual int64_t Length() const = 0;
    // Copies up to `count` bytes into `buffer` at `offset`; 0 at the end.
    virtual int Read(uint8_t* buffer, int offset, int count) = 0;
};

// Any body of that shape (Prepare, Length, Read), such as the JSON body of one value.
template <class S>
class UploadStreamOf final : public IUploadStream {
public:
    explicit UploadStreamOf(S stream) : stream_(std::move(stream)) {}
    void Prepare(const HeaderSetter& setHeader) override { stream_.Prepare(setHeader); }
    int64_t Length() const override { return stream_.Length(); }
    int Read(uint8_t* buffer, int offset, int count) override { return stream_.Read(buffer, offset, count); }
    S& Stream() noexcept { return stream_; }

private:
    S stream_;
};

// A form body ("application/x-www-form-urlencoded"): fields in the order added; every byte but
// A-Z a-z 0-9 and "-._*" is percent-encoded, a space becomes "+".
class FormBody final : public IUploadStream {
public:
    static constexpr const char* kContentType = "application/x-www-form-urlencoded";
    FormBody& AddField(std::string_view name, std::string_view value);
    const std::string& Text() const noexcept { return text_; }

    void Prepare(const HeaderSetter& setHeader) override;
    int64_t Length() const override { return static_cast<int64_t>(text_.size()); }
    int Read(uint8_t* buffer, int offset, int count) override;

    static std::string Encode(std::string_view text);

private:
    std::string text_;
    size_t position_ = 0;
};

// The answer of a finished request, whatever its status.
struct HttpResponse {
    int32_t StatusCode = 0;
    std::string Message;  // the reason phrase
    HttpHeaders Headers;
    std::string DataAsText;
    bool IsSuccess() const noexcept { return StatusCode >= 200 && StatusCode < 300; }
};

// A timing event of a request ("Finished in": the whole transfer).
struct TimingEvent {
    std::string Name;
    double Milliseconds = 0;
};

class HttpRequest;

// Adds its credentials to a request just before it is sent.
class IAuthenticator {
public:
    virtual ~IAuthenticator() = default;
    virtual void SetupRequest(HttpRequest& request) = 0;
};

// One HTTP request: address, method, headers, an optional body (a GET may carry one too) and an
// authenticator. The client fills its state, timing and response as it ends.
class HttpRequest {
public:
    HttpRequest(Uri uri, HttpMethod method) : uri_(std::move(uri)), method_(method) {}
    // Throws UriFormatError when `uri` is not an absolute http(s) address.
    HttpRequest(std::string_view uri, HttpMethod method) : HttpRequest(Uri::Parse(uri), method) {}

    const Uri& GetUri() const noexcept { return uri_; }
    HttpMethod Method() const noexcept { return method_; }

    void SetHeader(std::string_view name, std::string_view value) { headers_.Set(name, value); }
    const HttpHeaders& Headers() const noexcept { return headers_; }

    void SetUploadStream(std::shared_ptr<IUploadStream> body) { body_ = std::move(body); }
    const std::shared_ptr<IUploadStream>& UploadStream() const noexcept { return body_; }

    void SetAuthenticator(std::shared_ptr<IAuthenticator> authenticator) {
        authenticator_ = std::move(authenticator);
    }
    const std::shared_ptr<IAuthenticator>& Authenticator() const noexcept { return authenticator_; }

    HttpRequestState State() const noexcept { return state_; }
    const std::vector<TimingEvent>& Timing() const noexcept { return timing_; }
    const std::shared_ptr<HttpResponse>& Response() const noexcept { return response_; }

    // Written by the client.
    void SetState(HttpRequestState state) noexcept { state_ = state; }
    void AddTimingEvent(std::string name, double milliseconds) {
        timing_.push_back({std::move(name), milliseconds});
    }
    void SetResponse(std::shared_ptr<HttpResponse> response) { response_ = std::move(response); }

private:
    Uri uri_;
    HttpMethod method_;
    HttpHeaders headers_;
    std::shared_ptr<IUploadStream> body_;
    std::shared_ptr<IAuthenticator> authenticator_;
    HttpRequestState state_ = HttpRequestState::Initial;
    std::vector<TimingEvent> timing_;
    std::shared_ptr<HttpResponse> response_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace platform::net
