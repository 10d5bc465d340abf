#include "app/preview_samples.h"

#include <memory>
#include <utility>

#include "combat_world/item_information_utils.h"
#include "navigation/popup/base_popup.h"
#include "platform/console.h"
#include "run/mode/ports/common_popup.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

namespace {

std::map<Navigation::Popup::PopupIndex, PreviewFactory>& Popups() {
    static std::map<Navigation::Popup::PopupIndex, PreviewFactory> rows;
    return rows;
}
std::map<Navigation::View::ViewIndex, PreviewFactory>& Views() {
    static std::map<Navigation::View::ViewIndex, PreviewFactory> rows;
    return rows;
}

platform::Task<> Open(GameSystem::PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state) {
    return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(index, std::move(state), {});
}

}  // namespace

void RegisterPopupSample(Navigation::Popup::PopupIndex index, PreviewFactory factory) {
    Popups()[index] = std::move(factory);
}
void RegisterViewSample(Navigation::View::ViewIndex index, PreviewFactory factory) {
    Views()[index] = std::move(factory);
}
const std::map<Navigation::Popup::PopupIndex, PreviewFactory>& PopupSamples() {
    return Popups();
}
const std::map<Navigation::View::ViewIndex, PreviewFactory>& ViewSamples() {
    return Views();
}

void RegisterBuiltInPreviewSamples() {
    using Button = CommonPopup::ButtonState;
    // The run start's question, with both answers.
    RegisterPopupSample(GameSystem::PopupIndex::Common, [] {
        return Open(GameSystem::PopupIndex::Common,
                    std::make_shared<CommonPopup::State>("Would you like to continue your last run?",
                                                         Button{"Abandon", {}}, Button{"Continue", {}},
                                                         std::nullopt));
    });
    // An item of the claw pool: two enhancements, its keywords and the locate button.
    RegisterPopupSample(GameSystem::PopupIndex::ItemInformation, [] {
        using State = GameSystem::ItemInformationPopupState;
        GameSystem::ContainerEnhancementState enhancement;
        enhancement.EnhancementList = {{506, "ID: 506"}, {507, "ID: 507"}};
        GameSystem::ContainerKeywordState keyword;
        keyword.KeywordList = ItemInformationUtils::GetKeywords(Id(1004), SelectionToken::Type::Item);
        keyword.OnClickSubKeyword = &ItemInformationUtils::OnClickSubKeyword;
        auto button = GameSystem::ItemInformation::ContainerButtonState::LocateItem(
            [] { platform::Console::Log("Locate item id: 1004"); });
        auto state = std::make_shared<State>(State::ItemMachineWithoutTransformLinked(
            std::move(enhancement),
            GameSystem::ContainerItemState(SelectionToken::FromItemConfigId(Id(1004), 1, 1, false)),
            std::move(keyword), std::move(button)));
        return Open(GameSystem::PopupIndex::ItemInformation, state);
    });
    RegisterPopupSample(GameSystem::PopupIndex::Loading, [] {
        return Open(GameSystem::PopupIndex::Loading, Navigation::Popup::BasePopup::Empty());
    });
}

}  // namespace Game::App
