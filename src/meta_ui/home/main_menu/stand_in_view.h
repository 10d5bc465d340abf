#pragma once

#include <memory>

#include "navigation/view/base_view.h"

namespace Game::MetaUI::Home {

// A tab's view until its own screen lands: a plain panel naming its index. Showing it logs
// "stand-in view <name> shown", so the tools and tests that drive the menu see which tab opened.
class StandInView final : public Navigation::View::BaseView {
public:
    Navigation::View::ViewIndex index = Navigation::View::ViewIndex::Empty;

    Navigation::View::ViewIndex ViewIndex() const override { return index; }
    platform::Task<> ShowAsync(platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
};

}  // namespace Game::MetaUI::Home
