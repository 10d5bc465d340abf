#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/types/currency_type.h"
#include "platform/draw/sprite.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

#include "core/result.h"

namespace platform {
struct CloneMap;
class RectTransform;
class Transform;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
}

namespace Game::StageEventPopups {

// Starts a button's step and forgets it: a cancellation is its normal end, any other failure is
// written to the console. Nobody keeps a handle on the step.
void RunDetached(const std::function<platform::Task<>()>& step);

// A step whose result nobody reads (its failure still fails it).
platform::Task<> IgnoreResult(platform::Task<Quendar::Core::Result<>> task);
// A rect reference carried over to a copy.
platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect);

// The run's amount of one currency as the stage-event popups show it: always in the colour of
// something the player can buy, without a tooltip.
platform::Task<> SetupRunCurrencyAsync(Widgets::CurrencyElement& element, CurrencyType currency,
                                       int32_t amount, platform::CancellationToken token);

// Goods laid out three to a row fly from their column: 0 to the left (-90), 1 down (180), 2 to
// the right (90); a negative index flies unrotated.
float TrailRotationFor(int32_t goodsIndex);

// The pool's key of the goods trail.
inline constexpr const char* kGoodsTrailKey = "UI_GoodsTrailElement";

// Flies one pooled goods trail with `sprite` from `start` to `target` (world positions), its
// emitter turned by `rotationZ` degrees. False when no trail could be taken from the pool.
platform::Task<bool> FlyGoodsAsync(platform::SpritePtr sprite, platform::Vector3 start,
                                   platform::Vector3 target, float rotationZ,
                                   platform::CancellationToken token);

// The inventory button's bounce when goods land: up to 1.4 in 0.25 s (out-back), back to 1 in
// 0.3 s (out-quad), with no pause between; running tweens on the button are killed first.
platform::Task<> BounceInventoryAsync(platform::Transform& button, platform::CancellationToken token);

}  // namespace Game::StageEventPopups
