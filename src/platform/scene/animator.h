#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

// A stand-in for an animation controller: it plays nothing, records the triggers set on it, in
// order, and the clip each layer was last told it plays, so the code that drives an animation can be checked
// and traced.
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

    // The clip playing on a layer: what the code that plays it names, with its length in seconds.
    struct ClipInfo {
        std::string name;
        float length = 0;
    };
    void PlayClip(std::string name, float length, int layer = 0) {
        clips_[layer] = ClipInfo{std::move(name), length};
    }
    void StopClip(int layer = 0) { clips_.erase(layer); }
    // None when nothing plays on the layer.
    std::optional<ClipInfo> CurrentClip(int layer = 0) const {
        const auto it = clips_.find(layer);
        return it == clips_.end() ? std::nullopt : std::optional<ClipInfo>(it->second);
    }

    // Back to the controller's entry state: no clip plays on any layer any more.
    void Rebind() {
        clips_.clear();
        updates_.push_back("Rebind");
    }
    // Evaluates the controller after `deltaTime` seconds (0: the pose of the current state now).
    void Update(float deltaTime) { updates_.push_back("Update " + FormatSeconds(deltaTime)); }
    // Every rebind and update, oldest first ("Rebind", "Update 0").
    const std::vector<std::string>& updates() const noexcept { return updates_; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Animator>(); }

protected:
    // The frame hook keeps its name beside the evaluation above.
    using Component::Update;

private:
    static std::string FormatSeconds(float seconds) {
        std::string text = std::to_string(seconds);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    std::vector<int32_t> triggers_;
    std::vector<std::string> updates_;
    std::map<int, ClipInfo> clips_;
};

}  // namespace platform
