/*
 * Hands out the day's reward and closes the day. Entering builds a stack of reward entries and
 * shows the chest dialogue; opening the chest shows the top entry, and a claim or a skip removes
 * it and brings up the next. Choices only gather in _claimedReward: the player receives nothing
 * until NextDayAsync applies it all, saves and shows the closing dialogue, whose choice sends the
 * next-day trigger. Two flags, reset on entering, keep the closing work and the trigger from
 * running twice.
 */
#include "stage_events/day_loop/rewarding_stage_event_state.h"

#include <cmath>
#include <string>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/triggers.h"
#include "run/entities/inventory.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/operations/currency_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/stage_event.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::Gameplay::Modes::Base {
namespace {

using GameSystem::PopupIndex;
using StageEvents::DialogueState;
using Tag = DialogueState::DialogTag;

GameSystem::IPopupController& Popups() {
    return GameSystem::Port<GameSystem::IPopupController>::Get();
}

// Without a player the value stays 0, so the bonuses computed from it come to nothing.
float StatOf(const BaseGameplayModeData& data, StatType stat) {
    float value = 0;
    if (data.player) data.player->StatManager().TryGetStatValue(stat, value);
    return value;
}

std::shared_ptr<IStageEvent> EventOf(StageEventType type) {
    using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;
    if (!Registry::IsInitialized()) return nullptr;
    return Registry::Get(platform::EnumName(type));
}

// Reward kinds are bit flags, and one shared bit is enough.
bool Has(Rewards::Reward::RewardType set, Rewards::Reward::RewardType flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

Rewards::Reward::RewardType With(Rewards::Reward::RewardType set, Rewards::Reward::RewardType flag) {
    return static_cast<Rewards::Reward::RewardType>(static_cast<int32_t>(set) | static_cast<int32_t>(flag));
}

// Work the state lets run on past its entry ends with the run's tree (`running`, cancelled before
// the tree and its world are let go) as with the application.
platform::CancellationTokenSource Outliving(platform::CancellationToken running) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource(
        {std::move(running), platform::ApplicationExitToken()});
}

// The icons and the token are taken by value because the flight goes on after its caller has
// returned. The world is only referenced, which holds because `running` is cancelled before the
// world is let go.
platform::Task<> FlyTrailAsync(ICombatWorld& world, std::vector<SelectionToken> icons, bool toPortrait,
                               platform::CancellationToken running) {
    auto linked = Outliving(std::move(running));
    const platform::CancellationToken token = linked.Token();
    auto view = co_await Popups().GetPopupAsync(PopupIndex::ChooseReward, token);
    auto* popup = dynamic_cast<GameSystem::IChooseRewardPopup*>(view.get());
    // Without the expected popup there is nothing for the icons to fly from, and the portrait is
    // not animated either.
    if (!popup) co_return;
    if (toPortrait)
        co_await popup->ShowTrailRewardAsync(icons, world.GetPlayerPortraitPosition(), token);
    else
        co_await popup->ShowTrailRewardAsync(icons, token);
    // The flight may return normally although the token was cancelled meanwhile; this check keeps
    // the world from being used after that.
    token.ThrowIfCancellationRequested();
    co_await world.ActivePlayerPortraitGetReward(token);
}

// Sharing ownership of the popup state keeps it alive until the refresh is done, after Reroll has
// returned.
platform::Task<> RefreshRewardPopupAsync(std::shared_ptr<GameSystem::ChooseRewardPopupState> state,
                                         platform::CancellationToken running) {
    auto linked = Outliving(std::move(running));
    const platform::CancellationToken token = linked.Token();
    auto view = co_await Popups().GetPopupAsync(PopupIndex::ChooseReward, token);
    if (auto* popup = dynamic_cast<GameSystem::IChooseRewardPopup*>(view.get()))
        co_await popup->RefreshAsync(state, token);
}

}  // namespace

