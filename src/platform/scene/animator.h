#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

// A stand-in for an animation controller: it plays nothing and only records the triggers set on
// it, in order, so the code that drives an animation can be checked and traced.
class Animator : public Component {
public:
    // A stable id of a parameter name (FNV-1a over its bytes).
    static constexpr int32_t StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (const char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int32_t>(h);
    }

    void SetTrigger(int32_t id) { triggers_.push_back(id); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    // Every trigger set so far, oldest first.
    const std::vector<int32_t>& triggers() const noexcept { return triggers_; }
    void ClearTriggers() { triggers_.clear(); }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Animator>(); }

private:
    std::vector<int32_t> triggers_;
};

}  // namespace platform
