/*
 * Cuts a day's quest cell in nested passes: entries first, then id and xp apart from the rewards,
 * then the single rewards. A missing part throws through one shared helper, so a malformed entry
 * yields no partial list.
 */
#include "config/tables/meta/quest_stack_config.h"

#include "config/cells/cell_text.h"
#include "config/converters/split_at.h"

namespace Game::Config {

namespace {

namespace CellText = Configurations::Converter::CellText;

[[noreturn]] void FailQuestList() {
    CellText::FailSerialization("Invalid quest list format");
}

}  // namespace

std::vector<QuestStackQuest> ListQuestsCsvConverter::Parse(std::string_view text) {
    std::vector<QuestStackQuest> quests;
    if (text.empty()) return quests;
    for (auto entry : detail::SplitAtSeparator(text, "';")) {
        auto parts = detail::SplitAtSeparator(entry, "~'");
        if (parts.size() < 2) FailQuestList();
        auto head = CellText::Split(parts[0], '~');
        if (head.size() < 2) FailQuestList();
        QuestStackQuest quest;
        quest.id = CellText::ParseInt(head[0]);
        quest.xp = CellText::ParseInt(head[1]);
        for (auto piece : CellText::Split(parts[1], ';')) {
            // Splitting at "';" leaves the last entry its closing apostrophe:
            // "5~20~'0~1~15;0~0~100'" ends in the piece "0~0~100'", which must lose it before
            // parsing.
            quest.rewards.push_back(
                Configurations::Converter::ResourceCsvConverter::Parse(detail::WithoutApostrophes(piece)));
        }
        quests.push_back(std::move(quest));
    }
    return quests;
}

}  // namespace Game::Config