RewardingStageEventState::RewardingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root,
                                                   ICombatWorld& combatWorld, BaseGameplayModeData& data,
                                                   std::shared_ptr<IStageEventPresenter> presenter)
    : AsyncHierarchyStateMachine(root),
      _data(data),
      _combatWorld(combatWorld),
      _presenter(std::move(presenter)) {}

platform::Task<> RewardingStageEventState::EnteringAsync(Quendar::Core::IContext* context,
                                                         platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    // Two guards are needed: nextDayStarted_ covers the closing work and nextDaySent_ the trigger.
    // The end-of-day choice arrives after the closing work has started, so a single flag would
    // refuse it.
    nextDayStarted_ = false;
    nextDaySent_ = false;
    auto& loop = *_data.stageEventData;
    // Tested before the reward is looked at: with a goal of 60, stage 60 goes straight to GameWin
    // and offers nothing.
    if (_data.stage >= loop.goalStage) {
        platform::LogFailures(SendTriggerAsync(Triggers::GameWin, token)).Forget();
        co_return;
    }
    // Emptied before the early exit below, because NextDayAsync goes by this claim to decide
    // whether there is anything to grant. What was left from an earlier day would be granted
    // again.
    _claimedReward = Reward{};
    _skipRewardReceived.clear();
    _currentRewardOptions.clear();
    const auto current = loop.currentStageEventData;
    if (!current || !current->reward || !current->reward->HasReward()) {
        StartNextDay("The reward step");
        co_return;
    }
    // Kept in members because a later reroll draws from the same factories.
    _itemRewardFactory = std::make_unique<Factories::ItemRewardFactory>(_data);
    _perkRewardFactory = std::make_unique<Factories::PerkRewardFactory>(_data);

    // Saved with the battle's record and result still in it: a run resumed from this save comes
    // back to this step (the day selector looks for the result) and draws the same offers, rather
    // than entering the day's event again and fighting its won battle a second time.
    _data.Save();
    // From here on the run has no battle data, while the local still tells that this reward
    // follows a fight.
    const auto battle = std::move(_data.combatData);
    _data.combatData = nullptr;
    _rewardsStack.clear();

    const Reward& reward = *current->reward;
    if (battle && _data.player) {
        const auto& currencies = _data.player->Inventory().Currencies();
        const auto coin = currencies.find(CurrencyType::Coin);
        const float coins = coin == currencies.end() ? 0.0f : static_cast<float>(coin->second);
        // Interest is paid on the coins held before this reward and rounded down: a stat of 0.05
        // on 130 coins gives 6.5, so 6. A result below 1 adds no entry.
        const auto interest =
            static_cast<int32_t>(std::floor(StatOf(_data, StatType::BattleWinCoinInterest) * coins));
        if (interest >= 1)
            _claimedReward.currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, interest));
    }
    for (const auto& resource : reward.currencies) _claimedReward.currencies.push_back(resource);
    for (const auto& [stat, modifier] : reward.statModifiers)
        _claimedReward.statModifiers.try_emplace(stat, modifier);

    RewardType kinds = RewardType::None;
    // The fixed rewards are pushed first and so lie at the bottom of the stack. Entries are shown
    // from the top, so the last random reward comes up first and the fixed ones last.
    if (TryExtractRewards(reward, kinds, _selectionTokens)) {
        skipReward_.reset();
        maxRerollTimes_ = 0;
        currentRerollTimes_ = 0;
        // Fixed rewards have no level or amount to draw with again, hence the -1 for both; 0
        // rerolls make CanReroll refuse.
        _rewardsStack.push_back({kinds, -1, -1, _selectionTokens, RewardType::None, 0});
    }
    // A kind other than item or perk, or a draw that yields nothing, adds no entry, so the stack
    // can stay empty even though the reward lists random ones.
    for (const auto& random : reward.randomRewards) {
        std::vector<SelectionToken> tokens;
        if (random.type == RewardType::Item) {
            for (const auto& [id, count] :
                 _itemRewardFactory->GetRewardsByLevel(random.rewardLevel, random.amount))
                tokens.push_back(SelectionToken::FromItemConfigId(id, 0, count, true));
        } else if (random.type == RewardType::Perk) {
            for (int32_t id : _perkRewardFactory->GetRewardsByLevel(random.rewardLevel, random.amount))
                tokens.emplace_back(SelectionToken::Type::Perk, Id(id), -1, 1, ItemEntityMaterial::None,
                                    std::nullopt, true);
        }
        if (!tokens.empty())
            _rewardsStack.push_back({random.type, random.rewardLevel, random.amount, std::move(tokens),
                                     random.skipRewardType, random.rerollTimes});
    }

    DialogueState open = Step(current->eventEventType);
    open.description = "open-reward-storytelling";
    open.choices = {StageEvents::DialogueSystem::Choice::Factory::OpenReward()};
    open.dialogTag =
        static_cast<Tag>(static_cast<int32_t>(Tag::Dialog) | static_cast<int32_t>(Tag::ChoiceWithoutBlock) |
                         static_cast<int32_t>(Tag::Chest));
    co_await _presenter->ShowDialogueAsync(open, token);
}

