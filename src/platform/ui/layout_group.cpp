/*
 * Measures and places a row or column of children one axis at a time, and can fit a rect to its
 * own content. CalculateLayoutInput must run for an axis before SetLayout does, because it fills
 * the totals_ that SetLayout spreads over the real size. Nested groups report those same totals as
 * their own sizes, so inner groups have to be measured before outer ones. Both steps take their
 * children from Children and their sizes from ChildSizes, which keeps the totals and the placement
 * in agreement.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/layout_dirty.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void LayoutGroup::SetDirty() {
    LayoutDirty::Mark();
}
void LayoutGroup::OnEnable() {
    LayoutDirty::Mark();
}
void LayoutGroup::OnDisable() {
    LayoutDirty::Mark();
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().children()) {
        if (!child->IsAlive() || !child->activeInHierarchy()) continue;
        auto* rt = AsRect(child.get());
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        out.push_back(rt);
    }
    return out;
}

// Reads the anchor's number as row * 3 + column, so it depends on the order of the enum. Value 5
// is column 2 and row 1, giving 1.0 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(settings_.childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void LayoutGroup::ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min,
                             float& pref, float& flex) const {
    // A child the group does not control counts with its current sizeDelta as both minimum and
    // preferred, so it neither shrinks nor grows.
    if (!control) {
        min = pref = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives even an uncontrolled child a share of spare room. Its slot then grows
    // while its own size stays, and SetLayout aligns it inside the slot.
    if (expand) flex = std::max(flex, 1.0f);
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    float pad = axis == 0 ? settings_.padding.horizontal() : settings_.padding.vertical();
    bool control = axis == 0 ? settings_.childControlWidth : settings_.childControlHeight;
    bool expand = axis == 0 ? settings_.childForceExpandWidth : settings_.childForceExpandHeight;
    // True for the height of a row and the width of a column. There the largest child decides the
    // total; on the other axis the children add up.
    bool across = vertical_ != (axis == 1);  // the axis across the row
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    auto children = Children();
    for (auto* child : children) {
        float min, pref, flex;
        ChildSizes(*child, axis, control, expand, min, pref, flex);
        float scale = (axis == 0 ? settings_.childScaleWidth : settings_.childScaleHeight)
                          ? (axis == 0 ? child->localScale().x : child->localScale().y)
                          : 1.0f;
        min *= scale, pref *= scale, flex *= scale;
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + settings_.spacing;
            totalPref += pref + settings_.spacing;
            totalFlex += flex;
        }
    }
    // Each child added one spacing, but n children have n - 1 gaps, so the last is taken off.
    // Preferred widths 100 and 40 with padding 20 and spacing 20 give 20 + 120 + 60 - 20 = 180.
    if (!across && !children.empty()) {
        totalMin -= settings_.spacing;
        totalPref -= settings_.spacing;
    }
    // Keeps preferred from falling below minimum, so the range SetLayout interpolates over is not
    // negative.
    totalPref = std::max(totalMin, totalPref);
    totals_[axis][0] = totalMin;
    totals_[axis][1] = totalPref;
    totals_[axis][2] = totalFlex;
}

// Returns where content starts, counted from the left or top edge. In a width of 200 with 10 of
// padding on each side, content of 80 needs 100; centred, it starts at 10 + 100 * 0.5 = 60.
// Content that is too large makes the leftover negative, so a centred block sticks out on both
// sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    auto& rt = static_cast<RectTransform&>(transform());
    float required =
        requiredWithoutPadding + (axis == 0 ? settings_.padding.horizontal() : settings_.padding.vertical());
    float available = axis == 0 ? rt.rect().width : rt.rect().height;
    return (axis == 0 ? settings_.padding.left : settings_.padding.top) +
           (available - required) * AlignmentOnAxis(axis);
}

namespace {
// Children are placed from the parent's top-left corner; pos runs right (x) or down (y).
void Place(RectTransform& child, int axis, float pos, float size, bool setSize) {
    // Both anchors are put on one edge of this axis so that sizeDelta is the child's size there.
    // The other axis keeps its anchors.
    Vector2 aMin = child.anchorMin(), aMax = child.anchorMax();
    if (axis == 0) {
        aMin.x = aMax.x = 0;
    } else {
        aMin.y = aMax.y = 1;
    }
    child.SetAnchors(aMin, aMax);
    Vector2 sd = child.sizeDelta();
    if (setSize) (axis == 0 ? sd.x : sd.y) = size;
    child.SetSizeDelta(sd);
    // The anchored position refers to the pivot, so the pivot's share of the scaled size is added.
    // At pos 10, size 100, pivot 0.5 and scale 1, x is 60. For y the values run upward, hence the
    // minus signs and 1 - pivot.
    Vector2 ap = child.anchoredPosition();
    float s = axis == 0 ? sd.x : sd.y;
    float scale = axis == 0 ? child.localScale().x : child.localScale().y;
    if (axis == 0)
        ap.x = pos + s * child.pivot().x * scale;
    else
        ap.y = -pos - s * (1 - child.pivot().y) * scale;
    child.SetAnchoredPosition(ap);
}
}  // namespace

void LayoutGroup::SetLayout(int axis) {
    auto& rt = static_cast<RectTransform&>(transform());
    float size = axis == 0 ? rt.rect().width : rt.rect().height;
    bool control = axis == 0 ? settings_.childControlWidth : settings_.childControlHeight;
    bool expand = axis == 0 ? settings_.childForceExpandWidth : settings_.childForceExpandHeight;
    bool useScale = axis == 0 ? settings_.childScaleWidth : settings_.childScaleHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    float pad = axis == 0 ? settings_.padding.horizontal() : settings_.padding.vertical();
    auto children = Children();
    // Only placement is reversed; the totals do not depend on the order of the children.
    if (settings_.reverseArrangement) std::reverse(children.begin(), children.end());
    auto scaleOf = [&](RectTransform& c) {
        return useScale ? (axis == 0 ? c.localScale().x : c.localScale().y) : 1.0f;
    };
    if (across) {
        float inner = size - pad;
        for (auto* child : children) {
            float min, pref, flex;
            ChildSizes(*child, axis, control, expand, min, pref, flex);
            float scale = scaleOf(*child);
            float required = std::clamp(inner, min, flex > 0 ? size : pref);
            float start = StartOffset(axis, required * scale);
            if (control) {
                Place(*child, axis, start, required, true);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is shifted within its slot: own size 50 in a slot
                // of 90, centred, moves 20 further.
                Place(*child, axis, start + (required - own) * alignment * scale, 0, false);
            }
        }
        return;
    }
    float pos = axis == 0 ? settings_.padding.left : settings_.padding.top;
    float totalMin = totals_[axis][0], totalPref = totals_[axis][1], totalFlex = totals_[axis][2];
    float flexMultiplier = 0;
    // Room beyond the preferred total either shifts the whole block by the alignment, when no
    // child is flexible, or is shared out by flexible weight. The padding is subtracted for
    // StartOffset because that adds it again.
    float surplus = size - totalPref;
    if (surplus > 0) {
        if (totalFlex == 0)
            pos = StartOffset(axis, totalPref - pad);
        else
            flexMultiplier = surplus / totalFlex;
    }
    float lerp = 0;
    // Between minimum and preferred, each child grows by the same fraction of its own range. With
    // totals 100 and 180 and a size of 140 the fraction is 0.5. Equal totals skip the division by
    // zero.
    if (totalMin != totalPref) lerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    for (auto* child : children) {
        float min, pref, flex;
        ChildSizes(*child, axis, control, expand, min, pref, flex);
        float scale = scaleOf(*child);
        float childSize = min + (pref - min) * lerp + flex * flexMultiplier;
        if (control) {
            Place(*child, axis, pos, childSize, true);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            Place(*child, axis, pos + (childSize - own) * alignment * scale, 0, false);
        }
        // The step uses the scaled size, as the totals did.
        pos += childSize * scale + settings_.spacing;
    }
}

std::shared_ptr<Component> HorizontalLayoutGroup::Clone() const {
    auto g = std::make_shared<HorizontalLayoutGroup>();
    // The totals are not copied; the clone's stay 0 until it is measured.
    CopyGroupTo(*g);
    return g;
}

std::shared_ptr<Component> VerticalLayoutGroup::Clone() const {
    auto g = std::make_shared<VerticalLayoutGroup>();
    CopyGroupTo(*g);
    return g;
}

// Reads the sizes reported by components on its own node, such as a text or a layout group, so
// those must be measured for this axis first.
void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? settings_.horizontalFit : settings_.verticalFit;
    if (mode == FitMode::Unconstrained) return;
    auto* rt = AsRect(&transform());
    if (!rt) return;
    float v = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                       : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, v);
}

void ContentSizeFitter::OnEnable() {
    LayoutDirty::Mark();
}
void ContentSizeFitter::OnDisable() {
    LayoutDirty::Mark();
}

std::shared_ptr<Component> ContentSizeFitter::Clone() const {
    auto f = std::make_shared<ContentSizeFitter>();
    f->settings_ = settings_;
    return f;
}

}  // namespace platform
