/*
 * Fills and sizes a popup that describes a single resource: name, description, a block with its
 * type and amount, and an optional block of sources. EconomyInfoPopup::SetupAsync takes the
 * resource from the popup state, passes it to the info container and waits for both containers. It
 * then adds up their heights and the description's to size the content. The sources container
 * reports its height through a stored size, so it must be set up before that sum.
 */
#include "meta_ui/shop/popups/economy_info_popup.h"

#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "navigation/common/popup_tweening.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/economy_element.h"

namespace Game::MetaUI::Shop {

using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

// ---- ContainerInfo ----

platform::Task<> ContainerInfo::SetupAsync(State state, platform::CancellationToken token) {
    // The type is shown as the enum value's name.
    if (settings.textItemType) settings.textItemType->SetText(platform::EnumName(state.resource.type));
    // The number is the amount carried by the given resource; 25 is shown as kStockPrefix followed
    // by 25.
    if (settings.textItemStock)
        settings.textItemStock->SetText(kStockPrefix + std::to_string(state.resource.amount));
    // The element is set up detached, so the popup's setup and its height calculation do not wait
    // for it. Failures go to LogFailures instead of reaching the caller.
    if (platform::IsAlive(settings.resourceElement))
        platform::LogFailures(
            settings.resourceElement->SetupAsync(
                std::make_shared<::Game::Widgets::EconomyElementState>(0, state.resource), token))
            .Forget();
    co_return;
}

std::shared_ptr<platform::Component> ContainerInfo::Clone() const {
    auto copy = std::make_shared<ContainerInfo>();
    copy->settings = settings;
    return copy;
}

void ContainerInfo::RemapReferences(const platform::CloneMap& map) {
    settings.resourceElement = map.MapComponent(settings.resourceElement);
    settings.textItemType = map.MapComponent(settings.textItemType);
    settings.textItemStock = map.MapComponent(settings.textItemStock);
}

// ---- ContainerSources ----

platform::Task<> ContainerSources::SetupAsync(State state, platform::CancellationToken) {
    // Without sources the block is hidden and its size set to 0. The reset matters when the
    // container is reused, since an old size would still be added to the popup's height.
    if (state.sources.empty()) {
        _size = 0;
        gameObject().SetActive(false);
        co_return;
    }
    gameObject().SetActive(true);
    // The size is the height of the block's own rect, whatever the number of sources.
    _size = platform::AsRect(&gameObject())->rect().height;
}

// Only the settings are copied. The measured size is not, so a clone has to be set up before its
// size is used.
std::shared_ptr<platform::Component> ContainerSources::Clone() const {
    auto copy = std::make_shared<ContainerSources>();
    copy->settings = settings;
    return copy;
}

void ContainerSources::RemapReferences(const platform::CloneMap& map) {
    auto rect = [&](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    rect(settings.rectTitle);
    settings.textTitle = map.MapComponent(settings.textTitle);
    rect(settings.rectDivideTitle);
    settings.scrollRect = map.MapComponent(settings.scrollRect);
}

// ---- EconomyInfoPopup ----

platform::Task<Quendar::Core::Result<>> EconomyInfoPopup::InitializeAsync(platform::CancellationToken token) {
    if (settings.btnHide) Quendar::Core::Utils::UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> EconomyInfoPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                              platform::CancellationToken token) {
    // The resource is copied out because the popup keeps no reference to its state; the copy lives
    // in the coroutine across the await below.
    const Resource resource = PopupStateOf<State>(state)->resource;
    if (settings.popupTweening) settings.popupTweening->Setup();
    gameObject().SetActive(true);
    auto [name, description] = Operations::GetResourceTooltipTexts(resource);
    if (settings.textName) settings.textName->SetText(std::move(name));
    if (settings.textDescription) settings.textDescription->SetText(std::move(description));
    // Linking the tokens lets either the caller or the popup's destruction cancel the container
    // setups.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    if (settings.containerInfo)
        setups.push_back(settings.containerInfo->SetupAsync({resource}, linked.Token()));
    // The sources container gets a default state on each setup; whether it shows depends on that
    // state's source list.
    if (settings.containerSources)
        setups.push_back(settings.containerSources->SetupAsync({}, linked.Token()));
    // The heights are read after this await, because the sources container writes its size during
    // its setup.
    co_await platform::WhenAll(std::move(setups));
    if (!settings.rectContent) co_return;
    // Missing parts count as 0. With info 200, text 90 and sources 150 the content is 440 high.
    // With sources 0 it is 290 plus kBottomSpacing, which stands in at the bottom for the absent
    // block.
    const float info =
        settings.containerInfo ? platform::AsRect(&settings.containerInfo->gameObject())->rect().height : 0;
    const float text = settings.textDescription ? settings.textDescription->preferredHeight() : 0;
    const float sources = settings.containerSources ? settings.containerSources->Size() : 0;
    settings.rectContent->SetSizeWithCurrentAnchors(
        platform::RectAxis::Vertical, info + text + sources + (sources <= 0 ? kBottomSpacing : 0));
}

platform::Task<> EconomyInfoPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The tween also stops when the popup is destroyed, while the base step gets the caller's
    // token alone and runs only after the tween has finished.
    if (settings.popupTweening) co_await settings.popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> EconomyInfoPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The closing tween is awaited first, so the base class hides the popup only once the
    // animation is over.
    if (settings.popupTweening) co_await settings.popupTweening->Hide(linked.Token());
    co_await BasePopup::HideAsync(token);
}

std::shared_ptr<platform::Component> EconomyInfoPopup::Clone() const {
    auto copy = std::make_shared<EconomyInfoPopup>();
    copy->settings = settings;
    return copy;
}

// Redirects the pointers that Clone copied to the matching parts of the cloned tree. A new pointer
// in the settings needs a line here, or the clone would go on driving the source's widget.
void EconomyInfoPopup::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.containerInfo = map.MapComponent(settings.containerInfo);
    settings.containerSources = map.MapComponent(settings.containerSources);
    settings.textName = map.MapComponent(settings.textName);
    settings.textDescription = map.MapComponent(settings.textDescription);
    settings.btnHide = map.MapComponent(settings.btnHide);
}

}  // namespace Game::MetaUI::Shop
