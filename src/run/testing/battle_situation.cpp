/*
 * Builds a small battle around one player and reports what each step in it did. The constructor
 * installs tables, key registries and random source before it creates the player, because these
 * are process-wide state that the run model draws on; the destructor takes them down again. The
 * player carries a spy passive that copies offered events into seen_. Use, Offer and Grant all run
 * through Capture, which empties seen_, runs the step, then gathers clips, events and console
 * entries into an Outcome and resets the trigger scope for the next one.
 */
#include "run/testing/battle_situation.h"

#include <filesystem>
#include <mutex>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/random/shared_random.h"
#include "run/entities/guid_provider.h"
#include "run/item_usage.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/passive_operations.h"

namespace Game::Testing {

namespace {

using Quendar::Core::Result;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;
namespace Ops = Game::Gameplay::Operations;

constexpr std::string_view kSpyKey = "battle_situation_spy";

// Notes every event offered to its owner and never acts.
class SpyPassiveLogic final : public IPassiveLogic {
public:
    explicit SpyPassiveLogic(std::vector<EventContext>* seen) : seen_(seen) {}
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        // Stores a copy, so the record keeps the event as it was when offered, whatever happens to
        // the context later.
        seen_->push_back(context);
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }

private:
    // Borrowed from the BattleSituation, which must outlive use of this logic.
    std::vector<EventContext>* seen_;
};

// Registered passive classes first; the spy's key; any other non-empty key an inert stand-in, so
// grants land whatever content is registered.
class SituationPassiveBinder final : public Binder<IPassiveLogic> {
public:
    explicit SituationPassiveBinder(std::vector<EventContext>* seen) : seen_(seen) {}

    Result<std::shared_ptr<IPassiveLogic>> LazyGet(std::string_view key) const override {
        if (key.empty()) return Result<>::Err("Action not found: ");
        if (const auto* factory = FindFactory(key)) return (*factory)();
        if (key == kSpyKey) return std::shared_ptr<IPassiveLogic>(std::make_shared<SpyPassiveLogic>(seen_));
        auto standIn = std::make_shared<StandInPassiveLogic>();
        standIns_[std::string(key)] = standIn;
        return std::shared_ptr<IPassiveLogic>(standIn);
    }

    std::shared_ptr<StandInPassiveLogic> StandIn(std::string_view key) const {
        auto it = standIns_.find(std::string(key));
        return it == standIns_.end() ? nullptr : it->second;
    }

private:
    std::vector<EventContext>* seen_;
    mutable std::map<std::string, std::shared_ptr<StandInPassiveLogic>> standIns_;
};

// Keeps the binder under its concrete type, which StandIn needs, beside the reference given to
// Binded. There is one slot for the process, so a second live situation would replace the binder
// of the first.
std::shared_ptr<const SituationPassiveBinder>& CurrentBinder() {
    static std::shared_ptr<const SituationPassiveBinder> binder;
    return binder;
}

}  // namespace

std::vector<AnimationClip::Type> Outcome::Kinds() const {
    std::vector<AnimationClip::Type> kinds;
    for (const auto& clip : clips) kinds.push_back(clip.kind);
    return kinds;
}

std::vector<EventType> Outcome::EventTypes() const {
    std::vector<EventType> types;
    for (const auto& event : events) types.push_back(event.EventType);
    return types;
}

// Matches the level exactly; entries of more severe levels are not included.
std::vector<std::string> Outcome::Texts(platform::ConsoleLevel level) const {
    std::vector<std::string> texts;
    for (const auto& entry : console)
        if (entry.level == level) texts.push_back(entry.text);
    return texts;
}

std::shared_ptr<const Config::TableSet> BattleSituation::ShippedTables() {
    static std::once_flag once;
    static std::shared_ptr<const Config::TableSet> set;
    // Later callers share the set built here. If building throws, call_once does not count it as
    // done and the next call tries again.
    std::call_once(once, [] {
        platform::FileAssetStore store(std::filesystem::path(CLAWRUN_SOURCE_DIR) / "data");
        set = Config::Loader::BuildSet(store);
    });
    return set;
}

