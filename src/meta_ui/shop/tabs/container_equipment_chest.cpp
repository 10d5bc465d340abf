/*
 * Drives the chest tab from one shared model kept in _state. InitializeAsync switches the tab off
 * and prepares the cards, SetupAsync stores the model, hands each card its controller or service
 * and lays the tab out, and Show then reveals it with a short entrance. SetupAsync has to come
 * before Show, because the test for an open limited chest reads the stored model. The Update
 * methods redraw parts of a tab already set up: they return at once, let the work run on, log its
 * failures and tie it to the component's destroy token.
 */
#include "meta_ui/shop/tabs/container_equipment_chest.h"

#include <cmath>
#include <utility>
#include <vector>

#include "meta_ui/shop/model/equipment_chest_model.h"
#include "meta_ui/shop/tabs/chest_pack_elements.h"
#include "meta_ui/shop/tabs/container_daily_equipment.h"
#include "meta_ui/shop/tabs/container_rate_up_equipment.h"
#include "meta_ui/shop/tabs/tab_parts.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "widgets/base/ui_operations.h"

namespace Game::MetaUI::Shop {
namespace {

using TabParts::RectOf;

// Makes a new state object on each call, while the controller inside stays shared with the model.
std::shared_ptr<BaseChestPackElement::State> ChestStateFor(
    const std::shared_ptr<EquipmentChestGachaController>& c) {
    return std::make_shared<BaseChestPackElement::State>(c);
}

}  // namespace

// Asked of the service on each call, never cached. True implies that the model and its rate-up
// service both exist, which UpdateRateUp relies on when it uses the model with no null check of
// its own.
bool ContainerEquipmentChest::IsOpenLimitedChest() const {
    const auto& model = _state.equipmentChestOperations;
    return model && model->RateUpService() && model->RateUpService()->IsOpenLimitedChest();
}

platform::Task<Quendar::Core::Result<>> ContainerEquipmentChest::InitializeAsync(
    platform::CancellationToken token) {
    // The tab stays off from here until Show; rectContent is switched off separately, so Show has
    // to switch both on again.
    gameObject().SetActive(false);
    if (rectContent) rectContent->gameObject().SetActive(false);
    // Cancelled by the caller's token or by the destruction of this component, whichever comes
    // first. The source is a local of the coroutine, so it lives until the wait below ends.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> inits;
    if (platform::IsAlive(containerDailyEquipment))
        inits.push_back(::Game::Widgets::UIOperations::DropResult(
            containerDailyEquipment->InitializeAsync(linked.Token())));
    // The list type is spelled out because the four pointers have two different classes, which
    // deduction would reject; each converts to the common base here.
    for (BaseChestPackElement* chest :
         std::initializer_list<BaseChestPackElement*>{limitedChest, legendaryChest, goldChest, silverChest})
        if (platform::IsAlive(chest))
            inits.push_back(
                ::Game::Widgets::UIOperations::DropResult(chest->InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(inits));
    // Ok whatever the cards reported: the gathered tasks are Task<> and carry no result.
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerEquipmentChest::SetupAsync(State state, platform::CancellationToken token) {
    // Stored before anything else, since IsOpenLimitedChest reads _state and not the argument.
    _state = std::move(state);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // This copy keeps the model alive through the wait, even if a later set-up replaces _state.
    const auto model = _state.equipmentChestOperations;
    std::vector<platform::Task<>> setups;
    // Without a model no card is set up, but the layout below still runs and treats the limited
    // chest as closed.
    if (model) {
        if (platform::IsAlive(legendaryChest))
            setups.push_back(legendaryChest->SetupAsync(ChestStateFor(model->LegendaryChestGachaController()),
                                                        linked.Token()));
        if (platform::IsAlive(goldChest))
            setups.push_back(
                goldChest->SetupAsync(ChestStateFor(model->GoldChestGachaController()), linked.Token()));
        if (platform::IsAlive(silverChest))
            setups.push_back(
                silverChest->SetupAsync(ChestStateFor(model->SilverChestGachaController()), linked.Token()));
        // While the rotation is closed, the limited card and the rate-up row are not set up and
        // keep what they last had.
        if (IsOpenLimitedChest()) {
            if (platform::IsAlive(limitedChest))
                setups.push_back(limitedChest->SetupAsync(ChestStateFor(model->LimitedChestGachaController()),
                                                          linked.Token()));
            if (platform::IsAlive(containerRateUpEquipment))
                setups.push_back(containerRateUpEquipment->SetupAsync(
                    ContainerRateUpEquipment::State{model->RateUpService()}, linked.Token()));
        }
        if (platform::IsAlive(containerDailyEquipment))
            setups.push_back(containerDailyEquipment->SetupAsync(
                ContainerDailyEquipment::State{model->DailyService()}, linked.Token()));
    }
    // Done before the wait, so the layout does not depend on the cards finishing.
    SetupPosition(IsOpenLimitedChest());
    co_await platform::WhenAll(std::move(setups));
}

// Stacks downwards, with y falling. With the anchor at y -100 and 300 high, the base chest block
// goes to -100 - 300 - 15 = -415; if that block is 500 high, rectChests becomes 915 high and the
// tab itself 930.
void ContainerEquipmentChest::SetupPosition(bool isOpenLimited) {
    auto* limited = platform::IsAlive(limitedChest) ? platform::AsRect(&limitedChest->gameObject()) : nullptr;
    if (limited) limited->gameObject().SetActive(isOpenLimited);
    // A closed or missing limited card takes no room: the block then hangs from the header
    // instead.
    platform::RectTransform* anchor = isOpenLimited && limited ? limited : rectHeader;
    // The limited card has already been switched by now, so its visibility is right even when a
    // missing rect stops the layout.
    if (!anchor || !rectBaseChest || !rectChests) return;
    rectBaseChest->SetAnchoredPosition({0, anchor->anchoredPosition().y - anchor->rect().height - SPACING});
    // The y just set is normally negative, hence the absolute value: distance down to the block
    // plus the block's own height.
    rectChests->SetSizeWithCurrentAnchors(
        platform::RectAxis::Vertical,
        std::fabs(rectBaseChest->anchoredPosition().y) + rectBaseChest->rect().height);
    // Reads the height set just above, so the two resizes cannot be swapped.
    platform::AsRect(&gameObject())
        ->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, rectChests->rect().height + SPACING);
}

// The tab's own rect, whose height SetupPosition sets, and not rectContent.
platform::RectTransform* ContainerEquipmentChest::Container() {
    return platform::AsRect(&gameObject());
}

void ContainerEquipmentChest::Show() {
    gameObject().SetActive(true);
    if (platform::IsAlive(alphaContent)) {
        // A tween left from an earlier Show would go on writing alpha over the reset below, so it
        // is killed first.
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(0);
        platform::Tweens::Fade(alphaContent, 1, 0.1f)->SetLink(&gameObject());
    }
    if (rectContent) {
        rectContent->gameObject().SetActive(true);
        platform::Tweens::Kill(rectContent);
        // Starts 150 units below its resting place and slides up to zero.
        rectContent->SetAnchoredPosition({0, -150});
        platform::Tweens::AnchorPos(rectContent, {0, 0}, 0.3f)
            ->SetEase(platform::Ease::OutCirc)
            .SetLink(&gameObject());
    }
    if (IsOpenLimitedChest() && platform::IsAlive(containerRateUpEquipment)) containerRateUpEquipment->Show();
}

void ContainerEquipmentChest::Hide() {
    if (rectContent) rectContent->gameObject().SetActive(false);
    if (IsOpenLimitedChest() && platform::IsAlive(containerRateUpEquipment)) containerRateUpEquipment->Hide();
    gameObject().SetActive(false);
}

// Cards whose controller or element is missing are skipped one by one, so the others still
// refresh. The layout is not touched.
void ContainerEquipmentChest::UpdateChest() {
    const auto model = _state.equipmentChestOperations;
    if (!model) return;
    const std::pair<std::shared_ptr<EquipmentChestGachaController>, BaseChestPackElement*> pairs[] = {
        {model->LimitedChestGachaController(), limitedChest},
        {model->LegendaryChestGachaController(), legendaryChest},
        {model->GoldChestGachaController(), goldChest},
        {model->SilverChestGachaController(), silverChest}};
    for (const auto& [controller, element] : pairs) {
        if (!controller || !platform::IsAlive(element)) continue;
        // Must come before the card's set-up, which would otherwise be given a controller still
        // holding the old data.
        controller->RefreshData();
        platform::LogFailures(element->SetupAsync(ChestStateFor(controller), GetDestroyCancellationToken()))
            .Forget();
    }
}

// Does nothing while the rotation is closed. When it opens or closes, SetupPosition is what shows
// or hides the limited card and moves the block.
void ContainerEquipmentChest::UpdateRateUp() {
    if (!IsOpenLimitedChest()) return;
    const auto model = _state.equipmentChestOperations;
    if (platform::IsAlive(limitedChest))
        platform::LogFailures(limitedChest->SetupAsync(ChestStateFor(model->LimitedChestGachaController()),
                                                       GetDestroyCancellationToken()))
            .Forget();
    if (platform::IsAlive(containerRateUpEquipment))
        platform::LogFailures(
            containerRateUpEquipment->SetupAsync(ContainerRateUpEquipment::State{model->RateUpService()},
                                                 GetDestroyCancellationToken()))
            .Forget();
}

// Draws from the exchanger passed in and leaves _state alone, so the next SetupAsync goes back to
// the model's own daily service.
void ContainerEquipmentChest::UpdateEquipmentDaily(std::shared_ptr<IExchanger<Resource>> controller) {
    if (platform::IsAlive(containerDailyEquipment))
        platform::LogFailures(
            containerDailyEquipment->SetupAsync(ContainerDailyEquipment::State{std::move(controller)},
                                                GetDestroyCancellationToken()))
            .Forget();
}

// Null when the silver card is gone, so callers have to check.
platform::RectTransform* ContainerEquipmentChest::GetRectButtonSilver() const {
    return platform::IsAlive(silverChest) ? silverChest->GetRectButton() : nullptr;
}

void ContainerEquipmentChest::TemporarySetFreeCostSilverChest() {
    if (platform::IsAlive(silverChest)) silverChest->TemporarySetFreeCost();
}

// Copies only the references, which still point at the source's objects until RemapReferences
// runs. _state stays empty, so the copy needs its own SetupAsync.
std::shared_ptr<platform::Component> ContainerEquipmentChest::Clone() const {
    auto copy = std::make_shared<ContainerEquipmentChest>();
    copy->alphaContent = alphaContent;
    copy->rectContent = rectContent;
    copy->rectHeader = rectHeader;
    copy->rectChests = rectChests;
    copy->rectBaseChest = rectBaseChest;
    copy->containerRateUpEquipment = containerRateUpEquipment;
    copy->limitedChest = limitedChest;
    copy->legendaryChest = legendaryChest;
    copy->goldChest = goldChest;
    copy->silverChest = silverChest;
    copy->containerDailyEquipment = containerDailyEquipment;
    return copy;
}

// Redirects each reference to its counterpart in the cloned hierarchy. A new reference field has
// to be added both here and in Clone, or the copy would lose it or go on driving the source's
// object.
void ContainerEquipmentChest::RemapReferences(const platform::CloneMap& map) {
    alphaContent = map.MapComponent(alphaContent);
    rectContent = RectOf(map, rectContent);
    rectHeader = RectOf(map, rectHeader);
    rectChests = RectOf(map, rectChests);
    rectBaseChest = RectOf(map, rectBaseChest);
    containerRateUpEquipment = map.MapComponent(containerRateUpEquipment);
    limitedChest = map.MapComponent(limitedChest);
    legendaryChest = map.MapComponent(legendaryChest);
    goldChest = map.MapComponent(goldChest);
    silverChest = map.MapComponent(silverChest);
    containerDailyEquipment = map.MapComponent(containerDailyEquipment);
}

}  // namespace Game::MetaUI::Shop
