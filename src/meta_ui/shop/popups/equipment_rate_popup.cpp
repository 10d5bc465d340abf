/*
 * Shows the drop rates of one equipment chest as a scrolling list of groups, each with a header
 * and a grid of entries. The popup's set-up reads the chest's pool from the config tables, splits
 * it into S-tier equipment, other equipment by rarity and everything else, and turns weights into
 * shares of the whole pool. Each ContainerRate then fills its texts and its entries from the share
 * list it is given. Groups and entries are kept and reused from one set-up to the next, with the
 * surplus switched off. Positions are worked out only in ShowAsync, so set-up has to come first.
 */
#include "meta_ui/shop/popups/equipment_rate_popup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/tables/meta/equipment_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_operation_helper.h"
#include "kit/ui/ui_utils.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "navigation/common/popup_tweening.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Shop {
namespace {

using ::Game::ResourceUtils;
using Quendar::ResourceManagement::ResourcesContext;
using Rewards = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

// Turns a task with a result into a plain one for LogFailures. An error result is dropped here,
// while an exception still passes through and gets logged.
platform::Task<> DropElementResult(platform::Task<Quendar::Core::Result<>> task) {
    (void)co_await std::move(task);
}

// The rarity's enumerator name in lower case is its localisation key, so Rarity::Epic looks up
// "epic". The lambda takes unsigned char because tolower is undefined for negative values.
std::string TierKey(Rarity rarity) {
    std::string name(platform::EnumName(rarity));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

void ShowPart(platform::Component* part, bool on) {
    if (platform::IsAlive(part)) part->gameObject().SetActive(on);
}

// An equipment entry is S-tier when its equipment record says so; a missing record is not.
bool IsTierSEntry(const Resource& resource) {
    const auto table = Config::Loader::Equipments::EquipmentConfig();
    if (!table) return false;
    const auto row = table->Get(resource.id.MainId());
    return !row.IsErr() && row.Value && row.Value->isTierS;
}

}  // namespace

// ---- an entry ----

platform::Task<> RateElement::SetupAsync(::Game::Widgets::EconomyElementStatePtr state,
                                         platform::CancellationToken token) {
    // The rate text is set only for a state of the derived type; any other state leaves it alone.
    // This has to come before the call below, which moves the state away.
    if (const auto* rate = dynamic_cast<const State*>(state.get()))
        if (platform::IsAlive(textRate)) textRate->SetText(rate->rateStr);
    co_await EconomyElement::SetupAsync(std::move(state), std::move(token));
}

std::shared_ptr<platform::Component> RateElement::Clone() const {
    auto copy = std::make_shared<RateElement>();
    // The copied pointers still point at the source's parts. RemapReferences redirects them to the
    // clone's own parts afterwards, so a new reference field needs a line in both methods.
    copy->settings = settings;
    copy->textRate = textRate;
    return copy;
}

void RateElement::RemapReferences(const platform::CloneMap& map) {
    EconomyElement::RemapReferences(map);
    textRate = map.MapComponent(textRate);
}

// ---- a group ----

platform::Task<> ContainerRate::SetupAsync(State state, platform::CancellationToken token) {
    // Kept as a member because SetupElementsAsync and, later, SetupPosition read the entries from
    // it.
    _state = std::move(state);
    double sum = 0;
    // The weights that arrive here are already shares of the whole pool, so their sum is the
    // chance of getting anything from this group. Shares of 0.1 and 0.025 add up to 0.125 and
    // print as "12.500".
    for (const auto& entry : _state.resources) sum += entry.weight;
    char number[64];
    std::snprintf(number, sizeof number, "%.3f", sum * 100.0);
    std::string line = kRateLine;
    // kRateLine has to contain "{0}": without it find returns npos and replace throws
    // std::out_of_range.
    line.replace(line.find("{0}"), 3, number);
    if (platform::IsAlive(textRateDes)) textRateDes->SetText(line);
    const auto& colours = ::Game::Widgets::ColorUtils::HexColorTextByRarity();
    const auto colour = colours.find(_state.rarity);
    const std::string name = ::Game::LocalizeUtility::GetLocalizeString(::Game::LocalizeUtility::RETENTION_UI,
                                                                        TierKey(_state.rarity));
    if (platform::IsAlive(textTier)) {
        // A rarity that has no entry in the colour table gets its plain name. The label starts
        // further right, at 120 and not 50, while the S-tier icon is shown, and its height stays
        // as laid out.
        textTier->SetText(
            colour == colours.end() ? name : Quendar::Core::Utils::UIUtils::WithColor(name, colour->second));
        auto* rect = platform::AsRect(&textTier->gameObject());
        rect->SetAnchoredPosition({_state.isShowSTier ? 120.0f : 50.0f, rect->anchoredPosition().y});
    }
    ShowPart(iconTierS, _state.isShowSTier);
    // Cancels the loads when the caller gives up or when this group is destroyed, whichever comes
    // first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> loads;
    loads.push_back(SetupElementsAsync(linked.Token()));
    if (platform::IsAlive(textTier))
        loads.push_back(ResourceUtils::SetMaterialAsync(
            textTier, ResourceUtils::GetMaterialOutlineByRarityAddress(_state.rarity), linked.Token()));
    if (platform::IsAlive(imageTier))
        loads.push_back(ResourcesContext::SetSpriteAsync(
            imageTier, ResourceUtils::GetContainerEquipmentLabelRarity(_state.rarity), linked.Token()));
    co_await platform::WhenAll(std::move(loads));
}

platform::Task<> ContainerRate::SetupElementsAsync(platform::CancellationToken token) {
    const size_t wanted = _state.resources.size();
    // The list of entries only ever grows. With 4 present and 7 wanted, 3 are made; with 7 present
    // and 4 wanted, none are, and the loop below switches the last 3 off.
    if (_elements.size() < wanted && platform::IsAlive(elementTemplate) && rectRate) {
        auto made = Quendar::Core::Utils::UIOperationHelper::InstantiateElements(
            platform::TextAnchor::UpperCenter, *elementTemplate, *rectRate,
            static_cast<int32_t>(wanted - _elements.size()));
        for (auto* element : made) {
            if (!element) continue;
            // Runs once in an element's life, when it is made. Reused elements go through
            // SetupAsync alone.
            platform::LogFailures(DropElementResult(element->InitializeAsync(token))).Forget();
            _elements.push_back(element);
        }
    }
    for (size_t i = 0; i < _elements.size(); ++i) {
        RateElement* element = _elements[i];
        if (!platform::IsAlive(element)) continue;
        if (i >= wanted) {
            element->gameObject().SetActive(false);
            continue;
        }
        // Switched on explicitly, as an earlier set-up with fewer entries may have switched this
        // element off.
        element->gameObject().SetActive(true);
        const auto& entry = _state.resources[i];
        auto state = std::make_shared<const RateElement::State>(
            static_cast<int32_t>(i), entry.data,
            Quendar::Core::Utils::UIUtils::FormattedPercentageNumber(entry.weight));
        // Each entry on its own: one failing does not stop the others.
        platform::LogFailures(element->SetupAsync(std::move(state), token)).Forget();
    }
    // Nothing is awaited in this method, so the group's set-up waits for its label material and
    // sprite but not for the entries' own loading.
    co_return;
}

void ContainerRate::SetupPosition() {
    const float w = kBaseElementWidth * BASE_ELEMENT_SCALE;
    const float h = kBaseElementHeight * BASE_ELEMENT_SCALE;
    const float header = rectHeader ? rectHeader->rect().height : 0;
    // Starts with the header, a gap and one row; each further row adds its height and a gap. With
    // the gap added at the end, the total is header + rows * h + (rows + 1) * SPACING.
    _height = h + header + SPACING;
    // Centres a full row on x = 0, positions being cell centres. With cells 100 wide, a gap of 10
    // and 4 in a row, the row is 430 wide and x0 is 50 - 215 = -165, followed by -55, 55 and 165.
    // A last row that is not full starts at the same x0.
    const float x0 = w / 2 - (CELL_PER_ROW * w + (CELL_PER_ROW - 1) * SPACING) / 2;
    float x = x0;
    float y = -SPACING;
    int column = 0;
    // Fewer elements than entries can exist, for instance when there is no template, so the
    // smaller count limits the loop.
    const size_t count = std::min(_state.resources.size(), _elements.size());
    for (size_t i = 0; i < count; ++i) {
        if (platform::IsAlive(_elements[i]))
            platform::AsRect(&_elements[i]->gameObject())->SetAnchoredPosition({x, y});
        ++column;
        x += w + SPACING;
        // The second condition stops a full last row from opening an empty one: with 4 in a row, 8
        // entries add one row to the first, not two.
        if (column >= CELL_PER_ROW && i + 1 < count) {
            _height += h + SPACING;
            column = 0;
            y -= h + SPACING;
            x = x0;
        }
    }
    _height += SPACING;
    platform::AsRect(&gameObject())->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, _height);
}