BattleSituation::BattleSituation(const Registration& registration, SituationStats playerStats,
                                 int32_t playerClass) {
    GuidProvider::Restart();
    Config::Loader::Install(ShippedTables());

    Config::TypeBinder::ResetForTesting();
    if (registration) registration();
    Config::TypeBinder::Initialize();
    CurrentBinder() = std::make_shared<SituationPassiveBinder>(&seen_);
    // Set after the general initialisation, so that passive keys are looked up through the
    // situation's binder from here on. It must be in place before the player is given the spy.
    Binded<IPassiveLogic>::ResetForTesting();
    Binded<IPassiveLogic>::Init(CurrentBinder());

    auto random = std::make_unique<platform::testing::ScriptedRandomSource>();
    // Taken before the move below, which leaves the unique_ptr null. SharedRandom owns the source
    // from then on, and random_ only points at it for Random().
    random_ = random.get();
    platform::SharedRandom::Inject(std::move(random));

    data_ = std::make_unique<BaseGameplayModeData>(std::make_shared<AnimationClipFactory>());
    // A constant here, as for the battle's RandomStream below, so the streams do not depend on
    // when a test runs.
    data_->randomState.randoms = RandomState::StreamsOf(12345);
    data_->player =
        std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(playerClass),
                                       Categories::None, Categories::None, std::vector<int32_t>{});
    SetStats(*data_->player, playerStats);
    data_->player->PassiveManager().TryAddPassive(
        AddingPassiveRequest(PassiveType::Perk, std::string(kSpyKey), 1, std::string(kSpyKey)),
        data_->player->guid);
    data_->combatData =
        std::make_shared<CombatStateData>(std::vector<int32_t>{1}, std::map<StatType, float>{},
                                          platform::RandomStream(3), ItemList{}, BattleDifficulty::Normal);
}

BattleSituation::~BattleSituation() {
    // The run data goes first, releasing the player and its spy while the registries are still up.
    // The binder is then released from both Binded and CurrentBinder, since it holds a pointer to
    // this object's seen_.
    data_.reset();
    Binded<IPassiveLogic>::ResetForTesting();
    CurrentBinder().reset();
    Config::TypeBinder::ResetForTesting();
    platform::SharedRandom::ResetForTesting();
    Config::Loader::ResetForTesting();
    GuidProvider::Restart();
}

void BattleSituation::SetStats(Entity& entity, const SituationStats& stats) {
    auto& manager = entity.StatManager();
    // Set in this order, so MaxHealth is already in place when CurrentHealth is given.
    const std::pair<StatType, float> values[] = {
        {StatType::Attack, stats.attack},
        {StatType::MaxHealth, stats.maxHealth},
        {StatType::CurrentHealth, stats.currentHealth},
        {StatType::Defense, stats.defense},
        {StatType::HealAmplify, stats.healAmplify},
        {StatType::Block, stats.block},
        {StatType::CriticalChance, stats.criticalChance},
        {StatType::AdditionalDamageTakenPercentage, stats.additionalDamageTakenPercentage},
    };
    for (const auto& [type, value] : values) manager.SetStat({type, value, EventContext()});
}

int32_t BattleSituation::EnemyIdOf(Tier tier) {
    switch (tier) {
        case Tier::Tier1:
            return 1001;
        case Tier::Tier2:
            return 1005;
        case Tier::Tier3:
            return 1009;
        case Tier::Tier4:
            return 1020;
    }
    // Reached only by a value outside the named tiers, which is treated as Tier1.
    return 1001;
}

std::shared_ptr<EnemyEntity> BattleSituation::AddEnemy(int32_t slot, SituationStats stats, Tier tier,
                                                       bool taunt) {
    return AddEnemyOfId(slot, EnemyIdOf(tier), stats, taunt);
}

// Tag, index and stats are set before the enemy enters the formation, so it is complete once the
// battle can see it. Needs the battle data, so it cannot follow EndBattle.
std::shared_ptr<EnemyEntity> BattleSituation::AddEnemyOfId(int32_t slot, int32_t configId,
                                                           SituationStats stats, bool taunt) {
    auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(configId));
    enemy->index = slot;
    if (taunt) enemy->tag = EntityTag::Taunt;
    SetStats(*enemy, stats);
    data_->combatData->enemyFormation.Set(slot, enemy);
    return enemy;
}