DialogueState RewardingStageEventState::Step(StageEventType type) const {
    DialogueState step;
    step.type = type;
    step.stage = _data.stage;
    step.actorState = ActorState::Invalid();
    // The dialogue's choice comes back to this state through the SelectAsync that takes
    // ChoiceIndex values. The selector is not const, while building the step changes nothing,
    // hence the cast.
    step.choiceSelector = const_cast<RewardingStageEventState*>(this);
    return step;
}

bool RewardingStageEventState::TryExtractRewards(const Reward& reward, RewardType& kinds,
                                                 std::vector<SelectionToken>& tokens) {
    tokens.clear();
    kinds = RewardType::None;
    using T = SelectionToken::Type;
    // Null items give no token, while the kinds below go by the size of the lists. Callers
    // therefore test the result, which goes by the tokens.
    for (const auto& item : reward.items)
        if (item) tokens.push_back(SelectionToken::FromItemEntity(*item, false));
    for (int32_t id : reward.perks)
        tokens.emplace_back(T::Perk, Id(id), -1, 1, ItemEntityMaterial::None, std::nullopt, false);
    // The sign of the stack tells the two curse cases apart: -1 is a curse to remove, 1 a curse to
    // gain. AddToClaim reads it back.
    for (int32_t id : reward.cursesToRemove)
        tokens.emplace_back(T::Curse, Id(id), -1, -1, ItemEntityMaterial::None, std::nullopt, false);
    for (int32_t id : reward.curses)
        tokens.emplace_back(T::Curse, Id(id), -1, 1, ItemEntityMaterial::None, std::nullopt, false);
    if (!reward.items.empty()) kinds = With(kinds, RewardType::Item);
    if (!reward.perks.empty()) kinds = With(kinds, RewardType::Perk);
    if (!reward.cursesToRemove.empty()) kinds = With(kinds, RewardType::RemoveCurse);
    if (!reward.curses.empty()) kinds = With(kinds, RewardType::GainCurse);
    return !tokens.empty();
}

// Skipping an item pays a fixed amount plus the player's stat rounded down, so a stat of 2.7 adds
// 2. Perks pay a fixed amount, and other kinds pay nothing.
std::optional<Resource> RewardingStageEventState::GetSkipReward(RewardType skipKind) const {
    if (skipKind == RewardType::Item) {
        Resource coin = ITEM_SKIP_CURRENCY_REWARD;
        coin.amount += static_cast<int32_t>(std::floor(StatOf(_data, StatType::SkipItemRewardCoin)));
        return coin;
    }
    if (skipKind == RewardType::Perk) return PERK_SKIP_CURRENCY_REWARD;
    return std::nullopt;
}

