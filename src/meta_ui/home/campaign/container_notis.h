#pragma once

#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Image;
}

namespace Game::MetaUI::Home {

// The red dots of the campaign view's button bar, each following the meta game's reactive flags.
// The idle and seven-day dots start following once their feature turns active and keep their
// look until then. Every binding, the late ones too, ends at the next setup, at hide and when
// the container goes.
class ContainerNotis final : public platform::Component {
public:
    platform::Image* imageNotiIdleReward = nullptr;
    platform::Image* imageNotiChapterReward = nullptr;
    platform::Image* imageNotiDrawer = nullptr;
    platform::Image* imageNotiPrivilegeCard = nullptr;
    platform::Image* imageNotiSevenDay = nullptr;

    platform::Task<> SetupAsync(platform::CancellationToken token);
    platform::Task<> HideAsync(platform::CancellationToken token);

    void UpdateNotiIdleReward(bool on) { Show(imageNotiIdleReward, on); }
    void UpdateNotiSevenDay(bool on) { Show(imageNotiSevenDay, on); }
    void UpdateNotiChapterReward(bool on) { Show(imageNotiChapterReward, on); }
    void UpdateNotiDrawer(bool on) { Show(imageNotiDrawer, on); }
    void UpdateNotiPrivilegeCard(bool on) { Show(imageNotiPrivilegeCard, on); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    static void Show(platform::Image* dot, bool on);
    void Dispose();

    // Shared with the late bindings' callbacks, which add to it while it lives.
    std::shared_ptr<std::vector<platform::Subscription>> _disposable =
        std::make_shared<std::vector<platform::Subscription>>();
};

}  // namespace Game::MetaUI::Home
