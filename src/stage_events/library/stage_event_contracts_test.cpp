#include "stage_events/library/stage_event_contracts.h"

#include <gtest/gtest.h>

#include "config/types/stage_event_type.h"

namespace Quendar::StageEventSystems {
namespace {

using Game::StageEventType;

TEST(StageEventRecord, EqualOnlyAsTheSameObjectOrOverTheSameIndexList) {
    const MonoRoute::StageEventData<StageEventType> fresh;
    EXPECT_EQ(fresh.eventEventType, StageEventType{});
    EXPECT_TRUE(fresh.specialIndices.empty());
    EXPECT_FALSE(fresh.isInserted);

    const Core::Data<StageEventType> drawn(StageEventType::Campfire, {1, 2}, false);
    const Core::Data<StageEventType> forced(StageEventType::Campfire, {1, 2}, true);
    EXPECT_EQ(drawn, drawn);
    // equal contents in separate lists: a record owns its list, so two records are never equal
    EXPECT_NE(drawn, forced);
    EXPECT_FALSE(drawn == Core::Data<StageEventType>(StageEventType::Campfire, {1, 2}, false));
}

}  // namespace
}  // namespace Quendar::StageEventSystems