// Skip payments are granted only when the day closes, so they are added here for display: 100
// coins held and 25 from a skip show as 125.
std::map<CurrencyType, int32_t> RewardingStageEventState::GetPlayerCurrentCurrency() const {
    std::map<CurrencyType, int32_t> currencies;
    if (_data.player) currencies = _data.player->Inventory().Currencies();
    for (const auto& [currency, amount] : _skipRewardReceived) currencies[currency] += amount;
    return currencies;
}

void RewardingStageEventState::OnClickPlayerInventory() {
    _combatWorld.OnClickPlayerInventory();
}

// The popup state holds plain pointers to this state, so it must not be used after this state is
// gone. Null for skippable and rerollable gives the popup nothing to skip or reroll with.
std::shared_ptr<GameSystem::ChooseRewardPopupState> RewardingStageEventState::ChooseRewardState(
    RewardType kinds, bool withSkipAndReroll) {
    auto state = std::make_shared<GameSystem::ChooseRewardPopupState>();
    state->rewardType = kinds;
    state->hasSelectionTokens = this;
    state->selectorAsync = this;
    state->skippable = withSkipAndReroll ? this : nullptr;
    state->rerollable = withSkipAndReroll ? this : nullptr;
    state->playerInventoryCurrencies = GetPlayerCurrentCurrency();
    state->onClickPlayerInventory = [this] { OnClickPlayerInventory(); };
    return state;
}

// Serves two dialogues. While the day's record stands, the choice opens the chest; once
// NextDayAsync has cleared the record, the same call is the end-of-day choice.
platform::Task<> RewardingStageEventState::SelectAsync(const std::vector<StageEvents::ChoiceIndex>&,
                                                       platform::CancellationToken token) {
    const auto& loop = *_data.stageEventData;
    if (!loop.currentStageEventData) {
        SendNextDay("The end-of-day choice");
        co_return;
    }
    if (_rewardsStack.empty()) {
        RewardType kinds = RewardType::None;
        const auto& reward = loop.currentStageEventData->reward;
        if (!reward || !TryExtractRewards(*reward, kinds, _selectionTokens)) {
            // Only currencies or modifiers, or nothing could be drawn: no popup would ever close
            // the day, so it closes now.
            StartNextDay("The open-reward choice");
            co_return;
        }
        skipReward_.reset();
        maxRerollTimes_ = 0;
        currentRerollTimes_ = 0;
        auto& view = _combatWorld.StageEventView();
        // Choices are switched off while the popup is brought up, so a second tap cannot ask for
        // it again.
        view.SetInteractableChoice(false);
        co_await Popups().ShowPopupAsync(PopupIndex::ChooseReward, ChooseRewardState(kinds, false), token);
        view.SetInteractableChoice(true);
        co_return;
    }
    co_await ShowRewardAfterCombatAsync(token);
}

platform::Task<> RewardingStageEventState::ShowRewardAfterCombatAsync(platform::CancellationToken token) {
    auto& view = _combatWorld.StageEventView();
    view.BreakAnimationChest();
    view.SetInteractableChoice(false);
    auto& scope = *_data.triggerScope;
    scope.New("show-reward", EventContext());
    scope.current().AppendAnimationClip(_data.animationClipFactory().CreateShowUIChestAfterCombat(true));
    scope.DropCurrentScope();
    // The chest clip was added to a scope that is now closed, so the list is taken from the
    // enclosing one, and it is copied before Reset.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips), token);
    scope.Reset();
    // Comes after the clips, so the popup does not cover the chest while it opens.
    co_await ReShowRewardPopupAsync(token);
}

