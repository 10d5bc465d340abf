#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/exception.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

// What component readers bind from their props: parts on the nodes that fields name by path.
namespace platform {

// The part of type T a node carries: the node itself, its transform, its rectangle or a component.
template <class T>
T* PartOf(GameObject* o) {
    if constexpr (std::is_same_v<T, RectTransform>)
        return AsRect(o);
    else if constexpr (std::is_same_v<T, Transform>)
        return &o->transform();
    else if constexpr (std::is_same_v<T, GameObject>)
        return o;
    else
        return o->GetComponent<T>();
}

// The error a field gets when its node lacks the part, naming the layout, field, component and node.
inline std::string WrongPartMessage(const ComponentEntry& e, const char* field) {
    return "Layout " + e.ctx.source + ": " + field + " names a node without the part it needs on " + e.type +
           " of " + ElementPath(e.node, e.ctx);
}

// A part on the node a field names, bound once the tree is built; absent leaves the slot alone.
template <class T>
void BindPart(const ComponentEntry& e, const char* field, T*& slot) {
    T** at = &slot;
    e.Reference(field, [at, what = WrongPartMessage(e, field)](GameObject* o) {
        T* part = PartOf<T>(o);
        if (!part) Throw(ExceptionKind::InvalidOperation, what);
        *at = part;
    });
}

// The same for a list of node paths, in order; absent leaves the list alone.
template <class T>
void BindParts(const ComponentEntry& e, const char* field, std::vector<T*>& slots) {
    if (!e.props.contains(field)) return;
    if (!e.props[field].is_array()) e.Fail(std::string(field) + " is not a list of node paths");
    std::vector<std::string> paths;
    for (const auto& p : e.props[field]) {
        if (!p.is_string()) e.Fail(std::string(field) + " holds something other than a node path");
        paths.push_back(p.get<std::string>());
    }
    std::vector<T*>* at = &slots;
    LayoutContext* ctx = &e.ctx;
    ctx->resolvers.push_back([at, paths, ctx, what = WrongPartMessage(e, field)] {
        at->clear();
        for (const std::string& path : paths) {
            T* part = PartOf<T>(ctx->Resolve(path));
            if (!part) Throw(ExceptionKind::InvalidOperation, what);
            at->push_back(part);
        }
    });
}

}  // namespace platform
