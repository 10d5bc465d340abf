#include "platform/layout/layout_loader.h"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/asset_catalogue.h"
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
#include "platform/ui/sprite_loader.h"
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

// The node a component sits on, as a path from the layout's root ("List/Viewport"), for errors.
std::string ElementPath(const GameObject& node, const Context& ctx) {
    std::string path = node.name();
    for (const GameObject* o = &node; o != ctx.root && o->parent(); o = o->parent())
        path = o->parent()->name() + "/" + path;
    return path;
}

// What a reader is handed: the component's node, its props, and where it is for errors.
struct Element {
    GameObject& node;
    const json& props;
    Context& ctx;
    std::string type;

    [[noreturn]] void Fail(const std::string& what) const {
        ctx.Fail(what + " on " + type + " of " + ElementPath(node, ctx));
    }
    // An enum prop by name; absent is `fallback`, a name not in `names` is an error (a typo must
    // not quietly become the default).
    template <class E>
    E Enum(const char* key, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (!props.contains(key)) return fallback;
        const json& v = props[key];
        if (v.is_string())
            for (auto& [name, value] : names)
                if (v.get_ref<const std::string&>() == name) return value;
        Fail("unknown " + std::string(key) + " " + v.dump());
    }
};

TextAnchor AnchorOf(const Element& e, const char* key, TextAnchor fallback) {
    using enum TextAnchor;
    return e.Enum(key, fallback,
                  {{"UpperLeft", UpperLeft},
                   {"UpperCenter", UpperCenter},
                   {"UpperRight", UpperRight},
                   {"MiddleLeft", MiddleLeft},
                   {"MiddleCenter", MiddleCenter},
                   {"MiddleRight", MiddleRight},
                   {"LowerLeft", LowerLeft},
                   {"LowerCenter", LowerCenter},
                   {"LowerRight", LowerRight}});
}

SpritePtr SpriteOf(const Element& e, const char* key) {
    auto sprite = LoadSprite(e.props[key].get<std::string>());
    if (!sprite) e.Fail("no sprite \"" + e.props[key].get<std::string>() + "\"");
    return sprite;
}

void ApplyGraphic(Graphic& g, const Element& e) {
    g.SetColor(ColorOf(e.props, "color", g.color(), e.ctx));
    g.SetRaycastTarget(e.props.value("raycastTarget", g.raycastTarget()));
}

void ApplySelectable(Selectable& s, const Element& e) {
    const json& p = e.props;
    Context& ctx = e.ctx;
    s.SetInteractable(p.value("interactable", true));
    s.SetTransition(
        e.Enum("transition", SelectionTransition::None,
               {{"None", SelectionTransition::None}, {"ColorTint", SelectionTransition::ColorTint}}));
    Selectable* sp = &s;
    if (p.contains("targetGraphic")) {
        std::string target = p["targetGraphic"];
        ctx.resolvers.push_back(
            [sp, target, &ctx] { sp->SetTargetGraphic(ctx.Resolve(target)->GetComponent<Graphic>()); });
    } else {
        s.SetTargetGraphic(s.gameObject().GetComponent<Graphic>());
    }
}

void ReadCanvas(const Element& e) {
    auto* canvas = e.node.AddComponent<Canvas>();
    canvas->SetSortingOrder(e.props.value("sortingOrder", 0));
    canvas->SetOverrideSorting(e.props.value("overrideSorting", false));
    if (e.props.contains("renderMode"))
        canvas->SetRenderMode(
            e.Enum("renderMode", RenderMode::ScreenSpaceOverlay,
                   {{"Overlay", RenderMode::ScreenSpaceOverlay}, {"Camera", RenderMode::ScreenSpaceCamera}}));
}

void ReadCanvasScaler(const Element& e) {
    auto* s = e.node.AddComponent<CanvasScaler>();
    s->SetReferenceResolution(Vec2(e.props.value("referenceResolution", json::array()), {1080, 2160}));
    s->SetMatchWidthOrHeight(e.props.value("match", 0.0f));
}

void ReadCanvasGroup(const Element& e) {
    auto* g = e.node.AddComponent<CanvasGroup>();
    g->SetAlpha(e.props.value("alpha", 1.0f));
    g->SetInteractable(e.props.value("interactable", true));
    g->SetBlocksRaycasts(e.props.value("blocksRaycasts", true));
    g->SetIgnoreParentGroups(e.props.value("ignoreParentGroups", false));
}

