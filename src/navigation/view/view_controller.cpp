#include "navigation/view/view_controller.h"

#include "run/services/ports/service_port.h"

namespace Game::Navigation::View {

platform::Task<std::shared_ptr<GameSystem::IView>> ViewController::GetViewAsync(
    ViewIndex index, bool blockTarget, platform::CancellationToken token) {
    BaseView* view = co_await Base::GetViewAsync<BaseView>(index, blockTarget, std::move(token));
    if (!view) co_return nullptr;
    // Shares the view's own lifetime: the handle never outlives the memory it points to.
    co_return std::shared_ptr<GameSystem::IView>(view->shared_from_this(),
                                                 static_cast<GameSystem::IView*>(view));
}

bool ViewController::TryGetView(ViewIndex index, std::shared_ptr<GameSystem::IView>& view) const {
    BaseView* found = nullptr;
    // The lookup changes nothing; the library's form is not const only because it hands out T*.
    const bool has = const_cast<ViewController*>(this)->Base::TryGetView<BaseView>(index, found);
    view = has && found ? std::shared_ptr<GameSystem::IView>(found->shared_from_this(),
                                                             static_cast<GameSystem::IView*>(found))
                        : nullptr;
    return view != nullptr;
}

void ViewController::InstallAsPort() {
    // The game has one navigation root: a second controller taking the port is a fault.
    using ViewPort = GameSystem::Port<GameSystem::IViewController>;
    if (ViewPort::IsInstalled() && &ViewPort::Get() != static_cast<GameSystem::IViewController*>(this) &&
        dynamic_cast<ViewController*>(&ViewPort::Get()))
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "A second view controller cannot be installed as the view port");
    GameSystem::Port<GameSystem::IViewController>::Install(std::shared_ptr<GameSystem::IViewController>(
        shared_from_this(), static_cast<GameSystem::IViewController*>(this)));
}

void ViewController::OnDestroy() {
    // The port must not reach a controller that is gone.
    if (GameSystem::Port<GameSystem::IViewController>::IsInstalled() &&
        &GameSystem::Port<GameSystem::IViewController>::Get() ==
            static_cast<GameSystem::IViewController*>(this))
        GameSystem::Port<GameSystem::IViewController>::Install(nullptr);
    Base::OnDestroy();
}

}  // namespace Game::Navigation::View
