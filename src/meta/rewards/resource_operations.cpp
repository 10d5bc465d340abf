/*
 * Delivers resources to the player and answers what the interface asks about them.
 * GiveResourcesAsync either credits the inventory and shows a popup, or sends a mail that carries
 * the resources; the listener registered last decides which. The popup methods funnel into one
 * that takes a list, with equal kinds merged on the way. Texts and rarity are read from a
 * resource's type and the elements of its id, and tooltips build on the texts.
 * RunResourceOperations forwards to the same code with its own signatures.
 */
#include "meta/rewards/resource_operations.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "config/types/equipment_types.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/tooltip_system.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/stamina_api.h"
#include "meta/links/mails.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "platform/ui/rect_transform.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Economy::GResources {
namespace Models {

void ResourceCollectionExtensions::AddOrMergeAmount(std::vector<Resource>& list, const Resource& additional) {
    // Amounts below 1 are ignored, so adding can never lower an entry or create an empty one.
    if (additional.amount < 1) return;
    for (auto& entry : list)
        if (entry.CompareKind(additional)) {
            // 12 gold in the list and 18 more give one entry of 30, which keeps its place.
            entry.amount += additional.amount;
            return;
        }
    list.push_back(additional);
}

// Unlike AddOrMergeAmount, this counts every amount: 5 and -2 of a kind give 3, and an entry of 0
// stays.
std::vector<Resource> ResourceCollectionExtensions::MergeThenSort(const std::vector<Resource>& items) {
    std::vector<Resource> merged;
    for (const auto& item : items) {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const Resource& r) { return r.CompareKind(item); });
        if (same == merged.end())
            merged.push_back(item);
        else
            same->amount += item.amount;
    }
    // The stable sort keeps kinds that compare equal in the order they first appeared.
    std::stable_sort(merged.begin(), merged.end(), Inventories::API::DefaultComparer{});
    return merged;
}

}  // namespace Models

namespace Operations {
namespace {

// Serves as a localization key in Lines and as plain text for types without a case.
constexpr const char* kUnknown = "Unknown resource type";
constexpr int32_t kMailDays = 7;

// A missing element gives no value, which equals no number, so ids that are too short fall through
// the comparisons below instead of being read past their end.
std::optional<int32_t> At(const Id& id, size_t i) {
    if (i >= id.size()) return std::nullopt;
    return id[i];
}

// The enumeration value's lower-case name; none when the number names no value.
template <class E>
std::optional<std::string> LowerName(std::optional<int32_t> number) {
    if (!number) return std::nullopt;
    const auto value = static_cast<E>(*number);
    // The cast may change a number that does not fit the enumeration: with an 8-bit underlying
    // type 256 would become 0 and pass as a defined value. Comparing it with the original number
    // rules that out.
    if (static_cast<int32_t>(value) != *number || !platform::EnumIsDefined(value)) return std::nullopt;
    std::string name = platform::EnumName(value);
    // std::tolower is undefined for negative values, hence the step through unsigned char.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string Localized(const std::string& key) {
    return LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, key);
}

// Prefix "ccy_" and name "gold" look up "ccy_gold_name" for the title and "ccy_gold_des" for the
// description. Without a name both become the localized unknown text.
std::pair<std::string, std::string> Lines(const std::string& prefix, const std::optional<std::string>& name) {
    if (!name) return {Localized(kUnknown), Localized(kUnknown)};
    return {Localized(prefix + *name + "_name"), Localized(prefix + *name + "_des")};
}

// Takes the task by value, so the coroutine's frame owns it until it has finished.
platform::Task<> AwaitAll(platform::Task<> shown) {
    co_await std::move(shown);
}

}  // namespace

// Removing first keeps a listener from being listed twice and moves one that registers again to
// the end, where GiveResourcesAsync looks. The list holds plain pointers and owns nothing, so a
// listener has to unregister before it is destroyed.
void ResourceOperations::RegisterGainingResourceListener(IGainingResourceListener* listener) {
    UnregisterGainingResourceListener(listener);
    listeners_.push_back(listener);
}

void ResourceOperations::UnregisterGainingResourceListener(IGainingResourceListener* listener) {
    std::erase(listeners_, listener);
}

