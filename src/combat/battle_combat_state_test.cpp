/*
 * Takes CombatState into and out of a battle in a headless world, and checks the order of the
 * world's calls and what is left on the player, items and enemies. SetUp replaces the fixture's
 * scene with one that logs its clips, installs passive tables made for these cases and gives the
 * battle two logged sub-states. One parameterised test then arranges, enters, checks, leaves and
 * checks again, with a Case supplying the parts that differ. The logs are cleared between those
 * steps, so each comparison covers one step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "combat/combat_state.h"
#include "combat/testing/combat_fixture.h"
#include "config/tables/battle/enemy_config.h"
#include "run/combat_model/triggers.h"
#include "run/entities/spell.h"

namespace Game::Combat {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// Plays clips as the headless handler does and writes each into the scene's call log, so the
// clips keep their place among the world's other calls.
class LoggedClipHandler final : public IClipHandler {
public:
    // Takes a reference to the pointer because the handler is made before the scene it logs to.
    // The pointer must be filled before the first clip plays.
    explicit LoggedClipHandler(Headless::HeadlessWorld*& scene) : scene_(scene) {}
    platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld& world,
                               platform::CancellationToken token) override {
        // Logged before the clip is played, so calls made while it plays come after it in the log.
        scene_->log->Add("Clip " + std::to_string(static_cast<int32_t>(clip->type())));
        // Playing is left to the scene's own handler, which has to be another object than this
        // one, or the call would never end.
        return scene_->clipHandler->PlayAsync(std::move(clip), world, std::move(token));
    }

private:
    Headless::HeadlessWorld*& scene_;
};

// A battle sub-state that writes its entry, exit and reset into the call log.
template <int N>
class LoggedSubState final : public Machine {
public:
    // N is not used in the body; it only makes <1> and <2> separate classes.
    LoggedSubState(std::string name, Headless::CallLogPtr log)
        : name_(std::move(name)), log_(std::move(log)) {}

protected:
    // Completes at once, as exit and reset do, so the sub-states add order to the log but no
    // waiting.
    platform::Task<> EnteringAsync(Quendar::Core::IContext*, platform::CancellationToken) override {
        log_->Add("enter " + name_);
        return platform::CompletedTask();
    }
    platform::Task<> OnExitAsync(platform::CancellationToken) override {
        log_->Add("exit " + name_);
        return platform::CompletedTask();
    }
    platform::Task<> OnResetAsync(platform::CancellationToken) override {
        log_->Add("reset " + name_);
        return platform::CompletedTask();
    }

private:
    std::string name_;
    Headless::CallLogPtr log_;
};

// Declared early because the callbacks in Case take the fixture, which is defined after it.
class BattleCombatStateTest;

// One row of the battle state's set-up and clean-up: what the run holds before the battle,
// what it holds once the battle is entered (this may change the run before it is left), and
// what it holds after leaving.
struct Case {
    // Also becomes the test's name, so it must be unique and made of characters GoogleTest accepts
    // in names.
    const char* name;
    // This and the next two may be null, in which case the test skips that part.
    std::function<void(BattleCombatStateTest&)> arrange;
    std::function<void(BattleCombatStateTest&)> entered;
    std::function<void(BattleCombatStateTest&)> left;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The using lines and the small wrappers below are public because the cases are lambdas outside
// the class and could not reach protected members.
class BattleCombatStateTest : public Testing::CombatFixture, public ::testing::WithParamInterface<Case> {
public:
    using OperationsFixture::data;
    using OperationsFixture::enemies;
    using OperationsFixture::item1;
    using OperationsFixture::recorder;
    using OperationsFixture::script;

    void SetUp() override {
        CombatFixture::SetUp();
        // The same scene, with its clips written into the call log.
        scene.reset();
        scene = Headless::HeadlessWorldBuilder()
                    .WithClipHandler(std::make_shared<LoggedClipHandler>(sceneView_))
                    .Build();
        // Fills the pointer that the clip handler reads through its reference; it has to happen
        // before initialisation, which may already play clips.
        sceneView_ = scene.get();
        auto init = scene->world->InitializeAsync({});
        RunUntil(init);
        ASSERT_TRUE(init.IsCompletedSuccessfully());

        // Works on a copy of the installed set. Tables are replaced whole and not edited in place,
        // so the set that was installed before keeps its own.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        auto table = [](std::vector<Config::PassiveRecord> rows) {
            auto t = std::make_shared<Config::PassiveConfig>();
            EXPECT_FALSE(t->SetRecords(std::move(rows)).IsErr());
            return t;
        };
        // Only the id, the scope and the logic name vary between rows, and these are what the
        // cases depend on.
        auto record = [](int32_t id, UsageScope scope, std::string logic) {
            return Config::PassiveRecord{
                id, ClassType::None, Categories::None, 0, false, Rarity::Common, scope, 1, std::move(logic),
                ""};
        };
        std::vector<Config::PassiveRecord> buffs;
        // Keeps the existing buffs, since the enemy case uses buff 201, and adds 204 as a
        // permanent one.
        for (const auto& [id, row] : set->Passive.BuffConfig->Records()) buffs.push_back(row);
        buffs.push_back(record(204, UsageScope::Permanent, "perk_1008"));
        set->Passive.BuffConfig = table(buffs);
        // One permanent perk and one battle perk, so a case can compare how their trigger counts
        // are treated.
        set->Passive.PerkConfig = table({record(1000, UsageScope::Permanent, "perk_1003"),
                                         record(1001, UsageScope::Battle, "perk_1009")});
        // The permanent effect 507 sits between two battle ones, so removing 506 and 508 must step
        // over it.
        set->Passive.ItemEffectConfig = table({record(506, UsageScope::Battle, "item_effect_506"),
                                               record(507, UsageScope::Permanent, "perk_1006"),
                                               record(508, UsageScope::Battle, "perk_1013")});
        Config::Loader::Install(set);

        // The player hears every StartingCombat event: whose it was.
        GivePassive(*data.player, "perk_1005", EventType::StartingCombat);
        // Notes the source of each event in the order heard; an event without a source is written
        // as "none".
        script.actions["perk_1005"] = [this](BaseGameplayModeData&, Entity&, EventContext& context) {
            startingFrom.push_back(context.Source ? context.Source->guid.ToString() : "none");
        };

        combat = std::make_shared<CombatState>(nullptr, data, world());
        newRound = std::make_shared<LoggedSubState<1>>("NewRound", scene->log);
        auto other = std::make_shared<LoggedSubState<2>>("Other", scene->log);
        combat->AddSubState(newRound).AddSubState(other);
        // Gives the battle a way out of NewRound, which the second-battle case uses to end in
        // Other.
        combat->AddTransition(*newRound, *other, Triggers::Combats::Enemy::ShowIntent);
        // Drops what the set-up itself logged.
        scene->log->Clear();
        recorder->Clear();
    }

    void Enter() { Finish(combat->EnterAsync(nullptr, {})); }
    void Leave() { Finish(combat->ExitAsync({})); }
    void Await(const platform::Task<>& task) { Finish(task); }

    void Give(Entity& entity, PassiveType type, int32_t id, int32_t stacks) {
        // A failed assertion leaves only this helper, not the case that called it.
        ASSERT_TRUE(
            entity.PassiveManager().TryAddPassive(AddingPassiveRequest(type, id, stacks, ""), entity.guid));
    }
    static int32_t Stacks(const Entity& entity, int32_t id) {
        return entity.PassiveManager().GetPassiveStack(id);
    }
    static void SetStatOf(Entity& entity, StatType type, float value) { SetStat(entity, type, value); }
    static float Stat(const Entity& entity, StatType type) { return StatOf(entity, type); }
    static void KillEnemy(Entity& entity) { Kill(entity); }
    // Searches by config id, as the map is keyed by logic name. It returns null when no passive
    // matches, but at() throws when the entity has no entry for the type.
    std::shared_ptr<Passive> Find(const Entity& entity, PassiveType type, int32_t id) const {
        for (const auto& [level, byLogic] : entity.PassiveManager().passiveByTypes.at(type))
            for (const auto& [logic, passive] : byLogic)
                if (passive && passive->configId == id) return passive;
        return nullptr;
    }
    // The recorded factory calls of one name.
    int Made(const std::string& name) const {
        // Counts since the recorder was last cleared, which the test does just before entering.
        const auto& calls = recorder->Calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.name == name; }));
    }
    // The world's calls, each run of clips shown as one "clips".
    std::vector<std::string> WorldCalls() const {
        // The number of clips differs from case to case, so neighbours are merged: "Clip 1", "Clip
        // 2", "Board.Clear" becomes "clips", "Board.Clear". One expected list can then serve all
        // cases.
        std::vector<std::string> out;
        for (const auto& call : scene->log->Calls()) {
            const bool clip = call.rfind("Clip ", 0) == 0;
            if (clip && !out.empty() && out.back() == "clips") continue;
            out.push_back(clip ? "clips" : call);
        }
        return out;
    }
    const std::vector<std::string>& Calls() const { return scene->log->Calls(); }

    std::shared_ptr<CombatState> combat;
    std::shared_ptr<Machine> newRound;
    std::vector<std::string> startingFrom;

private:
    // The clip handler holds a reference to this member, so it must stay in place as long as the
    // scene can play clips.
    Headless::HeadlessWorld* sceneView_ = nullptr;
};

// The expected order on entering: the world's views start, the set-up clips play, both sub-states
// are reset in the order they were added, and only then is NewRound entered.
const std::vector<std::string> kEnteredCalls = {"Hud.StartCombat", "Machine.StartCombat", "Board.StartCombat",
                                                "clips",           "reset NewRound",      "reset Other",
                                                "enter NewRound"};
// The expected order on leaving. The first entry holds for a battle that ends in NewRound; the
// test replaces it otherwise.
const std::vector<std::string> kLeftCalls = {"exit NewRound",
                                             "clips",
                                             "Board.Clear",
                                             "Hud.DisposeCombat",
                                             "CombatView.DisposeCombat",
                                             "Machine.ClearPoolAsync",
                                             "Machine.ClearGrabberAsync"};

// The checks every battle shares are in the test body; a case adds only what it changes and what
// it expects from that.
const Case kCases[] = {
    {"BlockAndItsStartOfTurnStatsStartAtZeroEachWithAClip",
     [](BattleCombatStateTest& t) {
         // All three start above zero, so each one has a change to show.
         t.SetStatOf(*t.data.player, StatType::Block, 7);
         t.SetStatOf(*t.data.player, StatType::BlockGainOnStartTurn, 2);
         t.SetStatOf(*t.data.player, StatType::BlockRetainOnStartTurn, 1);
     },
     [](BattleCombatStateTest& t) {
         for (StatType stat :
              {StatType::Block, StatType::BlockGainOnStartTurn, StatType::BlockRetainOnStartTurn})
             EXPECT_EQ(t.Stat(*t.data.player, stat), 0) << platform::EnumName(stat);
         // One clip for each of the three stats, although they are all set to zero together.
         EXPECT_EQ(t.Made("CreateSetStatClip"), 3);
     },
     nullptr},
    {"APermanentBuffGoesBothWaysAndABattlePerkKeepsItsStacksButNotItsCount",
     [](BattleCombatStateTest& t) {
         t.Give(*t.data.player, PassiveType::Buff, 204, 2);
         t.Give(*t.data.player, PassiveType::Perk, 1000, 1);
         t.Give(*t.data.player, PassiveType::Perk, 1001, 2);
         // Different counts, so the check after entering can tell a kept 4 from a cleared 3.
         t.Find(*t.data.player, PassiveType::Perk, 1000)->triggeredTimes = 4;
         t.Find(*t.data.player, PassiveType::Perk, 1001)->triggeredTimes = 3;
     },
     [](BattleCombatStateTest& t) {
         // The permanent buff is gone on entering, while the battle perk below keeps its 2 stacks
         // and loses only its trigger count.
         EXPECT_EQ(t.Stacks(*t.data.player, 204), 0);
         EXPECT_EQ(t.Stacks(*t.data.player, 1001), 2);
         EXPECT_EQ(t.Find(*t.data.player, PassiveType::Perk, 1001)->triggeredTimes, 0);
         EXPECT_EQ(t.Find(*t.data.player, PassiveType::Perk, 1000)->triggeredTimes, 4);
         t.Give(*t.data.player, PassiveType::Buff, 204, 1);  // gained in the battle
     },
     [](BattleCombatStateTest& t) {
         // The stack given during the battle is removed as well, so the buff is cleared on both
         // entering and leaving.
         EXPECT_EQ(t.Stacks(*t.data.player, 204), 0);
         EXPECT_EQ(t.Stacks(*t.data.player, 1000), 1);
         EXPECT_EQ(t.Stacks(*t.data.player, 1001), 2);
     }},
    {"APermanentItemEffectStaysAndTheOthersGoLastCollectedFirst",
     [](BattleCombatStateTest& t) {
         for (int32_t id : {506, 507, 508}) t.Give(*t.item1, PassiveType::ItemEffect, id, 1);
     },
     [](BattleCombatStateTest& t) {
         EXPECT_EQ(t.Stacks(*t.item1, 506), 0);
         EXPECT_EQ(t.Stacks(*t.item1, 507), 1);
         EXPECT_EQ(t.Stacks(*t.item1, 508), 0);
         // Collected in table order (506 before 508 here), removed the other way round.
         std::vector<std::string> removals;
         // A removal is logged as the logic name followed by ":Remove(", so the text before the
         // first colon is the name.
         for (const auto& line : t.script.log)
             if (line.find(":Remove(") != std::string::npos)
                 removals.push_back(line.substr(0, line.find(':')));
         EXPECT_EQ(removals, (std::vector<std::string>{"perk_1013", "item_effect_506"}));
         // Given again inside the battle, so that leaving has a battle effect to remove while 507
         // still stays.
         t.Give(*t.item1, PassiveType::ItemEffect, 506, 1);
     },
     [](BattleCombatStateTest& t) {
         EXPECT_EQ(t.Stacks(*t.item1, 506), 0);
         EXPECT_EQ(t.Stacks(*t.item1, 507), 1);
     }},
    {"EnemiesGetTheirInitialBuffsAndDebuffsUnderTheInitialBuffKeyInBoardOrder",
     [](BattleCombatStateTest&) {
         // Replaces the enemy table in a copy of the set, so the new record is in force before the
         // battle reads it.
         auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
         std::vector<Config::EnemyRecord> rows;
         for (const auto& [id, record] : set->EnemyConfig->Records()) rows.push_back(record);
         rows[0].initialBuffIndices = {{201, 2}, {301, 1}};  // enemy 10: a buff and a debuff
         auto table = std::make_shared<Config::EnemyConfig>();
         EXPECT_FALSE(table->SetRecords(rows).IsErr());
         set->EnemyConfig = table;
         Config::Loader::Install(set);
     },
     [](BattleCombatStateTest& t) {
         // Picks out the recorded additions as "guid id", in the order they were made.
         std::vector<std::string> added;
         for (const auto& call : t.recorder->Calls())
             if (call.name == "CreateAddPassive")
                 added.push_back(call.arguments.at(0) + " " + call.arguments.at(1));
         // An enemy gets its buff and then its debuff before the next enemy's turn, so the ids
         // alternate 201, 301, 201, 301.
         std::vector<std::string> expected;
         for (const auto& enemy : t.enemies) {
             expected.push_back(enemy->guid.ToString() + " 201");
             expected.push_back(enemy->guid.ToString() + " 301");
             for (auto [type, id] :
                  {std::pair{PassiveType::Buff, 201}, std::pair{PassiveType::Debuff, 301}}) {
                 const auto passive = t.Find(*enemy, type, id);
                 ASSERT_TRUE(passive) << id;
                 ASSERT_FALSE(passive->stackManager.Stacks().empty());
                 // The stack must carry the initial-buff key, which marks it as coming from the
                 // enemy's record.
                 EXPECT_EQ(passive->stackManager.Stacks().front().key, CombatState::ENEMY_INITIAL_BUFF_KEY);
             }
         }
         EXPECT_EQ(added, expected);
     },
     nullptr},
    {"AnEnemyWithoutBuffsOrWithoutARecordStillHasItsStartingCombatHeard",
     [](BattleCombatStateTest& t) { t.enemies[1]->configId = Id(77); },
     [](BattleCombatStateTest& t) {
         // The player's event comes first, then one for each enemy, including the one whose id was
         // changed to 77 and has no record.
         std::vector<std::string> expected = {t.data.player->guid.ToString()};
         for (const auto& enemy : t.enemies) expected.push_back(enemy->guid.ToString());
         EXPECT_EQ(t.startingFrom, expected);
         EXPECT_EQ(t.Made("CreateAddPassive"), 0);
     },
     nullptr},
    {"NoLivingEnemyStillPlaysTheClipsAndResetsTheSubStates",
     [](BattleCombatStateTest& t) {
         // Nobody is left to start combat but the player; the shared call list still expects the
         // clips and the sub-state resets.
         for (const auto& enemy : t.enemies) t.KillEnemy(*enemy);
     },
     [](BattleCombatStateTest& t) {
         EXPECT_EQ(t.startingFrom, (std::vector<std::string>{t.data.player->guid.ToString()}));
     },
     nullptr},
    {"ABattleSpellIsReadyAgainAfterTheSetUpClips",
     [](BattleCombatStateTest& t) {
         std::shared_ptr<Spell> spell;
         ASSERT_TRUE(t.data.player->SpellManager().TryAddSpellToSlot(0, 2, spell));
         // A cooldown left over from before the battle, which entering must bring down to 0.
         spell->cooldown = 2;
     },
     [](BattleCombatStateTest& t) {
         EXPECT_EQ(t.data.player->SpellManager().spells.at(0)->cooldown, 0);
         const auto& calls = t.Calls();
         const auto entered = std::find(calls.begin(), calls.end(), "enter NewRound");
         // Makes sure there is a call before the entry, so that the backward search has somewhere
         // to start.
         ASSERT_NE(entered, calls.begin());
         // Searches backwards from the entry into NewRound, so it finds the last clip of the
         // set-up: the one that updates the spell.
         const auto lastClip = std::find_if(std::make_reverse_iterator(entered), calls.rend(),
                                            [](const std::string& c) { return c.rfind("Clip ", 0) == 0; });
         ASSERT_NE(lastClip, calls.rend());
         EXPECT_EQ(*lastClip,
                   "Clip " + std::to_string(static_cast<int32_t>(AnimationClip::Type::UpdateSpell)));
     },
     nullptr},
    {"ADeadEnemyIsFoundByItsIndexAndItemsAreNotSearched",
     [](BattleCombatStateTest& t) {
         // The index no longer matches the old slot 2, and the enemy is taken out of the
         // formation, so a search for 3 can succeed only through the dead enemy's own index.
         t.enemies[2]->index = 3;
         t.data.combatData->enemyFormation.Set(2, nullptr);
         t.data.combatData->deadEntities.push_back(t.enemies[2]);
         t.KillEnemy(*t.enemies[2]);
     },
     [](BattleCombatStateTest& t) {
         std::shared_ptr<Entity> found;
         EXPECT_TRUE(t.combat->TryFindEntity(EntityType::Enemy, 3, found));
         EXPECT_EQ(found, t.enemies[2]);
         // The variable still holds the enemy found above, so the null check after this shows that
         // a failed search clears it.
         EXPECT_FALSE(t.combat->TryFindEntity(EntityType::Item, 0, found));
         EXPECT_EQ(found, nullptr);
     },
     nullptr},
    {"ASecondBattleStartsWithANewRoundWhereverTheFirstEnded", nullptr,
     [](BattleCombatStateTest& t) {
         // Moves the battle on to Other, so that it does not end where it began.
         t.Await(t.newRound->SendTriggerAsync(Triggers::Combats::Enemy::ShowIntent));
         EXPECT_EQ(t.Calls().back(), "enter Other");
     },
     [](BattleCombatStateTest& t) {
         // Runs after the first battle was left: a new one must start in NewRound although the
         // last ended in Other. It leaves again, so the test ends outside a battle.
         t.Enter();
         EXPECT_EQ(t.Calls().back(), "enter NewRound");
         EXPECT_EQ(t.combat->CurrentSubState(), t.newRound.get());
         t.Leave();
     }},
};

TEST_P(BattleCombatStateTest, SetsUpAndCleansUp) {
    const Case& c = GetParam();
    if (c.arrange) c.arrange(*this);
    // Arranging may add passives and play clips of its own; clearing here keeps them out of the
    // counts and the call order.
    recorder->Clear();
    scene->log->Clear();
    Enter();
    // The trigger scope must be back at 0 with no clips waiting, here and again after leaving.
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(data.triggerScope->current().animationClips.empty());
    EXPECT_TRUE(world().IsInCombat());
    EXPECT_EQ(WorldCalls(), kEnteredCalls);
    if (c.entered) c.entered(*this);
    // A fatal failure inside the case's callback returns only from that callback, so the test has
    // to stop itself here.
    if (HasFatalFailure()) return;

    // Leaving names the sub-state it left first, whichever one the battle was in.
    auto expectedLeft = kLeftCalls;
    // Read before leaving, while the current sub-state is still the one the battle ended in.
    expectedLeft.front() = combat->CurrentSubState() == newRound.get() ? "exit NewRound" : "exit Other";
    // Set to something first, so that finding it null afterwards shows that leaving cleared it.
    data.combatController = std::make_shared<ICombatController>();
    scene->log->Clear();
    Leave();
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(data.triggerScope->current().animationClips.empty());
    EXPECT_FALSE(world().IsInCombat());
    EXPECT_EQ(data.combatController, nullptr);
    EXPECT_EQ(WorldCalls(), expectedLeft);
    if (c.left) c.left(*this);
}

// Makes one test for each case and names it after the case instead of its index.
INSTANTIATE_TEST_SUITE_P(Cases, BattleCombatStateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Game::Combat
