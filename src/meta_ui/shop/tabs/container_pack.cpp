/*
 * Fills a column of cards from the pack model and reuses those cards between set-ups: the list
 * grows when packs outnumber it and surplus cards are switched off, not destroyed. SetupAsync
 * stores the model and scroll view and then runs SetupElementsAsync; Show subscribes to the
 * model's refresh event and starts the staggered entrance. Each refresh event runs
 * SetupElementsAsync again without the entrance, until Hide drops the subscription. isShowMotion
 * carries the choice between the two cases to the cards.
 */
#include "meta_ui/shop/tabs/container_pack.h"

#include <utility>

#include "meta_ui/shop/model/pack_model.h"
#include "meta_ui/shop/popups/chapter_pack_popup.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "widgets/base/ui_operations.h"

namespace Game::MetaUI::Shop {
namespace {

using ::Game::Widgets::UIOperations;

}  // namespace

// Zero before the first set-up or with no model, so ShowAsync then has nothing to run.
size_t ContainerPack::Count() const {
    return _state.pack ? _state.pack->States.size() : 0;
}

platform::Task<Quendar::Core::Result<>> ContainerPack::InitializeAsync(platform::CancellationToken) {
    gameObject().SetActive(false);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerPack::SetupAsync(State state, platform::ScrollRect* scrollRect,
                                           platform::CancellationToken token) {
    // The fields come first because SetupElementsAsync takes its input from them; Refresh can then
    // rerun it with only a token.
    _state = std::move(state);
    _scrollRect = scrollRect;
    isShowMotion = true;
    co_await SetupElementsAsync(token);
}

platform::Task<> ContainerPack::SetupElementsAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The pack model is held for the whole set-up: a new visit may replace it meanwhile.
    const auto pack = _state.pack;
    const auto n = static_cast<int32_t>(pack ? pack->States.size() : 0);
    if (headerPack) headerPack->SetActive(n > 0);
    if (empty) empty->SetActive(n == 0);
    // With 5 packs and 3 cards, 2 are made. With 2 packs and 3 cards this is -1: nothing is made
    // and the loop below switches the third card off.
    const int32_t missing = n - static_cast<int32_t>(_elements.size());
    if (missing > 0 && elementTemplate && rectContent) {
        auto made = co_await UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::UpperCenter, *elementTemplate, *rectContent, missing, linked.Token());
        _elements.insert(_elements.end(), made.begin(), made.end());
    }
    if (rectContent) {
        // The scroll view's own height goes in as the least size, or zero when there is no scroll
        // view.
        const float least = _scrollRect ? platform::AsRect(&_scrollRect->gameObject())->rect().height : 0;
        UIOperations::SetSizeWithElements(*rectContent, platform::RectAxis::Vertical, n, ELEMENT_SIZE,
                                          ELEMENT_SPACING, least, kBottom);
    }
    UIOperations::SetupCellElements(_elements, n, 1, ELEMENT_SIZE, 1, {ELEMENT_SPACING, ELEMENT_SPACING},
                                    OFFSET);
    std::vector<platform::Task<>> setups;
    // Runs over all cards, not just the first n, so that cards left from a longer list are
    // switched off.
    for (size_t i = 0; i < _elements.size(); ++i) {
        ChapterPackElement* card = _elements[i];
        if (!platform::IsAlive(card)) continue;
        if (static_cast<int32_t>(i) < n) {
            card->gameObject().SetActive(true);
            // Set before the card's SetupAsync, so the card has the current choice when its set-up
            // runs.
            card->isShowMotion = isShowMotion;
            setups.push_back(card->SetupAsync(pack->States[i], linked.Token()));
        } else {
            card->gameObject().SetActive(false);
        }
    }
    co_await platform::WhenAll(std::move(setups));
}

// Cards get rising delays: 0 for the first, 0.1 for the second, 0.2 for the third. The loop is
// bounded by both counts, since packs can outnumber cards when the template or content rect is
// missing.
platform::Task<> ContainerPack::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const size_t n = Count();
    std::vector<platform::Task<>> shows;
    for (size_t i = 0; i < n && i < _elements.size(); ++i)
        if (platform::IsAlive(_elements[i]))
            shows.push_back(_elements[i]->ShowAsync(static_cast<float>(i) * 0.1f, linked.Token()));
    co_await platform::WhenAll(std::move(shows));
    // Reached only once the entrances have all ended; if the wait throws, the flag stays set.
    isShowMotion = false;
}

platform::RectTransform* ContainerPack::Container() {
    return rectContent;
}

void ContainerPack::Show() {
    // The callback captures this, so the subscription is kept in a member and Hide ends it by
    // assigning an empty one.
    if (_state.pack) _refresh = _state.pack->OnRefreshPopup.Subscribe([this] { Refresh(); });
    gameObject().SetActive(true);
    platform::LogFailures(ShowAsync(GetDestroyCancellationToken())).Forget();
}

void ContainerPack::Hide() {
    _refresh = platform::Subscription();
    gameObject().SetActive(false);
}

namespace {

// Sizes the scroll content only after the cards are done, because SetupElementsAsync is what sets
// rectContent's height. The scroll view is a separate object that may be destroyed during the
// wait, hence the check afterwards.
platform::Task<> RefreshPackThenSize(ContainerPack* container, platform::ScrollRect* scrollRect,
                                     platform::CancellationToken token) {
    co_await container->SetupElementsAsync(token);
    if (platform::IsAlive(scrollRect) && scrollRect->content() && container->rectContent)
        scrollRect->content()->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                                         container->rectContent->rect().height);
}

}  // namespace

void ContainerPack::Refresh() {
    // Cleared before the rebuild, which copies it to each card, so a refresh is not treated as a
    // first showing.
    isShowMotion = false;
    platform::LogFailures(RefreshPackThenSize(this, _scrollRect, GetDestroyCancellationToken())).Forget();
}

// Asks the shop-wide model, not the one in _state, so it also answers before a set-up; with no
// such model the answer is false.
bool ContainerPack::CanClaimProfitsImmediately(const std::string& key) {
    const auto& pack = ShopViewOperation::m_Pack();
    return pack && pack->CanClaimProfitsImmediately(key);
}

void ContainerPack::OnGainingResources(const std::string& key, const std::vector<Resource>& resources) {
    if (const auto& pack = ShopViewOperation::m_Pack()) pack->OnGainingResources(key, resources);
}

// The cards, state, scroll view and subscription are left out: the copy makes its own cards in its
// first set-up.
std::shared_ptr<platform::Component> ContainerPack::Clone() const {
    auto copy = std::make_shared<ContainerPack>();
    copy->rectContent = rectContent;
    copy->elementTemplate = elementTemplate;
    copy->headerPack = headerPack;
    copy->empty = empty;
    return copy;
}

void ContainerPack::RemapReferences(const platform::CloneMap& map) {
    // The rect is mapped through its game object, which is dereferenced here, so null has to be
    // tested first.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    elementTemplate = map.MapComponent(elementTemplate);
    headerPack = map.Map(headerPack);
    empty = map.Map(empty);
}

}  // namespace Game::MetaUI::Shop
