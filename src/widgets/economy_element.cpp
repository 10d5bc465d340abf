/*
 * Shows one resource on a cell and routes its tap and its tooltip's hide to the callbacks carried
 * by the cell's state. SetupAsync stores the state, sets texts and visibility straight away, then
 * gathers the picture loads and awaits them together. OnClick, Hide and ActiveTick work from that
 * stored state, so they follow the latest set-up. Cells are also cloned from a template, which
 * takes Clone followed by RemapReferences.
 */
#include "widgets/economy_element.h"

#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "config/types/equipment_types.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/ports/resource_operations.h"
#include "run/services/ports/service_port.h"

namespace Game::Widgets {

namespace {

using Quendar::ResourceManagement::ResourcesContext;
using RetentionLayer::EquipmentRarity;
using RetentionLayer::EquipmentRarityExtensions;
using RetentionLayer::EquipmentType;

// Layout references may be unset or already destroyed, so both overloads test for life before
// touching the object. Callers can therefore pass any settings field unchecked.
void SetActive(platform::GameObject* object, bool active) {
    if (platform::IsAlive(object)) object->SetActive(active);
}
// Takes components and switches the object that owns them. For a GameObject pointer the plain
// overload above is the better match, so this one is not chosen.
template <class C>
void SetActive(C* part, bool active) {
    if (platform::IsAlive(part)) part->gameObject().SetActive(active);
}

// An address that cannot be formed (a resource kind without icons, an id outside its tables) is
// logged by the rule or here and leaves the picture as it was.
std::string IconAddress(const Resource& resource) {
    // The rule is called while SetupAsync is still collecting loads. Letting the exception out
    // would end the set-up before the other pictures were awaited, so it becomes an empty address
    // instead.
    try {
        return ResourceUtils::Economy::GetIconEconomy(resource, Size::X256);
    } catch (const std::exception& e) {
        platform::Console::Error(std::string("No icon for ") + resource.id.ToString() + ": " + e.what());
        return {};
    }
}
std::string FrameAddress(const Resource& resource) {
    try {
        return ResourceUtils::Economy::GetBackgroundIconEconomy(resource);
    } catch (const std::exception& e) {
        platform::Console::Error(std::string("No frame for ") + resource.id.ToString() + ": " + e.what());
        return {};
    }
}

}  // namespace

// The default callbacks look the port up when they run, not when the state is built, so a state
// uses whichever implementation is installed at the moment of the tap.
EconomyElementState::EconomyElementState(int32_t index_, Resource resource_)
    : EconomyElementState(
          index_, std::move(resource_),
          [](int32_t i, Resource r, Quendar::Core::Utils::ITooltipProcessor* processor,
             IElementHighlight* highlight) {
              GameSystem::Port<GameSystem::IResourceOperations>::Get().ShowInfo(i, r, processor, highlight);
          },
          [] { GameSystem::Port<GameSystem::IResourceOperations>::Get().HideInfo(); }) {}

EconomyElementState::EconomyElementState(int32_t index_, Resource resource_, OnClickCallback onClick,
                                         HideTooltipCallback hideTooltip)
    : index(index_),
      resource(std::move(resource_)),
      _onClick(std::move(onClick)),
      _hideTooltip(std::move(hideTooltip)) {}

void EconomyElementState::OnClick(Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
                                  IElementHighlight* highlight) const {
    if (_onClick) _onClick(index, resource, tooltipProcessor, highlight);
}

void EconomyElementState::HideTooltip() const {
    if (_hideTooltip) _hideTooltip();
}

platform::Task<Quendar::Core::Result<>> EconomyElement::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // A repeated InitializeAsync must not add a second listener, or one tap would run OnClick
    // twice.
    if (settings.btnOnClick && !bound_) {
        settings.btnOnClick->onClick.AddListener(this, [this] { OnClick(); });
        bound_ = true;
    }
    co_return Quendar::Core::Result<>::Ok();
}

bool EconomyElement::IsEquipment() const {
    return _state && _state->resource.type == ResourceType::Equipment;
}

