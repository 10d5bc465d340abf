#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/tooltip_types.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
}  // namespace platform

namespace Quendar::Core::Utils {

// A popup tooltip made once and filled from a state record on every show. Each layer it stacks
// gets a full-area mask panel behind it that closes the layer when clicked.
class BaseTooltipPopup : public platform::Component {
public:
    static constexpr const char* kMaskPrefix = "=== Mask: ";

    platform::GameObject* rectContainer = nullptr;
    bool isUseMask = true;
    platform::RectTransform* maskRect = nullptr;
    platform::Button* maskTemplate = nullptr;

    virtual void Initialize();
    virtual platform::Task<> SetupAsync(std::shared_ptr<const ITooltipPopupState> state,
                                        platform::CancellationToken cancellation) = 0;
    virtual void OnShow() {}
    virtual void OnHide() {}

    // The first idle panel, or a new one under maskRect.
    platform::Button* GetDisablePanel();
    // Binds onClose once, whatever listeners the panel had of this popup.
    void InsertMask(platform::GameObject* parent, std::function<void()> onClose);
    void RemoveMask();
    // Panels whose own active flag is set.
    int LayerMarkIndex() const;
    const std::vector<platform::Button*>& maskList() const noexcept { return _maskList; }

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void CopyPopupTo(BaseTooltipPopup& other) const;
    std::vector<platform::Button*> _maskList;
};

}  // namespace Quendar::Core::Utils
