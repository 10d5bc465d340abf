/*
 * Draws the blacksmith's offers and a row of success rate badges, and passes the index of a tapped
 * offer to the controller held in the popup state. Setup stores the state, copies the controller's
 * goods into _items, builds the badges, then fills the item container while the dialogue is set
 * up. A refresh repeats the state, goods and container steps but leaves badges and dialogue as
 * they are. The offer's index ties it all together: it finds the offer for a cell when names and
 * shade are applied, and it is what the controller receives, so _items must keep the order of the
 * goods.
 */
#include "stage_event_ui/blacksmith_store_popup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/entities/item_entity.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/container_item.h"
#include "widgets/ui_control_element.h"

namespace Game::StageEventPopups {

namespace {

// Gives the shortest text that reads back as the same float, whatever the locale: 30.0f becomes
// "30" and 12.5f becomes "12.5". to_chars writes no terminating zero, so the end pointer sets the
// string's length.
std::string GeneralRate(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

// ---- the rate badge ----

platform::Task<> RateUpgradeElement::SetupAsync(State state, platform::CancellationToken) {
    _state = state;
    // The text is set before the sprite is awaited, so the rate can be read while the icon loads
    // and also when it fails to load.
    if (textValue) textValue->SetText(GeneralRate(state.rate) + "%");
    const std::string address = ResourceUtils::GetIconRarityAddress(state.rarity);
    auto sprite = co_await Widgets::LoadSpriteByAddress(address);
    if (!sprite) {
        platform::Console::Warning("The rate badge of " + platform::EnumName(state.rarity) +
                                   " shows without its icon " + address);
        co_return;
    }
    // The badge may have been destroyed while the load was suspended, so it is checked again
    // before the image is touched.
    if (imageIcon && IsAlive()) imageIcon->SetSprite(std::move(sprite));
}

// The copied pointers still name the source's children until RemapReferences swaps them for the
// clone's. The state is not copied, so a clone needs its own SetupAsync.
std::shared_ptr<platform::Component> RateUpgradeElement::Clone() const {
    auto copy = std::make_shared<RateUpgradeElement>();
    copy->imageIcon = imageIcon;
    copy->textValue = textValue;
    return copy;
}

void RateUpgradeElement::RemapReferences(const platform::CloneMap& map) {
    imageIcon = map.MapComponent(imageIcon);
    textValue = map.MapComponent(textValue);
}

// ---- the store ----

Widgets::ActorDialogue::State BlacksmithStorePopup::DialogueState() {
    return {ActorState::Left(kActorId, ActorState::Emotion::Normal), "StageEventLocalize", kDialogueKey,
            false};
}

platform::Task<Quendar::Core::Result<>> BlacksmithStorePopup::InitializeAsync(
    platform::CancellationToken token) {
    if (settings.btnHide) Quendar::Core::Utils::UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    // The container's initialization is not awaited: a failure goes to the log, and the Result
    // returned below is the base popup's. It runs on the popup's destroy token instead of the
    // caller's token.
    if (auto* container = settings.containerItems)
        platform::LogFailures(IgnoreResult(container->InitializeAsync(GetDestroyCancellationToken())))
            .Forget();
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> BlacksmithStorePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    if (settings.popupTweening) settings.popupTweening->Setup();
    auto& own = StateAs<State>(state);
    // This pointer shares ownership with the incoming state but has the concrete type, so the
    // state stays alive for later taps and for LateUpdate.
    _state = std::shared_ptr<State>(state, &own);
    // The items must be built before SetupContainerAsync, which makes the container's icons from
    // them.
    BuildItems();
    BuildRateBadges();
    std::vector<platform::Task<>> both;
    if (settings.actorDialogue) both.push_back(settings.actorDialogue->SetupAsync(DialogueState(), token));
    both.push_back(SetupContainerAsync(true, token));
    co_await platform::WhenAll(std::move(both));
}

platform::Task<> BlacksmithStorePopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                    platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    _state = std::shared_ptr<State>(state, &own);
    BuildItems();
    // No show motion on a refresh: the popup is already open and just its offers change.
    co_await SetupContainerAsync(false, token);
}

void BlacksmithStorePopup::BuildItems() {
    // Cleared before the controller is checked, so a missing controller leaves an empty store
    // instead of the previous offers.
    _items.clear();
    auto* controller = _state ? _state->controller : nullptr;
    if (!controller) return;
    auto onClick = [this](int32_t index, Id id, int32_t rank) { OnItemClicked(index, std::move(id), rank); };
    int32_t i = 0;
    // An offer without an item still takes an index, with an invalid id and rank 0. If the second
    // of three offers is empty, the third keeps index 2, which is its place in the controller's
    // goods.
    for (const auto& offer : controller->goods()) {
        const auto& item = offer.item.ItemEntity;
        _items.emplace_back(i++, item ? item->configId : Id::Invalid, item ? item->rank : 0, -1,
                            offer.goodsState, onClick);
    }
}

void BlacksmithStorePopup::BuildRateBadges() {
    auto* controller = _state ? _state->controller : nullptr;
    if (!controller) return;
    const auto& rates = controller->GetSuccessRates();
    // One badge per rarity up to the highest one given; a rarity left out of the table reads 0 %.
    const int32_t n = rates.empty() ? 0 : static_cast<int32_t>(rates.rbegin()->first) + 1;
    // Badges are kept between setups and added when there are too few. The template and the row
    // are therefore required just when a new badge has to be made.
    while (static_cast<int32_t>(_rateUpgradeElements.size()) < n) {
        if (!platform::IsAlive(settings.ratePrefab) || !settings.rateContent)
            platform::Throw(platform::ExceptionKind::NullReference,
                            "BlacksmithStorePopup needs its badge template and the badges' row");
        auto* made = platform::GameObject::Instantiate(&settings.ratePrefab->gameObject(),
                                                       &settings.rateContent->gameObject());
        _rateUpgradeElements.push_back(made->GetComponent<RateUpgradeElement>());
    }
    std::vector<platform::RectTransform*> shown;
    for (size_t i = 0; i < _rateUpgradeElements.size(); ++i) {
        auto* badge = _rateUpgradeElements[i];
        const int32_t at = static_cast<int32_t>(i);
        // Left over from a setup with more rarities: hidden, but kept for reuse.
        if (at >= n) {
            badge->gameObject().SetActive(false);
            continue;
        }
        badge->gameObject().SetActive(true);
        shown.push_back(platform::AsRect(&badge->gameObject()));
        // Highest rarity first: with n = 4, badge 0 shows value 3 and badge 3 shows value 0.
        const auto rarity = static_cast<Rarity>(n - 1 - at);
        float rate = 0;
        if (auto found = rates.find(rarity); found != rates.end())
            rate = found->second;
        else
            platform::Console::Warning("The success rates have no " + platform::EnumName(rarity) +
                                       ": shown at 0%");
        // Runs detached, so neither the layout below nor the popup's setup waits for the badge's
        // sprite.
        RunDetached([badge, rarity, rate] { return badge->SetupAsync({rarity, rate}, {}); });
    }
    // Hidden badges are left out of the layout. Without rates n is 0, and the last argument still
    // stays at 1.
    if (settings.rateContent)
        Widgets::UIControlElement::Arrange(platform::TextAnchor::MiddleCenter, settings.rateContent, &shown,
                                           {kBadgeWidth, kBadgeHeight}, {kBadgeSpacing, 0}, n,
                                           std::max(n, 1));
}

platform::Task<> BlacksmithStorePopup::SetupContainerAsync(bool isShowMotion,
                                                           platform::CancellationToken token) {
    if (!settings.containerItems) co_return;
    // The container works on copies, while _items remains the source that DressCells reads the
    // goods state from.
    std::vector<Widgets::ItemIconElementState> icons(_items.begin(), _items.end());
    auto onClick = [this](int32_t index, Id id, int32_t rank) { OnItemClicked(index, std::move(id), rank); };
    co_await settings.containerItems->SetupAsync(
        Widgets::ContainerItemState(std::move(icons), isShowMotion, onClick), token);
    // Must follow the container's setup, because cells are matched to offers by the index in the
    // state they were given.
    DressCells();
}

// Collects the cells anew on each call, so cells the container has added or hidden since are
// accounted for. Sorting by index makes the result independent of the order of the children.
std::vector<Widgets::ItemIconElement*> BlacksmithStorePopup::Cells() const {
    std::vector<Widgets::ItemIconElement*> cells;
    if (!settings.containerItems) return cells;
    for (auto* icon :
         settings.containerItems->gameObject().GetComponentsInChildren<Widgets::ItemIconElement>())
        if (icon->gameObject().activeInHierarchy()) cells.push_back(icon);
    std::sort(cells.begin(), cells.end(),
              [](auto* a, auto* b) { return a->state().Index() < b->state().Index(); });
    return cells;
}

void BlacksmithStorePopup::DressCells() {
    for (auto* cell : Cells()) {
        const int32_t index = cell->state().Index();
        // After BuildItems shortens the list, a cell can still carry an index from the longer one
        // until the container is set up again: with 6 offers cut to 4, index 5 has no offer and is
        // passed over.
        if (index < 0 || static_cast<size_t>(index) >= _items.size()) continue;
        const auto& offer = _items[static_cast<size_t>(index)];
        cell->gameObject().SetName(offer.ConfigId().ToString());
        const bool dark =
            offer.goodsState == GoodsState::CannotAfford || offer.goodsState == GoodsState::OutOfStock;
        if (cell->ShadeEffect()) {
            cell->SetDarken(dark);
            continue;
        }
        // The grid's icon has no shade of its own: each of its pictures is darkened as a shade would.
        for (auto* image : cell->gameObject().GetComponentsInChildren<platform::Image>(true)) {
            // The effect is added once and found again on later passes, which matters because
            // LateUpdate repeats this work. An intensity of 0 is written as well, so a cell that
            // was dark turns normal when its offer does.
            auto* effect = image->gameObject().GetComponent<platform::UIEffect>();
            if (!effect) effect = image->gameObject().AddComponent<platform::UIEffect>();
            effect->SetColorIntensity(dark ? 0.5f : 0.0f);
        }
    }
}

void BlacksmithStorePopup::LateUpdate() {
    // Repeated here so that cells the container fills or reuses later also get their name and
    // shade. Before the first setup there is no state and nothing to dress.
    if (_state) DressCells();
}

void BlacksmithStorePopup::OnItemClicked(int32_t itemIndex, Id, int32_t) {
    // The goods state is not checked, so a tap on a darkened offer is passed on too and the
    // controller decides what happens.
    if (_state && _state->controller) _state->controller->SelectItemToUpgrade(itemIndex);
}

platform::Task<> BlacksmithStorePopup::ShowAsync(platform::CancellationToken token) {
    // The actor's motion runs beside the panel's and is not awaited, so showing the popup can
    // finish before the actor does.
    if (auto* actor = settings.actorDialogue)
        RunDetached([actor, token] { return actor->ShowMotionAsync(true, kActorDelay, token); });
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> BlacksmithStorePopup::HideAsync(platform::CancellationToken token) {
    // The hide motion completes before the base popup's own hide step starts.
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

std::shared_ptr<platform::Component> BlacksmithStorePopup::Clone() const {
    auto copy = std::make_shared<BlacksmithStorePopup>();
    // State, items and badges stay with the source: a clone sharing the badge list would rearrange
    // the source's badges. The clone makes its own in SetupAsync.
    copy->settings = settings;
    return copy;
}

// Each pointer that Clone copies has to be mapped here, or the clone would go on driving the
// source's objects. A pointer added to the settings needs its own line.
void BlacksmithStorePopup::RemapReferences(const platform::CloneMap& map) {
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.actorDialogue = map.MapComponent(settings.actorDialogue);
    settings.containerItems = map.MapComponent(settings.containerItems);
    settings.ratePrefab = map.MapComponent(settings.ratePrefab);
    settings.rateContent = MapRect(map, settings.rateContent);
    settings.btnHide = map.MapComponent(settings.btnHide);
}

}  // namespace Game::StageEventPopups
