#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/text_of.h"
#include "platform/tasks/task.h"

namespace Quendar::Core {

// The game server's error body, and the error part of every response.
struct ErrorResponse {
    int32_t Code = 0;
    std::string Message;

    ErrorResponse() = default;
    ErrorResponse(int32_t code, std::string message) : Code(code), Message(std::move(message)) {}

    static const ErrorResponse None;

    // Only the code decides; a message with code 0 is still "none".
    bool IsNone() const noexcept { return Code == 0; }
    std::string ToString() const { return fmt::format("[{}] {}", Code, Message); }
};
inline const ErrorResponse ErrorResponse::None{0, std::string()};

inline void to_json(nlohmann::json& j, const ErrorResponse& e) {
    j = {{"code", e.Code}, {"message", e.Message}};
}
inline void from_json(const nlohmann::json& j, ErrorResponse& e) {
    e.Code = j.value("code", 0);
    e.Message = j.value("message", std::string());
}

template <class TC, class T = void>
struct Resp;

// A server response without a body: judged by its status code alone.
template <class TC>
struct Resp<TC, void> {
    TC RespCode{};
    ErrorResponse Error = ErrorResponse::None;

    Resp() = default;
    Resp(TC respCode, ErrorResponse error) : RespCode(respCode), Error(std::move(error)) {}

    static Resp Ok(TC respCode) { return Resp(respCode, ErrorResponse::None); }
    static Resp Err(TC errCode, ErrorResponse error) { return Resp(errCode, std::move(error)); }
    static Resp Err(TC errCode) { return Resp(errCode, ErrorResponse::None); }
    static Resp Err(ErrorResponse error) { return Resp(TC{}, std::move(error)); }

    std::string ToString() const { return Error.ToString(); }
};

// A server response with a decoded body; the body is the default value on failure.
template <class TC, class T>
struct Resp {
    T Value{};
    TC RespCode{};
    ErrorResponse Error = ErrorResponse::None;

    Resp() = default;
    Resp(TC respCode, T value, ErrorResponse error)
        : Value(std::move(value)), RespCode(respCode), Error(std::move(error)) {}

    static Resp Ok(TC respCode, T value) { return Resp(respCode, std::move(value), ErrorResponse::None); }
    static Resp Err(TC errCode, ErrorResponse error) { return Resp(errCode, T{}, std::move(error)); }
    static Resp Err(TC errCode) { return Resp(errCode, T{}, ErrorResponse::None); }
    static Resp Err(ErrorResponse error) { return Resp(TC{}, T{}, std::move(error)); }

    // The body without any check: a failed response gives the default value.
    operator T() const { return Value; }  // NOLINT: implicit by design

    Resp<TC> ToResp() const { return Resp<TC>(RespCode, Error); }

    std::string ToString() const {
        return fmt::format("[{}] {} {} {}", RespCode, TextOf(Value), Error.Code, Error.Message);
    }
};

// A task's outcome as a value: its result, or the exception it ended with.
template <class T>
struct TaskResult {
    T Value{};
    std::exception_ptr Exception;

    TaskResult() = default;
    TaskResult(T value, std::exception_ptr exception)
        : Value(std::move(value)), Exception(std::move(exception)) {}

    static TaskResult Ok(T value) { return TaskResult(std::move(value), nullptr); }
    static TaskResult Err(std::exception_ptr exception) { return TaskResult(T{}, std::move(exception)); }
};

namespace RespHepler {

// Only 200 and 304 count; the error body is not looked at.
template <class TC>
requires std::is_integral_v<TC>
bool IsSuccess(const Resp<TC>& resp) noexcept {
    return resp.RespCode == 200 || resp.RespCode == 304;
}
template <class TC, class T>
requires std::is_integral_v<TC>
bool IsSuccess(const Resp<TC, T>& resp) noexcept {
    return resp.RespCode == 200 || resp.RespCode == 304;
}

// Awaits `task` and captures any failure, a cancellation included, instead of rethrowing it.
template <class T>
platform::Task<TaskResult<T>> TakeError(platform::Task<T> task) {
    std::optional<T> value;
    std::exception_ptr error;
    try {
        T v = co_await std::move(task);
        value.emplace(std::move(v));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) co_return TaskResult<T>::Err(std::move(error));
    co_return TaskResult<T>::Ok(std::move(*value));
}

}  // namespace RespHepler
}  // namespace Quendar::Core