platform::Task<> ResourceOperations::GiveResourcesAsync(std::string key, std::vector<Resource> resources,
                                                        OnClose onClose, platform::CancellationToken token) {
    // Only the listener registered last is asked; if it declines, the older ones are not tried and
    // the resources go by mail.
    IGainingResourceListener* top = listeners_.empty() ? nullptr : listeners_.back();
    if (top && top->CanClaimProfitsImmediately(key)) {
        // With nothing to give, the inventory and the popup are skipped, but the listener is still
        // told.
        if (!resources.empty()) {
            // Credited before the popup is awaited, so the player owns the resources while it is
            // still open.
            Inventories::API::AddResources(resources);
            // The list is copied rather than moved, because the listener receives it afterwards.
            co_await ShowMergedRewardsAsync(resources, std::move(onClose), token);
        }
        // Runs after the await, so the listener has to stay alive until the popup's task ends.
        top->OnGainingResources(key, resources);
        co_return;
    }
    // The mail carries the resources and the inventory is not touched here.
    Mails::Mail mail(Mails::Links::GetNextId(), key, key, "#system", std::move(resources), kMailDays,
                     Mails::Mail::States::None);
    mail.sentTime = Timers::Timer::Instance().Now();
    Mails::Links::AddMail(std::move(mail));
}

// Goes through merging as well, so a single resource with an amount below 1 shows no popup.
platform::Task<> ResourceOperations::ShowRewardsAsync(Resource resource, OnClose onClose,
                                                      platform::CancellationToken token) {
    return ShowMergedRewardsAsync({std::move(resource)}, std::move(onClose), token);
}

platform::Task<> ResourceOperations::ShowMergedRewardsAsync(std::vector<Resource> resources, OnClose onClose,
                                                            platform::CancellationToken token) {
    return ShowRewardsAsync(Merge(resources), std::move(onClose), token);
}

platform::Task<> ResourceOperations::ShowRewardsAsync(std::vector<Resource> resources, OnClose onClose,
                                                      platform::CancellationToken token) {
    // Nothing to show means no popup, and onClose is not called.
    if (resources.empty()) return platform::CompletedTask();
    // The shared state takes over the list and the callback, so both outlive this call.
    auto state = std::make_shared<ObtainRewardPopup::State>(std::move(resources), std::move(onClose));
    return AwaitAll(GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
        GameSystem::PopupIndex::ObtainReward, std::move(state), token));
}

// Keeps the order of first appearance and drops amounts below 1.
std::vector<Resource> ResourceOperations::Merge(const std::vector<Resource>& resources) {
    std::vector<Resource> merged;
    for (const auto& r : resources) Models::ResourceCollectionExtensions::AddOrMergeAmount(merged, r);
    return merged;
}

// The type selects the key prefix, and the first id element selects the name or, for some types,
// the group whose later elements name the item. Any element that is missing or undefined leads to
// the unknown text.
std::pair<std::string, std::string> ResourceOperations::GetResourceTooltipTexts(const Resource& resource) {
    const Id& id = resource.id;
    const auto main = At(id, 0);
    switch (resource.type) {
        case ResourceType::Currency:
            return Lines("ccy_", LowerName<CurrencyType>(main));
        case ResourceType::Stamina:
            return Lines("sta_", LowerName<StaminaType>(main));
        case ResourceType::Experience: {
            if (main && *main == static_cast<int32_t>(ExperienceType::Class)) {
                // No class element is the player's own class experience.
                const auto name =
                    LowerName<ClassExpType>(id.size() < 2 ? std::optional<int32_t>(0) : At(id, 1));
                if (!name) return Lines("", std::nullopt);
                // Class experience uses its description for the title too.
                const std::string des = Localized("exp_class_" + *name + "_des");
                return {des, des};
            }
            return Lines("exp_", LowerName<ExperienceType>(main));
        }
        case ResourceType::Progression:
            // For enhancement materials the second element is the equipment slot, which gives the
            // name.
            if (main && *main == static_cast<int32_t>(ProgressionType::EquipEnhanceMaterials))
                return Lines("pro_enhance_", LowerName<EquipmentType>(At(id, 1)));
            return Lines("", std::nullopt);
        case ResourceType::Gacha: {
            if (!main || *main != static_cast<int32_t>(GachaType::EquipmentChestKey))
                return Lines("", std::nullopt);
            // The second element is the key type and the third the chest. A missing key type
            // matches neither comparison and ends in the unknown text.
            const auto keyType = At(id, 1);
            if (keyType == static_cast<int32_t>(EquipmentChestKeyType::Standard))
                return Lines("gac_equipment_chest_stand_", LowerName<StandardChestsType>(At(id, 2)));
            if (keyType == static_cast<int32_t>(EquipmentChestKeyType::Limited))
                return Lines("gac_equipment_chest_limit_", LowerName<LimitedChestsType>(At(id, 2)));
            return Lines("", std::nullopt);
        }
        case ResourceType::Cache:
            return Lines("cache_", LowerName<CacheType>(main));
        default:
            // Types without a case, equipment among them, get the text as it stands, not
            // localized.
            return {kUnknown, kUnknown};
    }
}

