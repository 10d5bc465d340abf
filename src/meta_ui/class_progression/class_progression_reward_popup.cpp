/*
 * Turns the class progression table into a list of reward steps and shows it in a popup under a
 * header with level and experience. Setup stores the popup state, fills the header, builds the
 * track in table order, reverses it and hands it to the list container. The records in
 * _elementStates are shared with that list: a tap on a claim button comes back with a step id, is
 * checked against the record, and after the claim the record is marked and the list refreshed.
 * Setup must therefore come before any claim.
 */
#include "meta_ui/class_progression/class_progression_reward_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/class_progression_config.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "kit/ui/ui_utils.h"
#include "meta/classes/classes_api.h"
#include "meta/reward_logics/reward_logics.h"
#include "meta_ui/class_progression/container_class_progression_reward.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/class_operations.h"
#include "run/services/ports/logic.h"
#include "widgets/progress_bar.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward {
namespace {

using Collections::ContainerBaseClassProgressionElementState;
using Collections::ProgressionRewardType;
using Collections::StatePtr;
namespace RewardLogics = RewardSystems::Logics;

// True when the two masks have at least one bit in common: 6 and 4 share bit 4, while 6 and 1
// share none. A mask of 0 matches nothing.
bool ShareFlag(Categories a, Categories b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

// Reports a table entry that cannot be shown, with the step's id in the message. It never returns,
// so callers may use the checked value straight after the call.
[[noreturn]] void StepFails(int32_t id, const std::string& what) {
    platform::Throw(platform::ExceptionKind::InvalidOperation,
                    "Class progression step " + std::to_string(id) + ": " + what);
}

// A step record takes a shared list of texts; each step built here has exactly one.
std::shared_ptr<const std::vector<std::string>> OneText(std::string text) {
    return std::make_shared<const std::vector<std::string>>(std::vector<std::string>{std::move(text)});
}

std::shared_ptr<const std::vector<Resource>> Shared(std::vector<Resource> resources) {
    return std::make_shared<const std::vector<Resource>>(std::move(resources));
}

// Scans the whole item table and keeps its order. An item that matches through several categories
// is still listed once, and a missing table gives an empty list, not an error.
std::vector<Resource> ItemsOf(Categories categories) {
    std::vector<Resource> found;
    if (const auto items = Config::Loader::ItemConfig())
        for (const auto& [key, item] : items->Records())
            if (ShareFlag(item.categories, categories))
                found.push_back(Resource::ItemWithConfigId(item.id.MainId(), 1));
    return found;
}

// Works like ItemsOf, except that a perk's id goes in directly as the config id, with no main id
// to extract.
std::vector<Resource> PerksOf(Categories categories) {
    std::vector<Resource> found;
    if (const auto perks = Config::Loader::Passive::PerkConfig())
        for (const auto& [key, perk] : perks->Records())
            if (ShareFlag(perk.categories, categories))
                found.push_back(Resource::ItemWithConfigId(perk.id, 1));
    return found;
}

// Gives one entry per recipe index, in the given order and with duplicates kept, so that positions
// match the step's recipes. A recipe whose item has the main id -1 stays in the list as well.
std::vector<Resource> CraftedItemsOf(int32_t stepId, const std::vector<int32_t>& recipeIndices) {
    const auto recipes = Config::Loader::AlchemistConfig();
    std::vector<Resource> found;
    for (const int32_t index : recipeIndices) {
        // A missing table ends up as a null record too, so both cases fail with the same message.
        const Config::AlchemistRecord* recipe = recipes ? (*recipes)[index] : nullptr;
        if (!recipe) StepFails(stepId, "recipe " + std::to_string(index) + " is not in the recipe table");
        found.push_back(Resource::ItemWithConfigId(recipe->item.id.MainId(), 1));
    }
    return found;
}

// The step of one progression record, or none for a record no step shows.
StatePtr MakeStep(int32_t classId, const GameSystem::LevelInfo& levelInfo,
                  const Config::ClassProgressionRecord& record,
                  const ContainerBaseClassProgressionElementState::OnClick& onClaim) {
    using Classes = RetentionLayer::Progressions::Classes::API;
    std::shared_ptr<ILogic> logic;
    // The table names the reward logic, and the binder turns that name into an object. A name it
    // does not know makes the record vanish from the track without an error.
    if (!Quendar::Core::TypeBinder::Binded<ILogic>::TryGet(record.warrior.logic, logic)) return nullptr;
    const auto& parameters = record.warrior.parameters;
    // The bound is inclusive: with 300 required, 300 experience unlocks the step and 299 does not.
    // Only experience decides; the level in the record is just passed on for display.
    const LockState lock =
        levelInfo.currentExp >= record.xpRequired ? LockState::Unlocked : LockState::Locked;
    // Fills in what all kinds of step have in common. It captures by reference, so it may only be
    // used within this call.
    auto step = [&](ProgressionRewardType type, std::vector<Resource> resources, std::string text,
                    ContainerBaseClassProgressionElementState::OnClick onClick, bool isClaimed) {
        return std::make_shared<ContainerBaseClassProgressionElementState>(
            record.id, type, record.level, Shared(std::move(resources)), OneText(std::move(text)), lock,
            std::move(onClick), isClaimed);
    };
    // The kind of step follows from the type of the logic object, and the first matching cast
    // decides. A new kind needs its own branch here, or its records are dropped at the end.
    const ILogic* kind = logic.get();
    // The only kind with a claim handler and a stored claim. The kinds below pass an empty handler
    // and count as claimed even while locked, so OnClaimReward turns them away.
    if (dynamic_cast<const RewardLogics::AddResource*>(kind))
        return step(ProgressionRewardType::ClaimReward, parameters.resources,
                    ClassProgressionRewardPopup::kUnlockItem, onClaim,
                    Classes::IsClaimReward(classId, record.id));
    if (dynamic_cast<const RewardLogics::GainStat*>(kind))
        return step(ProgressionRewardType::GainPassive, parameters.resources,
                    ClassProgressionRewardPopup::kUnlockItem, {}, true);
    if (dynamic_cast<const RewardLogics::UnlockItemCategories*>(kind))
        return step(ProgressionRewardType::UnlockItem, ItemsOf(parameters.itemCategories),
                    ClassProgressionRewardPopup::kUnlockItem, {}, true);
    if (dynamic_cast<const RewardLogics::UnlockPerkCategories*>(kind))
        return step(ProgressionRewardType::UnlockPerk, PerksOf(parameters.perkCategories),
                    ClassProgressionRewardPopup::kUnlockPerk, {}, true);
    if (dynamic_cast<const RewardLogics::GainPassives*>(kind)) {
        // Must come before front(), which is undefined on an empty list. Only the first passive is
        // shown, even if the record names more.
        if (parameters.passiveIndices.empty()) StepFails(record.id, "the passive reward names no passive");
        const int32_t passiveId = parameters.passiveIndices.front();
        const auto passives = Config::Loader::Class::PassiveConfig();
        if (!passives || !(*passives)[passiveId])
            StepFails(record.id,
                      "class passive " + std::to_string(passiveId) + " is not in the class passive table");
        // A passive has no resource to show as an icon, so the list is empty and the formatted
        // text carries the content.
        return step(ProgressionRewardType::GainPassive, {},
                    Quendar::Core::Utils::UIUtils::FormattedGainPassive(passiveId), {}, true);
    }
    if (dynamic_cast<const RewardLogics::UnlockRecipe*>(kind))
        return step(ProgressionRewardType::UnlockRecipe, CraftedItemsOf(record.id, parameters.recipeIndices),
                    ClassProgressionRewardPopup::kUnlockRecipe, {}, true);
    return nullptr;
}

}  // namespace

std::vector<StatePtr> ClassProgressionRewardPopup::BuildTrack(int32_t classId,
                                                              const GameSystem::LevelInfo& levelInfo,
                                                              const ElementState::OnClick& onClaim) {
    // Without the table the track is empty and the popup still opens.
    const auto table = Config::Loader::Class::ProgressionConfig();
    std::vector<StatePtr> steps;
    if (!table) return steps;
    steps.reserve(table->Records().size());
    // Every class shows the warrior's column: the table has no other.
    for (const auto& [key, record] : table->Records())
        if (StatePtr made = MakeStep(classId, levelInfo, record, onClaim)) steps.push_back(std::move(made));
    // Each step learns the lock state of the one after it in table order: for unlocked, unlocked,
    // locked, the first gets unlocked and the second locked. The last step has no successor and is
    // left as built. Writing i + 1 < size keeps an empty track from wrapping below zero.
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        steps[i]->SetNextItemLockState(steps[i + 1]->lockState->Value());
    return steps;
}

platform::Task<Quendar::Core::Result<>> ClassProgressionRewardPopup::InitializeAsync(
    platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    // Both buttons close the popup. Like the other widgets here, either may be absent from the
    // layout, hence the check.
    if (platform::IsAlive(buttonClose)) UIUtils::Inject(*buttonClose, this, [this] { Close(); });
    if (platform::IsAlive(buttonHide)) UIUtils::Inject(*buttonHide, this, [this] { Close(); });
    // The list is initialised before the base class, and its result is dropped, so a failure
    // result from it does not stop the popup. The token is copied here because it is moved on the
    // next use.
    if (platform::IsAlive(classProgressionReward))
        (void)co_await classProgressionReward->InitializeAsync(token);
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

void ClassProgressionRewardPopup::SetupHeader(const GameSystem::LevelInfo& info) {
    // At the maximum there is no next level to measure against, so the bar and the image are set
    // to full directly and the experience gap is not asked for.
    if (info.isMaxLevel) {
        if (platform::IsAlive(textLevel))
            textLevel->SetText(Widgets::UIUtils::FormattedMaxLevel(kMaxLevelTextSize));
        if (platform::IsAlive(progressBarExp)) progressBarExp->MaxValue();
        if (platform::IsAlive(imageFill)) imageFill->SetFillAmount(1);
        return;
    }
    if (platform::IsAlive(textLevel))
        textLevel->SetText(Quendar::Core::Utils::UIUtils::FormattedLevelNumber(info.level));
    // The progress within the current level, as a fraction: 300 between 250 and 450 gives 0.25.
    // Bar and image take the same value so that they agree.
    const float gap = info.GetExpGap();
    if (platform::IsAlive(progressBarExp)) {
        progressBarExp->UpdateValue(info.currentExp, info.nextExp);
        progressBarExp->UpdateFill(gap);
    }
    if (platform::IsAlive(imageFill)) imageFill->SetFillAmount(gap);
}

platform::Task<> ClassProgressionRewardPopup::SetupAsync(
    std::shared_ptr<Navigation::Popup::IPopupState> state, platform::CancellationToken token) {
    // A null state fails this cast as well, so it throws in the same way as a state of another
    // popup, and does so before anything on screen has changed.
    auto typed = std::dynamic_pointer_cast<const State>(state);
    if (!typed)
        platform::Throw(platform::ExceptionKind::InvalidCast,
                        "The class progression popup's state is not a ClassProgressionRewardPopupState");
    _state = std::move(typed);
    gameObject().SetActive(true);
    if (platform::IsAlive(popupTweening)) popupTweening->Setup();
    SetupHeader(_state->classLevelInfo);
    if (platform::IsAlive(textHeroType)) textHeroType->SetText(_state->heroType);
    // Work stops when the caller cancels or when this object is destroyed, whichever comes first.
    // The source is a local of the coroutine and so lives until both tasks below are done.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto track = SetupProgressionRewardAsync(linked.Token());
    // The state is moved only now, after the cast above; _state shares ownership and keeps it
    // alive for later claims.
    auto base = BasePopup::SetupAsync(std::move(state), linked.Token());
    co_await platform::WhenAll(std::move(track), std::move(base));
}

platform::Task<> ClassProgressionRewardPopup::SetupProgressionRewardAsync(platform::CancellationToken token) {
    _elementStates =
        BuildTrack(_state->classId, _state->classLevelInfo,
                   ElementState::OnClick::Bind(this, &ClassProgressionRewardPopup::OnClaimReward));
    // Reversing has to follow BuildTrack, which links each step to its successor in table order.
    // With 12 steps, step 12 moves to index 0 and step 1 to index 11.
    std::reverse(_elementStates.begin(), _elementStates.end());
    if (!platform::IsAlive(classProgressionReward)) co_return;
    // The list receives pointers to the same records, so a change to a record here is seen there.
    Container::ContainerClassProgressionReward::State list{_elementStates};
    co_await classProgressionReward->SetupAsync(std::move(list), std::move(token));
}

void ClassProgressionRewardPopup::OnClaimReward(int32_t id) {
    // Before the first setup there is no class to claim for, so the call does nothing.
    if (!_state) return;
    const auto found = std::find_if(_elementStates.begin(), _elementStates.end(),
                                    [id](const StatePtr& record) { return record->id == id; });
    // A claimed step keeps its button until its cell redraws a frame later: a second tap there, or
    // one on a step not yet reached, would grant again.
    if (found == _elementStates.end() || (*found)->isClaimed ||
        (*found)->lockState->Value() != LockState::Unlocked)
        return;
    // The record is marked only inside the callback, so until that runs the step still counts as
    // unclaimed for the check above.
    GameSystem::Operations::ClassOperations::ClaimReward(_state->classId, id, [this, id] {
        // Searches again by id instead of using the iterator from above, which would no longer be
        // valid if a new setup had replaced the records in the meantime.
        for (const StatePtr& record : _elementStates)
            if (record->id == id) record->isClaimed = true;
        if (platform::IsAlive(classProgressionReward)) {
            Container::ContainerClassProgressionReward::State list{_elementStates};
            // Comes after the marking, since the redraw takes the claimed state from the records.
            classProgressionReward->Refresh(std::move(list));
        }
    });
}

platform::Task<> ClassProgressionRewardPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The list's own show is started but not waited for, so it runs alongside the opening tween.
    // The base class shows last, once the tween has ended.
    if (platform::IsAlive(classProgressionReward)) classProgressionReward->Show(linked.Token());
    if (platform::IsAlive(popupTweening)) co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> ClassProgressionRewardPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The closing tween is awaited first, so the base class hides the popup only after the
    // animation has played out.
    if (platform::IsAlive(popupTweening)) co_await popupTweening->Hide(linked.Token());
    co_await BasePopup::HideAsync(linked.Token());
}

// Copies only the references to components, which still point at the original's widgets until
// RemapReferences has run. The popup state and the step records are not carried over, so the copy
// needs its own setup.
std::shared_ptr<platform::Component> ClassProgressionRewardPopup::Clone() const {
    auto copy = std::make_shared<ClassProgressionRewardPopup>();
    copy->popupTweening = popupTweening;
    copy->textLevel = textLevel;
    copy->textHeroType = textHeroType;
    copy->imageFill = imageFill;
    copy->progressBarExp = progressBarExp;
    copy->classProgressionReward = classProgressionReward;
    copy->buttonClose = buttonClose;
    copy->buttonHide = buttonHide;
    return copy;
}

// Points the copied references at the matching components of the cloned tree. The fields must be
// the same as in Clone: one that is copied but not remapped would leave the clone driving the
// original's widget.
void ClassProgressionRewardPopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    textLevel = map.MapComponent(textLevel);
    textHeroType = map.MapComponent(textHeroType);
    imageFill = map.MapComponent(imageFill);
    progressBarExp = map.MapComponent(progressBarExp);
    classProgressionReward = map.MapComponent(classProgressionReward);
    buttonClose = map.MapComponent(buttonClose);
    buttonHide = map.MapComponent(buttonHide);
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward
