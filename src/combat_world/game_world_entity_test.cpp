/*
 * Pins down how ShowIntentsAsync behaves for a view that does not override it: StatOnlyView leaves
 * it out, so the test reaches the inherited implementation.
 */
#include "combat_world/game_world_entity.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace Game {
namespace {

// Checked at compile time, so breaking this inheritance stops the build before a test runs.
static_assert(std::is_base_of_v<IEntity, IGameWorldEntity>, "a participant's view stands on a side");

// A view that shows hits and stats only, like the player panel.
class StatOnlyView : public IGameWorldEntity {
public:
    platform::Task<> TakeDamageAsync(const AttackClip&, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Transform* ViewTransform() const override { return nullptr; }
    platform::Task<> UpdateStatAsync(StatType, float, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    void TriggerPassive(int32_t) override {}
    platform::Task<> ChangePassiveAsync(int32_t, int32_t, int32_t, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

TEST(GameWorldEntityTest, AViewWithoutIntentsShowsThemAtOnce) {
    StatOnlyView view;
    platform::CancellationTokenSource cancelled;
    // The token is cancelled before the call, and no frame is stepped: the inherited method has to
    // finish within the call itself, without faulting.
    cancelled.Cancel();
    auto shown = view.ShowIntentsAsync({"1", "2"}, cancelled.Token());
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.IsFaulted());
}

}  // namespace
}  // namespace Game
