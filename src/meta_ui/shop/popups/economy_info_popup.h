#pragma once

#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "meta_ui/shop/states/economy_popup_states.h"
#include "navigation/popup/base_popup.h"
#include "platform/scene/component.h"

namespace platform {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
}
namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Shop {

// The resource's icon, its type's name and its stock line.
class ContainerInfo final : public platform::Component {
public:
    struct State {
        Resource resource;
    };
    struct Settings {
        ::Game::Widgets::EconomyElement* resourceElement = nullptr;
        platform::Text* textItemType = nullptr;
        platform::Text* textItemStock = nullptr;
    };
    Settings settings;

    static constexpr const char* kStockPrefix = "Stock: <#3B8009>";

    // The texts at once; the icon's set-up is started, not awaited.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// Where the resource is obtained. No list of sources exists, so the popup always hands it an empty
// one and it stays hidden, taking no height.
class ContainerSources final : public platform::Component {
public:
    struct State {
        std::vector<int32_t> sources;
    };
    struct Settings {
        platform::RectTransform* rectTitle = nullptr;
        platform::Text* textTitle = nullptr;
        platform::RectTransform* rectDivideTitle = nullptr;
        platform::ScrollRect* scrollRect = nullptr;
    };
    Settings settings;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // The height the section takes; 0 while hidden.
    float Size() const noexcept { return _size; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    float _size = 0;
};

// The resource information popup (EconomyInfo): one resource's icon, localised name and
// description, its type and the amount given with it as a stock line. It changes no data.
class EconomyInfoPopup final : public Navigation::Popup::BasePopup {
public:
    using State = EconomyInfoPopupState;

    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        ContainerInfo* containerInfo = nullptr;
        ContainerSources* containerSources = nullptr;
        platform::Text* textName = nullptr;
        platform::Text* textDescription = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    // The room under the description when the sources section is hidden.
    static constexpr float kBottomSpacing = 24;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::EconomyInfo;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::MetaUI::Shop
