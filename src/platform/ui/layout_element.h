#pragma once

#include "platform/scene/component.h"

namespace platform {

class RectTransform;

// What a layout group reads of a child. A negative value means "not given".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Higher priority values win over lower ones; a layout element's own settings come first.
    virtual int layoutPriority() const { return 0; }
};

// Explicit sizes for a child of a layout group; ignoreLayout takes it out of the group.
class LayoutElement : public Component, public ILayoutElement {
public:
    struct Settings {
        bool ignoreLayout = false;
        float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
        float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
    };
    const Settings& settings() const noexcept { return settings_; }

    bool ignoreLayout() const noexcept { return settings_.ignoreLayout; }
    void SetIgnoreLayout(bool on);
    float minWidth() const override { return settings_.minWidth; }
    float preferredWidth() const override { return settings_.preferredWidth; }
    float flexibleWidth() const override { return settings_.flexibleWidth; }
    float minHeight() const override { return settings_.minHeight; }
    float preferredHeight() const override { return settings_.preferredHeight; }
    float flexibleHeight() const override { return settings_.flexibleHeight; }
    int layoutPriority() const override { return 1; }
    void SetMinWidth(float v);
    void SetPreferredWidth(float v);
    void SetFlexibleWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleHeight(float v);

    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Settings settings_;
};

// The combined sizes of a node for its parent's layout group: per property the highest-priority
// value given; preferred is at least min.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rt, int axis);
float GetPreferredSize(const RectTransform& rt, int axis);
float GetFlexibleSize(const RectTransform& rt, int axis);
bool IgnoresLayout(const RectTransform& rt);
}  // namespace LayoutUtility

}  // namespace platform
