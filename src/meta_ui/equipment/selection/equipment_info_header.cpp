/*
 * Fills the equipment header from a state and passes lock taps back to the owner. SetupAsync
 * stores the state, checks that the item has a config record, sets the lock face at once, then
 * waits for the card, texts and sprites together. The lock button is bound once in InitializeAsync
 * and reads the stored state when tapped, so that one binding serves later set-ups too. A tap does
 * not change the lock face; the owner does that through UpdateLockState.
 */
#include "meta_ui/equipment/selection/equipment_info_header.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "config/values/resource.h"
#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "meta/equipment/equipment_operations.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentInfo {
namespace {

using Contexts = Quendar::ResourceManagement::ResourcesContext;
using Localize = RetentionLayer::Progressions::Equipments::Operations::Localize;
using ::Game::Widgets::ColorUtils;
using RetentionLayer::EquipmentRarity;
using RetentionLayer::EquipmentRarityExtensions;

std::string Lower(std::string name) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

template <class K>
std::string ColourOf(const std::map<K, std::string>& table, K key) {
    // Uses find because the map is const and a missing key is allowed: it gives an empty string,
    // where at() would throw.
    const auto it = table.find(key);
    return it != table.end() ? it->second : std::string();
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ContainerEquipmentInfo::InitializeAsync(platform::CancellationToken) {
    // The flag keeps a repeated initialisation from binding the button again. Without a button it
    // stays false, so a later call can still bind one.
    if (btnLockState && !bound_) {
        Quendar::Core::Utils::UIUtils::Inject(*btnLockState, this, [this] { OnClickLockState(); });
        bound_ = true;
    }
    co_return Quendar::Core::Result<>::Ok();
}

// Splits the rarity into its tier, which picks both the name and the colour, and its level, which
// gives the suffix. A Mythic of level 2 looks up the key "mythic" and ends in " +2"; a level below
// 1 adds nothing. As the colour tag stays open, it covers the suffix as well as the name.
std::string ContainerEquipmentInfo::RarityText(EquipmentRarity rarity) {
    const Rarity tier = EquipmentRarityExtensions::ParseRarity(rarity);
    const std::string name =
        LocalizeUtility::GetLocalizeString(kRarityTable, Lower(std::string(platform::EnumName(tier))));
    const int32_t level = EquipmentRarityExtensions::GetLevel(rarity);
    std::string text = "<" + ColourOf(ColorUtils::HexColorTextByRarity(), tier) + ">" + name;
    if (level >= 1) text += " +" + std::to_string(level);
    return text;
}

platform::Task<> ContainerEquipmentInfo::SetupAsync(State state, platform::CancellationToken token) {
    // Stored before the record check, so even when the item is unknown a tap reports the new
    // item's guid, while the texts and images keep what they showed before.
    _state = std::move(state);
    const auto table = Config::Loader::Equipments::EquipmentConfig();
    if (!table || table->Get(_state.equipmentModel.configId).IsErr()) {
        platform::Console::Error("Record not found: " + std::to_string(_state.equipmentModel.configId));
        co_return;
    }
    // The loads end when either the caller cancels or this component is destroyed. The source
    // lives in the coroutine's frame until the wait at the end is over.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Done before the loads, so the lock face does not wait for any art.
    UpdateLockState(_state.lockState);
    // A local copy, because another SetupAsync may replace _state while this one is suspended.
    const EquipmentModel model = _state.equipmentModel;
    const Rarity tier = EquipmentRarityExtensions::ParseRarity(model.rarity);
    const RetentionLayer::EquipmentType type = model.GetEquipmentType();
    std::vector<platform::Task<>> parts;
    if (equipmentElement)
        // No callbacks: the card does not answer taps.
        parts.push_back(
            equipmentElement->SetupAsync(std::make_shared<const ::Game::Widgets::EconomyElementState>(
                                             -1, Resource::Equipment(model.configId, model.rarity, 1),
                                             ::Game::Widgets::EconomyElementState::OnClickCallback{},
                                             ::Game::Widgets::EconomyElementState::HideTooltipCallback{}),
                                         linked.Token()));
    parts.push_back(SetupTextAsync(model, linked.Token()));
    parts.push_back(
        Contexts::SetSpriteAsync(imageRarityIcon, ResourceUtils::GetIconRarityAddress(tier), linked.Token()));
    parts.push_back(Contexts::SetSpriteAsync(
        imageTagSymbolIcon, ResourceUtils::GetIconEquipmentSymbolAddress(type), linked.Token()));
    parts.push_back(Contexts::SetSpriteAsync(
        imagePlaceHolderTag, ResourceUtils::GetContainerPlaceHolderTagByRarityAddress(tier), linked.Token()));
    // The set-up completes when all the parts have, so the caller can take the header as filled
    // after awaiting it.
    co_await platform::WhenAll(std::move(parts));
}

// Takes the model by value so that it lives in the coroutine's frame across the wait for the
// material. The texts and the tint are set before that wait and do not depend on it.
platform::Task<> ContainerEquipmentInfo::SetupTextAsync(EquipmentModel model,
                                                        platform::CancellationToken token) {
    const Rarity tier = EquipmentRarityExtensions::ParseRarity(model.rarity);
    if (textName) textName->SetText(Localize::GetEquipmentName(model.configId));
    // The level belongs to the slot of the item's type, not to the item: slot level 12 reads
    // "Lv.12", and a slot at its maximum reads "Lv. Max".
    if (textSlotLevel)
        textSlotLevel->SetText(model.IsMaxLevelOnSlotSameType()
                                   ? std::string(kMaxLevelText)
                                   : kLevelPrefix + std::to_string(model.GetLevelOnSlotSameType()));
    if (textTagType) textTagType->SetText(Localize::GetEquipmentType(model.GetEquipmentType()));
    if (textRarity) textRarity->SetText(RarityText(model.rarity));
    // The tag takes the exact rarity's colour (a Mythic sub-tier's own); an unreadable one leaves it.
    if (const auto tint =
            platform::Color::FromHex(ColourOf(ColorUtils::HexColorTextByEquipmentRarity(), model.rarity))) {
        if (imageTagSymbolIcon) imageTagSymbolIcon->SetColor(*tint);
        if (textTagType) textTagType->SetColor(*tint);
    }
    // The outline goes by tier, unlike the tint above, so the sub-tiers of one tier share a
    // material. Without a material the name and rarity texts keep the one they have.
    auto material = co_await ResourceUtils::GetMaterialAsync(
        ResourceUtils::GetMaterialOutlineByRarityAddress(tier), token);
    if (!material) co_return;
    if (textName) textName->SetFontSharedMaterial(material);
    if (textRarity) textRarity->SetFontSharedMaterial(material);
}

// Shows exactly one of the two faces; any value other than Unlocked counts as locked.
void ContainerEquipmentInfo::UpdateLockState(LockState lockState) {
    const bool unlocked = lockState == LockState::Unlocked;
    if (imageLock) imageLock->gameObject().SetActive(!unlocked);
    if (imageUnlock) imageUnlock->gameObject().SetActive(unlocked);
}

// Switches the button's whole node, so an inactive toggle is hidden and not merely disabled.
void ContainerEquipmentInfo::ActiveButtonLock(bool active) {
    if (btnLockState) btnLockState->gameObject().SetActive(active);
}

void ContainerEquipmentInfo::OnClickLockState() {
    // The callback may be empty, in which case a tap does nothing.
    if (_state.onClickLockState) _state.onClickLockState(_state.equipmentModel.guid);
}

// Copies the widget references alone, which still point at the source's widgets until
// RemapReferences runs. The state and bound_ keep their defaults, so the copy binds its own button
// when initialised.
std::shared_ptr<platform::Component> ContainerEquipmentInfo::Clone() const {
    auto copy = std::make_shared<ContainerEquipmentInfo>();
    copy->equipmentElement = equipmentElement;
    copy->textName = textName;
    copy->textRarity = textRarity;
    copy->textTagType = textTagType;
    copy->textSlotLevel = textSlotLevel;
    copy->imageRarityIcon = imageRarityIcon;
    copy->imagePlaceHolderTag = imagePlaceHolderTag;
    copy->imageTagSymbolIcon = imageTagSymbolIcon;
    copy->imageLock = imageLock;
    copy->imageUnlock = imageUnlock;
    copy->btnLockState = btnLockState;
    return copy;
}

// Moves each reference from the source's widget to its counterpart in the copy. A new widget field
// has to be added both here and in Clone: left out here, the copy would go on drawing into the
// source's widget.
void ContainerEquipmentInfo::RemapReferences(const platform::CloneMap& map) {
    equipmentElement = map.MapComponent(equipmentElement);
    textName = map.MapComponent(textName);
    textRarity = map.MapComponent(textRarity);
    textTagType = map.MapComponent(textTagType);
    textSlotLevel = map.MapComponent(textSlotLevel);
    imageRarityIcon = map.MapComponent(imageRarityIcon);
    imagePlaceHolderTag = map.MapComponent(imagePlaceHolderTag);
    imageTagSymbolIcon = map.MapComponent(imageTagSymbolIcon);
    imageLock = map.MapComponent(imageLock);
    imageUnlock = map.MapComponent(imageUnlock);
    btnLockState = map.MapComponent(btnLockState);
}

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment::EquipmentInfo
