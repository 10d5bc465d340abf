/*
 * Shows one token's icon by looking up the grabber row for its id and loading that row's item
 * sprite into the image, and supports being cloned as a prefab.
 */
#include "run_ui/token_queue_element.h"

#include <memory>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/battle/grabber_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Game::RunUI {

platform::Task<> TokenQueueElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    const auto grabbers = Config::Loader::GrabberConfig();
    const Config::GrabberRecord* grabber = grabbers ? (*grabbers)[state.tokenConfigId] : nullptr;
    if (!grabber || !platform::IsAlive(settings.image)) co_return;
    // The load also stops when this element is destroyed, so a cleared token does not go on
    // loading for an image that went with it.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
        settings.image, ResourceUtils::GetItemIconAddress(grabber->iconId), linked.Token());
}

platform::RectTransform* TokenQueueElement::RectTransform() const {
    return platform::AsRect(&gameObject());
}

std::shared_ptr<platform::Component> TokenQueueElement::Clone() const {
    auto copy = std::make_shared<TokenQueueElement>();
    // The copied settings still point at the source's image until RemapReferences swaps in the
    // copy's own.
    copy->settings = settings;
    return copy;
}

void TokenQueueElement::RemapReferences(const platform::CloneMap& map) {
    settings.image = map.MapComponent(settings.image);
}

}  // namespace Game::RunUI
