/*
 * Implements the list cells for steps that unlock items, recipes, perks, passives or a claw. Each
 * set-up stores the state, writes the text and then runs the base set-up, alongside the grid or
 * the single icon where the cell has one. The text comes first because cell heights, and the
 * grid's place under its title, depend on it. CalculateCellSize writes the height back into the
 * shared state, where the list reads it for its layout. Taps open an item or perk view, or show a
 * toast for the single-icon cells.
 */
#include "meta_ui/class_progression/container_unlock_elements.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "kit/localization/localize_utility.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/base_lock_element.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections {
namespace {

using Widgets::ItemIconElement;
using Widgets::PerkIconElement;

void SetPlain(platform::Text* text, const std::string& value) {
    if (platform::IsAlive(text)) text->SetText(value);
}

// A missing text counts as height 0, so a cell without a title can still be measured.
float PreferredHeight(const platform::Text* text) {
    return platform::IsAlive(text) ? text->preferredHeight() : 0;
}

// Gives 0 both for a missing text and for one whose object has no rect transform.
float AnchoredY(const platform::Text* text) {
    const auto* rect = platform::IsAlive(text) ? platform::AsRect(&text->gameObject()) : nullptr;
    return rect ? rect->anchoredPosition().y : 0;
}

// The grid's height: its rows, the offset above and below them, the title and the padding.
template <class Cell>
float GridHeight(const Cell& cell, int32_t rows, const platform::Text* title, float lowerPaddingY) {
    // Subtracting the title's y adds the distance it sits below its anchor, as that y is negative.
    // With 2 rows of 100, spacing 10, offset -5, a title 40 high at y -20 and padding 24, the
    // height is 200 + 10 + 10 + (40 + 20) + 24 = 304.
    const auto r = static_cast<float>(rows);
    return cell.cellSize * r + cell.cellSpacing.y * (r - 1) + std::abs(2 * cell.cellYOffset) +
           (PreferredHeight(title) - AnchoredY(title)) + lowerPaddingY;
}

// Its icon darkens with the cell's unreached look; it is not greyed.
void RegisterDarken(Widgets::BaseLockElement* lockElement, platform::UIEffect* effect) {
    if (platform::IsAlive(lockElement) && effect)
        lockElement->AddToneEffect(effect, Widgets::ToneEffectFeatureFlag::Darken);
}

bool HasItemRecord(const Id& id) {
    // An item table that is not available gives the same answer as an unknown id, so callers need
    // no separate check for it.
    const auto items = Config::Loader::ItemConfig();
    return items && items->HasRecord(id);
}

void ToastComingSoon() {
    ToastNotification::Show({kComingSoon, IToastNotification::State::kDefaultDuration, ToastStyle::Box});
}

}  // namespace

// ---- ContainerUnlockItem and ContainerUnlockRecipe

platform::Task<> ContainerUnlockItem::SetupAsync(StatePtr state, platform::CancellationToken token) {
    if (!state) co_return;
    // Kept before any other step, since the element set-up and CalculateCellSize read _state. The
    // parameter itself is moved into the base set-up further down.
    _state = state;
    // The title has to hold its text before SetupContainer places the grid below it; a longer
    // title pushes the grid further down.
    SetPlain(textUnlockItem, state->FirstDescription());
    SetupContainer();
    CalculateCellPerRow();
    // Both tasks are created before either is awaited, and each gets its own copy of the token.
    // The cell counts as set up only when both have finished.
    auto grid = SetupElementsAsync(token);
    auto base = ContainerBaseClassProgressionElement::SetupAsync(std::move(state), token);
    co_await platform::WhenAll(std::move(grid), std::move(base));
}

void ContainerUnlockItem::SetupContainer() {
    PlaceBelowTitle(contentRect, textUnlockItem);
}

void ContainerUnlockItem::CalculateCellSize() {
    // Uses the title's current preferred height, so the result is right only once the title text
    // of this step is in place.
    _state->SetCellSize(GridHeight(*this, Rows(), textUnlockItem, lowerPaddingY));
}

platform::Task<> ContainerUnlockItem::InitializeElementAsync(ItemIconElement* element,
                                                             platform::CancellationToken token) {
    // A dead element is skipped and a failure Result is dropped, so one icon does not stop the
    // others from being initialized.
    if (platform::IsAlive(element)) (void)co_await element->InitializeAsync(std::move(token));
}

platform::Task<> ContainerUnlockItem::SetupIconAsync(ItemIconElement* element, int32_t idx,
                                                     bool isShowRanking, platform::CancellationToken token) {
    // Ties the icon's shade effect to this cell's lock element, so the icon follows the cell's
    // lock look. It is done before the record check, and so for slots that end up hidden too.
    RegisterDarken(lockElement, element->ShadeEffect());
    // The reference points into _state and is read only before the co_await below, so it does not
    // matter to this coroutine if _state is replaced during the wait.
    const Resource& resource = _state->resources->at(static_cast<size_t>(idx));
    // A recipe that crafts by material and rarity has no item of its own to show: its slot stays
    // empty rather than failing the grid.
    if (!HasItemRecord(resource.id)) {
        element->gameObject().SetActive(false);
        co_return;
    }
    // The callback is bound to this cell, which handles the taps for all its icons; the id comes
    // back as an argument, so no lookup by index is needed.
    ItemIconElement::State icon(
        idx, resource.id, 1, 0, isShowRanking,
        ItemIconElement::State::ClickCallback::Bind(this, &ContainerUnlockItem::OnClickItemIcon));
    co_await element->SetupAsync(std::move(icon), std::move(token));
}

platform::Task<> ContainerUnlockItem::SetupElementAsync(ItemIconElement* element, int32_t idx,
                                                        platform::CancellationToken token) {
    // Passes the inner task straight on. ContainerUnlockRecipe overrides this method only to turn
    // the ranking off, so whatever both grids share belongs in SetupIconAsync.
    return SetupIconAsync(element, idx, true, std::move(token));
}

void ContainerUnlockItem::OnClickItemIcon(int32_t, Id id, int32_t rank) {
    // Checks the record again at the time of the tap, so an id without one opens nothing.
    if (HasItemRecord(id)) ItemInformationUtils::ShowItem(id, rank);
}

// Shared by the Clone methods of this class and ContainerUnlockRecipe. A field added to this class
// must be copied here, or clones of both fall back to its default.
void ContainerUnlockItem::CopyUnlockItemTo(ContainerUnlockItem& other) const {
    CopyGridTo(other);
    other.textUnlockItem = textUnlockItem;
    other.lowerPaddingY = lowerPaddingY;
}

std::shared_ptr<platform::Component> ContainerUnlockItem::Clone() const {
    auto copy = std::make_shared<ContainerUnlockItem>();
    CopyUnlockItemTo(*copy);
    return copy;
}

void ContainerUnlockItem::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
    textUnlockItem = map.MapComponent(textUnlockItem);
}

platform::Task<> ContainerUnlockRecipe::SetupElementAsync(ItemIconElement* element, int32_t idx,
                                                          platform::CancellationToken token) {
    return SetupIconAsync(element, idx, false, std::move(token));
}

std::shared_ptr<platform::Component> ContainerUnlockRecipe::Clone() const {
    // The override is needed because the inherited Clone would build a ContainerUnlockItem, which
    // reports the kind UnlockItem and shows rankings. The class has no fields of its own, so the
    // shared copy is enough.
    auto copy = std::make_shared<ContainerUnlockRecipe>();
    CopyUnlockItemTo(*copy);
    return copy;
}

// ---- ContainerUnlockPerk

platform::Task<> ContainerUnlockPerk::SetupAsync(StatePtr state, platform::CancellationToken token) {
    if (!state) co_return;
    // Follows the same order as ContainerUnlockItem::SetupAsync: state, title, grid position,
    // cells per row, then the two tasks. The steps are repeated here because the grid holds
    // another element type and the classes share no title code.
    _state = state;
    SetPlain(textUnlockItem, state->FirstDescription());
    SetupContainer();
    CalculateCellPerRow();
    auto grid = SetupElementsAsync(token);
    auto base = ContainerBaseClassProgressionElement::SetupAsync(std::move(state), token);
    co_await platform::WhenAll(std::move(grid), std::move(base));
}

void ContainerUnlockPerk::SetupContainer() {
    PlaceBelowTitle(contentRect, textUnlockItem);
}

void ContainerUnlockPerk::CalculateCellSize() {
    // Same formula as the item grid, through the GridHeight template, so a change there alters the
    // height of both kinds of cell.
    _state->SetCellSize(GridHeight(*this, Rows(), textUnlockItem, lowerPaddingY));
}

platform::Task<> ContainerUnlockPerk::InitializeElementAsync(PerkIconElement* element,
                                                             platform::CancellationToken token) {
    if (platform::IsAlive(element)) (void)co_await element->InitializeAsync(std::move(token));
}

platform::Task<> ContainerUnlockPerk::SetupElementAsync(PerkIconElement* element, int32_t idx,
                                                        platform::CancellationToken token) {
    // Done on the element directly, without an alive check, so the grid must pass a live element
    // here, unlike in InitializeElementAsync.
    RegisterDarken(lockElement, element->ShadeEffect());
    const Resource& resource = _state->resources->at(static_cast<size_t>(idx));
    // A perk travels as an item resource whose id is the perk id; no amount shows.
    PerkIconElement::State icon(
        idx, resource.id.MainId(), -1,
        PerkIconElement::State::ClickCallback::Bind(this, &ContainerUnlockPerk::OnClickPerkIcon));
    co_await element->SetupAsync(std::move(icon), std::move(token));
}

void ContainerUnlockPerk::OnClickPerkIcon(int32_t, Id id, int32_t) {
    // Only the main part of the id names the perk, matching how SetupElementAsync built the icon.
    // No item record is looked up, as a perk id is not an item id.
    ItemInformationUtils::ShowPerk(id.MainId());
}

std::shared_ptr<platform::Component> ContainerUnlockPerk::Clone() const {
    auto copy = std::make_shared<ContainerUnlockPerk>();
    // This class does not derive from ContainerUnlockItem, so the title and padding are copied
    // here by hand.
    CopyGridTo(*copy);
    copy->textUnlockItem = textUnlockItem;
    copy->lowerPaddingY = lowerPaddingY;
    return copy;
}

void ContainerUnlockPerk::RemapReferences(const platform::CloneMap& map) {
    RemapGrid(map);
    textUnlockItem = map.MapComponent(textUnlockItem);
}

// ---- ContainerGainPassive

platform::Task<> ContainerGainPassive::SetupAsync(StatePtr state, platform::CancellationToken token) {
    if (!state) co_return;
    _state = state;
    // Awaited on its own instead of in parallel, because CalculateCellSize takes the whole height
    // from this text. If the base set-up ran alongside, the cell could be measured with the old or
    // empty text. The state is passed by reference, so it may be moved only after this wait.
    co_await LocalizedTextAsync(state, token);
    co_await ContainerBaseClassProgressionElement::SetupAsync(std::move(state), std::move(token));
}

platform::Task<> ContainerGainPassive::LocalizedTextAsync(const StatePtr& state,
                                                          platform::CancellationToken token) {
    // Here the description is a lookup key and not display text, unlike in the other cells. It is
    // copied into the coroutine, so it does not depend on the state during the lookup.
    const std::string key = state->FirstDescription();
    std::string text =
        co_await LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::PERK_REWARD, key, std::move(token));
    // SetPlain checks the text again, which matters here because it may have been destroyed while
    // the lookup was running.
    SetPlain(textDescription, text);
}

void ContainerGainPassive::CalculateCellSize() {
    // There is no minimum height: a cell without a live text gets 0.
    _state->SetCellSize(PreferredHeight(textDescription));
}

std::shared_ptr<platform::Component> ContainerGainPassive::Clone() const {
    auto copy = std::make_shared<ContainerGainPassive>();
    CopyBaseTo(*copy);
    copy->textDescription = textDescription;
    return copy;
}

void ContainerGainPassive::RemapReferences(const platform::CloneMap& map) {
    RemapBase(map);
    textDescription = map.MapComponent(textDescription);
}

// ---- ContainerUnlockClaw

platform::Task<Quendar::Core::Result<>> ContainerUnlockClaw::InitializeAsync(
    platform::CancellationToken token) {
    // The icon's Result is dropped, so only the base class decides whether the cell reports
    // success. The token is copied because the base call still needs it.
    if (platform::IsAlive(imageClawToken)) (void)co_await imageClawToken->InitializeAsync(token);
    co_return co_await ContainerBaseClassProgressionElement::InitializeAsync(std::move(token));
}

platform::Task<> ContainerUnlockClaw::SetupAsync(StatePtr state, platform::CancellationToken token) {
    if (!state) co_return;
    _state = state;
    SetPlain(textUnlockClaw, state->FirstDescription());
    // Read before the state is moved into the base set-up; _state holds on to the same record
    // afterwards.
    const Resource& first = state->FirstResource();
    // Collected in a list because the icon is optional. Without a live icon the list holds just
    // the base set-up.
    std::vector<platform::Task<>> parts;
    if (platform::IsAlive(imageClawToken)) {
        ItemIconElement::State icon(
            0, first.id, 0, 0, false,
            ItemIconElement::State::ClickCallback::Bind(this, &ContainerUnlockClaw::OnClickToken));
        parts.push_back(imageClawToken->SetupAsync(std::move(icon), token));
    }
    parts.push_back(ContainerBaseClassProgressionElement::SetupAsync(std::move(state), token));
    co_await platform::WhenAll(std::move(parts));
}

void ContainerUnlockClaw::CalculateCellSize() {
    // Short text leaves the height at the minimum: 120 gives 356, while 400 gives 400. A missing
    // text counts as 0 and also gives 356.
    _state->SetCellSize(std::max(PreferredHeight(textUnlockClaw), kMinimumHeight));
}

void ContainerUnlockClaw::OnClickToken(int32_t, Id, int32_t) {
    ToastComingSoon();
}

std::shared_ptr<platform::Component> ContainerUnlockClaw::Clone() const {
    auto copy = std::make_shared<ContainerUnlockClaw>();
    // A cell without a grid copies and remaps through the base helpers, not the grid ones. Each
    // reference copied here needs its line in RemapReferences, or the clone keeps pointing at the
    // source's object.
    CopyBaseTo(*copy);
    copy->textUnlockClaw = textUnlockClaw;
    copy->imageClaw = imageClaw;
    copy->imageClawToken = imageClawToken;
    return copy;
}

void ContainerUnlockClaw::RemapReferences(const platform::CloneMap& map) {
    RemapBase(map);
    textUnlockClaw = map.MapComponent(textUnlockClaw);
    imageClaw = map.MapComponent(imageClaw);
    imageClawToken = map.MapComponent(imageClawToken);
}

// ---- ContainerUnlockRecipeObsolete

platform::Task<Quendar::Core::Result<>> ContainerUnlockRecipeObsolete::InitializeAsync(
    platform::CancellationToken token) {
    if (platform::IsAlive(itemIconElement)) (void)co_await itemIconElement->InitializeAsync(token);
    co_return co_await ContainerBaseClassProgressionElement::InitializeAsync(std::move(token));
}

platform::Task<> ContainerUnlockRecipeObsolete::SetupAsync(StatePtr state,
                                                           platform::CancellationToken token) {
    if (!state) co_return;
    // Same sequence as ContainerUnlockClaw::SetupAsync, with the step's first resource as the only
    // icon; further resources of the step are not shown.
    _state = state;
    SetPlain(textDescription, state->FirstDescription());
    const Resource& first = state->FirstResource();
    std::vector<platform::Task<>> parts;
    if (platform::IsAlive(itemIconElement)) {
        ItemIconElement::State icon(
            0, first.id, 0, 0, false,
            ItemIconElement::State::ClickCallback::Bind(this, &ContainerUnlockRecipeObsolete::OnClickRecipe));
        parts.push_back(itemIconElement->SetupAsync(std::move(icon), token));
    }
    parts.push_back(ContainerBaseClassProgressionElement::SetupAsync(std::move(state), token));
    co_await platform::WhenAll(std::move(parts));
}

void ContainerUnlockRecipeObsolete::CalculateCellSize() {
    // The floor is 262 here: a text of 200 gives 262 and one of 300 gives 300.
    _state->SetCellSize(std::max(PreferredHeight(textDescription), kMinimumHeight));
}

void ContainerUnlockRecipeObsolete::OnClickRecipe(int32_t, Id, int32_t) {
    // The arguments are ignored, so the answer is the same for every item.
    ToastComingSoon();
}

std::shared_ptr<platform::Component> ContainerUnlockRecipeObsolete::Clone() const {
    auto copy = std::make_shared<ContainerUnlockRecipeObsolete>();
    CopyBaseTo(*copy);
    copy->itemIconElement = itemIconElement;
    copy->textDescription = textDescription;
    return copy;
}

void ContainerUnlockRecipeObsolete::RemapReferences(const platform::CloneMap& map) {
    RemapBase(map);
    itemIconElement = map.MapComponent(itemIconElement);
    textDescription = map.MapComponent(textDescription);
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Collections
