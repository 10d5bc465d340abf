/*
 * Runs one tappable avatar. Set-up stores the state and loads the matching sprite, a tap is passed
 * to the callback held in that state, and the owner moves the highlight by calling SetSelection.
 * The button listener reads the state at the time of the tap, so one registration serves every
 * later set-up. A tap alone does not change the selection.
 */
#include "run_ui/popups/enemy_intent/selection_element.h"

#include <utility>

#include "config/types/actor_state.h"
#include "kit/addresses/resource_utils.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "widgets/color_utils.h"
#include "widgets/item_icon_element.h"

namespace Game::RunUI {

platform::Task<Quendar::Core::Result<>> SelectionElement::InitializeAsync(platform::CancellationToken) {
    if (settings.btnOnClick) {
        // Dropping this element's earlier listener first keeps a repeated initialisation from
        // reporting one tap twice.
        settings.btnOnClick->onClick.RemoveListener(this);
        settings.btnOnClick->onClick.AddListener(this, [this] { OnClickEnemy(); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> SelectionElement::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    transform().SetLocalScale({1, 1, 1});
    // The highlight starts clear as well as inactive, so the first selection fades it in from
    // nothing.
    if (auto* highlight = settings.imageSelection) {
        highlight->SetColor(Widgets::ColorUtils::WhiteClear);
        highlight->gameObject().SetActive(false);
    }
    const std::string address = ResourceUtils::GetIconAvatarAddress(
        _state.enemyConfigId.MainId(), ActorState::Emotion::Normal, ActorState::Style::InSide);
    auto sprite = co_await Widgets::LoadSpriteByAddress(address);
    // The image can be destroyed while the load is awaited, hence the check after it. If no sprite
    // comes back, the image keeps the one it had.
    if (sprite && platform::IsAlive(settings.imageEnemy)) settings.imageEnemy->SetSprite(std::move(sprite));
}

void SelectionElement::SetSelection(bool isSelect) {
    auto* highlight = settings.imageSelection;
    if (highlight) {
        platform::Tweens::Kill(highlight);
        highlight->gameObject().SetActive(true);
    }
    // A quick change of selection would otherwise leave two tweens pulling the scale to different
    // targets.
    platform::Tweens::Kill(&transform());
    if (isSelect) {
        if (highlight) platform::Tweens::ColorTo(highlight, platform::Color(1, 1, 1, 1), 0.2f);
        platform::Tweens::Scale(&transform(), kSelectedScale, 0.3f)->SetEase(platform::Ease::OutBack);
    } else {
        // Deselecting only fades: the highlight object stays active at alpha 0.
        if (highlight) platform::Tweens::Fade(highlight, 0, 0.2f);
        platform::Tweens::Scale(&transform(), 1, 0.2f);
    }
}

void SelectionElement::OnClickEnemy() {
    if (_state.onClick) _state.onClick(*this);
}

std::shared_ptr<platform::Component> SelectionElement::Clone() const {
    // The state and the listener are not copied, so a clone needs its own initialisation and
    // set-up.
    auto copy = std::make_shared<SelectionElement>();
    copy->settings = settings;
    return copy;
}

void SelectionElement::RemapReferences(const platform::CloneMap& map) {
    settings.imageEnemy = map.MapComponent(settings.imageEnemy);
    settings.btnOnClick = map.MapComponent(settings.btnOnClick);
    settings.imageSelection = map.MapComponent(settings.imageSelection);
}

}  // namespace Game::RunUI
