/*
 * Turns layout JSON into a tree of nodes with components. Build parses the text, and BuildNode
 * walks it depth first: it creates a node, places it, builds its children and then hands each
 * component entry to the reader registered for its type. A reference may name a node that does not
 * exist yet, so readers queue closures in the context's resolvers, which run in order once the
 * tree stands. A nested layout has a context of its own and is resolved before the outer one goes
 * on. Errors pass through the context's Fail, which names the layout, and Build then destroys the
 * root recorded so far. The reader table and the layer lookup are shared by the whole process.
 */
#include "platform/layout/layout_loader.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/layout/effect_readers.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world_sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/cutout_mask.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"
#include "platform/ui/ui_effect.h"

namespace platform {

using nlohmann::json;

// Takes one name per turn: "A/B" finds A under the root, then B under A. The root's own name is
// not part of the path, and an empty path gives the root itself. A name that is not found gives
// null and ends the walk; whether that is an error is left to the caller.
GameObject* FindByPath(GameObject* root, std::string_view path) {
    GameObject* node = root;
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        // Without a slash the position is npos, and substr then takes the whole rest as the last
        // name.
        std::string name(path.substr(0, slash));
        node = node->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

// The Format kind marks a message that already says where it happened. AddComponent relies on it
// to pass such an error on without adding the place a second time.
void LayoutContext::Fail(const std::string& what) const {
    Throw(ExceptionKind::Format, "Layout " + source + ": " + what);
}

// Meant for resolvers, which run when the root is set and the whole tree stands; called earlier it
// would miss nodes still to be built.
GameObject* LayoutContext::Resolve(const std::string& path) const {
    GameObject* o = FindByPath(root, path);
    if (!o) Fail("no node at \"" + path + "\"");
    return o;
}

// Climbs from the node to the layout's root and puts each parent's name in front, giving
// "Root/Panel" for Panel under Root. Nodes above the layout's root are left out; if the climb
// never meets that root, it ends at the topmost parent.
std::string ElementPath(const GameObject& node, const LayoutContext& ctx) {
    std::string path = node.name();
    for (const GameObject* o = &node; o != ctx.root && o->parent(); o = o->parent())
        path = o->parent()->name() + "/" + path;
    return path;
}

// Adds the component and its node to the message: "speed is not a number" becomes "Layout
// layouts/gauge: speed is not a number on Gauge of Root/Panel".
void ComponentEntry::Fail(const std::string& what) const {
    ctx.Fail(what + " on " + type + " of " + ElementPath(node, ctx));
}

// An absent field is no error, and the callback then never runs. Otherwise the path's type is
// checked now and the node is looked up by a resolver, so the callback gets a node that exists but
// must itself check for the component it wants.
void ComponentEntry::Reference(const char* field, std::function<void(GameObject*)> use) const {
    if (!props.contains(field)) return;
    if (!props[field].is_string()) Fail(std::string(field) + " is not a node path");
    std::string path = props[field];
    // The entry is gone by the time references resolve: keep copies of what an error names.
    GameObject* at = &node;
    // The context is kept by address, not copied, because its root must be read as it is when the
    // resolver runs. It lives in the function that builds the layout, which runs the queue before
    // returning.
    LayoutContext* context = &ctx;
    std::string component = type, name = field;
    ctx.resolvers.push_back([at, context, component, name, path, use = std::move(use)] {
        GameObject* target = FindByPath(context->root, path);
        if (!target)
            context->Fail(name + ": no node at \"" + path + "\" on " + component + " of " +
                          ElementPath(*at, *context));
        use(target);
    });
}

// Only an absent key gives the fallback. A null or a text under the key fails the load, naming the
// field.
float ComponentEntry::Float(const char* field, float fallback) const {
    if (!props.contains(field)) return fallback;
    if (!props[field].is_number()) Fail(std::string(field) + " is not a number");
    return props[field].get<float>();
}

// Strict about shape: exactly two numbers, or the load fails. The free function of the same name
// below falls back instead.
Vector2 ComponentEntry::Vec2(const char* field, Vector2 fallback) const {
    if (!props.contains(field)) return fallback;
    const auto& v = props[field];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(std::string(field) + " is not [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

namespace {

using Context = LayoutContext;
using Element = ComponentEntry;

// Anything but a list of at least two entries gives the fallback, so callers can pass a null value
// for a key that is absent. Entries past the second are ignored: [1, 2, 3] gives (1, 2).
Vector2 Vec2(const json& j, Vector2 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// The fallback stands for an absent key only; a text that is no colour fails the load. A value
// that is not a text throws json's own error, which AddComponent turns into one naming the
// component and node.
Color ColorOf(const json& p, const char* key, Color fallback, const Context& ctx) {
    if (!p.contains(key)) return fallback;
    auto c = Color::FromHex(p[key].get<std::string>());
    if (!c) ctx.Fail(std::string("bad colour \"") + p[key].get<std::string>() + "\"");
    return *c;
}

// Shared by a Text's alignment and a layout group's childAlignment, so both take the same nine
// names.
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

// The key must be present, as indexing a const json object with a missing key is undefined. The
// callers test contains first.
SpritePtr SpriteOf(const Element& e, const char* key) {
    auto sprite = LoadSprite(e.props[key].get<std::string>());
    if (!sprite) e.Fail("no sprite \"" + e.props[key].get<std::string>() + "\"");
    return sprite;
}

// The fallbacks are read from the graphic itself, so a key left out keeps what the component was
// created with.
void ApplyGraphic(Graphic& g, const Element& e) {
    g.SetColor(ColorOf(e.props, "color", g.color(), e.ctx));
    g.SetRaycastTarget(e.props.value("raycastTarget", g.raycastTarget()));
}

// The part that Button, Slider, InputField and Toggle have in common. Their readers call it first,
// straight after adding the component.
void ApplySelectable(Selectable& s, const Element& e) {
    const json& p = e.props;
    Context& ctx = e.ctx;
    s.SetInteractable(p.value("interactable", true));
    s.SetTransition(
        e.Enum("transition", SelectionTransition::None,
               {{"None", SelectionTransition::None}, {"ColorTint", SelectionTransition::ColorTint}}));
    // The resolver outlives this call, so it takes a plain pointer to the component and its own
    // copy of the path.
    Selectable* sp = &s;
    if (p.contains("targetGraphic")) {
        std::string target = p["targetGraphic"];
        ctx.resolvers.push_back(
            [sp, target, &ctx] { sp->SetTargetGraphic(ctx.Resolve(target)->GetComponent<Graphic>()); });
    } else {
        // Looked up at once, not by a resolver. Components are added in the order the layout lists
        // them, so the node's graphic must stand before the selectable to be found here.
        s.SetTargetGraphic(s.gameObject().GetComponent<Graphic>());
    }
}

void ReadCanvas(const Element& e) {
    auto* canvas = e.node.AddComponent<Canvas>();
    canvas->SetSortingOrder(e.props.value("sortingOrder", 0));
    canvas->SetOverrideSorting(e.props.value("overrideSorting", false));
    // These two are touched only when the layout names them; otherwise the canvas keeps the mode
    // and layer it was created with. The sorting values above are written in either case.
    if (e.props.contains("renderMode"))
        canvas->SetRenderMode(e.Enum("renderMode", RenderMode::ScreenSpaceOverlay,
                                     {{"Overlay", RenderMode::ScreenSpaceOverlay},
                                      {"Camera", RenderMode::ScreenSpaceCamera},
                                      {"World", RenderMode::WorldSpace}}));
    if (e.props.contains("sortingLayer"))
        canvas->SetSortingLayerName(e.props.value("sortingLayer", std::string{}));
}

void ReadCanvasScaler(const Element& e) {
    auto* s = e.node.AddComponent<CanvasScaler>();
    // An absent key gives an empty list, which Vec2 turns into the fallback of 1080 by 2160.
    s->SetReferenceResolution(Vec2(e.props.value("referenceResolution", json::array()), {1080, 2160}));
    s->SetMatchWidthOrHeight(e.props.value("match", 0.0f));
}

// Intensities and colour fall back to the effect's current values, so an entry without props
// changes none of them. The enabled flag is always written, true unless the layout says otherwise.
void ReadUIEffect(const Element& e) {
    auto* effect = e.node.AddComponent<UIEffect>();
    effect->SetToneIntensity(e.Float("toneIntensity", effect->toneIntensity()));
    effect->SetColorIntensity(e.Float("colorIntensity", effect->colorIntensity()));
    effect->SetFilterColor(ColorOf(e.props, "filterColor", effect->filterColor(), e.ctx));
    effect->SetEffectEnabled(e.props.value("enabled", true));
}

void ReadCanvasGroup(const Element& e) {
    auto* g = e.node.AddComponent<CanvasGroup>();
    g->SetAlpha(e.props.value("alpha", 1.0f));
    g->SetInteractable(e.props.value("interactable", true));
    g->SetBlocksRaycasts(e.props.value("blocksRaycasts", true));
    g->SetIgnoreParentGroups(e.props.value("ignoreParentGroups", false));
}

// Apart from the sprite and the graphic's own settings, each property is written even when its key
// is absent, so the defaults here decide how an Image in a layout starts, whatever the class
// itself uses. The fill settings are stored for every image type, not only for Filled.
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
    if (props.contains("material")) {
        // A style preset by address, loaded at once and kept (presets are shared and never released).
        if (!props["material"].is_string()) e.Fail("material is not an address");
        const std::string address = props["material"].get<std::string>();
        // The load is waited for here, so a bad address fails at this entry and not later. The
        // asset's error is wrapped to add the address, the component and the node; the new error
        // is of the Format kind, so AddComponent lets it through unchanged.
        try {
            text->SetFontSharedMaterial(Assets::LoadAsync<FontMaterial>(address).WaitForCompletion());
        } catch (const Exception& error) {
            e.Fail("material \"" + address + "\" does not load (" + error.what() + ")");
        }
    }
    // An absent key means false for a Text, while ApplyGraphic keeps the class's own value for
    // other graphics. A label therefore does not catch pointer input meant for the button it lies
    // on unless the layout asks for it.
    if (!props.contains("raycastTarget")) text->SetRaycastTarget(false);
}

void ReadButton(const Element& e) {
    ApplySelectable(*e.node.AddComponent<Button>(), e);
}

void ReadSlider(const Element& e) {
    auto* s = e.node.AddComponent<Slider>();
    ApplySelectable(*s, e);
    // Step and range go in before the value, so the value meets the slider's final limits and not
    // the ones it was created with. It is set without notifying, as loading is not a change made
    // by the user.
    s->SetWholeNumbers(e.props.value("wholeNumbers", s->wholeNumbers()));
    s->SetMinValue(e.Float("minValue", s->minValue()));
    s->SetMaxValue(e.Float("maxValue", s->maxValue()));
    s->SetValueWithoutNotify(e.Float("value", s->value()));
    // The fill and handle are usually children of the slider. They are bound through Reference, so
    // a path to nothing fails naming the field, the component and the node.
    e.Reference("fill", [s](GameObject* o) { s->SetFillRect(AsRect(o)); });
    e.Reference("handle", [s](GameObject* o) { s->SetHandleRect(AsRect(o)); });
}

void ReadInputField(const Element& e) {
    auto* f = e.node.AddComponent<InputField>();
    ApplySelectable(*f, e);
    f->SetCharacterLimit(e.props.value("characterLimit", 0));
    // Only "Password" changes the content type; with another text the field keeps the one it was
    // created with.
    if (e.props.value("contentType", std::string("Standard")) == "Password")
        f->SetContentType(InputField::ContentType::Password);
    f->SetTextWithoutNotify(e.props.value("text", std::string()));
    e.Reference("textComponent", [f, e](GameObject* o) {
        auto* text = o->GetComponent<Text>();
        if (!text) e.Fail("no Text at textComponent");
        f->SetTextComponent(text);
    });
    e.Reference("placeholder", [f, e](GameObject* o) {
        auto* graphic = o->GetComponent<Graphic>();
        if (!graphic) e.Fail("no Graphic at placeholder");
        f->SetPlaceholder(graphic);
    });
}

void ReadToggle(const Element& e) {
    auto* t = e.node.AddComponent<Toggle>();
    ApplySelectable(*t, e);
    // Set before the toggle joins its group, which happens in the resolvers, and without
    // notifying.
    t->SetIsOnWithoutNotify(e.props.value("isOn", false));
    Context& ctx = e.ctx;
    if (e.props.contains("graphic")) {
        std::string path = e.props["graphic"];
        ctx.resolvers.push_back(
            [t, path, &ctx] { t->SetGraphic(ctx.Resolve(path)->GetComponent<Graphic>()); });
    }
    // Children are built before their parent's components are added, so a ToggleGroup on the
    // toggle's parent does not exist yet at this point. Looking for it now would find nothing; the
    // queue runs when it is there.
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

// The hole is a rect elsewhere in the tree and waits for the resolvers, while its sprite is loaded
// at once. The mask is a graphic itself, so it takes the colour and raycastTarget keys as an Image
// does.
void ReadCutoutMask(const Element& e) {
    auto* m = e.node.AddComponent<CutoutMask>();
    ApplyGraphic(*m, e);
    Context& ctx = e.ctx;
    if (e.props.contains("hole")) {
        std::string path = e.props["hole"];
        ctx.resolvers.push_back([m, path, &ctx] { m->SetHole(AsRect(ctx.Resolve(path))); });
    }
    if (e.props.contains("holeSprite")) m->SetHoleSprite(SpriteOf(e, "holeSprite"));
    // The names leave out Filled, which an Image accepts.
    m->SetHoleType(e.Enum("holeType", ImageType::Simple,
                          {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}}));
    m->SetHolePixelsPerUnitMultiplier(e.props.value("holePixelsPerUnitMultiplier", 1.0f));
}

void ReadOnScreenStick(const Element& e) {
    auto* stick = e.node.AddComponent<OnScreenStick>();
    if (e.props.contains("controlPath")) stick->SetControlPath(e.props["controlPath"]);
    // The fallback is the stick's own range, so a layout without the key leaves it alone.
    stick->SetMovementRange(e.props.value("movementRange", stick->movementRange()));
}

void ReadOnScreenButton(const Element& e) {
    auto* button = e.node.AddComponent<OnScreenButton>();
    if (e.props.contains("controlPath")) button->SetControlPath(e.props["controlPath"]);
}

// Writes the settings directly, each with a default of its own for an absent key, and queues the
// two rects, which are normally nodes below this one or beside it.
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
        // Compared as a string_view, since == on two char pointers would compare addresses. The
        // answer is worked out now and captured as a flag that picks the setter when the resolver
        // runs.
        bool content = std::string_view(key) == "content";
        ctx.resolvers.push_back([sr, path, content, &ctx] {
            RectTransform* rt = AsRect(ctx.Resolve(path));
            content ? sr->SetContent(rt) : sr->SetViewport(rt);
        });
    }
}

// The part shared by horizontal and vertical groups. By default a group does not control its
// children's size but does force them to expand; only padding and childAlignment keep the group's
// own values when absent.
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
    // The settings above are plain fields, and assigning them tells the group nothing. This call
    // marks it as changed, so a setting added to this function belongs above it.
    g.SetDirty();
}

void ReadHorizontalLayoutGroup(const Element& e) {
    ApplyLayoutGroup(*e.node.AddComponent<HorizontalLayoutGroup>(), e);
}

void ReadVerticalLayoutGroup(const Element& e) {
    ApplyLayoutGroup(*e.node.AddComponent<VerticalLayoutGroup>(), e);
}

// A size the layout leaves out is passed as -1, so it stays distinct from 0, which a layout may
// well ask for.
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
    // One table serves both axes, so they cannot come to accept different names.
    std::initializer_list<std::pair<std::string_view, Fit>> modes = {{"Unconstrained", Fit::Unconstrained},
                                                                     {"MinSize", Fit::MinSize},
                                                                     {"PreferredSize", Fit::PreferredSize}};
    f->settings().horizontalFit = e.Enum("horizontalFit", Fit::Unconstrained, modes);
    f->settings().verticalFit = e.Enum("verticalFit", Fit::Unconstrained, modes);
}

void ReadSpriteRenderer(const Element& e) {
    auto* r = e.node.AddComponent<SpriteRenderer>();
    if (e.props.contains("sprite")) r->SetSprite(SpriteOf(e, "sprite"));
    r->SetColor(ColorOf(e.props, "color", r->color(), e.ctx));
    r->SetFlipX(e.props.value("flipX", false));
    r->SetFlipY(e.props.value("flipY", false));
    r->SetSortingLayerName(e.props.value("sortingLayer", std::string(WorldSprites::kDefaultLayer)));
    r->SetSortingOrder(e.props.value("sortingOrder", 0));
    // Read with the strict Vec2 member: a size that is not two numbers fails the load instead of
    // being ignored.
    if (e.props.contains("size")) r->SetSize(e.Vec2("size", r->size()));
}

// Component type name -> its reader: the one list of what a layout file may hold. Targets above
// the platform add theirs (LayoutLoader::RegisterReader).
std::map<std::string, ComponentReader, std::less<>>& Readers() {
    // The transparent comparison lets HasReader look a type up by string_view without building a
    // string.
    static std::map<std::string, ComponentReader, std::less<>> readers;
    // Filled on first use, so the built-in readers are in place before a caller adds one,
    // whichever target registers first. It is filled again whenever the table is found empty, as
    // after ResetForTesting.
    if (readers.empty()) {
        readers = {
            {"Canvas", ReadCanvas},
            {"CanvasScaler", ReadCanvasScaler},
            {"CanvasGroup", ReadCanvasGroup},
            {"UIEffect", ReadUIEffect},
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
            {"SpriteRenderer", ReadSpriteRenderer},
            {"Slider", ReadSlider},
            {"InputField", ReadInputField},
            {"ParticleSystem", ReadParticleSystem},
            {"UIParticle", ReadUIParticle},
            {"ParticleAttractor", ReadParticleAttractor},
            {"SkeletonGraphic", ReadSkeletonGraphic},
            {"SkeletonAnimation", ReadSkeletonAnimation},
            {"VirtualList", ReadVirtualList},
        };
    }
    return readers;
}

// Empty until SetLayerNames gives a function; LayerOf tests for that before calling it.
std::function<int(std::string_view)>& LayerLookup() {
    static std::function<int(std::string_view)> lookup;
    return lookup;
}

// Finds the reader by the entry's type, runs it, and turns what it throws into a load error that
// names the component and the node. An unknown or missing type fails before anything is added.
void AddComponent(GameObject& node, const json& c, Context& ctx) {
    std::string type = c.value("type", "");
    auto reader = Readers().find(type);
    if (reader == Readers().end())
        ctx.Fail("unknown component type \"" + type + "\" on " + ElementPath(node, ctx));
    // Local to this call and gone when the resolvers run, so a queued closure must hold its own
    // copy of any value it needs. An entry without props is read as an empty object, which leaves
    // each reader with its defaults.
    const json props = c.contains("props") ? c["props"] : json::object();
    // Values are kept on the node itself, in one LayoutValues shared by its components and keyed
    // by type name. Two entries of the same type on one node share a key, and the later one wins.
    // They are stored before the reader runs, so it can already look them up.
    if (c.contains("values")) {
        auto* values = node.GetComponent<LayoutValues>();
        if (!values) values = node.AddComponent<LayoutValues>();
        values->values[type] = c["values"];
    }
    Element element{node, props, ctx, type};
    try {
        reader->second(element);
    } catch (const json::exception& ex) {
        // Readers use json's typed access freely, and a value of the wrong type throws json's own
        // exception, which knows nothing of the layout. Here it gains the component and the node.
        element.Fail(std::string("props of the wrong kind (") + ex.what() + ")");
    } catch (const Exception& ex) {
        // A component that refuses a value (a bad number, a path that is not convex) says which
        // field; the load says where.
        if (ex.Kind() == ExceptionKind::Format) throw;
        // Trims the message to fit the sentence Fail builds. For a Slider, "Slider: value is bad."
        // loses its first 8 characters and its full stop, and ends up as "value is bad on Slider
        // of Root/Panel". Without this the type would be named twice.
        std::string what = ex.what();
        if (what.starts_with(type + ": ")) what.erase(0, type.size() + 2);
        if (what.ends_with('.')) what.pop_back();
        element.Fail(what);
    }
}

// "layer": a number 0..31, or a name: "Default" and "UI" always, the rest through the names the
// physics layers register.
int LayerOf(const json& v, const GameObject& node, const Context& ctx) {
    if (v.is_number_integer()) {
        int layer = v.get<int>();
        if (layer < 0 || layer > 31)
            ctx.Fail("layer " + v.dump() + " out of 0..31 on " + ElementPath(node, ctx));
        return layer;
    }
    if (v.is_string()) {
        const std::string& name = v.get_ref<const std::string&>();
        // A registered lookup answers for every name, "Default" and "UI" included, so it must know
        // those too. Only without one are the two resolved here, to 0 and 5. A negative answer
        // means the name is unknown.
        int layer = LayerLookup() ? LayerLookup()(name) : name == "Default" ? 0 : name == "UI" ? 5 : -1;
        if (layer < 0) ctx.Fail("unknown layer \"" + name + "\" on " + ElementPath(node, ctx));
        return layer;
    }
    ctx.Fail("layer " + v.dump() + " is neither a name nor a number on " + ElementPath(node, ctx));
}

// Places a UI node, and also applies the rect override of a nested layout. Each key may be left
// out and then keeps the rect's present value, which is what lets an override change the position
// alone.
void ApplyRect(GameObject& node, const json& r) {
    auto* rt = AsRect(&node);
    // A missing rect arrives as null, and a world node has no rect to set; both are left as they
    // are without an error.
    if (!r.is_object() || !rt) return;
    // An absent key yields a null value, for which Vec2 returns the fallback read from the rect.
    rt->SetAnchors(Vec2(r.value("anchorMin", json()), rt->anchorMin()),
                   Vec2(r.value("anchorMax", json()), rt->anchorMax()));
    rt->SetPivot(Vec2(r.value("pivot", json()), rt->pivot()));
    rt->SetAnchoredPosition(Vec2(r.value("pos", json()), rt->anchoredPosition()));
    rt->SetSizeDelta(Vec2(r.value("size", json()), rt->sizeDelta()));
    if (r.contains("rot")) rt->SetLocalEulerAngles({0, 0, r["rot"].get<float>()});
    if (r.contains("scale")) {
        auto& s = r["scale"];
        // One number scales x and y alike and leaves z at 1, so 2 gives (2, 2, 1). A list may
        // leave out its third entry, which is then 1 as well.
        rt->SetLocalScale(s.is_number() ? Vector3{s.get<float>(), s.get<float>(), 1}
                                        : Vector3{s[0].get<float>(), s[1].get<float>(),
                                                  s.size() > 2 ? s[2].get<float>() : 1.0f});
    }
}

// A world node's "transform" {pos [x, y(, z)], rot (degrees about z), scale (number or
// [x, y(, z)])}: local values.
void ApplyTransform(GameObject& node, const json& t, const Context& ctx) {
    // A node counts as a world node merely by having this key, so a value of the wrong shape is an
    // error here, where ApplyRect would skip it.
    if (!t.is_object()) ctx.Fail("transform is not an object on " + ElementPath(node, ctx));
    // Reads x and y with an optional z, which comes from the fallback when left out: [1, 2] with a
    // fallback z of 5 gives (1, 2, 5). With uniform set, a single number is taken for both x and
    // y, and z again comes from the fallback.
    auto vec3 = [&](const char* key, Vector3 fallback, bool uniform) -> Vector3 {
        if (!t.contains(key)) return fallback;
        const json& v = t[key];
        if (uniform && v.is_number()) return {v.get<float>(), v.get<float>(), fallback.z};
        if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
            (v.size() > 2 && !v[2].is_number()))
            ctx.Fail(std::string("transform.") + key + " is not [x, y] or [x, y, z] on " +
                     ElementPath(node, ctx));
        return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
    };
    Transform& tr = node.transform();
    // The position refuses the single-number form, which only the scale below allows. Left out, it
    // stays where the node was created.
    tr.SetLocalPosition(vec3("pos", tr.localPosition(), false));
    if (t.contains("rot")) {
        if (!t["rot"].is_number()) ctx.Fail("transform.rot is not a number on " + ElementPath(node, ctx));
        tr.SetLocalEulerAngles({0, 0, t["rot"].get<float>()});
    }
    tr.SetLocalScale(vec3("scale", {1, 1, 1}, true));
}

