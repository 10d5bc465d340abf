#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/exception.h"

namespace Quendar::Core {

template <class T = void>
class Result;

// Anything with an optional Message whose presence makes it an error.
template <class R>
concept IResult = requires(const R& r) {
    { r.Message } -> std::convertible_to<std::optional<std::string>>;
    { r.IsErr() } -> std::same_as<bool>;
};

inline constexpr const char* kValueIsNull = "Value is null";
inline constexpr const char* kSomeThingWrong = "Some thing wrong";

namespace detail {
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<T*> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};

template <class T>
bool IsNull(const T& value) {
    if constexpr (IsNullable<T>::value)
        return !static_cast<bool>(value);
    else
        return false;
}
}  // namespace detail

class MessageResp {
public:
    std::optional<std::string> Message;

    MessageResp() = default;
    explicit MessageResp(std::optional<std::string> message) : Message(std::move(message)) {}
    static MessageResp Ok() { return MessageResp(); }
    static MessageResp Err() { return MessageResp(std::string()); }
    static MessageResp Err(std::string error) { return MessageResp(std::move(error)); }

    bool IsErr() const noexcept { return Message.has_value(); }
    explicit operator bool() const noexcept { return !IsErr(); }
    bool operator!() const noexcept { return IsErr(); }
};

// The error model: an error exactly when Message is present (an empty text is still an error).
template <>
class Result<void> {
public:
    std::optional<std::string> Message;

    Result() = default;
    explicit Result(std::optional<std::string> message) : Message(std::move(message)) {}

    static Result Ok() { return Result(); }
    static Result Err(std::optional<std::string> error) { return Result(std::move(error)); }
    template <class T>
    static Result<std::decay_t<T>> Ok(T&& value);
    template <class T>
    static Result<T> Err(std::optional<std::string> error);
    template <class T>
    static Result<T> Err();
    template <class T>
    static Result<std::decay_t<T>> ErrValue(T&& value);

    bool IsErr() const noexcept { return Message.has_value(); }
    explicit operator bool() const noexcept { return !IsErr(); }
    MessageResp ToMessageResp() const { return MessageResp(Message); }
};

template <class T>
class Result {
public:
    T Value{};
    std::optional<std::string> Message;

    Result() = default;
    Result(T value, std::optional<std::string> message)
        : Value(std::move(value)), Message(std::move(message)) {}

    // From a value: a null pointer or empty optional is the error "Value is null".
    // A truth value never takes this path unless T is bool itself (see below).
    template <class U>
    requires(std::is_convertible_v<U&&, T> && !std::is_same_v<std::decay_t<U>, Result> &&
             !std::is_same_v<std::decay_t<U>, Result<void>> &&
             (std::is_same_v<T, bool> || !std::is_same_v<std::decay_t<U>, bool>))
        Result(U&& value) {  // NOLINT: implicit by design
        Value = T(std::forward<U>(value));
        if (detail::IsNull(Value)) Message = kValueIsNull;
    }
    // From a truth value, for any T but bool: true is Ok(default), false the error "Value is
    // null" (so `Result<int> r = false;` is an error, not Ok(0)). A Result<bool> holds the value.
    template <class B>
    requires(std::is_same_v<B, bool> && !std::is_same_v<T, bool>) constexpr Result(B value)  // NOLINT
    {
        if (!value) Message = std::string(kValueIsNull);
    }
    // From a plain Result: its message carries over, the value is the default.
    Result(const Result<void>& other) : Message(other.Message) {}  // NOLINT: implicit by design

    // From a truth value: true is Ok(default), false the error "Value is null".
    static Result FromBool(bool value) { return value ? Result() : Err(std::string(kValueIsNull)); }

    static Result Ok(T value) { return Result(std::move(value), std::nullopt); }
    static Result Err(std::optional<std::string> error) { return Result(T{}, std::move(error)); }
    static Result Err() { return Result(T{}, std::string()); }
    static Result ErrValue(T value) { return Result(std::move(value), std::string()); }

    bool IsErr() const noexcept { return Message.has_value(); }
    explicit operator bool() const noexcept { return !IsErr(); }
    MessageResp ToMessageResp() const { return MessageResp(Message); }

    // The conversion to T: an error raises the general exception with its message,
    // or "Some thing wrong" when the message is empty.
    const T& Unwrap() const& {
        ThrowIfErr();
        return Value;
    }
    T Unwrap() && {
        ThrowIfErr();
        return std::move(Value);
    }

private:
    void ThrowIfErr() const {
        if (IsErr()) throw Exception(Message->empty() ? std::string(kSomeThingWrong) : *Message);
    }
};

template <class T>
Result<std::decay_t<T>> Result<void>::Ok(T&& value) {
    return Result<std::decay_t<T>>::Ok(std::forward<T>(value));
}
template <class T>
Result<T> Result<void>::Err(std::optional<std::string> error) {
    return Result<T>::Err(std::move(error));
}
template <class T>
Result<T> Result<void>::Err() {
    return Result<T>::Err();
}
template <class T>
Result<std::decay_t<T>> Result<void>::ErrValue(T&& value) {
    return Result<std::decay_t<T>>::ErrValue(std::forward<T>(value));
}

// A reference-type carrier of a value and a text; its truth is the reference's presence.
template <class T>
class Error {
public:
    T Value;
    std::optional<std::string> Message;

    Error(T value, std::optional<std::string> message)
        : Value(std::move(value)), Message(std::move(message)) {}
    static std::shared_ptr<Error> New(T value) {
        return std::make_shared<Error>(std::move(value), std::nullopt);
    }
};

}  // namespace Quendar::Core