platform::Task<> RewardingStageEventState::ReShowRewardPopupAsync(platform::CancellationToken token) {
    if (_rewardsStack.empty()) co_return;
    // A copy, not a reference: a claim can change the stack while this coroutine is suspended.
    const RewardEntry top = _rewardsStack.back();
    // The entry is loaded into the members that the skip, the reroll and the trail read. The
    // reroll count starts again at 0 for every entry shown.
    _selectionTokens = top.options;
    maxRerollTimes_ = top.rerollTimes;
    skipReward_ = GetSkipReward(top.skipKind);
    currentRerollTimes_ = 0;
    auto& view = _combatWorld.StageEventView();
    view.SetInteractableChoice(false);
    bool anySelectable = false;
    for (const auto& option : top.options) anySelectable = anySelectable || option.isSelectable;
    // Curses that cannot be chosen are shown as a result, not as an offer. An entry that both
    // gains and removes curses gets the gain title, since that flag is tested first.
    if (!top.options.empty() && !anySelectable && top.options.front().type == SelectionToken::Type::Curse) {
        auto state = std::make_shared<ItemResultPopupState>();
        // The title reads with the number of curses shown.
        const platform::FormatArgument shown[] = {static_cast<int32_t>(top.options.size())};
        if (Has(top.kinds, RewardType::GainCurse)) {
            state->popupTitle =
                LocalizeUtility::GetLocalizeString("RetentionUILocalize", "gain-curse", shown);
            state->effectUI = ItemResultPopupState::EffectUI::Negative;
        } else if (Has(top.kinds, RewardType::RemoveCurse)) {
            state->popupTitle =
                LocalizeUtility::GetLocalizeString("RetentionUILocalize", "remove-curse", shown);
            state->effectUI = ItemResultPopupState::EffectUI::Remove;
        }
        state->itemTokens = top.options;
        const auto count = static_cast<int32_t>(top.options.size());
        // Closing the result popup claims the whole entry: 3 curses give the indices 0, 1 and 2.
        // The entry stays on the stack until then, and the claim takes it off.
        state->onHidePopupCallback = [this, count]() -> platform::Task<> {
            std::vector<int32_t> all;
            for (int32_t i = 0; i < count; ++i) all.push_back(i);
            co_await SelectAsync(all, platform::CancellationToken{});
        };
        // Either popup may still be up from the previous entry, so the other one is hidden before
        // this one is shown.
        co_await Popups().HidePopupAsync(PopupIndex::ChooseReward, token);
        co_await Popups().ShowPopupAsync(PopupIndex::ItemResult, state, token);
    } else {
        co_await Popups().HidePopupAsync(PopupIndex::ItemResult, token);
        co_await Popups().ShowPopupAsync(PopupIndex::ChooseReward, ChooseRewardState(top.kinds, true), token);
    }
    view.SetInteractableChoice(true);
}

// Turns a chosen option into claim entries, one per stack: an item with stack 3 becomes three
// separate entities, and a perk with stack 2 lists its id twice.
void RewardingStageEventState::AddToClaim(const SelectionToken& token) {
    using T = SelectionToken::Type;
    switch (token.type) {
        case T::Item:
            for (int32_t i = 0; i < token.stack; ++i)
                _claimedReward.items.push_back(Operations::ItemOperations::CreateEntityFromConfigId(
                    token.configId, token.rank, _data.player ? _data.player->guid : EntityId::Empty));
            return;
        case T::Perk:
            for (int32_t i = 0; i < token.stack; ++i) _claimedReward.perks.push_back(token.configId.MainId());
            return;
        case T::Curse:
            // A stack of 0 has no sign to tell gaining from removing, so it throws instead of
            // claiming nothing unnoticed.
            if (token.stack == 0)
                platform::Throw(platform::ExceptionKind::Argument,
                                "A curse option with stack 0 cannot be claimed");
            for (int32_t i = 0; i < std::abs(token.stack); ++i)
                (token.stack > 0 ? _claimedReward.curses : _claimedReward.cursesToRemove)
                    .push_back(token.configId.MainId());
            return;
    }
    platform::Throw(platform::ExceptionKind::Argument, "The option's token type cannot be claimed");
}

// Indices mean a claim on the top entry, and an empty list means a skip. Either way the entry
// goes, and the next one is shown or the day closes.
platform::Task<> RewardingStageEventState::SelectAsync(const std::vector<int32_t>& options,
                                                       platform::CancellationToken token) {
    if (!options.empty()) {
        // With no entry left to claim from, the day closes; StartNextDay ignores the call if that
        // has already begun.
        if (_rewardsStack.empty()) {
            StartNextDay("A claim");
            co_return;
        }
        const auto& top = _rewardsStack.back();
        // Every index is checked before anything is removed, so a bad one throws with the stack
        // and the claim unchanged.
        for (int32_t index : options)
            if (index < 0 || static_cast<size_t>(index) >= top.options.size())
                platform::Throw(platform::ExceptionKind::Argument,
                                "Claim index " + std::to_string(index) + " is off the entry's " +
                                    std::to_string(top.options.size()) + " options");
        // The entry is moved out and then destroyed by pop_back, so `top` must not be read from
        // here on.
        const RewardEntry popped = std::move(_rewardsStack.back());
        _rewardsStack.pop_back();
        _currentRewardOptions = options;
        for (int32_t index : options) AddToClaim(popped.options[static_cast<size_t>(index)]);
    } else {
        _currentRewardOptions = options;
        // The payment is noted twice: in the claim, which grants it later, and in
        // _skipRewardReceived, which only feeds the amounts shown until then.
        if (skipReward_) {
            _claimedReward.currencies.push_back(*skipReward_);
            _skipRewardReceived[static_cast<CurrencyType>(skipReward_->id.MainId())] += skipReward_->amount;
        }
        if (_rewardsStack.empty()) {
            StartNextDay("A skip");
            co_return;
        }
        _rewardsStack.pop_back();
    }
    // Tested after the removal, so the last entry closes the day. Its trail is not started here
    // but by NextDayAsync, towards the portrait.
    if (_rewardsStack.empty()) {
        StartNextDay("The last claim");
        co_return;
    }
    // Has to come before the next popup: the chosen indices refer to _selectionTokens, which
    // ReShowRewardPopupAsync replaces with the next entry's options.
    if (_claimedReward.HasReward()) FlyRewardTrail(false);
    co_await ReShowRewardPopupAsync(token);
}

void RewardingStageEventState::FlyRewardTrail(bool toPortrait) {
    std::vector<SelectionToken> icons;
    // The indices were checked against the stack's entry, not against this list, so those outside
    // it are passed over. After a skip there are none, and no icon flies.
    for (int32_t index : _currentRewardOptions)
        if (index >= 0 && static_cast<size_t>(index) < _selectionTokens.size())
            icons.push_back(_selectionTokens[static_cast<size_t>(index)]);
    // The flight outlives this call: it takes what it needs by value, not as a lambda's captures.
    platform::StartLoggingFailures(
        [world = &_combatWorld, icons = std::move(icons), toPortrait, running = RunningToken()] {
            return FlyTrailAsync(*world, icons, toPortrait, running);
        });
}

bool RewardingStageEventState::CanReroll() const {
    if (_rewardsStack.empty()) return false;
    // A limit of -1 allows any number of rerolls. With a limit of 2, counts 0 and 1 pass and 2 is
    // refused.
    return maxRerollTimes_ == -1 || currentRerollTimes_ < maxRerollTimes_;
}

platform::Task<Quendar::Core::Result<>> RewardingStageEventState::RerollAsync(platform::CancellationToken) {
    if (!CanReroll()) co_return Quendar::Core::Result<>::Err(std::string("Cannot reroll"));
    // The new draw happens only when the service calls back, so the Ok below says that the advert
    // was asked for, not that the options have changed.
    GameSystem::Port<GameSystem::IAdsService>::Get().Show(kRerollAdvertKey, [this] { Reroll(); });
    co_return Quendar::Core::Result<>::Ok();
}

