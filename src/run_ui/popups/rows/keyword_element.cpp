/*
 * Fills a keyword row from a shared state and stacks its texts downwards, the title first and the
 * description moved down by the title's preferred height. Set-up stores the state before applying
 * it, because a later click reads the stored one. Size is worked out last, from where the
 * description ended up, so the texts and the position must be set before it.
 */
#include "run_ui/popups/rows/keyword_element.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::RunUI {

platform::Task<Quendar::Core::Result<>> KeywordElement::InitializeAsync(platform::CancellationToken) {
    if (settings.btnSubTooltip) {
        // Dropping this row's listener first keeps a repeated initialization from running the
        // click twice.
        settings.btnSubTooltip->onClick.RemoveListener(this);
        settings.btnSubTooltip->onClick.AddListener(this, [this] { OnClickSubTooltip(); });
    }
    co_return Quendar::Core::Result<>::Ok();
}

void KeywordElement::Apply(const State& state) {
    if (settings.textTitle) settings.textTitle->SetText(state.KeywordData.Title);
    if (settings.textDescription) settings.textDescription->SetText(state.KeywordData.Description);
    if (settings.btnSubTooltip)
        settings.btnSubTooltip->gameObject().SetActive(static_cast<bool>(state.SubTooltipOnClick));
    // The title's height depends on its new text, so this follows SetText. A title 30 high puts
    // the description at y -30; a missing title counts as 0.
    if (settings.textDescription) {
        const float title = settings.textTitle ? settings.textTitle->preferredHeight() : 0;
        platform::AsRect(&settings.textDescription->gameObject())->SetAnchoredPosition({0, -title});
    }
    RefreshElementSize();
}

platform::Task<> KeywordElement::SetupAsync(std::shared_ptr<const State> state, platform::CancellationToken) {
    _state = std::move(state);
    // A null state leaves the visible row as it was, but clicks then do nothing.
    if (_state) Apply(*_state);
    co_return;
}

void KeywordElement::RefreshElementSize() {
    if (!settings.textDescription) return;
    auto* description = platform::AsRect(&settings.textDescription->gameObject());
    // Positions below the top are negative, hence the absolute value: y -30 and a text 50 high
    // give 80.
    Size = std::abs(description->anchoredPosition().y) + settings.textDescription->preferredHeight();
    if (settings.rectContent)
        settings.rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, Size);
}

void KeywordElement::OnClickSubTooltip() {
    if (!_state || !_state->SubTooltipOnClick) return;
    auto state = _state;  // the callback may set the row up again
    const platform::Vector3 position =
        settings.rectContent ? settings.rectContent->position() : platform::Vector3{};
    state->SubTooltipOnClick(state->KeywordData, position, platform::AsRect(&gameObject())->sizeDelta());
}

std::shared_ptr<platform::Component> KeywordElement::Clone() const {
    auto copy = std::make_shared<KeywordElement>();
    // The state is not copied, so a clone needs its own set-up. These pointers still lead to the
    // source's parts until RemapReferences runs.
    copy->settings = settings;
    return copy;
}

void KeywordElement::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.textTitle = map.MapComponent(settings.textTitle);
    settings.textDescription = map.MapComponent(settings.textDescription);
    settings.btnSubTooltip = map.MapComponent(settings.btnSubTooltip);
}

}  // namespace Game::RunUI
