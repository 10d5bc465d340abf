/*
 * Fills a grid of one-line texts from a list of states and lays the grid out in its container. The
 * collection hands the list to its base, which makes and hides elements, and then arranges what
 * exists without waiting for the elements' own set-up. Showing works the same way: the elements'
 * tasks are started and detached, with failures logged. Copies are made in two steps, Clone and
 * then RemapReferences.
 */
#include "widgets/stat_collection.h"

#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_control_element.h"

namespace Game::Widgets {

platform::Task<> StatElement::SetupAsync(std::shared_ptr<const StatElementState> state,
                                         platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    // A null state or a missing title leaves the previous text standing.
    if (settings.title && state) settings.title->SetText(state->value);
    co_return;
}

platform::Task<> StatElement::Show(platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    co_return;
}

std::shared_ptr<platform::Component> StatElement::Clone() const {
    auto copy = std::make_shared<StatElement>();
    copy->settings = settings;
    return copy;
}

// Clone copies the raw pointers, so until this runs the copy still refers to the original's
// objects. The rect is mapped through its game object and cast back.
void StatElement::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.title = map.MapComponent(settings.title);
}

platform::Task<> StatCollection::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    // The anchor and the count are read here because state is moved from below.
    const auto anchor = state.anchorElement;
    const auto count = static_cast<int32_t>(state.items.size());
    // The base makes missing elements and hides surplus ones before its first wait, so the
    // element list is whole once this returns.
    platform::LogFailures(UICollection::SetupAsync(std::move(state), linked.Token())).Forget();
    std::vector<platform::RectTransform*> rects;
    rects.reserve(elements.size());
    for (StatElement* element : elements)
        if (element) rects.push_back(platform::AsRect(&element->gameObject()));
    // With 7 items in a container 800 wide, three cells of 252 + 10 fit a row, giving 3 rows and a
    // height of 3 x 64 + 4 x 10 = 232.
    UIControlElement::Arrange(anchor, container, &rects, {elementWidth, elementHeight}, {spacing, spacing},
                              count);
    co_return;
}

platform::Task<> StatCollection::ShowAsync(platform::CancellationToken cancellationToken) {
    for (StatElement* element : elements)
        if (element && element->gameObject().activeSelf())
            platform::LogFailures(element->Show(cancellationToken)).Forget();
    co_return;
}

std::shared_ptr<platform::Component> StatCollection::Clone() const {
    auto copy = std::make_shared<StatCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    copy->elementWidth = elementWidth;
    copy->elementHeight = elementHeight;
    copy->spacing = spacing;
    return copy;
}

void StatCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
}

}  // namespace Game::Widgets
