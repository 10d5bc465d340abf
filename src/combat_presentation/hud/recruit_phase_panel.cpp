/*
 * Plays the turn banner: it picks three sprites by side, loads them, and runs an opening sequence,
 * with a matching close that ends by deactivating the content. InitializeAsync leaves the content
 * inactive, ShowAsync activates it and HideAsync deactivates it again. No state is kept between
 * calls except in the scene objects themselves.
 */
#include "combat_presentation/hud/recruit_phase_panel.h"

#include <utility>
#include <vector>

#include "combat_presentation/hud/hud_sprites.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Game::Hud {

std::array<std::string, 3> RecruitPhasePanel::SpriteAddresses(EntityType type) {
    switch (type) {
        case EntityType::Player:
            return {"ctn_gen_30-01", "ctn_glow_cb-phase-01", "icon_txt_your-turn"};
        case EntityType::Enemy:
            return {"ctn_gen_30-02", "ctn_glow_cb-phase-02", "icon_txt_enemy-turn"};
        default:
            return {};
    }
}

platform::Task<Quendar::Core::Result<>> RecruitPhasePanel::InitializeAsync(platform::CancellationToken) {
    if (settings.rectContent) settings.rectContent->gameObject().SetActive(false);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> RecruitPhasePanel::ShowAsync(EntityType type, platform::CancellationToken token) {
    auto* rect = settings.rectContent;
    if (settings.alphaContent) {
        // Made transparent before the content is activated, so the last side's sprites are not
        // seen while the new ones load.
        settings.alphaContent->SetAlpha(0);
        platform::Tweens::Kill(settings.alphaContent);
    }
    if (rect) rect->gameObject().SetActive(true);
    const auto addresses = SpriteAddresses(type);
    // An unsupported type gives three empty strings, so testing the first is enough.
    if (addresses[0].empty()) {
        platform::Console::Log("Type not supported");
        if (rect) rect->gameObject().SetActive(false);
        co_return;
    }
    std::vector<platform::Task<platform::SpritePtr>> loads;
    for (const auto& address : addresses) loads.push_back(LoadSpriteByAddressAsync(address, token));
    // Results come in the order of the addresses, which the indices below rely on: background,
    // glow, icon.
    auto sprites = co_await platform::WhenAll(std::move(loads));
    if (settings.imageBg) settings.imageBg->SetSprite(sprites[0]);
    if (settings.imageGlow) settings.imageGlow->SetSprite(sprites[1]);
    if (settings.imageIcon) {
        settings.imageIcon->SetSprite(sprites[2]);
        // Fits the icon to its new sprite, so one side's text is not stretched to the size of the
        // other's.
        settings.imageIcon->SetNativeSize();
    }
    if (!rect) co_return;
    // A tween still running on the rect would overwrite the start values set next.
    platform::Tweens::Kill(rect);
    rect->SetLocalScale({0, 0, 0});
    rect->SetSizeDelta({rect->sizeDelta().x, kClosedHeight});
    auto sequence = platform::Tweens::Sequence();
    if (settings.alphaContent) sequence->Join(platform::Tweens::Fade(settings.alphaContent, 1, 0.22f));
    // Height runs from 20 to 185 while x runs to 0 from the width kept above. The fade takes 0.22
    // s of the 0.3 s, so the banner is opaque before it is fully open.
    sequence->Join(platform::Tweens::SizeDelta(rect, {0, kOpenHeight}, 0.3f));
    auto grow = platform::Tweens::Scale(rect, 1.0f, 0.3f);
    // OutBack overshoots: the scale goes a little past 1 and then settles.
    grow->SetEase(platform::Ease::OutBack);
    sequence->Join(grow);
    co_await sequence->AwaitCompletion(token);
}

platform::Task<> RecruitPhasePanel::HideAsync(platform::CancellationToken token) {
    auto* rect = settings.rectContent;
    auto sequence = platform::Tweens::Sequence();
    if (settings.alphaContent) sequence->Join(platform::Tweens::Fade(settings.alphaContent, 0, 0.2f));
    if (rect) {
        auto shrink = platform::Tweens::SizeDelta(rect, {0, kClosedHeight}, 0.4f);
        // The height dips below 20 before it settles, but the fade is over after 0.2 of the 0.4 s,
        // so with a canvas group set the dip is not seen.
        shrink->SetEase(platform::Ease::OutBack);
        sequence->Join(shrink);
    }
    co_await sequence->AwaitCompletion(token);
    if (rect) rect->gameObject().SetActive(false);
}

std::shared_ptr<platform::Component> RecruitPhasePanel::Clone() const {
    auto copy = std::make_shared<RecruitPhasePanel>();
    copy->settings = settings;
    return copy;
}

void RecruitPhasePanel::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.imageBg = map.MapComponent(settings.imageBg);
    settings.imageGlow = map.MapComponent(settings.imageGlow);
    settings.imageIcon = map.MapComponent(settings.imageIcon);
}

}  // namespace Game::Hud
