/*
 * Drives a chest through three states. Initialization leaves the content inactive and the chest
 * transparent, a show starts two fades and a one-shot skeleton animation together and then waits
 * out the animation, and a hide deactivates the content without stopping that wait. The methods
 * share nothing but the settings, and a show checks each reference before use, so a panel without
 * a chest still fades its container in.
 */
#include "combat_presentation/hud/chest_panel.h"

#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"

namespace Game::Hud {

platform::Task<Quendar::Core::Result<>> ChestPanel::InitializeAsync(platform::CancellationToken) {
    if (settings.content) settings.content->SetActive(false);
    if (settings.skeletonChest) {
        settings.skeletonChest->gameObject().SetActive(true);
        settings.skeletonChest->SetColor({0, 0, 0, 0});
    }
    if (settings.alphaContainer) settings.alphaContainer->SetAlpha(0);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ChestPanel::OnShowAsync(platform::CancellationToken token) {
    if (settings.content) settings.content->SetActive(true);
    if (settings.alphaContainer) {
        platform::Tweens::Kill(settings.alphaContainer);
        settings.alphaContainer->SetAlpha(0);
        platform::Tweens::Fade(settings.alphaContainer, 1, 0.15f)->SetEase(platform::Ease::OutQuad);
    }
    auto* chest = settings.skeletonChest;
    if (!chest) co_return;
    chest->SetColor({0, 0, 0, 0});
    // Read once for both the skeleton and the wait below: a 2 s animation at speed 2 is awaited
    // for 1 s. A speed changed midway is not picked up here.
    const float speed = platform::TweenManager::Main().timeScale;
    float end = 0;
    if (auto* state = chest->animationState()) {
        state->ClearTrack(0);
        state->timeScale = speed;
        // Without a state or this animation, end stays 0 and the wait below asks for no time.
        if (auto entry = state->SetAnimation(0, kShowAnimation, false)) end = entry->animationEnd();
        chest->SetSlotsToSetupPose();
        chest->SetMaterialDirty();
    }
    platform::Tweens::Kill(chest);
    auto fade = platform::Tweens::To([chest] { return chest->color(); },
                                     [chest](platform::Color c) { chest->SetColor(c); },
                                     platform::Color{1, 1, 1, 1}, 0.185f);
    fade->From(platform::Color{0, 0, 0, 0});
    // A tween made from a getter and a setter knows no object of its own; this target is what
    // Kill(chest) finds on the next show.
    fade->SetTarget(chest);
    fade->SetLink(&chest->gameObject());
    // A stopped tween speed would never end the wait; the opening then counts as played.
    if (speed > 0) co_await platform::Delay(end / speed, token);
}

platform::Task<> ChestPanel::OnHideAsync(platform::CancellationToken) {
    if (settings.content) settings.content->SetActive(false);
    co_return;
}

std::shared_ptr<platform::Component> ChestPanel::Clone() const {
    auto copy = std::make_shared<ChestPanel>();
    copy->settings = settings;
    return copy;
}

void ChestPanel::RemapReferences(const platform::CloneMap& map) {
    if (settings.content) settings.content = map.Map(settings.content);
    settings.alphaContainer = map.MapComponent(settings.alphaContainer);
    settings.skeletonChest = map.MapComponent(settings.skeletonChest);
}

}  // namespace Game::Hud
