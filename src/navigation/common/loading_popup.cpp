/*
 * Fades the loading overlay by tweening the alpha of its canvas group. Setup puts the alpha at 0
 * and turns the content on, show fades to 1, and hide fades to 0 and then turns the content off.
 * All three first kill the tween running on the group, so a hide during the fade-in starts from
 * the alpha reached so far.
 */
#include "navigation/common/loading_popup.h"

#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Game::Navigation::Common {

platform::Task<> LoadingPopup::SetupAsync(std::shared_ptr<Popup::IPopupState>, platform::CancellationToken) {
    if (auto* group = settings.canvasGroup) {
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    if (settings.rectContent) settings.rectContent->gameObject().SetActive(true);
    co_return;
}

platform::Task<> LoadingPopup::ShowAsync(platform::CancellationToken token) {
    auto* group = settings.canvasGroup;
    if (!group) co_return;
    platform::Tweens::Kill(group);
    auto fade = platform::Tweens::Fade(group, 1, kFade);
    fade->SetLink(&gameObject());
    co_await fade->AwaitCompletion(token);
}

platform::Task<> LoadingPopup::HideAsync(platform::CancellationToken token) {
    if (auto* group = settings.canvasGroup) {
        platform::Tweens::Kill(group);
        auto fade = platform::Tweens::Fade(group, 0, kFade);
        fade->SetLink(&gameObject());
        // The wait ends on the caller's token or on this component's destruction, whichever comes
        // first.
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, GetDestroyCancellationToken()});
        // A cancelled hide ends here and leaves the content on.
        co_await fade->AwaitCompletion(linked.Token());
    }
    if (settings.rectContent) settings.rectContent->gameObject().SetActive(false);
}

std::shared_ptr<platform::Component> LoadingPopup::Clone() const {
    auto copy = std::make_shared<LoadingPopup>();
    copy->settings = settings;
    return copy;
}

// Clone copies the source's pointers as they are; until this has run, the copy would fade the
// source's group.
void LoadingPopup::RemapReferences(const platform::CloneMap& map) {
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
}

}  // namespace Game::Navigation::Common
