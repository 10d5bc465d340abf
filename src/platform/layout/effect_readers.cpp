/*
 * Turns component entries of a layout into live components on the entry's node. A reader adds its
 * component first and then lays the props over it, mostly with the component's current value as
 * fallback, so an absent prop keeps the default. Assets named by address are waited for on the
 * spot, so they are in place when the reader returns. Errors go through e.Fail, and the code after
 * such a call relies on it not returning. The list's link to its scroll rect is made later, in a
 * callback.
 */
#include "platform/layout/effect_readers.h"

#include <exception>
#include <string>

#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/particles/particle_attractor.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite_loader.h"

namespace platform {

namespace {

// The fallback serves a missing key only. A value that is present but not a string, or not a
// colour, fails the load.
Color ColorProp(const ComponentEntry& e, const char* key, Color fallback) {
    if (!e.props.contains(key)) return fallback;
    if (!e.props[key].is_string()) e.Fail(std::string(key) + " is not a colour");
    auto c = Color::FromHex(e.props[key].get<std::string>());
    if (!c) e.Fail(std::string("bad colour \"") + e.props[key].get<std::string>() + "\"");
    return *c;
}

// The skeleton at the "skeleton" address, loaded at once and kept (skeletons are never released).
std::shared_ptr<const SkeletonData> SkeletonOf(const ComponentEntry& e) {
    // Without an address the result is null, and ApplySkeleton then stops before skin and
    // animation.
    if (!e.props.contains("skeleton")) return nullptr;
    const std::string address = e.props["skeleton"].get<std::string>();
    try {
        return Assets::Main().Load<SkeletonData>(address).WaitForCompletion();
    } catch (const std::exception& ex) {
        e.Fail("skeleton \"" + address + "\" does not load: " + ex.what());
    }
}

template <class S>
void ApplySkeleton(S& s, const ComponentEntry& e) {
    s.SetSkeletonData(SkeletonOf(e));
    if (!s.skeletonData()) return;
    // The order counts: data, Initialize, skin, animation. The animation goes on track 0 of the
    // state that stands after Initialize.
    s.Initialize(true);
    try {
        if (e.props.contains("skin")) s.SetSkin(e.props["skin"].template get<std::string>());
        if (e.props.contains("animation"))
            s.animationState()->SetAnimation(0, e.props["animation"].template get<std::string>(),
                                             e.props.value("loop", true));
    } catch (const Exception& ex) {
        // An unknown skin or animation name throws without knowing the layout, so it is raised
        // again through the entry.
        e.Fail(ex.what());
    }
}

}  // namespace

// With "data" present the settings come from that asset alone, and the other props of the entry
// are not read.
void ReadParticleSystem(const ComponentEntry& e) {
    auto* p = e.node.AddComponent<ParticleSystem>();
    try {
        // A catalogued system by address, or the settings written in the layout.
        if (e.props.contains("data"))
            p->settings() = Assets::Main()
                                .Load<ParticleSystemData>(e.props["data"].get<std::string>())
                                .WaitForCompletion()
                                ->settings;
        else
            p->settings() =
                ParticleSystem::ReadSettings(e.props, e.ctx.source + " " + ElementPath(e.node, e.ctx));
    } catch (const std::exception& ex) {
        // Catching std::exception also covers JSON type errors, such as a "data" that is not a
        // string.
        e.Fail(ex.what());
    }
}

void ReadUIParticle(const ComponentEntry& e) {
    auto* r = e.node.AddComponent<UIParticle>();
    r->SetColor(ColorProp(e, "color", r->color()));
}

void ReadParticleAttractor(const ComponentEntry& e) {
    auto* a = e.node.AddComponent<ParticleAttractor>();
    a->SetStrength(e.Float("strength", a->strength()));
    a->SetDestinationRadius(e.Float("destinationRadius", a->settings().destinationRadius));
}

void ReadSkeletonGraphic(const ComponentEntry& e) {
    auto* g = e.node.AddComponent<SkeletonGraphic>();
    g->SetColor(ColorProp(e, "color", g->color()));
    ApplySkeleton(*g, e);
    // This comes after ApplySkeleton because the bounds depend on the skeleton, skin and pose set
    // there.
    if (e.props.value("matchRectToBounds", false)) g->MatchRectToBounds();
}

void ReadSkeletonAnimation(const ComponentEntry& e) {
    auto* s = e.node.AddComponent<SkeletonAnimation>();
    s->SetColor(ColorProp(e, "color", s->color()));
    ApplySkeleton(*s, e);
}

void ReadVirtualList(const ComponentEntry& e) {
    auto* list = e.node.AddComponent<VirtualList>();
    // A reference, so the assignments below change the component itself.
    auto& s = list->settings();
    s.spacing = e.Float("spacing", s.spacing);
    s.paddingTop = e.Float("paddingTop", s.paddingTop);
    s.paddingBottom = e.Float("paddingBottom", s.paddingBottom);
    s.lookAhead = e.Float("lookAhead", s.lookAhead);
    std::string path = e.props.value("scrollRect", std::string());
    // The callback takes copies of path and source instead of `e`, so it does not need the entry
    // when it runs. The list is held as a plain pointer and has to be alive then.
    e.Reference("scrollRect", [list, path, source = e.ctx.source](GameObject* target) {
        auto* scroll = target->GetComponent<ScrollRect>();
        if (!scroll) Throw(ExceptionKind::InvalidOperation, source + ": no ScrollRect at \"" + path + "\"");
        list->SetScrollRect(scroll);
    });
}

}  // namespace platform