void ReadImage(const Element& e) {
    const json& props = e.props;
    auto* img = e.node.AddComponent<Image>();
    ApplyGraphic(*img, e);
    if (props.contains("sprite")) img->SetSprite(SpriteOf(e, "sprite"));
    img->SetType(e.Enum(
        "imageType", ImageType::Simple,
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}));
    img->SetFillMethod(e.Enum("fillMethod", FillMethod::Horizontal,
                              {{"Horizontal", FillMethod::Horizontal},
                               {"Vertical", FillMethod::Vertical},
                               {"Radial360", FillMethod::Radial360}}));
    img->SetFillAmount(props.value("fillAmount", 1.0f));
    img->SetRadialOrigin(e.Enum("fillOrigin", RadialOrigin::Bottom,
                                {{"Bottom", RadialOrigin::Bottom},
                                 {"Right", RadialOrigin::Right},
                                 {"Top", RadialOrigin::Top},
                                 {"Left", RadialOrigin::Left}}));
    img->SetFillClockwise(props.value("fillClockwise", true));
    img->SetPixelsPerUnitMultiplier(props.value("pixelsPerUnitMultiplier", 1.0f));
    img->SetPreserveAspect(props.value("preserveAspect", false));
}

void ReadText(const Element& e) {
    const json& props = e.props;
    auto* text = e.node.AddComponent<Text>();
    ApplyGraphic(*text, e);
    text->SetText(props.value("text", ""));
    text->SetFont(props.value("font", std::string(FontRegistry::kDefaultFont)));
    text->SetFontSize(props.value("size", 36.0f));
    if (props.contains("alignment")) text->SetAlignment(AnchorOf(e, "alignment", text->alignment()));
    text->SetWordWrap(props.value("wrap", true));
    text->SetOverflow(e.Enum("overflow", TextOverflow::Overflow,
                             {{"Overflow", TextOverflow::Overflow}, {"Truncate", TextOverflow::Truncate}}));
    text->SetRichText(props.value("richText", true));
    text->SetParseEscapes(props.value("parseEscapes", false));
    if (props.contains("margins")) {
        auto& m = props["margins"];
        text->SetMargins(m[0].get<float>(), m[1].get<float>(), m[2].get<float>(), m[3].get<float>());
    }
    if (!props.contains("raycastTarget")) text->SetRaycastTarget(false);
}

void ReadButton(const Element& e) {
    ApplySelectable(*e.node.AddComponent<Button>(), e);
}

void ReadToggle(const Element& e) {
    auto* t = e.node.AddComponent<Toggle>();
    ApplySelectable(*t, e);
    t->SetIsOnWithoutNotify(e.props.value("isOn", false));
    Context& ctx = e.ctx;
    if (e.props.contains("graphic")) {
        std::string path = e.props["graphic"];
        ctx.resolvers.push_back(
            [t, path, &ctx] { t->SetGraphic(ctx.Resolve(path)->GetComponent<Graphic>()); });
    }
    if (e.props.contains("group")) {
        std::string path = e.props["group"];
        ctx.resolvers.push_back(
            [t, path, &ctx] { t->SetGroup(ctx.Resolve(path)->GetComponent<ToggleGroup>()); });
    }
}

void ReadToggleGroup(const Element& e) {
    e.node.AddComponent<ToggleGroup>()->SetAllowSwitchOff(e.props.value("allowSwitchOff", false));
}

void ReadRectMask(const Element& e) {
    auto* m = e.node.AddComponent<RectMask>();
    if (e.props.contains("padding")) {
        auto& p = e.props["padding"];
        m->SetPadding(p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>());
    }
}

void ReadCutoutMask(const Element& e) {
    auto* m = e.node.AddComponent<CutoutMask>();
    ApplyGraphic(*m, e);
    Context& ctx = e.ctx;
    if (e.props.contains("hole")) {
        std::string path = e.props["hole"];
        ctx.resolvers.push_back([m, path, &ctx] { m->SetHole(AsRect(ctx.Resolve(path))); });
    }
    if (e.props.contains("holeSprite")) m->SetHoleSprite(SpriteOf(e, "holeSprite"));
    m->SetHoleType(e.Enum("holeType", ImageType::Simple,
                          {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}}));
    m->SetHolePixelsPerUnitMultiplier(e.props.value("holePixelsPerUnitMultiplier", 1.0f));
}

void ReadOnScreenStick(const Element& e) {
    auto* stick = e.node.AddComponent<OnScreenStick>();
    if (e.props.contains("controlPath")) stick->SetControlPath(e.props["controlPath"]);
    stick->SetMovementRange(e.props.value("movementRange", stick->movementRange()));
}

void ReadOnScreenButton(const Element& e) {
    auto* button = e.node.AddComponent<OnScreenButton>();
    if (e.props.contains("controlPath")) button->SetControlPath(e.props["controlPath"]);
}

