#pragma once

#include <cstdint>
#include <memory>

#include "run_ui/popups/rows/keyword_element.h"

namespace Game::RunUI {

// A keyword row with a passive's stack lines under a divider: "stack" + the current stack and
// "max-stack: " + the maximum, each shown only from 1 up.
class StatusKeywordElement : public KeywordElement {
public:
    class State : public KeywordElement::State {
    public:
        State(GameSystem::KeywordData data, int32_t currentStack, int32_t maxStack,
              GameSystem::SubKeywordClick subTooltipOnClick)
            : KeywordElement::State(std::move(data), std::move(subTooltipOnClick)),
              currentStack(currentStack),
              maxStack(maxStack) {}
        const int32_t currentStack;
        const int32_t maxStack;
    };

    struct StatusSettings {
        platform::RectTransform* rectDivide = nullptr;
        platform::Text* textCurrentStack = nullptr;
        platform::Text* textMaxStack = nullptr;
    };
    StatusSettings statusSettings;

    platform::Task<> SetupAsync(std::shared_ptr<const KeywordElement::State> state,
                                platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI
