/*
 * Turns a card state into pictures on the card. SetupAsync applies tags, darkening and the tier
 * mark first, then starts the sprite and material loads together and waits for them all. Each
 * set-up takes a new number from setups_; the badge and icon coroutines compare it after loading,
 * so a late picture of an earlier state is dropped. The frame, rank plate and rank material rely
 * on a token linked to the caller and the card's destruction instead. Taps and tooltip hiding go
 * back through the callbacks held in the current state.
 */
#include "meta_ui/widgets/equipment_element.h"

#include <string>
#include <utility>
#include <vector>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"
#include "widgets/item_icon_element.h"

namespace Game::MetaUI::Widgets {

namespace {

using RetentionLayer::EquipmentRarityExtensions;
using RetentionLayer::Progressions::Equipments::HasFlag;

// An unset or destroyed part is skipped, so a layout may leave out tags or marks.
void SetActive(platform::GameObject* object, bool active) {
    if (platform::IsAlive(object)) object->SetActive(active);
}

// The id's size is checked before its elements are read: an empty id gives config id -1 and rarity
// None, an id with one element keeps its config id with rarity None.
EquipmentModel ModelOf(const Resource& resource) {
    const Id& id = resource.id;
    const auto rarity = id.size() >= 2 ? static_cast<EquipmentRarity>(id[1]) : EquipmentRarity::None;
    return EquipmentModel(-1, id.size() >= 1 ? id.MainId() : -1, rarity);
}

}  // namespace

EquipmentElementState::EquipmentElementState(int32_t elementIndex, EquipmentModel model,
                                             ItemClickedCallback onItemClicked,
                                             HideTooltipCallback onHideTooltip)
    : EquipmentElementState(elementIndex, model, EquipmentFlag::None, std::move(onItemClicked),
                            std::move(onHideTooltip)) {}

// The type is looked up once, here, and stored. The model is copied, not moved, because the same
// argument list also calls GetEquipmentType on it and the order of arguments is unspecified.
EquipmentElementState::EquipmentElementState(int32_t elementIndex, EquipmentModel model, EquipmentFlag uiTag_,
                                             ItemClickedCallback onItemClicked,
                                             HideTooltipCallback onHideTooltip)
    : EquipmentElementState(elementIndex, model, model.GetEquipmentType(), uiTag_, std::move(onItemClicked),
                            std::move(onHideTooltip)) {}

// The other constructors with arguments end here. The type is taken as given and not compared with
// the model's.
EquipmentElementState::EquipmentElementState(int32_t elementIndex, EquipmentModel model, EquipmentType type,
                                             EquipmentFlag uiTag_, ItemClickedCallback onItemClicked,
                                             HideTooltipCallback onHideTooltip)
    : _elementIndex(elementIndex),
      equipmentModel(model),
      equipmentType(type),
      uiTag(uiTag_),
      _onItemClicked(std::move(onItemClicked)),
      _onHideTooltip(std::move(onHideTooltip)) {}

EquipmentElementState::EquipmentElementState(int32_t elementIndex, const Resource& resource,
                                             EquipmentFlag uiTag_, ItemClickedCallback onItemClicked,
                                             HideTooltipCallback onHideTooltip)
    : EquipmentElementState(elementIndex, ModelOf(resource), uiTag_, std::move(onItemClicked),
                            std::move(onHideTooltip)) {}

// Offered pieces all carry guid -1, so for them the index is what tells the receiver which card
// was tapped.
void EquipmentElementState::OnItemClicked(platform::RectTransform* rect) const {
    if (_onItemClicked) _onItemClicked(_elementIndex, equipmentModel.guid, rect);
}

void EquipmentElementState::OnHideTooltip() const {
    if (_onHideTooltip) _onHideTooltip();
}

// Because the tap callback is left out, a caller that skips the set-up for an equal state keeps
// the earlier tap callback on the card.
bool operator==(const EquipmentElementState& a, const EquipmentElementState& b) {
    return a._elementIndex == b._elementIndex && a.equipmentModel == b.equipmentModel &&
           a.equipmentModel.rarity == b.equipmentModel.rarity && a.equipmentType == b.equipmentType &&
           a.uiTag == b.uiTag && a._onHideTooltip == b._onHideTooltip;
}

size_t EquipmentElementState::Hash() const {
    size_t h = std::hash<int32_t>{}(_elementIndex);
    // The running value is shifted into each step, so the order of the fields counts: guid 1 with
    // config 2 normally hashes differently from guid 2 with config 1.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<int32_t>{}(equipmentModel.guid));
    mix(std::hash<int32_t>{}(equipmentModel.configId));
    mix(std::hash<int32_t>{}(static_cast<int32_t>(equipmentModel.rarity)));
    mix(std::hash<int32_t>{}(static_cast<int32_t>(equipmentType)));
    mix(std::hash<int32_t>{}(static_cast<int32_t>(uiTag)));
    // Only whether a hide callback is set goes in, not which one. States with different callbacks
    // may share a hash, and operator== then tells them apart.
    mix(static_cast<size_t>(static_cast<bool>(_onHideTooltip)));
    return h;
}

platform::Task<Quendar::Core::Result<>> EquipmentElement::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    SetActiveDarken(false);
    // Without bound_, a second initialization would add a second listener and each tap would be
    // reported twice.
    if (settings.btnOnClick && !bound_) {
        settings.btnOnClick->onClick.AddListener(this, [this] { OnClick(); });
        bound_ = true;
    }
    co_return Quendar::Core::Result<>::Ok();
}

// All that is needed from the state is read before the co_await: a later set-up may replace _state
// during the wait, and s would then refer to the new one.
platform::Task<> EquipmentElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    _state = std::move(state);
    // If set-up 2 starts while the icon of set-up 1 is loading, that load holds 1 while setups_ is
    // 2, and its picture is discarded.
    const uint64_t setup = ++setups_;
    const State& s = *_state;
    SetActive(settings.rectTagSelected, HasFlag(s.uiTag, EquipmentFlag::Selected));
    SetActive(settings.rectTagPower, HasFlag(s.uiTag, EquipmentFlag::HighPower));
    SetActive(settings.rectTagAscend, HasFlag(s.uiTag, EquipmentFlag::Ascend));
    SetActive(settings.rectTagTick, HasFlag(s.uiTag, EquipmentFlag::Tick));
    SetActive(settings.rectTagLock, HasFlag(s.uiTag, EquipmentFlag::Lock));

    // The colour is set even when darkening stays off, so a later SetActiveDarken(true) shows the
    // right one.
    const platform::Color darken = HasFlag(s.uiTag, EquipmentFlag::Tick) ? TickDarkenColor : BaseDarkenColor;
    if (platform::IsAlive(settings.imageBaseDarken)) settings.imageBaseDarken->SetColor(darken);
    if (platform::IsAlive(settings.imageTypeDarken)) settings.imageTypeDarken->SetColor(darken);
    // The badge still has its previous sprite here, so the overlay copies that one until
    // SetupTypeAsync delivers the new badge.
    SetActiveDarken(HasFlag(s.uiTag, EquipmentFlag::ActiveDarken));
    SetActive(settings.rectTierS, s.equipmentModel.IsTierS());

    // One rarity value splits into tier and rank: Mythic3 gives the Mythic pictures and rank 3,
    // plain Legendary gives rank 0.
    const Rarity rarity = EquipmentRarityExtensions::ParseRarity(s.equipmentModel.rarity);
    const int32_t rank = EquipmentRarityExtensions::GetLevel(s.equipmentModel.rarity);
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const bool symbol = HasFlag(s.uiTag, EquipmentFlag::IconTypeSymbol);
    // None's frame and badge addresses are empty: the loader says so and the old pictures stay.
    std::vector<platform::Task<>> loads;
    loads.push_back(Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
        settings.imageRarity, ResourceUtils::GetContainerEquipmentByRarityAddress(rarity), linked.Token()));
    // Badge and icon get the set-up number rather than the token and decide for themselves whether
    // their result still counts.
    loads.push_back(
        SetupTypeAsync(ResourceUtils::GetIconEquipmentTypeAddress(s.equipmentType, rarity), setup));
    loads.push_back(SetupRarityAscend(rarity, rank, linked.Token()));
    loads.push_back(SetupIconAsync(symbol ? ResourceUtils::GetIconEquipmentSymbolAddress(s.equipmentType)
                                          : ResourceUtils::GetIconEquipmentAddress(s.equipmentModel.configId),
                                   symbol, rarity, setup));
    co_await platform::WhenAll(std::move(loads));
}

platform::Task<> EquipmentElement::SetupTypeAsync(std::string address, uint64_t setup) {
    // The load may outlast the card, so only a weak reference is held across the wait.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    auto sprite = co_await Game::Widgets::LoadSpriteByAddress(std::move(address));
    // The order matters: setups_ is a member and may be read only once the lock has shown that the
    // object still exists. An empty sprite, from a failed load, leaves the old picture.
    if (auto self = alive.lock(); !self || !self->IsAlive() || !sprite || setup != setups_) co_return;
    if (platform::IsAlive(settings.imageType)) settings.imageType->SetSprite(sprite);
    // The overlay follows the badge, also when the badge lands after the darkening went on.
    if (darken_ && platform::IsAlive(settings.imageTypeDarken)) settings.imageTypeDarken->SetSprite(sprite);
}

platform::Task<> EquipmentElement::SetupRarityAscend(Rarity rarity, int32_t rank,
                                                     platform::CancellationToken token) {
    // Rank 0 hides the plate and skips its loads; the old text and sprite stay on the hidden
    // object.
    if (rank == 0) {
        SetActive(settings.rectRarityRank, false);
        co_return;
    }
    SetActive(settings.rectRarityRank, true);
    if (platform::IsAlive(settings.textRarityRank))
        settings.textRarityRank->SetText("+" + std::to_string(rank));
    // Both addresses depend on the tier alone, so pieces of one tier differ only in the number.
    co_await platform::WhenAll(
        ResourceUtils::SetMaterialAsync(settings.textRarityRank,
                                        ResourceUtils::GetMaterialOutlineByRarityAddress(rarity), token),
        Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            settings.imageRarityTier, ResourceUtils::GetContainerEquipmentTagAddress(rarity), token));
}

platform::Task<> EquipmentElement::SetupIconAsync(std::string address, bool isSymbol, Rarity rarity,
                                                  uint64_t setup) {
    std::weak_ptr<platform::Component> alive = weak_from_this();
    auto sprite = co_await Game::Widgets::LoadSpriteByAddress(std::move(address));
    if (auto self = alive.lock(); !self || !self->IsAlive() || !sprite || setup != setups_) co_return;
    platform::Image* image = settings.imageIcon;
    if (!platform::IsAlive(image)) co_return;
    image->SetSprite(sprite);
    if (isSymbol) {
        // Tinted by its tier at its own size; white when the tier's colour cannot be read.
        const auto& table = Game::Widgets::ColorUtils::HexColorIconSymbolByRarity();
        const auto hex = table.find(rarity);
        const auto color = hex == table.end() ? std::nullopt : platform::Color::FromHex(hex->second);
        image->SetColor(color.value_or(platform::Color{1, 1, 1, 1}));
        // The native size comes from the sprite, so this has to follow SetSprite.
        image->SetNativeSize();
    } else {
        // Cards are reused: this undoes the tint and size that an earlier symbol may have left.
        image->SetColor({1, 1, 1, 1});
        image->rectTransform().SetSizeDelta({kIconSize, kIconSize});
    }
}

// A tap before the first set-up, or on a state without a tap callback, does nothing. The rectangle
// passed is the card's own node, not rectContent.
void EquipmentElement::OnClick() {
    if (_state && _state->HasClick()) _state->OnItemClicked(platform::AsRect(&gameObject()));
}

int32_t EquipmentElement::GetGuid() const {
    return _state ? _state->equipmentModel.guid : -1;
}

void EquipmentElement::SetActiveDarken(bool isActive) {
    // Remembered even when the overlays are absent, since SetupTypeAsync reads it when the badge
    // arrives.
    darken_ = isActive;
    if (platform::IsAlive(settings.imageBaseDarken))
        settings.imageBaseDarken->gameObject().SetActive(isActive);
    if (platform::IsAlive(settings.imageTypeDarken)) {
        settings.imageTypeDarken->gameObject().SetActive(isActive);
        if (isActive && platform::IsAlive(settings.imageType))
            settings.imageTypeDarken->SetSprite(settings.imageType->sprite());
    }
}

void EquipmentElement::SetInteractable(bool isInteractable) {
    if (platform::IsAlive(settings.btnOnClick)) settings.btnOnClick->SetInteractable(isInteractable);
}

// Only reports to the state's callback; the card itself stays visible.
void EquipmentElement::Hide() {
    if (_state) _state->OnHideTooltip();
}

// Only the settings are copied. The state, set-up count and bound_ start fresh, so the copy binds
// its own button when initialized. Its pointers still lead to the original's parts until
// RemapReferences runs.
std::shared_ptr<platform::Component> EquipmentElement::Clone() const {
    auto copy = std::make_shared<EquipmentElement>();
    copy->settings = settings;
    return copy;
}

// Every pointer in Settings has to be mapped here; one left out would make the copy change the
// original card's part.
void EquipmentElement::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    s.alphaContent = map.MapComponent(s.alphaContent);
    if (s.rectContent) s.rectContent = platform::AsRect(map.Map(&s.rectContent->gameObject()));
    for (auto* part : {&s.rectTierS, &s.rectRarityRank, &s.rectTagSelected, &s.rectTagPower, &s.rectTagAscend,
                       &s.rectTagTick, &s.rectTagLock})
        *part = map.Map(*part);
    for (auto* image : {&s.imageBaseDarken, &s.imageTypeDarken, &s.imageRarity, &s.imageType, &s.imageIcon,
                        &s.imageRarityTier})
        *image = map.MapComponent(*image);
    s.textRarityRank = map.MapComponent(s.textRarityRank);
    s.btnOnClick = map.MapComponent(s.btnOnClick);
}

}  // namespace Game::MetaUI::Widgets