void RewardingStageEventState::Reroll() {
    // Tested again because the entry may have been claimed between the request and this callback.
    if (_rewardsStack.empty()) return;
    ++currentRerollTimes_;
    RewardEntry& top = _rewardsStack.back();
    maxRerollTimes_ = top.rerollTimes;
    skipReward_ = GetSkipReward(top.skipKind);
    std::vector<SelectionToken> tokens;
    if (top.kinds == RewardType::Perk && _perkRewardFactory) {
        // Only the options now on show are passed as exceptions; those replaced by an earlier
        // reroll are not remembered and may be drawn again.
        std::vector<int32_t> excepts;
        for (const auto& option : _selectionTokens) excepts.push_back(option.configId.MainId());
        for (int32_t id : _perkRewardFactory->GetRewardsByLevel(top.rewardLevel, top.amount, excepts))
            tokens.emplace_back(SelectionToken::Type::Perk, Id(id), -1, 1, ItemEntityMaterial::None,
                                std::nullopt, true);
    } else if (top.kinds == RewardType::Item && _itemRewardFactory) {
        std::vector<Factories::ItemRewardFactory::Reward> excepts;
        for (const auto& option : _selectionTokens) excepts.emplace_back(option.configId, option.stack);
        for (const auto& [id, count] :
             _itemRewardFactory->GetRewardsByLevel(top.rewardLevel, top.amount, excepts))
            tokens.push_back(SelectionToken::FromItemConfigId(id, 0, count, true));
    }
    // Copied before the next statement moves the list into the entry. Both must hold the same
    // options: a claim reads the entry, while the trail and the next reroll read this member.
    _selectionTokens = tokens;
    top = {top.kinds, top.rewardLevel, top.amount, std::move(tokens), top.skipKind, maxRerollTimes_};
    auto state = ChooseRewardState(top.kinds, true);
    platform::StartLoggingFailures(
        [state, running = RunningToken()] { return RefreshRewardPopupAsync(state, running); });
}

void RewardingStageEventState::StartNextDay(const char* from) {
    if (nextDayStarted_) {
        platform::Console::Warning(std::string(from) + " ignored: the next day has already begun");
        return;
    }
    // Set before the detached work starts, so a second claim or tap is refused while it is still
    // running.
    nextDayStarted_ = true;
    platform::LogFailures(NextDayAsync()).Forget();
}

// Guards the trigger alone. NextDayAsync sets the same flag when it sends the trigger itself, so
// the two paths cannot both send it.
void RewardingStageEventState::SendNextDay(const char* from) {
    if (nextDaySent_) {
        platform::Console::Warning(std::string(from) + " ignored: the next day has already begun");
        return;
    }
    nextDaySent_ = true;
    platform::LogFailures(SendTriggerAsync(Triggers::StageEvents::NextDay)).Forget();
}

