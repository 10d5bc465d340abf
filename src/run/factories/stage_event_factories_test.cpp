/*
 * Checks which events the fixed and inserted factories return for a stage, and how far they move
 * their random stream. DrawingCreator draws twice and returns the index -1, so a test can tell the
 * logic's own draws and data from what the factory adds afterwards. A separate test goes through
 * the stage event registry with DrawingMerchant instead. The inserted factory is given a stream of
 * its own, whose start leads to a known battle pick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/exception.h"
#include "run/factories/fixed_stage_event_factory.h"
#include "run/factories/inserted_stage_event_factory.h"
#include "run/factories/testing/factory_fixture.h"
#include "run/stage_event.h"
#include "run/stage_event_executer.h"

namespace Game::Factories {
namespace {

using Data = Gameplay::StageEvents::Data;
using Testing::Ahead;

// A stand-in for the events' own data making: every type but Campfire has a logic, which draws
// twice from EventContent (as a battle's own wave pick would) and leaves indices of its own.
class DrawingCreator final : public IStageEventDataCreator {
public:
    int32_t calls = 0;
    bool TryCreateData(StageEventType type, BaseGameplayModeData& data, Data& created) override {
        // Campfire stands for a type without logic: it returns before the count and the draws, so
        // neither moves.
        if (type == StageEventType::Campfire) return false;
        ++calls;
        auto& stream = data.randomState.Get(RandomType::EventContent).value;
        stream.NextState();
        stream.NextState();
        // The -1 shows up in a result if the factory doesn't put the fixed event's indices or
        // drawn waves in its place.
        created = Data(type, {-1}, false);
        return true;
    }
};

class StageEventFactoryTest : public Testing::FactoryFixture {
protected:
    // Passes the fixture's one battle pool as the run mode's pool, so a normal battle is picked
    // from 101 and 102 with weights 1 and 3.
    FixedStageEventFactory Fixed(std::vector<Config::FixedStageEvent> events) {
        return FixedStageEventFactory(data, std::move(events),
                                      set->BattlePoolConfig->Records().begin()->second, creator);
    }
    std::shared_ptr<DrawingCreator> creator = std::make_shared<DrawingCreator>();
};

TEST_F(StageEventFactoryTest, FixedBattlesAreRedrawnFromEventContentAfterTheirOwnDraws) {
    struct Row {
        StageEventType type;
        std::vector<int32_t> indices;
        int32_t steps;                  // of EventContent, the logic's two included
        std::vector<int32_t> expected;  // empty: one of the battle's lists (checked below)
    };
    const std::vector<Row> rows = {
        {StageEventType::BossBattle, {12}, 3, {}},      // battle 12: one pick of its waves
        {StageEventType::NormalBattle, {}, 4, {}},      // the run mode's pool: battle, then waves
        {StageEventType::Merchant, {2, 3}, 2, {2, 3}},  // keeps its own indices
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::EnumName(row.type));
        const uint32_t before = State(RandomType::EventContent);
        // The second entry, a Campfire, is for the same stage but has no logic, so one event is
        // expected.
        auto factory = Fixed({{5, row.type, row.indices}, {5, StageEventType::Campfire}});
        const auto events = factory.GetStageEvents(5, 60);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].eventEventType, row.type);
        EXPECT_TRUE(events[0].isInserted);
        EXPECT_EQ(State(RandomType::EventContent), Ahead(before, row.steps));
        if (!row.expected.empty()) {
            EXPECT_EQ(events[0].specialIndices, row.expected);
        }
    }

    // The kept waves are those of the battle the fixed event names, drawn after the logic's two.
    uint32_t state = State(RandomType::EventContent);
    auto events = Fixed({{5, StageEventType::BossBattle, {12}}}).GetStageEvents(5, 0);
    // Replays the factory's draw from the state after the logic's two steps. Battle 12 has waves
    // 7, 8 at weight 1 and 9 at weight 3, so with u = 0.2 the product 0.8 is below 1 and picks 7,
    // 8, while u = 0.5 gives 2.0 and picks 9.
    platform::RandomStream replay(Ahead(state, 2));
    const float u = replay.NextFloat();
    EXPECT_EQ(events[0].specialIndices,
              (u * 4.0f < 1.0f ? std::vector<int32_t>{7, 8} : std::vector<int32_t>{9}));
}

TEST_F(StageEventFactoryTest, FixedEventsOnlyForTheirStageAndRegisteredTypes) {
    const uint32_t before = State(RandomType::EventContent);
    auto factory = Fixed({{3, StageEventType::Campfire},
                          {4, StageEventType::Merchant, {1}},
                          {4, StageEventType::Blacksmith, {2}}});
    EXPECT_TRUE(factory.GetStageEvents(2, 60).empty());  // no fixed event
    EXPECT_TRUE(factory.GetStageEvents(3, 60).empty());  // no logic registered
    EXPECT_EQ(State(RandomType::EventContent), before);
    EXPECT_EQ(creator->calls, 0);
    const auto first = factory.GetStageEvents(4, 60);
    const auto again = factory.GetStageEvents(4, 1);  // the goal stage plays no part
    // Stage 4 has two entries whose types both have logic, yet one event comes back: the first,
    // Merchant.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].eventEventType, StageEventType::Merchant);
    EXPECT_EQ(again[0].specialIndices, first[0].specialIndices);

    // A battle id absent from the battle table fails.
    auto broken = Fixed({{1, StageEventType::EliteBattle, {404}}});
    // The missing battle is noticed only when events are requested; building the factory doesn't
    // throw.
    EXPECT_THROW(broken.GetStageEvents(1, 60), platform::Exception);
    // Without a creator no type has a logic.
    FixedStageEventFactory inert(data, {{1, StageEventType::Merchant}}, std::nullopt, nullptr);
    EXPECT_TRUE(inert.GetStageEvents(1, 60).empty());
}

// A merchant whose own record making draws twice from EventContent.
class DrawingMerchant final : public IStageEvent {
public:
    EventGroup Group() const override { return EventGroup::Specific; }
    Game::FortuneType FortuneType() const override { return Game::FortuneType::None; }
    void Inject(BaseGameplayModeData&, IStageEventExecuter&, ICombatWorld&) override {}
    platform::Task<> EnterAsync(std::shared_ptr<Data>, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>&,
                                 platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    StageEventType Type() const override { return StageEventType::Merchant; }
    std::shared_ptr<Data> CreateData(BaseGameplayModeData& run) override {
        auto& stream = run.randomState.Get(RandomType::EventContent).value;
        stream.NextState();
        stream.NextState();
        return std::make_shared<Data>(Type(), std::vector<int32_t>{-1}, false);
    }
};

TEST_F(StageEventFactoryTest, TheGamesCreatorAsksTheStageEventRegistry) {
    using namespace Quendar::Core::TypeBinder;
    // The key must equal the enum name of the type, because the creator looks the logic up by that
    // name.
    Binder<IStageEvent>::Register<DrawingMerchant>("Merchant");
    Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
    std::vector<Config::FixedStageEvent> fixed;
    fixed.emplace_back(1, StageEventType::Merchant, std::vector<int32_t>{4});
    fixed.emplace_back(2, StageEventType::Campfire);
    // No creator is passed, so the factory uses its default, which asks the registry filled above.
    FixedStageEventFactory factory(data, std::move(fixed), std::nullopt);
    const uint32_t before = State(RandomType::EventContent);
    const auto events = factory.GetStageEvents(1, 60);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isInserted);
    // The fixed event's own index 4 has replaced the -1 that DrawingMerchant put in the record.
    EXPECT_EQ(events[0].specialIndices, std::vector<int32_t>{4});
    EXPECT_EQ(State(RandomType::EventContent), Ahead(before, 2));
    EXPECT_TRUE(factory.GetStageEvents(2, 60).empty());  // no campfire registered
    // The fixture's TearDown doesn't reset this registry. Left in place, the merchant would still
    // be registered for later tests in the same process.
    Binded<IStageEvent>::ResetForTesting();
    Binder<IStageEvent>::ResetForTesting();
}

TEST_F(StageEventFactoryTest, InsertedEventsDrawWavesOnlyForNormalAndEliteBattlesWithoutThem) {
    Config::InsertedStageEventRecord record;
    using Entry = Config::StageEventEntry;
    // Stage 3 has two pools, and the four events expected are those of the first; the Campfire in
    // the second is not returned.
    record.pools = {{3,
                     {Entry(StageEventType::NormalBattle), Entry(StageEventType::EliteBattle, {4}),
                      Entry(StageEventType::BossBattle), Entry(StageEventType::Merchant, {2})}},
                    {3, {Entry(StageEventType::Campfire)}}};
    // As a fraction of the 32-bit range this start is 0.25. The weights 1 and 3 add up to 4, and
    // 0.25 * 4 = 1.0 is not below 1, so the pick passes over battle 101 and lands on 102.
    auto stream = std::make_shared<RandomState::Stream>(platform::RandomStream(0x40000000u));
    InsertedStageEventFactory factory(record, stream);
    EXPECT_TRUE(factory.GetStageEvents(2, 60).empty());
    const auto events = factory.GetStageEvents(3, 60);
    ASSERT_EQ(events.size(), 4u);
    for (const auto& event : events) EXPECT_TRUE(event.isInserted);
    // u = 0.25 picks battle 102; its waves come from the second step.
    EXPECT_TRUE(events[0].specialIndices == std::vector<int32_t>{3} ||
                events[0].specialIndices == std::vector<int32_t>{4});
    EXPECT_EQ(events[1].specialIndices, std::vector<int32_t>{4});
    EXPECT_TRUE(events[2].specialIndices.empty());
    EXPECT_EQ(events[3].specialIndices, std::vector<int32_t>{2});
    // The normal battle takes both steps, one for the battle and one for its waves. The elite
    // battle with its waves given, the boss battle and the merchant take none.
    EXPECT_EQ(stream->value.state, Ahead(0x40000000u, 2));
    EXPECT_TRUE(InsertedStageEventFactory(std::nullopt, stream).GetStageEvents(3, 60).empty());
}

}  // namespace
}  // namespace Game::Factories
