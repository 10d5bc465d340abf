#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/tabs/shop_container.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"

namespace platform {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Game::MetaUI::Shop {

class ChapterPackElement;

// The shop's pack tab: a column of chapter pack cards (no countdowns) under a header, or the
// empty-list message. A chapter pack grant claimed while it is shown rebuilds the cards in place.
class ContainerPack final
    : public platform::Component,
      public IShopContainer,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    static constexpr float ELEMENT_SIZE = 595;
    static constexpr float ELEMENT_SPACING = 48;
    static constexpr float OFFSET = -100;
    // The room kept below the last card.
    static constexpr float kBottom = 148;

    struct State final : GameSystem::IPopupState {
        State() = default;
        explicit State(std::shared_ptr<ShopViewOperation::Pack> pack_) : pack(std::move(pack_)) {}
        std::shared_ptr<ShopViewOperation::Pack> pack;
        friend bool operator==(const State& a, const State& b) { return a.pack == b.pack; }
    };

    platform::RectTransform* rectContent = nullptr;
    ChapterPackElement* elementTemplate = nullptr;
    platform::GameObject* headerPack = nullptr;
    platform::GameObject* empty = nullptr;

    // From a set-up until the entrance has run.
    bool isShowMotion = false;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::ScrollRect* scrollRect,
                                platform::CancellationToken token);
    platform::Task<> SetupElementsAsync(platform::CancellationToken token);
    platform::Task<> ShowAsync(platform::CancellationToken token);

    platform::RectTransform* Container() override;
    void Show() override;
    void Hide() override;
    // The pack model's OnRefreshPopup while the tab is shown: the cards in place, then the
    // shop's scroll content sized to them.
    void Refresh();

    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    const State& TabState() const noexcept { return _state; }
    const std::vector<ChapterPackElement*>& Elements() const noexcept { return _elements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    size_t Count() const;

    State _state;
    platform::ScrollRect* _scrollRect = nullptr;
    std::vector<ChapterPackElement*> _elements;
    platform::Subscription _refresh;
};

}  // namespace Game::MetaUI::Shop
