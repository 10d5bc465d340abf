#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/exception.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"

namespace platform {

// Builds a subtree from a layout file (JSON): each node has a name, "active", "tag", "layer" (a
// number or a layer name), a "rect" {anchorMin, anchorMax, pivot, pos, size, rot, scale} for a UI
// node or a "transform" {pos, rot, scale} for a world node, "components" [{type, props, values}]
// and "children"; a node may instance another layout by address ("layout") with "overrides" of
// its own root. Component references to other nodes ("target": "Path/To/Node") resolve once the
// tree is complete. Any error fails the whole build, naming the file, the node and the field, and
// leaves nothing built behind.
class LayoutLoader {
public:
    // Instantiates the layout at `address` (through the asset catalogue) under `parent`.
    static GameObject* Instantiate(const std::string& address, GameObject* parent = nullptr);
    // The same from JSON text; `source` names it in errors.
    static GameObject* Build(std::string_view json, GameObject* parent, const std::string& source);

    // Adds (or replaces) the reader of a component type, for targets above the platform (the
    // physics components); the platform's own readers are always there.
    static void RegisterReader(std::string type, ComponentReader reader);
    static bool HasReader(std::string_view type);
    // Layer names beyond "Default" and "UI", for a node's "layer" given by name: the layer, or -1
    // for an unknown name.
    static void SetLayerNames(std::function<int(std::string_view)> lookup);
#ifndef CLAWRUN_RELEASE
    // Back to the platform's own readers and layer names.
    static void ResetForTesting();
#endif
};

// A component's editor values ("values" in the layout), kept on the node by component type.
class LayoutValues : public Component {
public:
    nlohmann::json values = nlohmann::json::object();
    template <class T>
    T Get(const std::string& type, const std::string& key, T fallback) const {
        auto it = values.find(type);
        if (it == values.end() || !it->contains(key)) return fallback;
        try {
            return (*it)[key].get<T>();
        } catch (const std::exception&) {
            return fallback;
        }
    }
    std::shared_ptr<Component> Clone() const override {
        auto c = std::make_shared<LayoutValues>();
        c->values = values;
        return c;
    }
};

// Resolves a screen's references by path after instantiation; a miss fails loudly with the
// layout's address, the path and the expected type.
class LayoutBinder {
public:
    LayoutBinder(GameObject* root, std::string address) : root_(root), address_(std::move(address)) {}

    template <class T>
    LayoutBinder& Bind(T*& field, std::string_view path) {
        GameObject* node = FindByPath(root_, path);
        T* found = nullptr;
        if (node) {
            if constexpr (std::is_base_of_v<Transform, T>)
                found = dynamic_cast<T*>(&node->transform());
            else if constexpr (std::is_same_v<T, GameObject>)
                found = node;
            else
                found = node->GetComponent<T>();
        }
        if (!found)
            Throw(ExceptionKind::KeyNotFound,
                  "Layout " + address_ + ": no " + TypeName<T>() + " at \"" + std::string(path) + "\"");
        field = found;
        return *this;
    }

private:
    template <class T>
    static std::string TypeName() {
        std::string n = typeid(T).name();
        // Itanium names: strip the length prefixes of "N8platform5ImageE"-style names.
        std::string out;
        for (size_t i = 0; i < n.size();) {
            if (std::isdigit(static_cast<unsigned char>(n[i]))) {
                size_t len = 0;
                while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i])))
                    len = len * 10 + (n[i++] - '0');
                out = n.substr(i, len);
                i += len;
            } else {
                ++i;
            }
        }
        return out.empty() ? n : out;
    }
    GameObject* root_;
    std::string address_;
};

// Declares a screen's references once: BIND_LAYOUT(binder, (field, Type, "Path")...) style use is
//   LayoutBinder(root, address).Bind(rectContent, "Content").Bind(btnClose, "BtnClose");

}  // namespace platform
