#pragma once
// For the app's tests: a popup port that keeps every showing and hiding in one order.

#include <memory>
#include <string>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/common_popup.h"
#include "run/services/ports/popup_controller.h"

namespace Game::App {

// Every popup shown ("+Common Warning": with the common popup's title) and hidden ("-Loading",
// "-all"), in one order, and the popups open now.
class OrderedPopupLog final : public GameSystem::IPopupController {
public:
    platform::Task<> ShowPopupAsync(GameSystem::PopupIndex index,
                                    std::shared_ptr<GameSystem::IPopupState> state,
                                    platform::CancellationToken) override {
        std::string name = "+" + platform::EnumName(index);
        if (auto common = std::dynamic_pointer_cast<CommonPopup::State>(state)) {
            name += " " + common->Title;
            lastCommon = common;
        }
        seen.push_back(name);
        std::erase(stack, index);
        stack.push_back(index);
        return platform::CompletedTask();
    }
    platform::Task<> HidePopupAsync(GameSystem::PopupIndex index, platform::CancellationToken) override {
        seen.push_back("-" + platform::EnumName(index));
        std::erase(stack, index);
        return platform::CompletedTask();
    }
    GameSystem::PopupIndex GetTopPopup() const override {
        return stack.empty() ? GameSystem::PopupIndex::None : stack.back();
    }
    platform::Task<> HideAllPopupAsync(platform::CancellationToken) override {
        seen.emplace_back("-all");
        stack.clear();
        return platform::CompletedTask();
    }
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        GameSystem::PopupIndex, platform::CancellationToken) override {
        co_return nullptr;
    }

    std::vector<std::string> seen;
    std::vector<GameSystem::PopupIndex> stack;
    std::shared_ptr<CommonPopup::State> lastCommon;
};

}  // namespace Game::App
