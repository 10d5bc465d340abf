/*
 * Builds the toast from its layout and lets a test move time by hand. SetUp clears the shared
 * state, registers the reader and then instantiates the layout; Play starts a motion and zeroes
 * the clock; RunTo steps frames up to a moment; the readers then report what the toast's own
 * components hold. The frame loop and the toast's singleton outlive one test, so both ends reset
 * them.
 */
#include "meta_ui/rewards/power_toast/testing/power_toast_fixture.h"

#include <gtest/gtest.h>

#include "meta_ui/rewards/power_toast/power_toast_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace Game::Frontend::UI::Popup::Testing {

void PowerToastFixture::SetUp() {
    platform::FrameLoop::ResetForTesting();
    HeroFixture::SetUp();
    platform::Screen::SetSize({1080, 2160});
    platform::UiSystem::Main().fonts().UseFixedAdvance();
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    RegisterPowerToastLayoutReaders();
    // Comes before the layout is loaded: a toast left registered is forgotten, and the shared
    // arrow scale returns to 1 even after a test that ended on a drop.
    PowerNotification::ResetForTesting();
    object = platform::LayoutLoader::Instantiate(kPowerNotificationAddress);
    ASSERT_NE(object, nullptr);
    toast = object->GetComponent<PowerNotification>();
    ASSERT_NE(toast, nullptr);
}

void PowerToastFixture::TearDown() {
    // A test may have destroyed the object itself and cleared the pointer.
    if (object && object->IsAlive()) platform::GameObject::Destroy(object);
    platform::FrameLoop::ResetForTesting();
    PowerNotification::ResetForTesting();
    platform::LayoutLoader::ResetForTesting();
    HeroFixture::TearDown();
}

void PowerToastFixture::Fine() {
    platform::FrameLoop::Main().RunFrames(1, kDt);
    elapsed += kDt;
}

// Steps are summed in floating point, so 40 steps of 0.005 may land a hair under 0.2; the margin
// keeps that from costing an extra frame. A time already reached runs none.
void PowerToastFixture::RunTo(double t) {
    while (elapsed < t - 1e-9) Fine();
}

void PowerToastFixture::Play(float value) {
    toast->OnValueChange(value);
    elapsed = 0;
}

bool PowerToastFixture::Showing() const {
    return toast->IsShowing();
}
std::string PowerToastFixture::Value() const {
    return toast->settings.textValue->text();
}
std::string PowerToastFixture::Bonus() const {
    return toast->settings.textBonus->text();
}
float PowerToastFixture::FontSize() const {
    return toast->settings.textValue->fontSize();
}
float PowerToastFixture::BonusAlpha() const {
    return toast->settings.textBonus->color().a;
}
float PowerToastFixture::ContentAlpha() const {
    return toast->settings.alphaContent->alpha();
}
float PowerToastFixture::ContentScale() const {
    return toast->settings.rectContent->localScale().x;
}
float PowerToastFixture::ContentY() const {
    return toast->settings.rectContent->anchoredPosition().y;
}
float PowerToastFixture::ArrowAlpha() const {
    return toast->settings.alphaArrow->alpha();
}
platform::Vector2 PowerToastFixture::ArrowPos() const {
    return toast->settings.rectArrow->anchoredPosition();
}
float PowerToastFixture::ArrowScaleY() const {
    return toast->settings.rectArrow->localScale().y;
}
bool PowerToastFixture::IncreaseShown() const {
    return toast->settings.arrowIncrease->gameObject().activeSelf();
}
bool PowerToastFixture::DecreaseShown() const {
    return toast->settings.arrowDecrease->gameObject().activeSelf();
}

}  // namespace Game::Frontend::UI::Popup::Testing
