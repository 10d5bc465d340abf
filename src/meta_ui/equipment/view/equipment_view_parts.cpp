/*
 * Runs the equipment view's side column: the buttons with their entrance motion, and the red dot
 * for class level-ups. The buttons are bound in InitializeAsync, while Setup puts the column in
 * its hidden pose and Show animates it from there, so Setup has to come before each Show. The dot
 * lives on a subscription that starts in SetupAsync and ends at the hide or the destruction,
 * whichever comes first.
 */
#include "meta_ui/equipment/view/equipment_view_parts.h"

#include <utility>

#include "meta/notification/noti_system.h"
#include "navigation/empty.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::Frontend::UI::View::Equipments {
namespace {

using Views = GameSystem::Port<GameSystem::IViewController>;

// Removing the key's listener first makes a repeated bind replace the old action, so one click
// never runs it twice. Listeners under other keys stay.
void Bind(platform::Button* button, const void* key, std::function<void()> action) {
    if (!platform::IsAlive(button)) return;
    button->onClick.RemoveListener(key);
    button->onClick.AddListener(key, std::move(action));
}

void ComingSoon() {
    ToastNotification::Show({"Coming Soon!", 0.5f, ToastStyle::Box});
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ContainerButton::InitializeAsync(platform::CancellationToken) {
    Bind(btnClass, this, [this] { OnClickClass(); });
    Bind(btnSkin, this, [this] { OnClickSkin(); });
    Bind(btnSpell, this, [this] { OnClickSpell(); });
    Bind(btnEncounter, this, [this] { OnClickEncounter(); });
    Bind(btnRecipe, this, [this] { OnClickRecipe(); });
    co_return Quendar::Core::Result<>::Ok();
}

// Running tweens are killed before the values are set, or a motion left from the last Show would
// go on overwriting the hidden pose.
void ContainerButton::Setup() {
    if (rectContent) {
        platform::Tweens::Kill(rectContent);
        rectContent->SetAnchoredPosition({0, kHiddenY});
    }
    if (alphaContent) {
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(0);
    }
}

void ContainerButton::Show() {
    // From the hidden pose, y goes from -100 to 0 in 0.5 seconds and alpha from 0 to 1 in 0.3, so
    // the column is opaque before it comes to rest.
    if (rectContent) platform::Tweens::AnchorPosY(rectContent, 0, 0.5f)->SetEase(platform::Ease::OutBack);
    if (alphaContent) platform::Tweens::Fade(alphaContent, 1, 0.3f);
}

void ContainerButton::OnClickClass() {
    // The task captures the token and not the component, so it never reads this after the click
    // has returned.
    auto token = GetDestroyCancellationToken();
    platform::StartLoggingFailures([token] {
        return Views::Get().SwitchViewAsync(GameSystem::ViewIndex::Class,
                                            Quendar::Navigation::Empty::Instance(), token);
    });
}

void ContainerButton::OnClickSkin() {
    ComingSoon();
}
void ContainerButton::OnClickSpell() {
    ComingSoon();
}
void ContainerButton::OnClickEncounter() {
    ComingSoon();
}
void ContainerButton::OnClickRecipe() {
    ComingSoon();
}

// The copied pointers still lead to the source's nodes until RemapReferences runs. No click is
// bound here.
std::shared_ptr<platform::Component> ContainerButton::Clone() const {
    auto copy = std::make_shared<ContainerButton>();
    copy->rectContent = rectContent;
    copy->alphaContent = alphaContent;
    copy->btnClass = btnClass;
    copy->btnSkin = btnSkin;
    copy->btnSpell = btnSpell;
    copy->btnEncounter = btnEncounter;
    copy->btnRecipe = btnRecipe;
    return copy;
}

void ContainerButton::RemapReferences(const platform::CloneMap& map) {
    // A rect is mapped through its game object, the other references directly as components.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    alphaContent = map.MapComponent(alphaContent);
    btnClass = map.MapComponent(btnClass);
    btnSkin = map.MapComponent(btnSkin);
    btnSpell = map.MapComponent(btnSpell);
    btnEncounter = map.MapComponent(btnEncounter);
    btnRecipe = map.MapComponent(btnRecipe);
}

platform::Task<> ContainerNotis::SetupAsync(platform::CancellationToken) {
    // Ends an earlier subscription, so a set-up repeated without a hide leaves just one.
    _disposable.Dispose();
    // The flag tells its value at once, so the dot is right from the set-up.
    _disposable = RetentionLayer::Notification::NotiSystem::Classes::HasClassLevelUpProperty().Subscribe(
        [this](bool value) { UpdateNotiClass(value); });
    co_return;
}

platform::Task<> ContainerNotis::HideAsync(platform::CancellationToken) {
    _disposable.Dispose();
    co_return;
}

void ContainerNotis::UpdateNotiClass(bool value) {
    if (platform::IsAlive(imageNotiClass)) imageNotiClass->gameObject().SetActive(value);
}

void ContainerNotis::OnDestroy() {
    // The callback holds a raw this, so the subscription must not outlive the component.
    _disposable.Dispose();
}

// The subscription is not copied: a clone's dot follows the flag only after its own SetupAsync.
std::shared_ptr<platform::Component> ContainerNotis::Clone() const {
    auto copy = std::make_shared<ContainerNotis>();
    copy->imageNotiClass = imageNotiClass;
    copy->imageNotiSkin = imageNotiSkin;
    copy->imageNotiSpell = imageNotiSpell;
    copy->imageNotiEncounter = imageNotiEncounter;
    return copy;
}

void ContainerNotis::RemapReferences(const platform::CloneMap& map) {
    imageNotiClass = map.MapComponent(imageNotiClass);
    imageNotiSkin = map.MapComponent(imageNotiSkin);
    imageNotiSpell = map.MapComponent(imageNotiSpell);
    imageNotiEncounter = map.MapComponent(imageNotiEncounter);
}

}  // namespace Game::Frontend::UI::View::Equipments
