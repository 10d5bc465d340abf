#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/json/string_enum_converter.h"
#include "core/resp.h"
#include "platform/enums/enum.h"
#include "platform/json/codec.h"
#include "platform/json/fields.h"

namespace Quendar::Online {

using CasContext = std::map<std::string, platform::json::Json>;

// CasErr<E>: the account server's failure body. CasErr<E, V>: the client's result of a call that
// returns a record V, its value absent when the call failed.
template <class E, class V = void>
struct CasErr;

template <class E>
struct CasErr<E, void> {
    E Error{};
    std::optional<std::string> Message;
    std::optional<CasContext> Context;

    bool operator==(const CasErr&) const = default;
};

template <class E>
constexpr auto RecordFieldsOf(const CasErr<E, void>*) {
    using PlatformRecordSelf [[maybe_unused]] = CasErr<E, void>;
    return std::make_tuple(FIELD_FULL(Error, "error", Core::StringEnumConverter), FIELD_AS(Message, "msg"),
                           FIELD_AS(Context, "Context"));
}

template <class E, class V>
struct CasErr {
    std::shared_ptr<V> Value;
    E Error{};
    std::optional<std::string> Message;
    std::optional<CasContext> Context;

    // Only the value decides: absent is a failure, whatever the message says.
    bool IsErr() const noexcept { return !Value; }

    // None without a message (an empty one too), else (the error's number, the message).
    Core::ErrorResponse ErrorResponse() const {
        if (!Message || Message->empty()) return Core::ErrorResponse::None;
        return Core::ErrorResponse(static_cast<int32_t>(platform::EnumToInt(Error)), *Message);
    }

    static CasErr Ok(std::shared_ptr<V> value) {
        CasErr r;
        r.Value = std::move(value);
        r.Message = std::string();
        return r;
    }
    static CasErr Err(const CasErr<E, void>& error) {
        CasErr r;
        r.Error = error.Error;
        r.Message = error.Message;
        r.Context = error.Context;
        return r;
    }
    static CasErr Err(std::string message) {
        CasErr r;
        r.Message = std::move(message);
        return r;
    }

    // Values compared, not pointers.
    friend bool operator==(const CasErr& a, const CasErr& b) {
        const bool sameValue = a.Value && b.Value ? *a.Value == *b.Value : !a.Value && !b.Value;
        return sameValue && a.Error == b.Error && a.Message == b.Message && a.Context == b.Context;
    }
};

// Its JSON form: "error" and "msg" only.
template <class E, class V>
requires(!std::is_void_v<V>) constexpr auto RecordFieldsOf(const CasErr<E, V>*) {
    using PlatformRecordSelf [[maybe_unused]] = CasErr<E, V>;
    return std::make_tuple(FIELD_FULL(Error, "error", Core::StringEnumConverter), FIELD_AS(Message, "msg"));
}

}  // namespace Quendar::Online