std::shared_ptr<ItemEntity> BattleSituation::AddItem(int32_t configId, int32_t rank,
                                                     platform::Vector2 position, ItemEntityTag extraTags) {
    auto item = Ops::ItemOperations::CreateEntityFromConfigId(Id(configId), rank, data_->player->guid);
    item->temporaryData->position = position;
    // Joined with the tags the item was created with, so extraTags adds to them and None changes
    // nothing.
    item->temporaryData->tags = item->temporaryData->tags | extraTags;
    data_->combatData->AddItemToPool(item);
    return item;
}

template <class F>
Outcome BattleSituation::Capture(F&& step) {
    Outcome outcome;
    // Drops events noted between steps, so the outcome holds only those of this step.
    seen_.clear();
    {
        // Lives just around the step; the entries have to be copied out before the block ends and
        // the capture with it.
        platform::ConsoleCapture console;
        step();
        outcome.console = console.Entries();
    }
    // Read after the step, from the scope that is current by then: Use and Grant have already
    // dropped the scope they opened. The reset below comes after the copy, or the clips would be
    // lost.
    auto& scope = *data_->triggerScope;
    for (const auto& clip : scope.current().animationClips)
        outcome.clips.push_back({clip->type(), clip->queueMode, clip});
    scope.Reset();
    outcome.events = std::move(seen_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    seen_.clear();
    return outcome;
}

Outcome BattleSituation::Use(const std::shared_ptr<ItemEntity>& item) {
    return Capture([&] {
        auto& scope = *data_->triggerScope;
        EventContext usingItem(EventType::UsingItem, data_->player, item, nullptr);
        scope.New("using-item", usingItem);
        Ops::ClawMachineOperations::UseItem(*data_, item, usingItem);
        Ops::ClawMachineOperations::RemoveItemFromPool(*data_, item, true, false);
        // Added before the scope is drained, so reactions to ItemUsed resolve within this same
        // step, after the item has left the pool.
        data_->AddPassiveTrigger(EventContext(EventType::ItemUsed, data_->player, item, nullptr));
        BaseGameplayModeData::TriggerAllActionInScope(scope, *data_);
        scope.DropCurrentScope();
    });
}

// Opens no scope of its own. The context is taken by value, so the caller's object stays
// unchanged.
Outcome BattleSituation::Offer(EventContext context) {
    return Capture([&] {
        BaseGameplayModeData::TriggerEvent(*data_->triggerScope, *data_, context);
        BaseGameplayModeData::TriggerAllActionInScope(*data_->triggerScope, *data_);
    });
}

Outcome BattleSituation::Grant(const std::shared_ptr<Entity>& target, PassiveType type, int32_t passiveId,
                               int32_t stacks, std::string key) {
    return Capture([&] {
        auto& scope = *data_->triggerScope;
        scope.New("grant", EventContext::Empty);
        // The player is the source and the target receives the stacks; the scope itself is opened
        // with the empty context.
        EventContext context(EventType::None, data_->player, target);
        Ops::PassiveOperations::Add(*data_, AddingPassiveRequest(type, passiveId, stacks, std::move(key)),
                                    context);
        BaseGameplayModeData::TriggerAllActionInScope(scope, *data_);
        scope.DropCurrentScope();
    });
}

// A count of zero or less runs no frame.
void BattleSituation::Step(int32_t frames, double delta) {
    for (int32_t i = 0; i < frames; ++i) platform::FrameLoop::Main().Step(delta);
}

// Walks the priority groups in map order and skips null passives. A type or passive the entity
// lacks gives an empty list, so a test can compare the result directly.
std::vector<BattleSituation::GrantedStack> BattleSituation::GrantsOn(const Entity& entity, PassiveType type,
                                                                     int32_t passiveId) {
    std::vector<GrantedStack> grants;
    const auto& byTypes = entity.PassiveManager().passiveByTypes;
    auto it = byTypes.find(type);
    if (it == byTypes.end()) return grants;
    for (const auto& [priority, group] : it->second)
        for (const auto& [logic, passive] : group)
            if (passive && passive->configId == passiveId)
                for (const auto& stack : passive->stackManager.Stacks())
                    grants.push_back({stack.count, stack.key});
    return grants;
}

std::shared_ptr<StandInPassiveLogic> BattleSituation::StandIn(std::string_view key) const {
    return CurrentBinder() ? CurrentBinder()->StandIn(key) : nullptr;
}

}  // namespace Game::Testing