Rarity ResourceOperations::GetRarity(const Resource& resource) {
    const Id& id = resource.id;
    const auto main = At(id, 0);
    switch (resource.type) {
        case ResourceType::Currency:
            // Comparing an optional with a number is false when the element is missing, so an
            // empty id ends at Common.
            if (main == static_cast<int32_t>(CurrencyType::Gold)) return Rarity::Uncommon;
            if (main == static_cast<int32_t>(CurrencyType::Diamond)) return Rarity::Legendary;
            return Rarity::Common;
        case ResourceType::Experience:
            if (main == static_cast<int32_t>(ExperienceType::Account) ||
                main == static_cast<int32_t>(ExperienceType::Class))
                return Rarity::Uncommon;
            return Rarity::Common;
        case ResourceType::Progression:
            return main == static_cast<int32_t>(ProgressionType::EquipEnhanceMaterials) ? Rarity::Uncommon
                                                                                        : Rarity::Common;
        case ResourceType::Gacha: {
            const auto keyType = At(id, 1), chest = At(id, 2);
            // The range is checked first because the result is a plain cast: chest 0 becomes the
            // rarity with value 2, chest 1 the one with value 3.
            if (keyType == static_cast<int32_t>(EquipmentChestKeyType::Standard) && chest && *chest >= 0 &&
                *chest <= static_cast<int32_t>(StandardChestsType::Legendary))
                return static_cast<Rarity>(*chest + 2);
            if (keyType == static_cast<int32_t>(EquipmentChestKeyType::Limited) &&
                chest == static_cast<int32_t>(LimitedChestsType::Rotate))
                return Rarity::Legendary;
            // A gacha id that fits neither form throws, whereas unknown ids of the currency,
            // experience and progression types fall back to Common.
            platform::Throw(
                platform::ExceptionKind::ArgumentOutOfRange,
                "Specified argument was out of the range of valid values. (Parameter 'resource')");
        }
        case ResourceType::Equipment:
            // A missing rarity element is passed on as -1, leaving the outcome to ParseRarity.
            return EquipmentRarityExtensions::ParseRarity(
                static_cast<EquipmentRarity>(At(id, 1).value_or(-1)));
        default:
            return Rarity::Common;
    }
}

Quendar::Core::TickSpan ResourceOperations::GetNextWithdrawnDuration(StaminaType type) {
    return StaminaAPI::GetStamina(type).TimeUntilNext().Value();
}

Quendar::Core::TickSpan ResourceOperations::GetFullWithdrawnDuration(StaminaType type) {
    // The stamina refreshes its spans on the meta clock's second; an amount changed since (a
    // purchase, a run's cost) counts at once, from the same next point.
    auto& stamina = StaminaAPI::GetStamina(type);
    const int32_t amount =
        Economy::Inventories::API::GetResource(ResourceType::Stamina, Id(static_cast<int32_t>(type)));
    const float capacity = stamina.GetCapacity();
    // Full or overfull needs no wait; going on would give a negative number of units.
    if (capacity <= static_cast<float>(amount)) return Quendar::Core::TickSpan::zero();
    // One unit is taken off because TimeUntilNext covers the one in progress. With capacity 30,
    // amount 27, 10 min per unit and 4 min to the next point, this is 2 units, and the result is 2
    // x 10 + 4 = 24 min.
    const double units = static_cast<double>(capacity) - amount - 1;
    return Quendar::Core::TickSpan(
               static_cast<int64_t>(static_cast<double>(stamina.DurationPerUnit().Value().count()) * units)) +
           stamina.TimeUntilNext().Value();
}

GameSystem::EconomyTooltipElementState ResourceOperations::GetResourceTooltip(const Resource& resource) {
    auto [title, description] = GetResourceTooltipTexts(resource);
    return {resource, {std::move(title), std::move(description)}};
}

