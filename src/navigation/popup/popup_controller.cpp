/*
 * Adapts the generic popup controller to the interface that the game's rules use, and gives popups
 * a way to close themselves. Showing and looking up are passed to the base, and the popup found is
 * wrapped in a handle that shares its ownership. InstallAsPort publishes the controller and
 * OnDestroy withdraws it, so the port is usable only between the two.
 */
#include "navigation/popup/popup_controller.h"

#include "platform/tasks/detached.h"
#include "run/services/ports/service_port.h"

namespace Game::Navigation::Popup {

namespace {
// Being noreturn lets the callers below have a return type but no return statement.
[[noreturn]] void NotImplemented(const char* what) {
    platform::Throw(platform::ExceptionKind::NotImplemented,
                    std::string("The popup controller has no ") + what + ".");
}
}  // namespace

int32_t PopupController::ToIndex(PopupIndex) {
    NotImplemented("ToIndex");
}
PopupIndex PopupController::FromIndex(int32_t) {
    NotImplemented("FromIndex");
}
int32_t PopupController::Count() {
    NotImplemented("Count");
}

platform::Task<> PopupController::ShowPopupAsync(PopupIndex index, std::shared_ptr<IPopupState> state,
                                                 platform::CancellationToken token) {
    (void)co_await Base::ShowPopupAsync<BasePopup>(index, std::move(state), std::move(token));
}

platform::Task<std::shared_ptr<GameSystem::IPopupView>> PopupController::GetPopupAsync(
    PopupIndex index, platform::CancellationToken token) {
    BasePopup* popup = co_await Base::GetPopupAsync<BasePopup>(index, std::move(token));
    if (!popup) co_return nullptr;
    // Shares the popup's own lifetime: the handle never outlives the memory it points to.
    co_return std::shared_ptr<GameSystem::IPopupView>(popup->shared_from_this(),
                                                      static_cast<GameSystem::IPopupView*>(popup));
}

namespace {
// The handle uses shared_ptr's aliasing form: it points at the IPopupView part but counts as an
// owner of the whole popup. A null popup gives an empty handle.
std::shared_ptr<GameSystem::IPopupView> Handle(BasePopup* popup) {
    if (!popup) return nullptr;
    return std::shared_ptr<GameSystem::IPopupView>(popup->shared_from_this(),
                                                   static_cast<GameSystem::IPopupView*>(popup));
}
}  // namespace

bool PopupController::TryGetPopup(PopupIndex index, std::shared_ptr<GameSystem::IPopupView>& popup) const {
    BasePopup* found = nullptr;
    // The lookup changes nothing; the library's form is not const only because it hands out T*.
    const bool has = const_cast<PopupController*>(this)->Base::TryGetPopup<BasePopup>(index, found);
    // The output is overwritten on a miss too, so a caller never keeps an earlier handle by
    // accident.
    popup = has ? Handle(found) : nullptr;
    return has;
}

platform::Task<std::shared_ptr<GameSystem::IPopupView>> PopupController::ShowPopupAndGetAsync(
    PopupIndex index, std::shared_ptr<IPopupState> state, platform::CancellationToken token) {
    BasePopup* popup = co_await Base::ShowPopupAsync<BasePopup>(index, std::move(state), std::move(token));
    co_return Handle(popup);
}

void PopupController::InstallAsPort() {
    // The game has one navigation root: a second controller taking the port is a fault.
    using PopupPort = GameSystem::Port<GameSystem::IPopupController>;
    // Installing the same controller again passes, and a port held by some other implementation is
    // replaced. Only a different PopupController throws.
    if (PopupPort::IsInstalled() && &PopupPort::Get() != static_cast<GameSystem::IPopupController*>(this) &&
        dynamic_cast<PopupController*>(&PopupPort::Get()))
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "A second popup controller cannot be installed as the popup port");
    // The port becomes a shared owner of this component, so it has to be released explicitly on
    // destruction.
    GameSystem::Port<GameSystem::IPopupController>::Install(std::shared_ptr<GameSystem::IPopupController>(
        shared_from_this(), static_cast<GameSystem::IPopupController*>(this)));
}

void PopupController::OnDestroy() {
    // The port must not reach a controller that is gone.
    if (GameSystem::Port<GameSystem::IPopupController>::IsInstalled() &&
        &GameSystem::Port<GameSystem::IPopupController>::Get() ==
            static_cast<GameSystem::IPopupController*>(this))
        GameSystem::Port<GameSystem::IPopupController>::Install(nullptr);
    Base::OnDestroy();
}

platform::Task<> BasePopup::CloseAsync(platform::CancellationToken token) {
    // Inside this class PopupIndex() calls the popup's virtual method and does not build a default
    // enum value, so the popup hides itself by its own index.
    return PopupController::Instance()->HidePopupAsync(PopupIndex(), std::move(token));
}

void BasePopup::Close() {
    // The token is tied to this popup's destruction, so destroying it midway cancels the close.
    platform::LogFailures(CloseAsync(GetDestroyCancellationToken())).Forget();
}

}  // namespace Game::Navigation::Popup