platform::Task<> RewardingStageEventState::NextDayAsync() {
    auto& loop = *_data.stageEventData;
    // With nothing to grant, the record is cleared at once, which leads into the branch below: the
    // trigger goes out without a closing dialogue.
    if (!_claimedReward.HasReward()) {
        loop.currentStageEventData = nullptr;
        _data.combatData = nullptr;
        _data.Save();
    }
    if (!loop.currentStageEventData) {
        if (nextDaySent_) co_return;
        nextDaySent_ = true;
        co_await SendTriggerAsync(Triggers::StageEvents::NextDay);
        co_return;
    }
    // Items go straight into the inventory; the other grants run as operations inside the claim
    // scope, where they can trigger actions.
    auto& player = _data.player;
    for (const auto& item : _claimedReward.items)
        if (player) player->Inventory().AddItem(item);

    auto& scope = *_data.triggerScope;
    const EventContext record(EventType::None, player, nullptr);
    scope.New("setup-ui", record);
    scope.current().AppendAnimationClip(_data.animationClipFactory().CreateShowUIChestAfterCombat(false));
    scope.DropCurrentScope();
    scope.New("claim-rewards", record);
    EventContext onHero = record;
    onHero.Target = player;
    for (int32_t id : _claimedReward.perks)
        Operations::PassiveOperations::Add(_data, AddingPassiveRequest(PassiveType::Perk, id, 1, ""), onHero);
    // Removals come before gains, so a curse that is both removed and gained in one claim is still
    // there at the end.
    for (int32_t id : _claimedReward.cursesToRemove)
        Operations::PassiveOperations::Remove(_data, PassiveType::Curse, id, 1, onHero);
    for (int32_t id : _claimedReward.curses)
        Operations::PassiveOperations::Add(_data, AddingPassiveRequest(PassiveType::Curse, id, 1, ""),
                                           onHero);
    for (const auto& [stat, modifier] : _claimedReward.statModifiers)
        Operations::StatOperations::TryAddModifier(_data, stat, modifier, onHero, true, 0);
    if (!_claimedReward.currencies.empty())
        Operations::CurrencyOperations::UpdateQuantity(_data, _claimedReward.currencies, onHero);
    // Runs while the claim scope is still current and before the clips are collected, so that
    // clips added by triggered actions are played too.
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips));
    scope.Reset();

    // Nobody awaits the next day's start: it ends with the run's tree.
    auto linked = Outliving(RunningToken());
    const platform::CancellationToken token = linked.Token();
    co_await Popups().HideAllPopupAsync(token);
    // Only the last choice flies to the portrait, since _currentRewardOptions keeps no earlier
    // one.
    if (_claimedReward.HasReward()) FlyRewardTrail(true);

    // The type and the texts of both lines are worked out now, because the record is cleared
    // before the lines are shown.
    const StageEventType type = loop.currentStageEventData->eventEventType;
    const auto event = EventOf(type);
    // The actor's line is left out only when the event names the invalid actor for its end.
    // Without an event class it is shown with that invalid actor and the "not-found" description.
    const bool actorLine = !event || !(event->ActorEndPhase() == ActorState::Invalid());
    const std::string description = event ? event->EndPhaseDialogDescription() : std::string("not-found");
    DialogueState closing = Step(type);
    closing.description = description;
    closing.outcome = StageEvents::DialogueSystem::Outcome::Factory::FromReward(_claimedReward);
    closing.choices = StageEvents::DialogueSystem::Choice::Factory::EndDay();
    closing.dialogTag =
        static_cast<Tag>(static_cast<int32_t>(Tag::Dialog) | static_cast<int32_t>(Tag::ChoiceWithoutBlock) |
                         static_cast<int32_t>(Tag::ChestEmpty));
    std::optional<DialogueState> actor;
    if (actorLine) {
        actor = Step(type);
        actor->actorState = event ? event->ActorEndPhase() : ActorState::Invalid();
        actor->description = description;
        // Carries no choice of its own, since the closing line that follows it brings the
        // end-of-day choice.
        actor->dialogTag =
            static_cast<Tag>(static_cast<int32_t>(Tag::Dialog) | static_cast<int32_t>(Tag::ChestEmpty));
    }

    // Cleared and saved before the dialogue: a run resumed from this save has its rewards and is
    // not given them again. The cleared record is also what makes the next choice in SelectAsync
    // send the next day.
    loop.currentStageEventData = nullptr;
    _data.combatData = nullptr;
    _data.Save();

    if (actor) co_await _presenter->ShowDialogueAsync(*actor, token);
    co_await _presenter->ShowDialogueAsync(closing, token);
    // Comes last, when both lines have been shown, so the end-of-day choice can be taken.
    _combatWorld.StageEventView().UnblockChoice();
}

}  // namespace Game::Gameplay::Modes::Base
