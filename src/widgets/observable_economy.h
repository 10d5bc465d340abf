#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "config/types/resource_type.h"
#include "config/values/id.h"
#include "core/singletons/async_initializable.h"
#include "platform/event.h"
#include "platform/reactive_property.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/currency_element.h"

namespace Game::Widgets {

// Where the header's counters find the wallet's live amounts, by (resource type, id). The app
// installs one over the meta inventory's notification table (Port<IObservableAmounts>); tests
// install the map-backed one.
class IObservableAmounts {
public:
    static constexpr const char* kPortName = "IObservableAmounts";
    using Amount = platform::ReactiveProperty<int32_t>;
    virtual ~IObservableAmounts() = default;
    // The live amount, or null when the table holds none for the key.
    virtual std::shared_ptr<Amount> Find(ResourceType type, const Id& id) = 0;
};

class MapObservableAmounts final : public IObservableAmounts {
public:
    std::shared_ptr<Amount> Find(ResourceType type, const Id& id) override;
    // The amount under the key, made at `initial` when it is not there yet.
    std::shared_ptr<Amount> Add(ResourceType type, const Id& id, int32_t initial = 0);

private:
    struct Entry {
        ResourceType type;
        Id id;
        std::shared_ptr<Amount> amount;
    };
    std::vector<Entry> entries_;
};

// A currency counter of the main-menu header that follows the wallet's amount of one resource:
// one subscription at a time, ended by the next set-up, by the counter's or its element's end.
class ObservableEconomy : public platform::Component,
                          public Quendar::Core::IAsyncInitializable,
                          public Quendar::Core::IAsyncSetup<CurrencyElement::State> {
public:
    CurrencyElement* currencyElement = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // A key without a live amount is logged and leaves the text to the element's own set-up.
    platform::Task<> SetupAsync(CurrencyElement::State state,
                                platform::CancellationToken cancellationToken) override;

    bool IsSubscribed() const noexcept { return static_cast<bool>(_disposable); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::Subscription _disposable;
    platform::CancellationRegistration _elementGone;
};

}  // namespace Game::Widgets
