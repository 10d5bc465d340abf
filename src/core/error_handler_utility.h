#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/result.h"
#include "platform/console.h"

namespace Quendar::Core {

// Small operations over results, written to be called on their first argument. Only IfFail,
// Expect, AndThenForEach and Log write to the console; UnwrapPanic throws; the rest are silent.
namespace ErrorHandlerUtility {

inline constexpr const char* kKeyNotFound = "Key not found";
inline constexpr const char* kNotFound = "Not found";

namespace detail {
// The text a failure is logged with: its message when not empty, else "Some thing wrong".
inline std::string FailureText(const std::optional<std::string>& message) {
    return message && !message->empty() ? *message : std::string(kSomeThingWrong);
}
}  // namespace detail

// The value, or the general exception: an own message wins as soon as it is present (even empty).
template <class T>
T UnwrapPanic(const Result<T>& t, std::optional<std::string> message = std::nullopt) {
    if (!t.IsErr()) return t.Value;
    throw Exception(message ? std::move(*message) : detail::FailureText(t.Message));
}

template <class T>
T OrDefault(const Result<T>& t) {
    return t.IsErr() ? T{} : t.Value;
}

template <class T>
T UnwrapIgnore(const Result<T>& t) {
    return OrDefault(t);
}

template <class T>
T UnwrapOr(const Result<T>& t, std::type_identity_t<T> defaultValue) {
    return t.IsErr() ? std::move(defaultValue) : t.Value;
}

template <class T, class F>
requires std::is_invocable_r_v<T, F&> T IfFail(const Result<T>& t, F&& defaultValue) {
    if (!t.IsErr()) return t.Value;
    platform::Console::Error(detail::FailureText(t.Message));
    return std::invoke(defaultValue);
}

template <class T, class F>
requires std::is_invocable_v < F&, const Result<T>
& > void WhenFail(const Result<T>& t, F&& action) {
    if (t.IsErr()) std::invoke(action, t);
}

// An error drops `value`: it is Err() with the default value.
template <class T>
Result<std::decay_t<T>> ToResult(bool isErr, T&& value) {
    using V = std::decay_t<T>;
    return isErr ? Result<V>::Err() : Result<V>::Ok(std::forward<T>(value));
}

template <class T, class F>
requires std::is_invocable_v<F&, const T&> Result<T> AndThen(const Result<T>& t, F&& func) {
    if (!t.IsErr()) std::invoke(func, t.Value);
    return t;
}

// An own message is logged only when it is neither absent nor empty.
template <class T, class F>
requires std::is_invocable_v<F&, const T&>
bool Expect(const Result<T>& t, F&& func, const std::optional<std::string>& message = std::nullopt) {
    if (!t.IsErr()) {
        std::invoke(func, t.Value);
        return true;
    }
    platform::Console::Error(message && !message->empty() ? *message : detail::FailureText(t.Message));
    return false;
}

template <class T, class F>
bool AndThenForEach(const Result<T>& t, F&& func) {
    if (t.IsErr()) {
        platform::Console::Error(detail::FailureText(t.Message));
        return false;
    }
    for (const auto& element : t.Value) std::invoke(func, element);
    return true;
}

// A null returned by `func` is still a success.
template <class T, class F>
requires std::is_invocable_v<F&, const T&>
auto Take(const Result<T>& t, F&& func) -> Result<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using K = std::decay_t<std::invoke_result_t<F&, const T&>>;
    if (t.IsErr()) return Result<K>::Err(t.Message);
    return Result<K>::Ok(std::invoke(func, t.Value));
}

// A look-up in any map with find(); a stored null is a success.
template <class Map, class Key>
auto GetSafe(const Map& dict, const Key& key) -> Result<typename Map::mapped_type> {
    using V = typename Map::mapped_type;
    auto it = dict.find(key);
    if (it == dict.end()) return Result<V>::Err(std::string(kKeyNotFound));
    return Result<V>::Ok(it->second);
}

// Over the indices 0 to elmCount - 1; null elements never reach the predicate.
template <class List, class Pred>
int32_t FindIndexOf(const List& source, int32_t elmCount, Pred&& predication) {
    if (elmCount > static_cast<int64_t>(source.size()))
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, "Index was out of range.");
    for (int32_t i = 0; i < elmCount; ++i) {
        const auto& element = source[static_cast<size_t>(i)];
        if (!Core::detail::IsNull(element) && std::invoke(predication, element)) return i;
    }
    return -1;
}

// The list's count is read again on every step, so a predicate that changes the list is safe.
template <class List, class Pred>
int32_t FindIndexOf(const List& source, Pred&& predication) {
    for (size_t i = 0; i < source.size(); ++i) {
        const auto& element = source[i];
        if (!Core::detail::IsNull(element) && std::invoke(predication, element))
            return static_cast<int32_t>(i);
    }
    return -1;
}

template <class List, class Pred>
auto FindSafe(const List& source, Pred&& predication) -> Result<typename List::value_type> {
    using V = typename List::value_type;
    for (size_t i = 0; i < source.size(); ++i) {
        const auto& element = source[i];
        if (!Core::detail::IsNull(element) && std::invoke(predication, element))
            return Result<V>::Ok(element);
    }
    return Result<V>::Err(std::string(kNotFound));
}

template <IResult R>
void Log(const R& t) {
    if (t.IsErr())
        platform::Console::Error("[Error]: " + *t.Message);
    else
        platform::Console::Log("[OK]");
}

}  // namespace ErrorHandlerUtility
}  // namespace Quendar::Core
