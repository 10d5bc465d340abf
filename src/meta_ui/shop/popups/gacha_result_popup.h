/*
 * Shows what a chest request gave in two stages: a chest that hands out one result per tap, then a
 * grid of result cells with fire and explosion effects. GachaResultPopup holds the request's state
 * and the chosen row width, ContainerChest keeps its own place in the results and reports taps and
 * skips through the callbacks in its State, and the two ContainerEffects grids mirror the result
 * cells. The skip choice is shared by all instances, while everything else belongs to one popup.
 * Widgets are held as raw pointers.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "meta_ui/shop/states/equipment_chest_popup_states.h"
#include "navigation/popup/base_popup.h"
#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class SkeletonGraphic;
class Text;
class Toggle;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
}

namespace Game::MetaUI::Shop {

// One cell of an effect grid, coloured by the result's rarity.
class BaseEffectElement : public platform::Component {
public:
    // The colour follows rarity, not position: an Epic equipment result gives Violet and a plain
    // gold result gives Blue.
    enum class ColorUI : uint8_t { Violet = 0, Blue = 1 };

    // Hidden.
    void Initialize();
    virtual void Setup(ColorUI color);
    virtual void Show();
    virtual void Hide();

    ColorUI Color() const noexcept { return _color; }

protected:
    ColorUI _color = ColorUI::Blue;
};

// The flames under a result during the reveal.
class FireEffectElement final : public BaseEffectElement {
public:
    platform::ParticleSystem* particleFire = nullptr;
    platform::ParticleSystem* particleSparks = nullptr;
    platform::ParticleSystem* particleGlow = nullptr;
    // Colours come in pairs, one for each ColorUI value, while the particle systems above are
    // single. One set of particles therefore serves both colours, and a new ColorUI value needs
    // its own member in each group.
    platform::ParticleGradient colorFireOverLifeTimeViolet, colorFireOverLifeTimeBlue;
    platform::ParticleGradient colorSparksOverLifeTimeViolet, colorSparksOverLifeTimeBlue;
    platform::Color colorStartSparksViolet, colorStartSparksBlue;
    platform::Color colorStartGlowViolet, colorStartGlowBlue;

    void Setup(ColorUI color) override;
    void Show() override;
    void Hide() override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The burst behind a result as it appears.
class ExplosionEffectElement final : public BaseEffectElement {
public:
    platform::ParticleSystem* particleExplosion = nullptr;
    platform::ParticleSystem* particleSphere = nullptr;
    platform::ParticleSystem* particleNova = nullptr;
    platform::ParticleSystem* particleGlow = nullptr;
    platform::ParticleSystem* particleStar = nullptr;
    platform::ParticleSystem* particleTrail = nullptr;
    platform::ParticleGradient colorExplOverLifeTimeViolet, colorExplOverLifeTimeBlue;
    platform::ParticleGradient colorStarOverLifeTimeViolet, colorStarOverLifeTimeBlue;
    platform::Color colorStartNovaViolet, colorStartNovaBlue;
    platform::Color colorStartGlowViolet, colorStartGlowBlue;
    platform::Color colorStartTrailViolet, colorStartTrailBlue;

    void Setup(ColorUI color) override;
    void Show() override;
    void Hide() override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A grid of effect cells laid out like the result grid, at the cells' own pitch.
class ContainerEffects final : public platform::Component {
public:
    // Distance between neighbouring cells in the effects' local units, unlike the result cells,
    // which are placed in canvas units. In a last row of two cells under one full row, the
    // right-hand cell stands at x = 1.35 * 0.5 = 0.675 and y = -0.675.
    static constexpr float SPACING = 1.35f;

    // Its size caps how many results can have an effect: with ten cells, twelve results leave
    // Count() at 10.
    std::vector<BaseEffectElement*> effects;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Results beyond the cells get no effect (logged).
    void Setup(int32_t rows, int32_t cellPerRow, const std::vector<Resource>& resources);
    void Show();
    void Hide();

    int32_t Count() const noexcept { return _count; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // Cells in use for the current results, which can be fewer than effects.size(): seven results
    // on a grid of ten cells give 7.
    int32_t _count = 0;
};

// The chest of the request, opened tap by tap: each tap takes one result out.
class ContainerChest final : public platform::Component {
public:
    inline static const platform::Color ColorTextContinue{0.78f, 0.78f, 0.78f, 1};
    // Seconds between the tap and the result coming out, about 11 frames at 60 a second. The item
    // is still hidden on the frame after the tap.
    static constexpr float kItemDelay = 0.185f;
    static constexpr float kOpenLead = 0.4f;

    // Passed by value, so the chest holds its own list and callbacks and needs no pointer back to
    // the popup.
    struct State {
        Config::ChestType chestType = Config::ChestType::None;
        std::vector<Resource> resources;
        std::function<void(int32_t)> onOpenChest;
        std::function<void()> onSkip;
    };

    platform::SkeletonGraphic* skeletonChest = nullptr;
    ::Game::Widgets::EconomyElement* itemElement = nullptr;
    platform::ParticleSystem* particleItem = nullptr;
    platform::Button* btnOpen = nullptr;
    platform::Button* btnSkip = nullptr;
    platform::Text* textContinue = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void Show();
    void Hide();
    platform::Task<> ShowChestAsync();
    void OnClickOpen();
    void OnClickSkip();

    int32_t CurrentOpenIndex() const noexcept { return _currentOpenIndex; }
    // Counts the results already taken out, so the one on display is one below it: after the third
    // tap this is 3 and resources[2] is shown.
    int32_t CurrentResourceIndex() const noexcept { return _currentResourceIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // Signed, so that comparing it with the two int32_t indices does not mix signed and unsigned
    // values.
    int32_t Results() const noexcept { return static_cast<int32_t>(_state.resources.size()); }

    State _state;
    int32_t _currentOpenIndex = 0;
    int32_t _currentResourceIndex = 0;
    // The chest type has no skin: the chest is skipped.
    bool _noSkin = false;
};

// The results of one chest request (GachaResult): the chest opened tap by tap, then for two or
// more results the grid revealed with fire and explosions. Closing with the skip toggle on sends
// later multi-result requests straight to the grid for the rest of the run.
class GachaResultPopup final : public Navigation::Popup::BasePopup {
public:
    using State = GachaResultPopupState;
    // Also the pitch of the grid: neighbouring cells in a row of five stand at -400, -200, 0, 200
    // and 400, so ELEMENT_SPACING is not added between them.
    static constexpr float ELEMENT_SIZE = 200;
    static constexpr float ELEMENT_SPACING = 24;

    // Both grids receive the same results, so a cell has the same colour and place in each. Being
    // under a common type, they can be set up and checked alike.
    ContainerEffects* containerFireEffects = nullptr;
    ContainerEffects* containerExplosionEffects = nullptr;
    platform::RectTransform* containerResources = nullptr;
    ContainerChest* containerChest = nullptr;
    ::Game::Widgets::EconomyElement* cellTemplate = nullptr;
    platform::ParticleSystem* explosionEffect = nullptr;
    platform::GameObject* tipCloseObject = nullptr;
    platform::Button* btnHide = nullptr;
    platform::Toggle* toggleSkipAnim = nullptr;

    // GachaResultStandInPopup returns this same index and takes the same state type, so a caller's
    // request does not depend on which of the two classes answers it.
    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::GachaResult;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickClose();
    void OnClickSkip();
    void OnClickOpenChest(int32_t count);
    platform::Task<> ShowEffects(platform::CancellationToken token);

    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }
    int32_t CellPerRow() const noexcept { return _cellPerRow; }
    const std::vector<::Game::Widgets::EconomyElement*>& Cells() const noexcept { return _economyElements; }
    static bool IsSkipAnimation() noexcept { return _isSkipAnimation; }

#ifndef CLAWRUN_RELEASE
    // The choice is static and would otherwise carry over from one test to the next in the same
    // process, sending later requests past the chest.
    static void ResetForTesting() {
        _isSkipAnimation = false;
    }
#endif

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    // The list is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference could dangle once the caller has gone on.
    platform::Task<> SetupResourcesAsync(int32_t rows, int32_t cellPerRow, std::vector<Resource> resources);
    // Zero before any state has been set, so callers need no null check of their own.
    int32_t Results() const noexcept {
        return _state ? static_cast<int32_t>(_state->results.size()) : 0;
    }

    std::shared_ptr<State> _state;
    // One is also the lowest value: a canvas 150 wide, narrower than a 200 cell, still gets one
    // cell a row.
    int32_t _cellPerRow = 1;
    std::vector<::Game::Widgets::EconomyElement*> _economyElements;
    // Static, so the choice outlives the popup instance and is lost when the process ends.
    inline static bool _isSkipAnimation = false;
    platform::Subscription _quit;
};

}  // namespace Game::MetaUI::Shop