GameObject* BuildNode(const json& j, GameObject* parent, Context& ctx, int depth);

// Creates one node with all that is under it and returns it. The order matters: the node is named
// and placed first, its children follow, then its components, so a reader finds the children
// already there but not the components of nodes above. References bind only when the owner of the
// context runs its resolvers.
GameObject* BuildNode(const json& j, GameObject* parent, Context& ctx, int depth) {
    // A nested layout counts as a level like a child does, so a layout that names itself reaches
    // level 65 and fails instead of recursing until the stack runs out.
    if (depth > 64) ctx.Fail("nesting deeper than 64 levels (a layout instancing itself?)");
    if (!j.is_object()) ctx.Fail("a node is not an object");
    GameObject* node;
    if (j.contains("layout")) {
        std::string address = j["layout"];
        // A fresh context, so that paths inside the nested layout start at its own root and errors
        // name its address. Its components cannot refer to nodes of the outer layout by path,
        // while outer paths can reach into the finished instance.
        Context inner{address, nullptr, {}};
        // With exceptions turned off, text that does not parse gives a discarded value, which is
        // tested next so that the error can name the layout.
        json doc = json::parse(AssetCatalogue::Main().ReadText(address), nullptr, false);
        if (doc.is_discarded()) inner.Fail("not valid JSON");
        node = BuildNode(doc, parent, inner, depth + 1);
        // Usually set already by the first node created. This covers a document whose top node is
        // itself another layout, since that branch records no root in the context it was given.
        inner.root = node;
        // The closures point at the inner context, so they must run before it goes out of scope.
        // They also run before the rename below, so an error shows the node under the name its own
        // file gives it.
        for (auto& r : inner.resolvers) r();
        if (j.contains("name")) node->SetName(j["name"]);
        // Only the rect can be overridden, and keys it leaves out keep the nested layout's values.
        if (j.contains("overrides")) ApplyRect(*node, j["overrides"].value("rect", json()));
    } else {
        // A world node has a plain transform; a UI node a rect.
        const bool world = j.contains("transform");
        const std::string name = j.value("name", "Node");
        node = world ? GameObject::Create(name, parent) : CreateUiObject(name, parent);
        // The first node created is the layout's root. It is recorded before anything that can
        // fail, because error paths end at it and Build's cleanup destroys it.
        if (!ctx.root) ctx.root = node;
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) ctx.Fail("tag is not a text on " + ElementPath(*node, ctx));
            node->SetTag(j["tag"]);
        }
        if (j.contains("layer")) node->SetLayer(LayerOf(j["layer"], *node, ctx));
        if (world)
            ApplyTransform(*node, j["transform"], ctx);
        else
            ApplyRect(*node, j.value("rect", json()));
        if (j.contains("children"))
            for (auto& child : j["children"]) BuildNode(child, node, ctx, depth + 1);
        if (j.contains("components"))
            for (auto& c : j["components"]) AddComponent(*node, c, ctx);
    }
    // Applies to plain nodes and nested layouts alike, and comes last, when the node's children
    // and components are in place.
    if (j.contains("active")) node->SetActive(j["active"].get<bool>());
    return node;
}

}  // namespace

