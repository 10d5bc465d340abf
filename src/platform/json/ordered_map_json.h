#pragma once

#include <string>

#include "platform/collections/ordered_map.h"
#include "platform/json/codec.h"
#include "platform/json/document_order.h"

// The JSON form of the ordered map: an object in the map's order. Reading keeps the document's
// order when the text was parsed keeping it. An entry whose key or value cannot be read is a
// member error of its own: it is dropped and the rest is read.
namespace platform::json {

template <class K, class V>
struct JsonTraits<platform::OrderedMap<K, V>> {
    static void Write(JsonWriter& w, const platform::OrderedMap<K, V>& map, WriteContext& ctx) {
        w.BeginObject();
        for (const auto& [k, v] : map) {
            w.Key(KeyText(k));
            WriteValue(w, v, ctx);
        }
        w.EndObject();
    }

    static void Read(const Json& j, platform::OrderedMap<K, V>& out, ReadContext& ctx) {
        if (!j.is_object())
            FailRead(ctx, std::string("Cannot read ") + detail::TokenName(j) +
                              " into a dictionary: an object is expected.");
        out.clear();
        const size_t depth = ctx.path.size();
        ForEachMember(j, [&](const std::string& key, const Json& value) {
            ctx.path.push_back({key});
            try {
                K k = ParseKey<K>(key, ctx);
                V v{};
                ReadValue(value, v, ctx);
                out.insert_or_assign(k, std::move(v));
            } catch (const std::exception& e) {
                if (!ctx.settings.recoverMemberErrors) throw;
                ctx.ReportMemberError("Dictionary", key, e.what());
            }
            ctx.path.resize(depth);
        });
    }
};

}  // namespace platform::json
