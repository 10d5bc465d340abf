#pragma once

namespace clawrun {

// Every text key and portrait the widgets form for the shipped rows exists: "text_survival_day"
// and "chapter_name_<chapter>" in the retention table, the keyword texts of every general
// link-keyword id, of every linked key and of the consumable keyword 501, "character_<actor>_name",
// and a portrait per actor, emotion and style. Prints each missing one; true when none is.
bool CheckWidgetTexts();

}  // namespace clawrun
