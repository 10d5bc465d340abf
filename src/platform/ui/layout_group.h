#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"

namespace platform {

class RectTransform;

// Something the layout pass drives: horizontal sizes first (inputs bottom-up, then placement
// top-down), then vertical, so a label's height is measured at the width it was given.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// A row (horizontal) or column (vertical) of the active children that do not ignore layout.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

    // Plain options, changed in place through settings(); SetDirty() after a change.
    struct Settings {
        Padding padding;
        float spacing = 0;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool reverseArrangement = false;
        bool childControlWidth = false, childControlHeight = false;
        bool childForceExpandWidth = true, childForceExpandHeight = true;
        bool childScaleWidth = false, childScaleHeight = false;
    };
    const Settings& settings() const noexcept { return settings_; }
    Settings& settings() noexcept { return settings_; }
    bool isVertical() const noexcept { return vertical_; }
    // Marks the layout dirty after a change to the options.
    void SetDirty();

    float minWidth() const override { return totals_[0][0]; }
    float preferredWidth() const override { return totals_[0][1]; }
    float flexibleWidth() const override { return totals_[0][2]; }
    float minHeight() const override { return totals_[1][0]; }
    float preferredHeight() const override { return totals_[1][1]; }
    float flexibleHeight() const override { return totals_[1][2]; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // For the Clone of a row or column.
    void CopyGroupTo(LayoutGroup& other) const { other.settings_ = settings_; }

private:
    std::vector<RectTransform*> Children() const;
    void ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& pref,
                    float& flex) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;

    Settings settings_;
    bool vertical_;
    float totals_[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    std::shared_ptr<Component> Clone() const override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    std::shared_ptr<Component> Clone() const override;
};

// Sizes its own rect to the min or preferred size on an axis.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    // Plain options, changed in place through settings().
    struct Settings {
        FitMode horizontalFit = FitMode::Unconstrained;
        FitMode verticalFit = FitMode::Unconstrained;
    };
    const Settings& settings() const noexcept { return settings_; }
    Settings& settings() noexcept { return settings_; }

    void CalculateLayoutInput(int) override {}
    void SetLayout(int axis) override;
    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Settings settings_;
};

}  // namespace platform
