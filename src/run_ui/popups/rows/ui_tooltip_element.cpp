/*
 * Joins the state's lines into one text and sizes the row to that text's preferred height.
 */
#include "run_ui/popups/rows/ui_tooltip_element.h"

#include <string>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::RunUI {

platform::Task<> UITooltipElement::SetupAsync(const State& state, platform::CancellationToken) {
    std::string text;
    for (const auto& line : state.Contents) text += line + "\n";
    // Without a text component Height keeps its earlier value, and the content rect is still sized
    // to it.
    if (textContents) {
        textContents->SetText(text);
        Height = textContents->preferredHeight();
    }
    if (rectContent) rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, Height);
    co_return;
}

std::shared_ptr<platform::Component> UITooltipElement::Clone() const {
    auto copy = std::make_shared<UITooltipElement>();
    CopyElementTo(*copy);
    // Still the source's text until RemapReferences swaps it for the clone's own.
    copy->textContents = textContents;
    return copy;
}

void UITooltipElement::RemapReferences(const platform::CloneMap& map) {
    TooltipElement::RemapReferences(map);
    textContents = map.MapComponent(textContents);
}

}  // namespace Game::RunUI