// The table is filled with the built-in readers before this entry goes in, so registering a
// built-in name replaces that reader. Registering a name twice keeps the later one.
void LayoutLoader::RegisterReader(std::string type, ComponentReader reader) {
    Readers()[std::move(type)] = std::move(reader);
}

bool LayoutLoader::HasReader(std::string_view type) {
    return Readers().find(type) != Readers().end();
}

// An empty function takes the names away again and leaves LayerOf with its own two.
void LayoutLoader::SetLayerNames(std::function<int(std::string_view)> lookup) {
    LayerLookup() = std::move(lookup);
}

#ifndef CLAWRUN_RELEASE
void LayoutLoader::ResetForTesting() {
    // Readers registered by other targets are lost and must be registered again; the built-in ones
    // come back by themselves the next time the table is asked for.
    Readers().clear();
    LayerLookup() = nullptr;
}
#endif

// Builds a layout from its text under the given parent and returns its root with all references
// bound. The source is used only to name the layout in errors. On failure the exception reaches
// the caller, after the root recorded in the context has been destroyed.
GameObject* LayoutLoader::Build(std::string_view text, GameObject* parent, const std::string& source) {
    json doc = json::parse(text, nullptr, false);
    Context ctx{source, nullptr, {}};
    if (doc.is_discarded()) ctx.Fail("not valid JSON");
    try {
        GameObject* root = BuildNode(doc, parent, ctx, 0);
        ctx.root = root;
        // Inside the try block, so a reference to a missing node also takes the finished tree down
        // with it.
        for (auto& r : ctx.resolvers) r();
        return root;
    } catch (...) {
        // Nothing half built stays behind.
        if (ctx.root) GameObject::Destroy(ctx.root);
        throw;
    }
}

// The address doubles as the source, so errors name the asset the text came from.
GameObject* LayoutLoader::Instantiate(const std::string& address, GameObject* parent) {
    return Build(AssetCatalogue::Main().ReadText(address), parent, address);
}

}  // namespace platform
