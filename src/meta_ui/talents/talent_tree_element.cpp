/*
 * Drives one row of the talent tree list: it spreads the row's state over two icons and the level
 * badge, and sends icon taps back to the callback stored in that state. SetupAsync and
 * UpdateStateAsync both store the new state first and then derive the icon states from it; the
 * first loads pictures, the second changes the lock visuals of the icons. Both end in
 * SetupLevelIconAsync, which reads the same stored state. Icons, image or text that are not alive
 * are skipped.
 */
#include "meta_ui/talents/talent_tree_element.h"

#include <string>
#include <utility>
#include <vector>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"

namespace Game::Frontend::UI::View::TalentTrees::Elements {
namespace {}  // namespace

platform::Task<Quendar::Core::Result<>> TalentTreeElement::InitializeAsync(
    platform::CancellationToken token) {
    // DropResult turns the icons' results into plain tasks for WhenAll, so the row returns Ok
    // whatever an icon reports.
    std::vector<platform::Task<>> icons;
    for (TalentIconElement* element : {statIconElement, perkIconElement})
        if (platform::IsAlive(element))
            icons.push_back(::Game::Widgets::UIOperations::DropResult(element->InitializeAsync(token)));
    co_await platform::WhenAll(std::move(icons));
    co_return Quendar::Core::Result<>::Ok();
}

// The node comes from the caller, but index, unlock level and tooltip close come from TalentState,
// so that must be set first. The click goes through this row, which lets OnClickTalentIcon add the
// row to the callback.
TalentIconElement::State TalentTreeElement::IconState(const TalentIconElement::TalentNode& node) {
    TalentIconElement::State state;
    state.index = TalentState.index;
    state.unlockLevel = TalentState.unlockLevel;
    state.talentNode = node;
    state.onClick = platform::Delegate<TalentIconElement::TalentNode, TalentIconElement*>::Bind(
        this, &TalentTreeElement::OnClickTalentIcon);
    state.onHideToolTip = TalentState.onHideToolTip;
    return state;
}

platform::Task<> TalentTreeElement::SetupAsync(State state, platform::CancellationToken token) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {std::move(token), GetDestroyCancellationToken()});
    TalentState = std::move(state);
    std::vector<platform::Task<>> parts;
    if (platform::IsAlive(statIconElement))
        parts.push_back(statIconElement->SetupAsync(IconState(TalentState.coreTalent), linked.Token()));
    if (platform::IsAlive(perkIconElement))
        parts.push_back(perkIconElement->SetupAsync(IconState(TalentState.perkTalent), linked.Token()));
    // The badge follows the core's lock state; the perk's has no part in it.
    parts.push_back(SetupLevelIconAsync(TalentState.coreTalent.lockState, linked.Token()));
    co_await platform::WhenAll(std::move(parts));
}

// Not a coroutine itself: state and icons have changed by the time it returns, and the task covers
// the badge alone.
platform::Task<> TalentTreeElement::UpdateStateAsync(State state) {
    TalentState = std::move(state);
    if (platform::IsAlive(statIconElement)) statIconElement->UpdateState(IconState(TalentState.coreTalent));
    if (platform::IsAlive(perkIconElement)) perkIconElement->UpdateState(IconState(TalentState.perkTalent));
    return SetupLevelIconAsync(TalentState.coreTalent.lockState, GetDestroyCancellationToken());
}

platform::Task<> TalentTreeElement::SetupLevelIconAsync(LockState lockState,
                                                        platform::CancellationToken token) {
    const bool shown = TalentState.unlockLevel > 0;
    if (platform::IsAlive(levelImage)) levelImage->gameObject().SetActive(shown);
    if (platform::IsAlive(levelText)) levelText->SetText(std::to_string(TalentState.unlockLevel));
    // A hidden badge loads no picture, though its text is still written, for example "-1".
    if (shown && platform::IsAlive(levelImage))
        co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            levelImage, ResourceUtils::GetNumberBorderTalentTreeAddress(lockState), std::move(token));
}

void TalentTreeElement::OnClickTalentIcon(TalentIconElement::TalentNode talentNode,
                                          TalentIconElement* element) {
    // A level without a perk of its own has a null record, so its tap ends here instead of reading
    // an id.
    if (!talentNode.onClicked || !talentNode.record) return;
    talentNode.onClicked(talentNode.record->id, TalentState.index, this, element);
}

void TalentTreeElement::OnClickCoreTalent() {
    OnClickTalentIcon(TalentState.coreTalent, statIconElement);
}

platform::RectTransform* TalentTreeElement::GetRectIconStat() const {
    return platform::IsAlive(statIconElement) ? statIconElement->RectTransform() : nullptr;
}

// The copy still points at the source's children until RemapReferences swaps them for its own.
// TalentState is left out, so the copy needs its own SetupAsync.
std::shared_ptr<platform::Component> TalentTreeElement::Clone() const {
    auto copy = std::make_shared<TalentTreeElement>();
    CopyCellViewTo(*copy);
    copy->statIconElement = statIconElement;
    copy->perkIconElement = perkIconElement;
    copy->levelImage = levelImage;
    copy->levelText = levelText;
    return copy;
}

void TalentTreeElement::RemapReferences(const platform::CloneMap& map) {
    statIconElement = map.MapComponent(statIconElement);
    perkIconElement = map.MapComponent(perkIconElement);
    levelImage = map.MapComponent(levelImage);
    levelText = map.MapComponent(levelText);
}

}  // namespace Game::Frontend::UI::View::TalentTrees::Elements
