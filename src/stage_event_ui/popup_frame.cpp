/*
 * Small helpers shared by the stage-event popups: running steps, carrying references over to a
 * cloned popup, showing a run currency, and flying goods into the inventory. The functions keep no
 * state of their own, so whatever is passed by reference has to outlive the task that uses it. A
 * goods landing combines TrailRotationFor, whose angle goes into FlyGoodsAsync as rotationZ, with
 * BounceInventoryAsync for the button that receives the goods.
 */
#include "stage_event_ui/popup_frame.h"

#include "config/tables/meta/goods_state.h"
#include "config/values/resource.h"
#include "kit/particles/g_particle.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"
#include "widgets/base/base_trail_element.h"
#include "widgets/base/particle_attractor_controller.h"
#include "widgets/currency_element.h"
#include "widgets/ui_utils.h"

namespace Game::StageEventPopups {

platform::Task<> IgnoreResult(platform::Task<Quendar::Core::Result<>> task) {
    (void)co_await std::move(task);
}

// The lookup goes through the rect's game object, and the rect is then taken from the mapped
// object. A null rect stays null, so optional references can be passed unchecked.
platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    return rect ? platform::AsRect(map.Map(&rect->gameObject())) : nullptr;
}

void RunDetached(const std::function<platform::Task<>()>& step) {
    platform::StartLoggingFailures(step);
}

platform::Task<> SetupRunCurrencyAsync(Widgets::CurrencyElement& element, CurrencyType currency,
                                       int32_t amount, platform::CancellationToken token) {
    Widgets::CurrencyElement::State state;
    state.resource = Resource::GameCurrency(currency, amount);
    // CanBuy is fixed and does not depend on the amount, so an amount of 0 keeps the same look.
    state.currencyState = GoodsState::CanBuy;
    co_await element.SetupAsync(std::move(state), std::move(token));
}

float TrailRotationFor(int32_t goodsIndex) {
    // Index 4 gives 4 % 3 = 1 and so 180. The remainder keeps the sign of the index, so -1 gives
    // -1 and reaches the default.
    switch (goodsIndex % 3) {
        case 0:
            return -90;
        case 1:
            return 180;
        case 2:
            return 90;
        default:
            return 0;
    }
}

platform::Task<bool> FlyGoodsAsync(platform::SpritePtr sprite, platform::Vector3 start,
                                   platform::Vector3 target, float rotationZ,
                                   platform::CancellationToken token) {
    auto* attractor = Widgets::ParticleAttractorController::Instance();
    // The attractor may be absent, in which case the trail is created with a null transform.
    auto trail = GParticle::CreateParticle<Widgets::GoodsTrailElement>(
        kGoodsTrailKey, AttachmentType::FollowOrigin, attractor ? &attractor->transform() : nullptr, {});
    if (trail.IsErr()) co_return false;
    Widgets::GoodsTrailElement* element = trail.Value;
    // The emitter is turned before PlayAsync starts, so the flight begins at the right angle.
    if (auto* system = element->settings.BaseParticleSystem)
        system->transform().SetLocalEulerAngles({0, 0, rotationZ});
    co_await element->PlayAsync(
        std::make_shared<const Widgets::GoodsTrailState>(start, target, std::move(sprite)), std::move(token));
    co_return true;
}

platform::Task<> BounceInventoryAsync(platform::Transform& button, platform::CancellationToken token) {
    // A bounce still running would write the same scale as the new one.
    platform::Tweens::Kill(&button);
    co_await Widgets::UIUtils::ScaleUpAndBackAsync(
        button,
        Widgets::UIUtils::ScaleConfig(1.4f, 0.25f, platform::Ease::OutBack, 1.0f, 0.3f,
                                      platform::Ease::OutQuad, 0),
        std::move(token));
}

}  // namespace Game::StageEventPopups
