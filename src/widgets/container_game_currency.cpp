/*
 * Shows currency amounts through a growing pool of elements and a map from currency type to pool
 * index. SetupAsync enlarges the pool, deals elements out in the map's key order and hides those
 * left over. UpdateAmountAsync then reaches an element through the index map, or adds one for a
 * shown type that has none. The version label at the end is a separate, small component.
 */
#include "widgets/container_game_currency.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"

namespace Game::Widgets {

bool ContainerGameCurrency::IsShown(CurrencyType type) const {
    return std::find(showCurrencyTypes.begin(), showCurrencyTypes.end(), type) != showCurrencyTypes.end();
}

CurrencyElement::State ContainerGameCurrency::StateOf(CurrencyType type, int32_t amount) {
    return {Resource::GameCurrency(type, amount), GoodsState::CanBuy, {}, {}};
}

platform::Task<> ContainerGameCurrency::SetupAsync(State state,
                                                   platform::CancellationToken cancellationToken) {
    _currencyIndexs.clear();
    // Either the caller's token or the destruction of this component cancels the work below.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    // Both sizes are made signed first, since an unsigned difference would wrap: 2 currencies with
    // 3 elements give −1 and nothing is made. Types that are not shown count too, so the pool can
    // end up larger than needed.
    const auto missing =
        static_cast<int32_t>(state.currencies.size()) - static_cast<int32_t>(_currencies.size());
    if (missing > 0 && elementPrefab && rectContentPrefab) {
        auto made = co_await UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::MiddleCenter, *elementPrefab, *rectContentPrefab, missing, linked.Token());
        _currencies.insert(_currencies.end(), made.begin(), made.end());
    }
    std::vector<platform::Task<>> setups;
    size_t k = 0;
    for (const auto& [type, amount] : state.currencies) {
        // A hidden type takes no element. The bound on k matters when the pool could not grow
        // because a prefab is unset.
        if (!IsShown(type) || k >= _currencies.size()) continue;
        _currencyIndexs[type] = k;
        CurrencyElement* element = _currencies[k];
        element->gameObject().SetActive(true);
        // The tasks are collected and awaited only at the end, so the index map is filled and
        // spare elements are hidden before any waiting on them.
        setups.push_back(element->SetupAsync(StateOf(type, amount), linked.Token()));
        ++k;
    }
    // k is now the number of elements in use: with 3 in the pool and 2 types shown, element 2 is
    // switched off.
    for (size_t i = k; i < _currencies.size(); ++i) _currencies[i]->gameObject().SetActive(false);
    for (auto& setup : setups) co_await std::move(setup);
}

platform::Task<> ContainerGameCurrency::UpdateAmountAsync(CurrencyType type, int32_t amount) {
    if (!IsShown(type)) return platform::CompletedTask();
    if (auto it = _currencyIndexs.find(type); it != _currencyIndexs.end()) {
        // A mapped element takes the new amount directly, without another set-up.
        _currencies[it->second]->UpdateValue(amount, GoodsState::CanBuy);
        return platform::CompletedTask();
    }
    if (!elementPrefab || !rectContentPrefab) return platform::CompletedTask();
    platform::GameObject* copy =
        platform::GameObject::Instantiate(&elementPrefab->gameObject(), &rectContentPrefab->gameObject());
    auto* element = copy->GetComponent<CurrencyElement>();
    if (!element) return platform::CompletedTask();
    copy->SetActive(true);
    _currencies.push_back(element);
    // Follows the push, so the last position is the new element: a pool of 2 grows to 3 and the
    // type maps to 2.
    _currencyIndexs[type] = _currencies.size() - 1;
    return element->SetupAsync(StateOf(type, amount), {});
}

std::shared_ptr<platform::Component> ContainerGameCurrency::Clone() const {
    // The pool and its index map are left out, so the copy makes its own elements when it is set
    // up.
    auto copy = std::make_shared<ContainerGameCurrency>();
    copy->rectContentPrefab = rectContentPrefab;
    copy->elementPrefab = elementPrefab;
    copy->showCurrencyTypes = showCurrencyTypes;
    return copy;
}

void ContainerGameCurrency::RemapReferences(const platform::CloneMap& map) {
    // The guard is needed because gameObject() is called through the pointer.
    if (rectContentPrefab) rectContentPrefab = platform::AsRect(map.Map(&rectContentPrefab->gameObject()));
    elementPrefab = map.MapComponent(elementPrefab);
}

void VersionText::Awake() {
    Write();
}

void VersionText::Write() const {
    // The label may still be unset when the component wakes; nothing is written then.
    if (textVersion) textVersion->SetText(VERSION_TEXT);
}

std::shared_ptr<platform::Component> VersionText::Clone() const {
    auto copy = std::make_shared<VersionText>();
    copy->textVersion = textVersion;
    return copy;
}

void VersionText::RemapReferences(const platform::CloneMap& map) {
    textVersion = map.MapComponent(textVersion);
}

}  // namespace Game::Widgets