Quendar::Core::Result<> ResourceOperations::TryShowInfo(int32_t index, const Resource& resource,
                                                        Quendar::Core::Utils::ITooltipProcessor* processor) {
    (void)index;
    using Quendar::Core::Utils::GlobalTooltipController;
    // Equipment has its own preview and needs no processor. The result is Ok even when no preview
    // is linked; only a warning is logged.
    if (resource.type == ResourceType::Equipment) {
        if (Links::showEquipmentPreview)
            Links::showEquipmentPreview(resource);
        else
            platform::Console::Warning("No equipment preview to show " + resource.id.ToString());
        return Quendar::Core::Result<>::Ok();
    }
    // The controller is asked before the null check, as the tooltip layer expects.
    auto set = GlobalTooltipController::SetTooltipProcessor(processor);
    if (set.IsErr()) {
        // A refused processor also clears the current one and closes an open tooltip, so nothing
        // stale stays on screen.
        HideInfo();
        return set;
    }
    if (!processor) return Quendar::Core::Result<>::Err(PROCESSOR_NOT_SET);
    platform::RectTransform* rect = processor->RectTransform();
    // A processor without a rectangle gives the same error as no processor, since there is nothing
    // to place the tooltip against.
    if (!rect) return Quendar::Core::Result<>::Err(PROCESSOR_NOT_SET);
    // Position and size are read from the rectangle now, so later movement of the element does not
    // shift this state.
    auto state = EconomyInfoState(resource, *rect);
    // The task runs detached and its failures are logged, so Ok does not mean that the tooltip has
    // appeared. Without a tooltip system the result is Ok as well.
    if (auto* system = Quendar::Core::Utils::TooltipSystem::Instance())
        platform::LogFailures(system->ShowEconomyAsync(std::move(state), {})).Forget();
    return Quendar::Core::Result<>::Ok();
}

std::shared_ptr<const GameSystem::EconomyTooltipState> ResourceOperations::EconomyInfoState(
    const Resource& resource, const platform::RectTransform& rect) {
    platform::Vector3 position = rect.position();
    const float scale = rect.localScale().x;
    // The x scale sizes both axes.
    const float width = rect.size().x * scale;
    const float height = rect.size().y * scale;
    // An element anchored to the right edge moves half its width to the left, and one anchored to
    // the left edge half its width to the right: 100 for a width of 200. Centred or stretched
    // elements stay put.
    if (rect.anchorMin().x == 1 && rect.anchorMax().x == 1) position.x -= width / 2;
    if (rect.anchorMin().x == 0 && rect.anchorMax().x == 0) position.x += width / 2;
    // The distance from the pivot to the upper right corner plus a margin: a centred pivot and a
    // width of 200 give 100 + INFO_OFFSET, a pivot at x = 1 just INFO_OFFSET.
    const platform::Vector2 offset{(1 - rect.pivot().x) * width + INFO_OFFSET,
                                   (1 - rect.pivot().y) * height + INFO_OFFSET};
    return std::make_shared<const GameSystem::EconomyTooltipState>(resource, kUpperCentre, position, offset,
                                                                   true);
}

void ResourceOperations::ShowInfo(int32_t index, const Resource& resource,
                                  Quendar::Core::Utils::ITooltipProcessor* processor) {
    (void)TryShowInfo(index, resource, processor);
}

void ResourceOperations::HideInfo() {
    // The processor is cleared even without a tooltip system; IsExist guards the dereference that
    // follows.
    Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
    if (Quendar::Core::Utils::TooltipSystem::IsExist())
        Quendar::Core::Utils::TooltipSystem::Instance()->HideEconomy();
}

GameSystem::EconomyTooltipElementState RunResourceOperations::GetResourceTooltip(const Resource& resource) {
    return ResourceOperations::GetResourceTooltip(resource);
}

// The highlight has no effect here; the call is the same as the one outside a run.
Quendar::Core::Result<> RunResourceOperations::TryShowInfo(int32_t index, const Resource& resource,
                                                           Quendar::Core::Utils::ITooltipProcessor* processor,
                                                           Widgets::IElementHighlight* highlight) {
    (void)highlight;
    return ResourceOperations::TryShowInfo(index, resource, processor);
}

void RunResourceOperations::ShowInfo(int32_t index, const Resource& resource,
                                     Quendar::Core::Utils::ITooltipProcessor* processor,
                                     Widgets::IElementHighlight* highlight) {
    (void)TryShowInfo(index, resource, processor, highlight);
}

void RunResourceOperations::HideInfo() {
    ResourceOperations::HideInfo();
}

platform::Task<> RunResourceOperations::ShowMergedRewardsAsync(std::vector<Resource> resources,
                                                               std::function<void()> onClose,
                                                               platform::CancellationToken token) {
    ResourceOperations::OnClose close;
    // Adapts a callback without parameters to one that takes a token and returns a task. An empty
    // callback is left unwrapped, because the wrapper would look set and calling the empty
    // function inside would throw.
    if (onClose)
        close = [onClose = std::move(onClose)](platform::CancellationToken) {
            onClose();
            return platform::CompletedTask();
        };
    return ResourceOperations::ShowMergedRewardsAsync(std::move(resources), std::move(close), token);
}

}  // namespace Operations
}  // namespace Game::RetentionLayer::Economy::GResources
