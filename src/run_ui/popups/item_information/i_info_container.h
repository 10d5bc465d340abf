#pragma once

#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::RunUI {

// One section of the item information popup: the room it takes in the popup's stack (0: none),
// its inner layout and its part of the popup's show and hide motions.
class IInfoContainer {
public:
    virtual ~IInfoContainer() = default;
    float Height = 0;
    virtual void SetupPosition() = 0;
    virtual platform::Task<> ShowMotion(platform::CancellationToken token) = 0;
    virtual platform::Task<> HideMotion(platform::CancellationToken token) = 0;
};

// The parts every section has; its motions complete at once unless it says otherwise.
class InfoContainer : public platform::Component, public IInfoContainer {
public:
    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;

    void SetupPosition() override {}
    platform::Task<> ShowMotion(platform::CancellationToken) override { co_return; }
    platform::Task<> HideMotion(platform::CancellationToken) override { co_return; }

protected:
    void CopyContainerTo(InfoContainer& other) const {
        other.rectContent = rectContent;
        other.alphaContent = alphaContent;
    }
    void RemapContainer(const platform::CloneMap& map);
};

}  // namespace Game::RunUI