std::shared_ptr<platform::Component> ContainerRate::Clone() const {
    // The state, the height and the list of made elements are left out on purpose of the copy: a
    // clone starts empty and makes its own entries, as sharing the list would have two groups
    // filling the same elements.
    auto copy = std::make_shared<ContainerRate>();
    copy->imageTier = imageTier;
    copy->iconTierS = iconTierS;
    copy->textTier = textTier;
    copy->textRateDes = textRateDes;
    copy->rectHeader = rectHeader;
    copy->rectRate = rectRate;
    copy->elementTemplate = elementTemplate;
    return copy;
}

void ContainerRate::RemapReferences(const platform::CloneMap& map) {
    // Rectangles are mapped by way of their game object, and a null one stays null.
    auto rect = [&](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    imageTier = map.MapComponent(imageTier);
    iconTierS = map.MapComponent(iconTierS);
    textTier = map.MapComponent(textTier);
    textRateDes = map.MapComponent(textRateDes);
    rect(rectHeader);
    rect(rectRate);
    elementTemplate = map.MapComponent(elementTemplate);
}

// ---- the popup ----

platform::Task<Quendar::Core::Result<>> EquipmentRatePopup::InitializeAsync(
    platform::CancellationToken token) {
    if (btnClose) Quendar::Core::Utils::UIUtils::Inject(*btnClose, this, [this] { Close(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> EquipmentRatePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                platform::CancellationToken token) {
    auto own = PopupStateOf<State>(state);
    if (popupTweening) popupTweening->Setup();
    // Has to be set before the loads start, since LoadRatesAsync and the chest icon both read it.
    _popupState = std::move(own);
    if (platform::IsAlive(textType))
        textType->SetText(std::string(platform::EnumName(_popupState->chestType)));
    std::vector<platform::Task<>> loads;
    loads.push_back(LoadRatesAsync(token));
    if (platform::IsAlive(imageIconChest))
        loads.push_back(ResourcesContext::SetSpriteAsync(
            imageIconChest, ResourceUtils::GetIconChestWithType(_popupState->chestType), token));
    co_await platform::WhenAll(std::move(loads));
}

platform::Task<> EquipmentRatePopup::LoadRatesAsync(platform::CancellationToken token) {
    const auto table = Config::Loader::Gachas::EquipmentChestGachaConfig();
    // A table that is not loaded becomes an error result, so one check below covers both that and
    // an unknown config id.
    const auto record =
        table ? table->Get(_popupState->configId)
              : Quendar::Core::Result<const Config::EquipmentChestGachaRecord*>::Err("no table");
    if (record.IsErr() || !record.Value) {
        if (ToastNotification::IsInstalled())
            ToastNotification::Show(IToastNotification::State(kNoConfig, 0.5f, ToastStyle::Box));
        co_return;
    }
    _listRateS.clear();
    _poolByRarity.clear();
    _listOther.clear();
    std::vector<std::pair<Rarity, WeightedResource>> sorted;
    for (const auto& entry : record.Value->pools) sorted.emplace_back(Rewards::GetRarity(entry.data), entry);
    // Highest rarity first; equal rarities keep the table's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    double total = 0;
    for (const auto& [rarity, entry] : sorted) {
        // Entries without a positive weight cannot drop. They are left out of the total as well as
        // the lists, so the shares shown add up to 1 over all groups: weights 1, 3 and 6 give 0.1,
        // 0.3 and 0.6.
        if (entry.weight <= 0) continue;
        total += entry.weight;
        if (entry.data.type != ResourceType::Equipment) {
            _listOther.push_back(entry);
        } else if (IsTierSEntry(entry.data)) {
            // S-tier equipment goes into one list whatever its rarity, so the rarity groups below
            // hold only the rest.
            _listRateS.push_back(entry);
        } else {
            // Since the entries come sorted, new rarities are appended from highest to lowest, and
            // that is the order in which the groups are shown. The capture makes a copy because
            // C++17 does not let a lambda capture a structured binding.
            auto group = std::find_if(_poolByRarity.begin(), _poolByRarity.end(),
                                      [rarity = rarity](const auto& g) { return g.first == rarity; });
            if (group == _poolByRarity.end()) {
                _poolByRarity.emplace_back(rarity, std::vector<WeightedResource>());
                group = std::prev(_poolByRarity.end());
            }
            group->second.push_back(entry);
        }
    }
    // In this case all three lists are empty, so no group is filled and the division by `total`
    // below is never reached.
    if (total <= 0)
        platform::Console::Error("Chest record " + std::to_string(_popupState->configId) +
                                 " has no entry of positive weight: no drop rates to show");
    // One group per rarity, plus one each for S-tier and for other resources if they have entries.
    // S-tier, three rarities and no other resources need 4.
    const size_t needed = _poolByRarity.size() + (_listRateS.empty() ? 0 : 1) + (_listOther.empty() ? 0 : 1);
    auto* content = scrollRect ? scrollRect->content() : nullptr;
    if (_rates.size() < needed && platform::IsAlive(groupTemplate) && content) {
        auto made = Quendar::Core::Utils::UIOperationHelper::InstantiateElements(
            platform::TextAnchor::UpperCenter, *groupTemplate, *content,
            static_cast<int32_t>(needed - _rates.size()));
        for (auto* group : made)
            if (group) _rates.push_back(group);
    }
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    size_t counter = 0;
    // Takes the next free group, so the order of the calls below is the order on screen. If too
    // few groups could be made, the lists that come last are not shown.
    auto fill = [&](Rarity rarity, const std::vector<WeightedResource>& entries, bool isShowSTier) {
        if (counter >= _rates.size()) return;
        std::vector<WeightedResource> chances;
        chances.reserve(entries.size());
        for (const auto& entry : entries)
            chances.emplace_back(entry.data, static_cast<float>(entry.weight / total));
        ContainerRate* group = _rates[counter++];
        group->gameObject().SetActive(true);
        setups.push_back(
            group->SetupAsync(ContainerRate::State{rarity, std::move(chances), isShowSTier}, linked.Token()));
    };
    // The rarity passed here sets only the group's label and colours: S-tier is always shown as
    // Epic and other resources as Common, whatever the entries' own rarities.
    if (!_listRateS.empty()) fill(Rarity::Epic, _listRateS, true);
    for (const auto& [rarity, entries] : _poolByRarity) fill(rarity, entries, false);
    if (!_listOther.empty()) fill(Rarity::Common, _listOther, false);
    // ActiveRates reads this count, so groups left over from a larger chest take no part in the
    // layout.
    _shown = counter;
    for (size_t i = counter; i < _rates.size(); ++i) _rates[i]->gameObject().SetActive(false);
    co_await platform::WhenAll(std::move(setups));
}

std::vector<ContainerRate*> EquipmentRatePopup::ActiveRates() const {
    return {_rates.begin(), _rates.begin() + static_cast<std::ptrdiff_t>(std::min(_shown, _rates.size()))};
}

platform::Task<> EquipmentRatePopup::ShowAsync(platform::CancellationToken token) {
    // Runs before the motion starts, so the popup appears already laid out, and after set-up,
    // which decides the groups and their entries.
    SetupPosition();
    if (popupTweening) co_await popupTweening->Show(token);
}

platform::Task<> EquipmentRatePopup::HideAsync(platform::CancellationToken token) {
    // The closing motion runs to its end before the base class hides the popup.
    if (popupTweening) co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

void EquipmentRatePopup::SetupPosition() {
    float y = -ContainerRate::SPACING;
    float sum = 0;
    for (ContainerRate* group : ActiveRates()) {
        // Must come before Height() is read, as this call is what computes it. With a gap of 10
        // and groups of 200 and 300, they sit at -10 and -220, `sum` is 520 and the content
        // becomes 530 high.
        group->SetupPosition();
        platform::AsRect(&group->gameObject())->SetAnchoredPosition({0, y});
        y -= group->Height() + ContainerRate::SPACING;
        sum += group->Height() + ContainerRate::SPACING;
    }
    if (!scrollRect) return;
    if (auto* content = scrollRect->content())
        content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, sum + ContainerRate::SPACING);
    // A position of 1 is the top of the list. It is set after the resize because it is relative to
    // the content's height.
    scrollRect->SetVerticalNormalizedPosition(1);
}

std::shared_ptr<platform::Component> EquipmentRatePopup::Clone() const {
    // Only the layout's references are copied. The popup state, the rate lists and the made groups
    // stay with the source, and a clone builds its own at its first set-up.
    auto copy = std::make_shared<EquipmentRatePopup>();
    copy->popupTweening = popupTweening;
    copy->textType = textType;
    copy->imageIconChest = imageIconChest;
    copy->scrollRect = scrollRect;
    copy->groupTemplate = groupTemplate;
    copy->btnClose = btnClose;
    return copy;
}

void EquipmentRatePopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    textType = map.MapComponent(textType);
    imageIconChest = map.MapComponent(imageIconChest);
    scrollRect = map.MapComponent(scrollRect);
    groupTemplate = map.MapComponent(groupTemplate);
    btnClose = map.MapComponent(btnClose);
}

}  // namespace Game::MetaUI::Shop
