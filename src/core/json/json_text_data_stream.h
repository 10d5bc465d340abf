#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/exception.h"
#include "platform/json/record_json.h"

namespace Quendar::Core {

// An upload body that sends one value as JSON. The HTTP client calls Prepare before the
// headers of every attempt, then Length and Read; the value is written once, on the first
// Prepare, with the writer's default settings (absent members as null, no type names), and a
// resent request carries the same bytes.
template <class T>
class JsonTextDataStream {
public:
    static constexpr const char* kContentType = "application/json; charset=utf-8";
    using HeaderSetter = std::function<void(std::string_view name, std::string_view value)>;

    explicit JsonTextDataStream(T value) : value_(std::move(value)) {}

    void Prepare(const HeaderSetter& setHeader) {
        setHeader("Content-Type", kContentType);
        if (!body_) {
            body_ =
                value_ ? platform::json::ToJson(*value_, platform::json::JsonSettings::Defaults()) : "null";
            value_.reset();
        }
        position_ = 0;
    }

    int64_t Length() const { return body_ ? static_cast<int64_t>(body_->size()) : 0; }

    // Copies up to `count` bytes of the body into `buffer` at `offset`; answers how many.
    int Read(uint8_t* buffer, int offset, int count) {
        if (!body_ || count <= 0) return 0;
        size_t n = std::min(static_cast<size_t>(count), body_->size() - position_);
        std::memcpy(buffer + offset, body_->data() + position_, n);
        position_ += n;
        return static_cast<int>(n);
    }

    bool CanRead() const { return true; }
    bool CanSeek() const { return false; }
    bool CanWrite() const { return false; }
    void Flush() {}
    [[noreturn]] int64_t Position() const { NotImplemented(); }
    [[noreturn]] void SetPosition(int64_t) { NotImplemented(); }
    [[noreturn]] int64_t Seek(int64_t, int) { NotImplemented(); }
    [[noreturn]] void SetLength(int64_t) { NotImplemented(); }
    [[noreturn]] void Write(const uint8_t*, int, int) { NotImplemented(); }

    void Dispose() {
        value_.reset();
        body_.reset();
        position_ = 0;
    }

private:
    [[noreturn]] static void NotImplemented() {
        throw Exception("The method or operation is not implemented.", ExceptionKind::NotImplemented);
    }

    std::optional<T> value_;
    std::optional<std::string> body_;
    size_t position_ = 0;
};

}  // namespace Quendar::Core
