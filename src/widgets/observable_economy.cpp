/*
 * Keeps a header counter's text in step with a live amount found by resource type and id.
 * SetupAsync ends the former subscription, asks the installed port for the amount, subscribes a
 * text writer to it and then runs the element's own set-up. The subscription also ends through the
 * element's destroy token or OnDestroy. The map-backed table of amounts is a plain list searched
 * from the front.
 */
#include "widgets/observable_economy.h"

#include <string>

#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "run/services/ports/service_port.h"
#include "widgets/ui_utils.h"

namespace Game::Widgets {

std::shared_ptr<IObservableAmounts::Amount> MapObservableAmounts::Find(ResourceType type, const Id& id) {
    for (const Entry& e : entries_)
        if (e.type == type && e.id == id) return e.amount;
    return nullptr;
}

std::shared_ptr<IObservableAmounts::Amount> MapObservableAmounts::Add(ResourceType type, const Id& id,
                                                                      int32_t initial) {
    // An existing key keeps its value: adding it at 5 and again at 9 returns the same amount,
    // still 5.
    if (auto found = Find(type, id)) return found;
    entries_.push_back({type, id, std::make_shared<Amount>(initial)});
    return entries_.back().amount;
}

platform::Task<Quendar::Core::Result<>> ObservableEconomy::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    if (currencyElement) co_await currencyElement->InitializeAsync(cancellationToken);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ObservableEconomy::SetupAsync(CurrencyElement::State state,
                                               platform::CancellationToken cancellationToken) {
    // Ended before the lookup, so a key without an amount leaves the counter unsubscribed instead
    // of following the former resource.
    _disposable.Dispose();
    _elementGone.Dispose();
    using Amounts = GameSystem::Port<IObservableAmounts>;
    std::shared_ptr<IObservableAmounts::Amount> amount;
    if (Amounts::IsInstalled()) amount = Amounts::Get().Find(state.resource.type, state.resource.id);
    if (!amount) {
        platform::Console::Error("No live amount for resource type " +
                                 std::to_string(static_cast<int>(state.resource.type)) + ", id " +
                                 state.resource.id.ToString());
    } else if (currencyElement) {
        std::weak_ptr<platform::Component> element = currencyElement->weak_from_this();
        CurrencyElement* target = currencyElement;
        // The raw `target` is used only once the weak pointer has locked, since the amount may
        // outlive the element.
        _disposable = amount->Subscribe([element, target](const int32_t& value) {
            auto alive = element.lock();
            if (!alive || !alive->IsAlive() || !target->settings.textValue) return;
            target->settings.textValue->SetText(UIUtils::Shortened(static_cast<float>(value)));
        });
        _elementGone =
            currencyElement->GetDestroyCancellationToken().Register([this] { _disposable.Dispose(); });
    }
    // Comes last because `state` is moved away here, while its resource is read above.
    if (currencyElement) co_await currencyElement->SetupAsync(std::move(state), cancellationToken);
}

void ObservableEconomy::OnDestroy() {
    // The registered callback captures `this`, so it must not outlast the counter.
    _elementGone.Dispose();
    _disposable.Dispose();
}

std::shared_ptr<platform::Component> ObservableEconomy::Clone() const {
    // The copy has no subscription and needs its own SetupAsync; until RemapReferences it points
    // at the source's element.
    auto copy = std::make_shared<ObservableEconomy>();
    copy->currencyElement = currencyElement;
    return copy;
}

void ObservableEconomy::RemapReferences(const platform::CloneMap& map) {
    currencyElement = map.MapComponent(currencyElement);
}

}  // namespace Game::Widgets
