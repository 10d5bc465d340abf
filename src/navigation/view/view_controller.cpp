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

void ViewController::InstallAsPort() {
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
