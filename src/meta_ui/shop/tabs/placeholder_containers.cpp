/*
 * Stands in for shop tabs with a panel that only switches on and off and appends a line to `calls`
 * for set-up, show, hide and recorded entries. The log keeps the order of the calls, so a reader
 * can check the sequence as well as the content. The listener variant adds a preset answer and
 * logs grants in the same list.
 */
#include "meta_ui/shop/tabs/placeholder_containers.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Shop {

platform::Task<Quendar::Core::Result<>> PlaceholderShopContainer::InitializeAsync(
    platform::CancellationToken) {
    // Starts switched off, and unlike the later calls this one leaves no entry in the log.
    gameObject().SetActive(false);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> PlaceholderShopContainer::SetupAsync(platform::CancellationToken) {
    calls.push_back("SetupAsync");
    co_return;
}

void PlaceholderShopContainer::Record(const std::string& entry) {
    calls.push_back(entry);
}

platform::RectTransform* PlaceholderShopContainer::Container() {
    return platform::AsRect(&gameObject());
}

void PlaceholderShopContainer::Show() {
    calls.push_back("Show");
    gameObject().SetActive(true);
}

void PlaceholderShopContainer::Hide() {
    calls.push_back("Hide");
    gameObject().SetActive(false);
}

// Shared by both Clone methods. The log is not copied, so a copy starts with an empty one.
void PlaceholderShopContainer::CopyTo(PlaceholderShopContainer& copy) const {
    copy.textTitle = textTitle;
}

std::shared_ptr<platform::Component> PlaceholderShopContainer::Clone() const {
    auto copy = std::make_shared<PlaceholderShopContainer>();
    CopyTo(*copy);
    return copy;
}

void PlaceholderShopContainer::RemapReferences(const platform::CloneMap& map) {
    textTitle = map.MapComponent(textTitle);
}

bool PlaceholderListenerContainer::CanClaimProfitsImmediately(const std::string&) {
    return answer;
}

void PlaceholderListenerContainer::OnGainingResources(const std::string& key, const std::vector<Resource>&) {
    // Only the key is written, after a space; the resources themselves are not kept.
    calls.push_back("OnGainingResources " + key);
}

std::shared_ptr<platform::Component> PlaceholderListenerContainer::Clone() const {
    auto copy = std::make_shared<PlaceholderListenerContainer>();
    CopyTo(*copy);
    copy->answer = answer;
    return copy;
}

}  // namespace Game::MetaUI::Shop
