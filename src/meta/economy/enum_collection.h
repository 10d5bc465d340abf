#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/json/codec.h"

namespace Game::RetentionLayer::Economy::GResources::Models {

namespace detail {
// A 64-bit total cut into the int32 range (amounts never wrap).
inline int32_t Saturate(int64_t value) noexcept {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace detail

// A fixed number of 32-bit amounts, one per value of an enumeration whose values are 0, 1, 2...;
// a value addresses the cell of its number. Its JSON form is a plain array of the cells.
template <platform::NamedEnum TEnum>
class EnumCollection {
public:
    // One cell per value of the enumeration.
    EnumCollection() : EnumCollection(static_cast<int32_t>(platform::EnumEntries<TEnum>().size())) {}
    explicit EnumCollection(int32_t size) : _size(size), _values(static_cast<size_t>(std::max(size, 0)), 0) {}

    static int32_t GetIndex(TEnum value) noexcept { return static_cast<int32_t>(platform::EnumToInt(value)); }

    int32_t Size() const noexcept { return _size; }
    const std::vector<int32_t>& Values() const noexcept { return _values; }

    int32_t Get(TEnum value) const { return Get(GetIndex(value)); }
    // Outside the cells: the argument-out-of-range error "Index {0} is out of range.".
    int32_t Get(int32_t index) const {
        CheckIndex(index);
        return _values[static_cast<size_t>(index)];
    }

    // Stores the amount unchanged (a negative one stays negative).
    void Set(TEnum value, int32_t amount) {
        const int32_t index = GetIndex(value);
        if (index < 0 || index >= _size)
            platform::Throw(platform::ExceptionKind::IndexOutOfRange,
                            "Index was outside the bounds of the array.");
        _values[static_cast<size_t>(index)] = amount;
    }

    // The cell becomes max(0, cell + delta), the sum taken in 64 bits and kept in the int32
    // range; every change is logged.
    void Change(TEnum value, int32_t delta) { Change(value, static_cast<int64_t>(delta)); }
    void Change(TEnum value, int64_t delta) {
        const int32_t index = GetIndex(value);
        CheckIndex(index);
        auto& cell = _values[static_cast<size_t>(index)];
        cell = detail::Saturate(std::max<int64_t>(0, static_cast<int64_t>(cell) + delta));
        platform::Console::Log("EnumCollection: " + platform::EnumName(value) + " changed by " +
                               std::to_string(delta) + ", new value: " + std::to_string(cell));
    }

    friend bool operator==(const EnumCollection&, const EnumCollection&) = default;

private:
    void CheckIndex(int32_t index) const {
        if (index < 0 || index >= _size)
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                            "Index " + std::to_string(index) + " is out of range.");
    }

    template <class>
    friend struct platform::json::JsonTraits;

    int32_t _size;
    std::vector<int32_t> _values;
};

}  // namespace Game::RetentionLayer::Economy::GResources::Models

// Written as [120,3]. Read from an array (cells in order; more elements than cells fail), from a
// string holding an array (the server's form: extra elements are ignored, null is empty), and
// from anything else as all zeros with one logged error that counts as a member error, so the
// record's stored text is kept aside.
template <class TEnum>
struct platform::json::JsonTraits<Game::RetentionLayer::Economy::GResources::Models::EnumCollection<TEnum>> {
    using Collection = Game::RetentionLayer::Economy::GResources::Models::EnumCollection<TEnum>;

    static void Write(JsonWriter& w, const Collection& value, WriteContext&) {
        w.BeginArray();
        for (int32_t v : value._values) w.Int(v);
        w.EndArray();
    }

    static void Read(const Json& j, Collection& value, ReadContext& ctx) {
        Collection result;
        if (j.is_array()) {
            size_t i = 0;
            for (const auto& element : *j.get_ptr<const Json::array_t*>()) {
                if (i >= result._values.size())
                    Throw(ExceptionKind::Format, "Too many values in the array for EnumCollection.");
                ReadInteger(element, result._values[i++], ctx);
            }
        } else if (j.is_string()) {
            const Json inner = Json::parse(j.get_ref<const std::string&>(), nullptr, false);
            if (inner.is_discarded() || !(inner.is_array() || inner.is_null()))
                Throw(ExceptionKind::Format,
                      "Expected a text holding an array of integers for EnumCollection.");
            if (inner.is_array()) {
                const auto& array = *inner.get_ptr<const Json::array_t*>();
                for (size_t i = 0; i < result._values.size() && i < array.size(); ++i)
                    ReadInteger(array[i], result._values[i], ctx);
            }
        } else {
            const std::string text = j.is_object() || j.is_null() ? std::string() : detail::TokenText(j);
            Console::Error("Expected start of array token." + text);
            ++ctx.memberErrors;
        }
        value = std::move(result);
    }
};
