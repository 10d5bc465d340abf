/*
 * Stores explicit layout sizes on a node and works out what its parent's layout group should read
 * from it. The setters and the enable and disable hooks mark the shared dirty counter, so the next
 * layout pass picks up the change. The LayoutUtility functions do not read that counter: they walk
 * the node's components on each call and merge what they report.
 */
#include "platform/ui/layout_element.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/layout_dirty.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void LayoutElement::SetIgnoreLayout(bool on) {
    settings_.ignoreLayout = on;
    LayoutDirty::Mark();
}
void LayoutElement::SetMinWidth(float v) {
    settings_.minWidth = v;
    LayoutDirty::Mark();
}
void LayoutElement::SetPreferredWidth(float v) {
    settings_.preferredWidth = v;
    LayoutDirty::Mark();
}
void LayoutElement::SetFlexibleWidth(float v) {
    settings_.flexibleWidth = v;
    LayoutDirty::Mark();
}
void LayoutElement::SetMinHeight(float v) {
    settings_.minHeight = v;
    LayoutDirty::Mark();
}
void LayoutElement::SetPreferredHeight(float v) {
    settings_.preferredHeight = v;
    LayoutDirty::Mark();
}
void LayoutElement::SetFlexibleHeight(float v) {
    settings_.flexibleHeight = v;
    LayoutDirty::Mark();
}
void LayoutElement::OnEnable() {
    LayoutDirty::Mark();
}
void LayoutElement::OnDisable() {
    LayoutDirty::Mark();
}

std::shared_ptr<Component> LayoutElement::Clone() const {
    auto c = std::make_shared<LayoutElement>();
    c->settings_ = settings_;
    return c;
}

namespace LayoutUtility {

namespace {
// Merges one property over the active components. A negative value is skipped before priorities
// are compared, so a LayoutElement that gives only a preferred width does not hide a minimum from
// another component. With 120 at priority 0 and 80 at priority 1 the result is 80; at equal
// priority the larger wins, and with no value given the fallback stands.
template <class Get>
float Combined(const RectTransform& rt, Get get, float fallback) {
    float best = fallback;
    int bestPriority = -1;
    for (auto& c : rt.gameObject().components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform& rt, int axis) {
    return axis == 0 ? Combined(
                           rt, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Combined(
                           rt, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rt, int axis) {
    float pref = axis == 0 ? Combined(
                                 rt, [](ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Combined(
                                 rt, [](ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A minimum above the preferred size wins: preferred 50 with minimum 80 gives 80.
    return std::max(pref, GetMinSize(rt, axis));
}

float GetFlexibleSize(const RectTransform& rt, int axis) {
    return axis == 0 ? Combined(
                           rt, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Combined(
                           rt, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool IgnoresLayout(const RectTransform& rt) {
    // A disabled LayoutElement does not take the node out of its group, even with ignoreLayout
    // set.
    auto* e = rt.gameObject().GetComponent<LayoutElement>();
    return e && e->isActiveAndEnabled() && e->ignoreLayout();
}

}  // namespace LayoutUtility
}  // namespace platform
