#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "platform/math/vector.h"

namespace Game::RunUI {

// The stage-event screen's numbers, kept apart from its components so each rule is one function.
struct StageEventRules {
    // Choice buttons: 320 wide, 30 apart, the row centred on 0.
    static constexpr float kChoiceWidth = 320, kChoiceSpacing = 30;
    // The hint cursor stands this far above a button's centre.
    static constexpr float kCursorRaise = 200;
    // The x of button `i` of a row of `count`.
    static float ChoiceButtonX(int count, int i);

    // Log cells.
    static constexpr float kHeaderHeight = 75, kMinimumNarratorHeight = 190;
    // A narrator cell's height from its text's height and the rows under it.
    static float NarratorCellHeight(bool emptyKey, float textHeight, float statHeight, float outcomeHeight);
    // The colour tag a narrator line opens with.
    static std::string NarratorColourTag(FortuneType fortune, bool emptyKey);
    // The live day header ("Day 3", the begin-run text for stage 0) and the marquee's or replayed
    // header ("Day 3: Merchant", the begin-run title for stage 0).
    static std::string TitleHistory(int32_t stage);
    static std::string Title(StageEventType eventType, int32_t stage);

    // The fortune banner: how long a dialogue of this fortune holds before the rest moves.
    static constexpr float kLuckyHold = 1.5f, kBadHold = 1.15f, kFortuneFadeOut = 0.15f;
    static float FortuneSeconds(bool fortuneTag, FortuneType fortune);

    // The outcome grid of a narrator cell: gains first, then losses behind a divider on the same
    // row when they fit, else on a new row.
    struct OutcomeGrid {
        std::vector<platform::Vector2> gains, losses;
        std::optional<platform::Vector2> divider;  // shown only on a shared row
        std::optional<platform::Vector2> lossTitle;
        int cellPerRow = 0;
        float height = 0;
    };
    static constexpr float kOutcomeStep = 157, kOutcomeSize = 132, kOutcomeSpacing = 25, kOutcomePadding = 80;
    static constexpr platform::Vector2 kOutcomeStart{65, -125};
    static OutcomeGrid LayOutOutcomes(float width, int gains, int losses, float lossTitleWidth);
};

}  // namespace Game::RunUI
