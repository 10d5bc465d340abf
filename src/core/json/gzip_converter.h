#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/utilities/gzip_helper.h"
#include "platform/exception.h"
#include "platform/json/codec.h"

namespace Quendar::Core {

// A text or byte-list member carried as one JSON string: the Base64 of its gzip form. Meant
// for large documents inside persisted records. Reading inflates at most
// GzipHelper::MaxInflatedBytes, so a small hostile string cannot blow up into gigabytes.
//
//   RECORD_FIELDS(Backup, FIELD_WITH(gameData, GZipConverter))
struct GZipConverter {
    template <class M>
    static constexpr bool CanConvert() {
        return std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<uint8_t>>;
    }

    template <class M>
    static void Write(platform::json::JsonWriter& w, const M& value, platform::json::WriteContext&) {
        static_assert(CanConvert<M>(), "GZipConverter converts texts and byte lists only");
        if constexpr (std::is_same_v<M, std::string>)
            w.String(GzipHelper::CompressToString(std::string_view(value)));
        else
            w.String(GzipHelper::CompressToString(std::span<const uint8_t>(value)));
    }

    // Anything but a JSON string (null included) is refused; bad Base64 or gzip data fails
    // with the helper's own error.
    template <class M>
    static void Read(const platform::json::Json& j, M& value, platform::json::ReadContext&) {
        static_assert(CanConvert<M>(), "GZipConverter converts texts and byte lists only");
        if (!j.is_string())
            platform::Throw(platform::ExceptionKind::NotSupported,
                            "Type " + std::string(NameOf<M>()) + " is not supported for GZip conversion.");
        const auto bytes = GzipHelper::FromBase64(j.get_ref<const std::string&>());
        if constexpr (std::is_same_v<M, std::string>)
            value = GzipHelper::Decompress(std::span<const uint8_t>(bytes), false);
        else
            value = GzipHelper::DecompressBuffer(std::span<const uint8_t>(bytes), false);
    }

    // Readable names for the two member types (the demangled text type is unreadable).
    template <class M>
    static constexpr const char* NameOf() {
        if constexpr (std::is_same_v<M, std::string>)
            return "std.string";
        else
            return "std.vector<uint8_t>";
    }
};

}  // namespace Quendar::Core
