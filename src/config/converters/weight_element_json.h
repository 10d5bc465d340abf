#pragma once

#include "platform/json/codec.h"
#include "random/weight_element.h"

// The default JSON form of a weighted entry, {"data": …, "weight": …}, for the pool lists whose
// converters decline to write a cell.
template <class T>
struct platform::json::JsonTraits<Quendar::RandomGenerators::WeightElement<T>> {
    using Element = Quendar::RandomGenerators::WeightElement<T>;
    static void Write(JsonWriter& w, const Element& value, WriteContext& ctx) {
        w.BeginObject();
        w.Key("data");
        WriteValue(w, value.data, ctx);
        w.Key("weight");
        WriteValue(w, value.weight, ctx);
        w.EndObject();
    }
    static void Read(const Json& j, Element& value, ReadContext& ctx) {
        if (!j.is_object())
            FailRead(ctx, std::string("Cannot read ") + detail::TokenName(j) +
                              " into a weighted entry: an object is expected.");
        if (auto it = j.find("data"); it != j.end()) ReadValue(*it, value.data, ctx);
        if (auto it = j.find("weight"); it != j.end()) ReadValue(*it, value.weight, ctx);
    }
};