void ReadScrollRect(const Element& e) {
    const json& props = e.props;
    auto* sr = e.node.AddComponent<ScrollRect>();
    sr->settings().horizontal = props.value("horizontal", true);
    sr->settings().vertical = props.value("vertical", true);
    using Movement = ScrollRect::MovementType;
    sr->settings().movementType = e.Enum("movementType", Movement::Elastic,
                                         {{"Unrestricted", Movement::Unrestricted},
                                          {"Elastic", Movement::Elastic},
                                          {"Clamped", Movement::Clamped}});
    sr->settings().elasticity = props.value("elasticity", 0.1f);
    sr->settings().inertia = props.value("inertia", true);
    sr->settings().decelerationRate = props.value("decelerationRate", 0.135f);
    sr->settings().scrollSensitivity = props.value("scrollSensitivity", 50.0f);
    Context& ctx = e.ctx;
    for (const char* key : {"content", "viewport"}) {
        if (!props.contains(key)) continue;
        std::string path = props[key];
        bool content = std::string_view(key) == "content";
        ctx.resolvers.push_back([sr, path, content, &ctx] {
            RectTransform* rt = AsRect(ctx.Resolve(path));
            content ? sr->SetContent(rt) : sr->SetViewport(rt);
        });
    }
}

void ApplyLayoutGroup(LayoutGroup& g, const Element& e) {
    const json& props = e.props;
    if (props.contains("padding")) {
        auto& p = props["padding"];
        g.settings().padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    }
    g.settings().spacing = props.value("spacing", 0.0f);
    g.settings().childAlignment = AnchorOf(e, "childAlignment", g.settings().childAlignment);
    g.settings().reverseArrangement = props.value("reverseArrangement", false);
    g.settings().childControlWidth = props.value("childControlWidth", false);
    g.settings().childControlHeight = props.value("childControlHeight", false);
    g.settings().childForceExpandWidth = props.value("childForceExpandWidth", true);
    g.settings().childForceExpandHeight = props.value("childForceExpandHeight", true);
    g.SetDirty();
}

void ReadHorizontalLayoutGroup(const Element& e) {
    ApplyLayoutGroup(*e.node.AddComponent<HorizontalLayoutGroup>(), e);
}

void ReadVerticalLayoutGroup(const Element& e) {
    ApplyLayoutGroup(*e.node.AddComponent<VerticalLayoutGroup>(), e);
}

void ReadLayoutElement(const Element& e) {
    auto* l = e.node.AddComponent<LayoutElement>();
    l->SetIgnoreLayout(e.props.value("ignoreLayout", false));
    l->SetMinWidth(e.props.value("minWidth", -1.0f));
    l->SetMinHeight(e.props.value("minHeight", -1.0f));
    l->SetPreferredWidth(e.props.value("preferredWidth", -1.0f));
    l->SetPreferredHeight(e.props.value("preferredHeight", -1.0f));
    l->SetFlexibleWidth(e.props.value("flexibleWidth", -1.0f));
    l->SetFlexibleHeight(e.props.value("flexibleHeight", -1.0f));
}

void ReadContentSizeFitter(const Element& e) {
    auto* f = e.node.AddComponent<ContentSizeFitter>();
    using Fit = ContentSizeFitter::FitMode;
    std::initializer_list<std::pair<std::string_view, Fit>> modes = {{"Unconstrained", Fit::Unconstrained},
                                                                     {"MinSize", Fit::MinSize},
                                                                     {"PreferredSize", Fit::PreferredSize}};
    f->settings().horizontalFit = e.Enum("horizontalFit", Fit::Unconstrained, modes);
    f->settings().verticalFit = e.Enum("verticalFit", Fit::Unconstrained, modes);
}

using Reader = void (*)(const Element&);

// Component type name -> its reader: the one list of what a layout file may hold.
const std::unordered_map<std::string_view, Reader>& Readers() {
    static const std::unordered_map<std::string_view, Reader> readers = {
        {"Canvas", ReadCanvas},
        {"CanvasScaler", ReadCanvasScaler},
        {"CanvasGroup", ReadCanvasGroup},
        {"Image", ReadImage},
        {"Text", ReadText},
        {"Button", ReadButton},
        {"Toggle", ReadToggle},
        {"ToggleGroup", ReadToggleGroup},
        {"RectMask", ReadRectMask},
        {"CutoutMask", ReadCutoutMask},
        {"OnScreenStick", ReadOnScreenStick},
        {"OnScreenButton", ReadOnScreenButton},
        {"ScrollRect", ReadScrollRect},
        {"HorizontalLayoutGroup", ReadHorizontalLayoutGroup},
        {"VerticalLayoutGroup", ReadVerticalLayoutGroup},
        {"LayoutElement", ReadLayoutElement},
        {"ContentSizeFitter", ReadContentSizeFitter},
    };
    return readers;
}

void AddComponent(GameObject& node, const json& c, Context& ctx) {
    std::string type = c.value("type", "");
    auto reader = Readers().find(type);
    if (reader == Readers().end())
        ctx.Fail("unknown component type \"" + type + "\" on " + ElementPath(node, ctx));
    const json props = c.contains("props") ? c["props"] : json::object();
    if (c.contains("values")) {
        auto* values = node.GetComponent<LayoutValues>();
        if (!values) values = node.AddComponent<LayoutValues>();
        values->values[type] = c["values"];
    }
    reader->second(Element{node, props, ctx, type});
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
