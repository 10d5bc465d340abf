#pragma once

// The combat-power toast from its shipped layout over the hero records (the real equipment power),
// on a fine stepped clock: what the toast's tests and its gallery page share.
#include <string>

#include "meta/testing/hero_fixture.h"
#include "meta_ui/rewards/power_toast/power_notification.h"

namespace platform {
class GameObject;
}

namespace Game::Frontend::UI::Popup::Testing {

class PowerToastFixture : public RetentionLayer::Testing::HeroFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // One step of kDt, or steps up to `t` seconds since the last Play.
    static constexpr double kDt = 0.005;
    void Fine();
    void RunTo(double t);
    // A new power value, the clock counted from it.
    void Play(float value);

    // What the toast shows.
    bool Showing() const;
    std::string Value() const;
    std::string Bonus() const;
    float FontSize() const;
    float BonusAlpha() const;
    float ContentAlpha() const;
    float ContentScale() const;
    float ContentY() const;
    float ArrowAlpha() const;
    platform::Vector2 ArrowPos() const;
    float ArrowScaleY() const;
    bool IncreaseShown() const;
    bool DecreaseShown() const;

    platform::GameObject* object = nullptr;
    PowerNotification* toast = nullptr;
    double elapsed = 0;
};

}  // namespace Game::Frontend::UI::Popup::Testing
