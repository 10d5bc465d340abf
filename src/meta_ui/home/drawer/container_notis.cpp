/*
 * Keeps the storage and mail dots in step with two independent flags. SetupAsync subscribes to
 * both and folds the two subscriptions into _disposable, so hide, destruction and the next setup
 * each end them with one call.
 */
#include "meta_ui/home/drawer/container_notis.h"

#include <utility>

#include "meta/mailbox/mails_api.h"
#include "meta/notification/noti_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Game::MetaUI::Home::Drawers {
namespace {

void Show(platform::Image* dot, bool on) {
    if (dot) dot->gameObject().SetActive(on);
}

}  // namespace

platform::Task<> ContainerNotis::SetupAsync(platform::CancellationToken) {
    // Without this a repeated setup would bind new callbacks while the old pair was still active.
    _disposable.Dispose();
    // Each flag tells its current value as it is bound, so the dots are right at once.
    auto storage = std::make_shared<platform::Subscription>(
        RetentionLayer::Notification::NotiSystem::Inventories::HasNotiProperty().Subscribe(
            [this](bool on) { UpdateNotiStorage(on); }));
    auto mail = std::make_shared<platform::Subscription>(
        RetentionLayer::Mails::API::HasNotiProperty().Subscribe([this](bool on) { UpdateNotiMail(on); }));
    // The callback shares ownership of both subscriptions, which keeps them alive after this
    // function returns and until the combined one lets go of them.
    _disposable = platform::Subscription([storage, mail] {
        storage->Dispose();
        mail->Dispose();
    });
    co_return;
}

// The dots keep their last visibility; the next setup brings them up to date.
platform::Task<> ContainerNotis::HideAsync(platform::CancellationToken) {
    _disposable.Dispose();
    co_return;
}

void ContainerNotis::UpdateNotiMail(bool value) {
    Show(imageNotiMail, value);
}

void ContainerNotis::UpdateNotiStorage(bool value) {
    Show(imageNotiStorage, value);
}

// Only the image pointers are copied, so a copy follows neither flag before its own SetupAsync.
std::shared_ptr<platform::Component> ContainerNotis::Clone() const {
    auto copy = std::make_shared<ContainerNotis>();
    copy->imageNotiMail = imageNotiMail;
    copy->imageNotiStorage = imageNotiStorage;
    return copy;
}

void ContainerNotis::RemapReferences(const platform::CloneMap& map) {
    imageNotiMail = map.MapComponent(imageNotiMail);
    imageNotiStorage = map.MapComponent(imageNotiStorage);
}

}  // namespace Game::MetaUI::Home::Drawers
