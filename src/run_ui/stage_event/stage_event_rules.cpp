/*
 * Pure functions behind the stage-event screen: places, heights, colour tags, titles and the
 * banner's duration, worked out from their arguments and the header's constants. They keep no
 * state and touch no component; the titles alone go to the localisation tables.
 */
#include "run_ui/stage_event/stage_event_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "kit/localization/localize_utility.h"
#include "platform/enums/enum.h"

namespace Game::RunUI {

float StageEventRules::ChoiceButtonX(int count, int i) {
    // The centre of the first button: half the row's width to the left, then half a button back.
    // Three buttons take 3 * 320 + 2 * 30 = 1020, so the first stands at -510 + 160 = -350.
    const float first = -(kChoiceWidth * count + kChoiceSpacing * (count - 1)) / 2 + kChoiceWidth / 2;
    return first + (kChoiceWidth + kChoiceSpacing) * i;
}

float StageEventRules::NarratorCellHeight(bool emptyKey, float textHeight, float statHeight,
                                          float outcomeHeight) {
    // With an empty key and a text 40 high the sum is 115, so the minimum of 190 holds.
    return std::max((emptyKey ? 75.0f : 90.0f) + textHeight + statHeight + outcomeHeight,
                    kMinimumNarratorHeight);
}

std::string StageEventRules::NarratorColourTag(FortuneType fortune, bool emptyKey) {
    // A bad or lucky fortune decides the colour before the empty key is looked at.
    if (fortune == FortuneType::Bad) return "<#2A2A30>";
    if (fortune == FortuneType::Lucky) return "<#8E4C11>";
    return emptyKey ? "" : "<#493827>";
}

std::string StageEventRules::TitleHistory(int32_t stage) {
    if (stage == 0)
        return LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "begin_run_content");
    return fmt::format("Day {0}", stage);
}

std::string StageEventRules::Title(StageEventType eventType, int32_t stage) {
    if (stage == 0)
        return LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "begin_run_title");
    return fmt::format(
        "Day {0}: {1}", stage,
        LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, platform::EnumName(eventType)));
}

float StageEventRules::FortuneSeconds(bool fortuneTag, FortuneType fortune) {
    if (!fortuneTag) return 0;
    if (fortune == FortuneType::Lucky) return kLuckyHold + kFortuneFadeOut;
    if (fortune == FortuneType::Bad) return kBadHold + kFortuneFadeOut;
    return kFortuneFadeOut;
}

StageEventRules::OutcomeGrid StageEventRules::LayOutOutcomes(float width, int gains, int losses,
                                                             float lossTitleWidth) {
    OutcomeGrid grid;
    if (gains + losses == 0) return grid;
    grid.cellPerRow = static_cast<int>(std::ceil(width / 220.0f)) + 1;
    platform::Vector2 at = kOutcomeStart;
    // A new row as soon as one more icon would not leave its full step inside the width.
    auto place = [&](int count, std::vector<platform::Vector2>& out) {
        for (int i = 0; i < count; ++i) {
            // y runs downward as negative numbers, so the step is added to its absolute value. At
            // width 900 icons stand at 65, 222, 379, 536 and 693; the sixth would need 850 + 157
            // and goes to (65, -282).
            if (width <= at.x + kOutcomeSize + kOutcomeSpacing)
                at = {kOutcomeStart.x, -(std::abs(at.y) + kOutcomeStep)};
            out.push_back(at);
            at.x += kOutcomeStep;
        }
    };
    place(gains, grid.gains);
    if (losses > 0) {
        const bool shared = gains > 0 && gains < grid.cellPerRow &&
                            at.x + lossTitleWidth < width - kOutcomePadding &&
                            gains + losses < grid.cellPerRow;
        if (shared) {
            grid.divider = platform::Vector2{at.x + 50, at.y + 20};
            grid.lossTitle = platform::Vector2{at.x + 66 + 25, at.y};
            at.x += kOutcomeStep;
        } else {
            if (gains > 0) at = {kOutcomeStart.x, -(std::abs(at.y) + kOutcomeSize + kOutcomeSpacing + 50)};
            grid.lossTitle = platform::Vector2{0, at.y};
        }
        place(losses, grid.losses);
    }
    // 70 is added below the centre line of the last row: one row at -125 gives 195.
    grid.height = std::abs(at.y) + 70;
    return grid;
}

}  // namespace Game::RunUI
