#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/tabs/shop_container.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Text;
}

namespace Game::MetaUI::Shop {

// A tab's content until its own tab lands: a panel of the layout's fixed height with its name on
// it, which writes down every call it gets ("Show", "UpdateRateUp" ...) for the tools and tests.
class PlaceholderShopContainer : public platform::Component, public IShopContainer {
public:
    platform::Text* textTitle = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(platform::CancellationToken token);
    // One of the view's refresh entries reaching this tab.
    void Record(const std::string& entry);

    platform::RectTransform* Container() override;
    void Show() override;
    void Hide() override;

    std::vector<std::string> calls;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void CopyTo(PlaceholderShopContainer& copy) const;
};

// The same for a tab that takes grants (top-up, pack): it answers `answer` and writes the grants down.
class PlaceholderListenerContainer final
    : public PlaceholderShopContainer,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    bool answer = true;

    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    std::shared_ptr<platform::Component> Clone() const override;
};

}  // namespace Game::MetaUI::Shop