platform::Task<> EconomyElement::SetupAsync(EconomyElementStatePtr state,
                                            platform::CancellationToken cancellationToken) {
    // Stored before the null test on purpose: a null state clears the old one, after which taps
    // and Hide do nothing, while the pictures stay as they were.
    _state = std::move(state);
    if (!_state) co_return;
    // Refers into the stored state, which a later SetupAsync may replace during the await; read it
    // only before the co_await.
    const Resource& resource = _state->resource;
    // A plain number: a grid shows exact amounts.
    if (platform::IsAlive(settings.textValue)) settings.textValue->SetText(std::to_string(resource.amount));
    // Loading stops when either the caller cancels or this element is destroyed. The source lives
    // in the coroutine until every load has finished.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const auto token = linked.Token();

    std::vector<platform::Task<>> loads;
    const bool equipment = resource.type == ResourceType::Equipment;
    SetActive(settings.rectEquipment, equipment);
    SetActive(settings.imageEquipmentType, equipment);
    SetActive(settings.textValue, !equipment);
    if (equipment) {
        // The id is (config id, equipment rarity); a missing rarity is None, never a read past it.
        const Id& id = resource.id;
        // One id part yields both tier and level: Epic2 gives the Epic frame and level 2, shown as
        // "+2".
        const auto rarity = id.size() >= 2 ? static_cast<EquipmentRarity>(id[1]) : EquipmentRarity::None;
        const Rarity tier = EquipmentRarityExtensions::ParseRarity(rarity);
        const int32_t level = EquipmentRarityExtensions::GetLevel(rarity);
        const Config::EquipmentRecord* record = nullptr;
        auto table = Config::Loader::Equipments::EquipmentConfig();
        if (table) record = (*table)[id.MainId()];  // a missing row is logged by the table
        const EquipmentType type = record ? record->type : EquipmentType::None;
        // Without a row the type is None and the tier-S mark stays off, but the set-up carries on.
        SetActive(settings.imageEquipmentTierS, record && record->isTierS);
        if (platform::IsAlive(settings.textEquipmentRarity))
            settings.textEquipmentRarity->SetText("+" + std::to_string(level));
        const std::string typeIcon = ResourceUtils::GetIconEquipmentTypeAddress(type, tier);
        loads.push_back(ResourcesContext::SetSpriteAsync(settings.imageEquipmentType, typeIcon, token));
        loads.push_back(ResourcesContext::SetSpriteAsync(settings.imageEquipmentTypeDarken, typeIcon, token));
        loads.push_back(ResourcesContext::SetSpriteAsync(
            settings.imageRarity, ResourceUtils::GetContainerEquipmentByRarityAddress(tier), token));
        // Level 0, as with plain Legendary, hides the tag and skips its load, so the image keeps
        // its earlier sprite unseen.
        SetActive(settings.imageEquipmentRarity, level >= 1);
        if (level >= 1)
            loads.push_back(ResourcesContext::SetSpriteAsync(
                settings.imageEquipmentRarity, ResourceUtils::GetContainerEquipmentTagAddress(tier), token));
    } else {
        loads.push_back(
            ResourcesContext::SetSpriteAsync(settings.imageRarity, FrameAddress(resource), token));
    }
    loads.push_back(ResourcesContext::SetSpriteAsync(settings.imageIcon, IconAddress(resource), token));
    co_await platform::WhenAll(std::move(loads));
}

void EconomyElement::OnClick() {
    // The callback is tested here so that a state without one ignores the tap.
    if (_state && _state->onClick()) _state->OnClick(this, nullptr);
}

void EconomyElement::ActiveTick(bool isActive) {
    SetActive(settings.tickObject, isActive);
    // For equipment the darkened badge follows the tick. For other resources the tier-S mark is
    // switched off whatever isActive says, since SetupAsync sets that mark only for equipment.
    if (IsEquipment())
        SetActive(settings.imageEquipmentTypeDarken, isActive);
    else
        SetActive(settings.imageEquipmentTierS, false);
}

platform::RectTransform* EconomyElement::RectTransform() {
    return platform::AsRect(&gameObject());
}

void EconomyElement::Hide() {
    if (_state) _state->HideTooltip();
}

std::shared_ptr<platform::Component> EconomyElement::Clone() const {
    // The copied settings still point into the source's objects until RemapReferences runs. The
    // state and the bound flag are left out, so the clone starts empty and binds its own button.
    auto copy = std::make_shared<EconomyElement>();
    copy->settings = settings;
    return copy;
}

void EconomyElement::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    // A rectangle is mapped by way of its object, which means dereferencing it, hence the null
    // test that the other fields do without.
    if (s.rectContent) s.rectContent = platform::AsRect(map.Map(&s.rectContent->gameObject()));
    s.alphaContent = map.MapComponent(s.alphaContent);
    s.imageRarity = map.MapComponent(s.imageRarity);
    s.imageIcon = map.MapComponent(s.imageIcon);
    s.textValue = map.MapComponent(s.textValue);
    s.rectEquipment = map.Map(s.rectEquipment);
    s.imageEquipmentType = map.MapComponent(s.imageEquipmentType);
    s.imageEquipmentTypeDarken = map.MapComponent(s.imageEquipmentTypeDarken);
    s.imageEquipmentTierS = map.MapComponent(s.imageEquipmentTierS);
    s.imageEquipmentRarity = map.MapComponent(s.imageEquipmentRarity);
    s.textEquipmentRarity = map.MapComponent(s.textEquipmentRarity);
    s.btnOnClick = map.MapComponent(s.btnOnClick);
    s.tickObject = map.Map(s.tickObject);
}

}  // namespace Game::Widgets
