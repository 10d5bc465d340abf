#include "platform/layout/layout_loader.h"

#include <functional>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/cutout_mask.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace platform {

using nlohmann::json;

GameObject* FindByPath(GameObject* root, std::string_view path) {
    GameObject* node = root;
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string name(path.substr(0, slash));
        node = node->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

namespace {

struct Context {
    std::string source;
    GameObject* root = nullptr;
    std::vector<std::function<void()>> resolvers;

    [[noreturn]] void Fail(const std::string& what) const {
        Throw(ExceptionKind::Format, "Layout " + source + ": " + what);
    }
    GameObject* Resolve(const std::string& path) const {
        GameObject* o = FindByPath(root, path);
        if (!o) Fail("no node at \"" + path + "\"");
        return o;
    }
};

Vector2 Vec2(const json& j, Vector2 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

Color ColorOf(const json& p, const char* key, Color fallback, const Context& ctx) {
    if (!p.contains(key)) return fallback;
    auto c = Color::FromHex(p[key].get<std::string>());
    if (!c) ctx.Fail(std::string("bad colour \"") + p[key].get<std::string>() + "\"");
    return *c;
}

TextAnchor AnchorOf(const std::string& name, const Context& ctx) {
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) return static_cast<TextAnchor>(i);
    ctx.Fail("bad alignment \"" + name + "\"");
}

void ApplyGraphic(Graphic& g, const json& p, const Context& ctx) {
    g.SetColor(ColorOf(p, "color", g.color(), ctx));
    g.SetRaycastTarget(p.value("raycastTarget", g.raycastTarget()));
}

void ApplySelectable(Selectable& s, const json& p, Context& ctx) {
    s.SetInteractable(p.value("interactable", true));
    s.SetTransition(p.value("transition", "None") == "ColorTint" ? SelectionTransition::ColorTint
                                                                 : SelectionTransition::None);
    std::string target = p.value("targetGraphic", std::string("")), self;
    Selectable* sp = &s;
    if (p.contains("targetGraphic"))
        ctx.resolvers.push_back(
            [sp, target, &ctx] { sp->SetTargetGraphic(ctx.Resolve(target)->GetComponent<Graphic>()); });
    else
        s.SetTargetGraphic(s.gameObject().GetComponent<Graphic>());
}

void AddComponent(GameObject& node, const json& c, Context& ctx) {
    std::string type = c.value("type", "");
    const json props = c.contains("props") ? c["props"] : json::object();
    if (c.contains("values")) {
        auto* values = node.GetComponent<LayoutValues>();
        if (!values) values = node.AddComponent<LayoutValues>();
        values->values[type] = c["values"];
    }
    if (type == "Canvas") {
        auto* canvas = node.AddComponent<Canvas>();
        canvas->SetSortingOrder(props.value("sortingOrder", 0));
        if (props.value("renderMode", "Overlay") == "Camera")
            canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    } else if (type == "CanvasScaler") {
        auto* s = node.AddComponent<CanvasScaler>();
        s->SetReferenceResolution(Vec2(props.value("referenceResolution", json::array()), {1080, 2160}));
        s->SetMatchWidthOrHeight(props.value("match", 0.0f));
    } else if (type == "CanvasGroup") {
        auto* g = node.AddComponent<CanvasGroup>();
        g->SetAlpha(props.value("alpha", 1.0f));
        g->SetInteractable(props.value("interactable", true));
        g->SetBlocksRaycasts(props.value("blocksRaycasts", true));
        g->SetIgnoreParentGroups(props.value("ignoreParentGroups", false));
    } else if (type == "Image") {
        auto* img = node.AddComponent<Image>();
        ApplyGraphic(*img, props, ctx);
        if (props.contains("sprite")) {
            auto sprite = LoadSprite(props["sprite"].get<std::string>());
            if (!sprite) ctx.Fail("no sprite \"" + props["sprite"].get<std::string>() + "\"");
            img->SetSprite(sprite);
        }
        std::string t = props.value("imageType", "Simple");
        img->SetType(t == "Sliced"   ? ImageType::Sliced
                     : t == "Filled" ? ImageType::Filled
                                     : ImageType::Simple);
        std::string m = props.value("fillMethod", "Horizontal");
        img->SetFillMethod(m == "Vertical"    ? FillMethod::Vertical
                           : m == "Radial360" ? FillMethod::Radial360
                                              : FillMethod::Horizontal);
        img->SetFillAmount(props.value("fillAmount", 1.0f));
        std::string o = props.value("fillOrigin", "Bottom");
        img->SetRadialOrigin(o == "Right"  ? RadialOrigin::Right
                             : o == "Top"  ? RadialOrigin::Top
                             : o == "Left" ? RadialOrigin::Left
                                           : RadialOrigin::Bottom);
        img->SetFillClockwise(props.value("fillClockwise", true));
        img->SetPixelsPerUnitMultiplier(props.value("pixelsPerUnitMultiplier", 1.0f));
        img->SetPreserveAspect(props.value("preserveAspect", false));
    } else if (type == "Text") {
        auto* text = node.AddComponent<Text>();
        ApplyGraphic(*text, props, ctx);
        text->SetText(props.value("text", ""));
        text->SetFont(props.value("font", std::string(FontRegistry::kDefaultFont)));
        text->SetFontSize(props.value("size", 36.0f));
        if (props.contains("alignment"))
            text->SetAlignment(AnchorOf(props["alignment"].get<std::string>(), ctx));
        text->SetWordWrap(props.value("wrap", true));
        text->SetOverflow(props.value("overflow", "Overflow") == "Truncate" ? TextOverflow::Truncate
                                                                            : TextOverflow::Overflow);
        text->SetRichText(props.value("richText", true));
        text->SetParseEscapes(props.value("parseEscapes", false));
        if (props.contains("margins")) {
            auto& m = props["margins"];
            text->SetMargins(m[0].get<float>(), m[1].get<float>(), m[2].get<float>(), m[3].get<float>());
        }
        if (!props.contains("raycastTarget")) text->SetRaycastTarget(false);
    } else if (type == "Button") {
        ApplySelectable(*node.AddComponent<Button>(), props, ctx);
    } else if (type == "Toggle") {
        auto* t = node.AddComponent<Toggle>();
        ApplySelectable(*t, props, ctx);
        t->SetIsOnWithoutNotify(props.value("isOn", false));
        if (props.contains("graphic")) {
            std::string path = props["graphic"];
            ctx.resolvers.push_back(
                [t, path, &ctx] { t->SetGraphic(ctx.Resolve(path)->GetComponent<Graphic>()); });
        }
        if (props.contains("group")) {
            std::string path = props["group"];
            ctx.resolvers.push_back(
                [t, path, &ctx] { t->SetGroup(ctx.Resolve(path)->GetComponent<ToggleGroup>()); });
        }
    } else if (type == "ToggleGroup") {
        node.AddComponent<ToggleGroup>()->SetAllowSwitchOff(props.value("allowSwitchOff", false));
    } else if (type == "RectMask") {
        auto* m = node.AddComponent<RectMask>();
        if (props.contains("padding")) {
            auto& p = props["padding"];
            m->SetPadding(p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>());
        }
    } else if (type == "CutoutMask") {
        auto* m = node.AddComponent<CutoutMask>();
        ApplyGraphic(*m, props, ctx);
        if (props.contains("hole")) {
            std::string path = props["hole"];
            ctx.resolvers.push_back([m, path, &ctx] { m->SetHole(AsRect(ctx.Resolve(path))); });
        }
        if (props.contains("holeSprite")) {
            auto sprite = LoadSprite(props["holeSprite"].get<std::string>());
            if (!sprite) ctx.Fail("no sprite \"" + props["holeSprite"].get<std::string>() + "\"");
            m->SetHoleSprite(sprite);
        }
        m->SetHoleType(props.value("holeType", std::string("Simple")) == "Sliced" ? ImageType::Sliced
                                                                                  : ImageType::Simple);
        m->SetHolePixelsPerUnitMultiplier(props.value("holePixelsPerUnitMultiplier", 1.0f));
    } else if (type == "OnScreenStick") {
        auto* stick = node.AddComponent<OnScreenStick>();
        if (props.contains("controlPath")) stick->SetControlPath(props["controlPath"]);
        stick->SetMovementRange(props.value("movementRange", stick->movementRange()));
    } else if (type == "OnScreenButton") {
        auto* button = node.AddComponent<OnScreenButton>();
        if (props.contains("controlPath")) button->SetControlPath(props["controlPath"]);
    } else if (type == "ScrollRect") {
        auto* sr = node.AddComponent<ScrollRect>();
        sr->horizontal = props.value("horizontal", true);
        sr->vertical = props.value("vertical", true);
        std::string movement = props.value("movementType", "Elastic");
        sr->movementType = movement == "Clamped"        ? ScrollRect::MovementType::Clamped
                           : movement == "Unrestricted" ? ScrollRect::MovementType::Unrestricted
                                                        : ScrollRect::MovementType::Elastic;
        sr->elasticity = props.value("elasticity", 0.1f);
        sr->inertia = props.value("inertia", true);
        sr->decelerationRate = props.value("decelerationRate", 0.135f);
        sr->scrollSensitivity = props.value("scrollSensitivity", 50.0f);
        for (const char* key : {"content", "viewport"}) {
            if (!props.contains(key)) continue;
            std::string path = props[key];
            bool content = std::string_view(key) == "content";
            ctx.resolvers.push_back([sr, path, content, &ctx] {
                RectTransform* rt = AsRect(ctx.Resolve(path));
                content ? sr->SetContent(rt) : sr->SetViewport(rt);
            });
        }
    } else if (type == "HorizontalLayoutGroup" || type == "VerticalLayoutGroup") {
        LayoutGroup* g = type == "HorizontalLayoutGroup"
                             ? static_cast<LayoutGroup*>(node.AddComponent<HorizontalLayoutGroup>())
                             : node.AddComponent<VerticalLayoutGroup>();
        if (props.contains("padding")) {
            auto& p = props["padding"];
            g->padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
        }
        g->spacing = props.value("spacing", 0.0f);
        if (props.contains("childAlignment"))
            g->childAlignment = AnchorOf(props["childAlignment"].get<std::string>(), ctx);
        g->reverseArrangement = props.value("reverseArrangement", false);
        g->childControlWidth = props.value("childControlWidth", false);
        g->childControlHeight = props.value("childControlHeight", false);
        g->childForceExpandWidth = props.value("childForceExpandWidth", true);
        g->childForceExpandHeight = props.value("childForceExpandHeight", true);
        g->SetDirty();
    } else if (type == "LayoutElement") {
        auto* e = node.AddComponent<LayoutElement>();
        e->SetIgnoreLayout(props.value("ignoreLayout", false));
        e->SetMinWidth(props.value("minWidth", -1.0f));
        e->SetMinHeight(props.value("minHeight", -1.0f));
        e->SetPreferredWidth(props.value("preferredWidth", -1.0f));
        e->SetPreferredHeight(props.value("preferredHeight", -1.0f));
        e->SetFlexibleWidth(props.value("flexibleWidth", -1.0f));
        e->SetFlexibleHeight(props.value("flexibleHeight", -1.0f));
    } else if (type == "ContentSizeFitter") {
        auto* f = node.AddComponent<ContentSizeFitter>();
        auto mode = [](const std::string& s) {
            return s == "PreferredSize" ? ContentSizeFitter::FitMode::PreferredSize
                   : s == "MinSize"     ? ContentSizeFitter::FitMode::MinSize
                                        : ContentSizeFitter::FitMode::Unconstrained;
        };
        f->horizontalFit = mode(props.value("horizontalFit", ""));
        f->verticalFit = mode(props.value("verticalFit", ""));
    } else {
        ctx.Fail("unknown component type \"" + type + "\" on " + node.name());
    }
}

void ApplyRect(GameObject& node, const json& r) {
    auto* rt = AsRect(&node);
    if (!r.is_object() || !rt) return;
    rt->SetAnchors(Vec2(r.value("anchorMin", json()), rt->anchorMin()),
                   Vec2(r.value("anchorMax", json()), rt->anchorMax()));
    rt->SetPivot(Vec2(r.value("pivot", json()), rt->pivot()));
    rt->SetAnchoredPosition(Vec2(r.value("pos", json()), rt->anchoredPosition()));
    rt->SetSizeDelta(Vec2(r.value("size", json()), rt->sizeDelta()));
    if (r.contains("rot")) rt->SetLocalEulerAngles({0, 0, r["rot"].get<float>()});
    if (r.contains("scale")) {
        auto& s = r["scale"];
        rt->SetLocalScale(s.is_number() ? Vector3{s.get<float>(), s.get<float>(), 1}
                                        : Vector3{s[0].get<float>(), s[1].get<float>(),
                                                  s.size() > 2 ? s[2].get<float>() : 1.0f});
    }
}

GameObject* BuildNode(const json& j, GameObject* parent, Context& ctx, int depth);

GameObject* BuildNode(const json& j, GameObject* parent, Context& ctx, int depth) {
    if (depth > 64) ctx.Fail("nesting deeper than 64 levels (a layout instancing itself?)");
    if (!j.is_object()) ctx.Fail("a node is not an object");
    GameObject* node;
    if (j.contains("layout")) {
        std::string address = j["layout"];
        Context inner{address, nullptr, {}};
        json doc = json::parse(AssetCatalogue::Main().ReadText(address), nullptr, false);
        if (doc.is_discarded()) inner.Fail("not valid JSON");
        node = BuildNode(doc, parent, inner, depth + 1);
        inner.root = node;
        for (auto& r : inner.resolvers) r();
        if (j.contains("name")) node->SetName(j["name"]);
        if (j.contains("overrides")) ApplyRect(*node, j["overrides"].value("rect", json()));
    } else {
        node = CreateUiObject(j.value("name", "Node"), parent);
        if (!ctx.root) ctx.root = node;
        if (j.contains("layer")) node->SetLayer(j["layer"].get<int>());
        ApplyRect(*node, j.value("rect", json()));
        if (j.contains("children"))
            for (auto& child : j["children"]) BuildNode(child, node, ctx, depth + 1);
        if (j.contains("components"))
            for (auto& c : j["components"]) AddComponent(*node, c, ctx);
    }
    if (j.contains("active")) node->SetActive(j["active"].get<bool>());
    return node;
}

}  // namespace

GameObject* LayoutLoader::Build(std::string_view text, GameObject* parent, const std::string& source) {
    json doc = json::parse(text, nullptr, false);
    Context ctx{source, nullptr, {}};
    if (doc.is_discarded()) ctx.Fail("not valid JSON");
    GameObject* root = nullptr;
    try {
        root = BuildNode(doc, parent, ctx, 0);
        ctx.root = root;
        for (auto& r : ctx.resolvers) r();
    } catch (...) {
        if (root) GameObject::Destroy(root);
        throw;
    }
    return root;
}

GameObject* LayoutLoader::Instantiate(const std::string& address, GameObject* parent) {
    return Build(AssetCatalogue::Main().ReadText(address), parent, address);
}

}  // namespace platform
