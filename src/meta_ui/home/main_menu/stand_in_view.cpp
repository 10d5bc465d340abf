/*
 * Logs the view's index name when it is shown and builds its copies.
 */
#include "meta_ui/home/main_menu/stand_in_view.h"

#include "platform/console.h"
#include "platform/enums/enum.h"

namespace Game::MetaUI::Home {

platform::Task<> StandInView::ShowAsync(platform::CancellationToken) {
    platform::Console::Log("stand-in view " + platform::EnumName(index) + " shown");
    co_return;
}

std::shared_ptr<platform::Component> StandInView::Clone() const {
    // The new object starts with default values, so each setting is carried over by hand.
    auto copy = std::make_shared<StandInView>();
    copy->index = index;
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    return copy;
}

}  // namespace Game::MetaUI::Home
