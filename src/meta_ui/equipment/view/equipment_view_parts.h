#pragma once

#include <memory>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::Frontend::UI::View::Equipments {

// The equipment view's side column: the class button opens the class view; skin, spell,
// encounter and recipe are not available yet and say so. It rises in on every show.
class ContainerButton final : public platform::Component, public Quendar::Core::IAsyncInitializable {
public:
    static constexpr float kHiddenY = -100;

    platform::RectTransform* rectContent = nullptr;
    platform::CanvasGroup* alphaContent = nullptr;
    platform::Button* btnClass = nullptr;
    platform::Button* btnSkin = nullptr;
    platform::Button* btnSpell = nullptr;
    platform::Button* btnEncounter = nullptr;
    platform::Button* btnRecipe = nullptr;

    // Binds each button once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // 100 units low and transparent.
    void Setup();
    // Slides up and fades in; nothing waits for it.
    void Show();

    void OnClickClass();
    void OnClickSkin();
    void OnClickSpell();
    void OnClickEncounter();
    void OnClickRecipe();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The side column's red dots. Only the class dot is driven: it follows whether a hero class can
// level up, from the set-up (at once) to the hide; the other dots keep their look.
class ContainerNotis final : public platform::Component {
public:
    platform::Image* imageNotiClass = nullptr;
    platform::Image* imageNotiSkin = nullptr;
    platform::Image* imageNotiSpell = nullptr;
    platform::Image* imageNotiEncounter = nullptr;

    platform::Task<> SetupAsync(platform::CancellationToken token);
    platform::Task<> HideAsync(platform::CancellationToken token);
    void UpdateNotiClass(bool value);
    bool IsSubscribed() const noexcept { return static_cast<bool>(_disposable); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::Subscription _disposable;
};

}  // namespace Game::Frontend::UI::View::Equipments
