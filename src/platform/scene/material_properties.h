#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/color.h"

namespace platform {

// Named shader values by property id: floats, colours and textures (by address). The store
// under Material and MaterialPropertyBlock; data only, the presentation draws them.
class MaterialProperties {
public:
    // One id per property name for the whole process, so ids looked up once stay valid.
    static int32_t PropertyToId(std::string_view name);
    // The name of an id ("" for one never handed out).
    static std::string PropertyName(int32_t id);

    void SetFloat(int32_t id, float value) { values_[id] = value; }
    void SetColor(int32_t id, Color value) { values_[id] = value; }
    void SetTexture(int32_t id, std::string texture) { values_[id] = std::move(texture); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetTexture(std::string_view name, std::string texture) {
        SetTexture(PropertyToId(name), std::move(texture));
    }

    // The value of that kind, or nothing when the property is unset or holds another kind.
    std::optional<float> FindFloat(int32_t id) const { return Find<float>(id); }
    std::optional<Color> FindColor(int32_t id) const { return Find<Color>(id); }
    std::optional<std::string> FindTexture(int32_t id) const { return Find<std::string>(id); }
    // The same with the defaults a shader reads for an unset property: 0, clear black, none.
    float GetFloat(int32_t id) const { return FindFloat(id).value_or(0.0f); }
    Color GetColor(int32_t id) const { return FindColor(id).value_or(Color{0, 0, 0, 0}); }
    std::string GetTexture(int32_t id) const { return FindTexture(id).value_or(std::string{}); }

    bool HasProperty(int32_t id) const { return values_.contains(id); }
    bool isEmpty() const noexcept { return values_.empty(); }
    size_t size() const noexcept { return values_.size(); }
    void Clear() noexcept { values_.clear(); }

    using Value = std::variant<float, Color, std::string>;
    // Every value, by id.
    const std::map<int32_t, Value>& values() const noexcept { return values_; }
    bool operator==(const MaterialProperties&) const = default;

private:
    template <class T>
    std::optional<T> Find(int32_t id) const {
        auto it = values_.find(id);
        if (it == values_.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }
    std::map<int32_t, Value> values_;
};

}  // namespace platform
