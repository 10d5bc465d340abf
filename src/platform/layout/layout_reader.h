#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/vector.h"

namespace platform {

class GameObject;

// The node at a "/"-separated path of child names below `root` ("" is the root), or null.
GameObject* FindByPath(GameObject* root, std::string_view path);

// One layout file being built: its name for errors, its root once made, and the node references
// to resolve when the tree is complete.
struct LayoutContext {
    std::string source;
    GameObject* root = nullptr;
    std::vector<std::function<void()>> resolvers;

    [[noreturn]] void Fail(const std::string& what) const;
    GameObject* Resolve(const std::string& path) const;
};

// The node's path from the layout's root ("List/Viewport"), for errors.
std::string ElementPath(const GameObject& node, const LayoutContext& ctx);

// What a component reader is handed: the component's node, its props, and where it is for errors.
struct ComponentEntry {
    GameObject& node;
    const nlohmann::json& props;
    LayoutContext& ctx;
    std::string type;

    // Fails the load naming the layout, the component type and the node.
    [[noreturn]] void Fail(const std::string& what) const;
    // An enum prop by name; absent is `fallback`, a name not in `names` is an error (a typo must
    // not quietly become the default).
    template <class E>
    E Enum(const char* key, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (!props.contains(key)) return fallback;
        const nlohmann::json& v = props[key];
        if (v.is_string())
            for (auto& [name, value] : names)
                if (v.get_ref<const std::string&>() == name) return value;
        Fail("unknown " + std::string(key) + " " + v.dump());
    }
    // A node reference: `field` holds a path from the layout's root, resolved once the whole tree
    // is built; a path to nothing fails naming the field. Absent: `use` is not called.
    void Reference(const char* field, std::function<void(GameObject*)> use) const;
    // A number prop; absent is `fallback`, another kind an error naming the field.
    float Float(const char* field, float fallback) const;
    // An [x, y] prop; absent is `fallback`, another form an error naming the field.
    Vector2 Vec2(const char* field, Vector2 fallback) const;
};

using ComponentReader = std::function<void(const ComponentEntry&)>;

}  // namespace platform
