/*
 * Shows the current battle speed as words and a picture, and steps it when the button is pressed.
 * The settings service holds the stored choice and applies the time scales; the component keeps
 * only the index it shows. Initialisation must run first, because it connects the button and reads
 * the stored index.
 */
#include "combat_presentation/hud/button_game_speed.h"

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/tasks/detached.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/settings/settings_api.h"

namespace Game::Hud {

using SettingsApi = GameSystem::Settings::API;

platform::Task<Quendar::Core::Result<>> ButtonGameSpeed::InitializeAsync(platform::CancellationToken) {
    if (settings.button)
        Quendar::Core::Utils::UIUtils::Inject(*settings.button, this, [this] { OnClickChangeGameSpeed(); });
    SettingsApi::UpdateTimeScale();
    _currentSpeedIndex = SettingsApi::GetSpeedIndex();
    UpdateGameSpeed();
    co_return Quendar::Core::Result<>::Ok();
}

void ButtonGameSpeed::OnClickChangeGameSpeed() {
    // UpdateGameSpeed shows whatever the field holds after this call.
    SettingsApi::IncreaseSpeedIndex(_currentSpeedIndex);
    UpdateGameSpeed();
}

void ButtonGameSpeed::UpdateGameSpeed() {
    ShowIcon(_currentSpeedIndex);
}

void ButtonGameSpeed::Dispose() {
    SettingsApi::DisposeCombat();
    // Only the display goes back to 1; _currentSpeedIndex keeps its value.
    ShowIcon(1);
}

void ButtonGameSpeed::ShowIcon(int32_t index) {
    const std::string icon = ResourceUtils::GetButtonSpeedIcon(index);
    // Index 2 reads "x2". The text is set at once, whatever happens to the picture.
    if (platform::IsAlive(settings.textSpeed)) settings.textSpeed->SetText("x" + std::to_string(index));
    // An icon not drawn yet would show the missing picture under the words.
    if (platform::IsAlive(settings.imageSpeed))
        settings.imageSpeed->gameObject().SetActive(platform::AssetCatalogue::Main().Find(icon).has_value());
    // Nobody awaits the load, so failures go to the log, and OnDestroy cancels it through the
    // token.
    platform::LogFailures(Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
                              settings.imageSpeed, icon, lifetime_.Token()))
        .Forget();
}

std::shared_ptr<platform::Component> ButtonGameSpeed::Clone() const {
    auto copy = std::make_shared<ButtonGameSpeed>();
    // The copied pointers still name the original's parts until RemapReferences runs; the index
    // and the cancellation source start fresh.
    copy->settings = settings;
    return copy;
}

void ButtonGameSpeed::RemapReferences(const platform::CloneMap& map) {
    settings.button = map.MapComponent(settings.button);
    settings.imageSpeed = map.MapComponent(settings.imageSpeed);
    settings.textSpeed = map.MapComponent(settings.textSpeed);
}

}  // namespace Game::Hud
