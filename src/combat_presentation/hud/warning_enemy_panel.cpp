/*
 * Shows and hides a warning by pairing an object's active flag with the alpha of a canvas group.
 * InitializeAsync puts both in the hidden state, OnShow activates the object before fading in, and
 * OnHide deactivates it after fading out. Either reference may be null, and its part is then
 * skipped.
 */
#include "combat_presentation/hud/warning_enemy_panel.h"

#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"

namespace Game::Hud {

platform::Task<Quendar::Core::Result<>> WarningEnemyPanel::InitializeAsync(platform::CancellationToken) {
    if (settings.alphaContent) settings.alphaContent->SetAlpha(0);
    if (settings.warningObject) settings.warningObject->SetActive(false);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> WarningEnemyPanel::OnShow(platform::CancellationToken token) {
    if (settings.alphaContent) {
        // A fade-out still running would keep writing the alpha and fight the new fade, so it is
        // stopped before the reset to 0.
        platform::Tweens::Kill(settings.alphaContent);
        settings.alphaContent->SetAlpha(0);
    }
    if (settings.warningObject) settings.warningObject->SetActive(true);
    if (settings.alphaContent)
        co_await platform::Tweens::Fade(settings.alphaContent, 1, kFadeIn)->AwaitCompletion();
    co_await platform::Delay(kHold, token);
}

platform::Task<> WarningEnemyPanel::OnHide(platform::CancellationToken token) {
    if (settings.alphaContent) {
        // Stops a running fade without resetting the alpha, so the fade-out starts from whatever
        // value is showing.
        platform::Tweens::Kill(settings.alphaContent);
        co_await platform::Tweens::Fade(settings.alphaContent, 0, kFadeOut)->AwaitCompletion(token);
    }
    if (settings.warningObject) settings.warningObject->SetActive(false);
}

std::shared_ptr<platform::Component> WarningEnemyPanel::Clone() const {
    auto copy = std::make_shared<WarningEnemyPanel>();
    copy->settings = settings;
    return copy;
}

void WarningEnemyPanel::RemapReferences(const platform::CloneMap& map) {
    if (settings.warningObject) settings.warningObject = map.Map(settings.warningObject);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
}

}  // namespace Game::Hud
