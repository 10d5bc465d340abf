#pragma once

#include <memory>

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Image;
}

namespace Game::MetaUI::Home::Drawers {

// The drawer's two red dots (not the campaign bar's namesake): storage follows the inventory's
// flag, mail the mailbox's. Both follow from each setup until
// the hide or the element's end; a missing dot image is left alone.
class ContainerNotis final : public platform::Component {
public:
    platform::Image* imageNotiMail = nullptr;
    platform::Image* imageNotiStorage = nullptr;

    platform::Task<> SetupAsync(platform::CancellationToken token);
    platform::Task<> HideAsync(platform::CancellationToken token);
    void UpdateNotiMail(bool value);
    void UpdateNotiStorage(bool value);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { _disposable.Dispose(); }

private:
    platform::Subscription _disposable;
};

}  // namespace Game::MetaUI::Home::Drawers
