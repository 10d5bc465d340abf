#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "config/types/actor_state.h"
#include "config/types/dialogue_choice_type.h"
#include "config/types/stage_event_type.h"
#include "config/values/id.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/selection/token.h"
#include "run/entities/stage_events/choice_index.h"
#include "run/entities/stage_events/dialogue_state.h"

namespace Game {

// The element states the stage-event view is built from; the dialogue parsers make them.

struct StatElement {
    // One stat text line.
    struct State {
        std::string text;
        friend bool operator==(const State&, const State&) = default;
    };
};

struct ActorDialogue {
    // An actor line of the dialogue log.
    struct State {
        ActorState actor;
        std::string localizeKey;
        bool forceContainerHeight = false;
        friend bool operator==(const State&, const State&) = default;
    };
};

struct DialogueOutcomeElement {
    enum class Kind : int32_t { Item = 0, Perk = 1, Curse = 2 };
    // One icon under a narrator line. Equal when it shows the same thing (kind, id, rank and
    // modifier; the index and the amount are left out), so equal icons merge into one.
    struct State {
        Kind kind = Kind::Item;
        int32_t index = 0;
        Id id = Id::Invalid;
        int32_t rank = 0;
        int32_t amount = 0;
        TokenModifierType modifier = TokenModifierType::None;
        friend bool operator==(const State& a, const State& b) {
            return a.kind == b.kind && a.id == b.id && a.rank == b.rank && a.modifier == b.modifier;
        }
        // The left state with the amounts added (taken away); two unequal states log "invalid item
        // state" and give the left one unchanged.
        friend State operator+(const State& a, const State& b) { return Combined(a, b, b.amount); }
        friend State operator-(const State& a, const State& b) { return Combined(a, b, -b.amount); }

    private:
        static State Combined(const State& a, const State& b, int32_t amount);
    };
};

struct NarratorDialogue {
    // A narrator cell: the banner's fortune type, the line and the rows under it.
    struct State {
        FortuneType fortuneType = FortuneType::None;
        std::string localizeKey;
        std::vector<DialogueOutcomeElement::State> items;
        std::vector<StatElement::State> stats;
        friend bool operator==(const State&, const State&) = default;
    };
};

struct DialogueElement {
    // One dialogue-log cell: a narrator cell or an actor line.
    struct State {
        std::variant<NarratorDialogue::State, ActorDialogue::State> content;
        bool IsNarrator() const { return std::holds_alternative<NarratorDialogue::State>(content); }
        friend bool operator==(const State&, const State&) = default;
    };
};

struct ChoiceStatElement {
    // One stat row on a choice button, with the tag flags that pick its colour and arrow.
    struct State {
        std::string text;
        int32_t statTagCustom = 0;
        friend bool operator==(const State&, const State&) = default;
    };
};

struct ChoiceElement {
    // One choice button. Title and description stay keys; the element localises them when drawn.
    struct State {
        Gameplay::StageEvents::DialogueState::DialogTag dialogTag =
            Gameplay::StageEvents::DialogueState::DialogTag::None;
        StageEventType eventType = StageEventType::None;
        Gameplay::StageEvents::DialogueChoiceType choiceType =
            Gameplay::StageEvents::DialogueChoiceType::NextDay;
        int32_t index = 0;
        std::string titleKey;
        std::string descriptionKey;
        std::vector<ChoiceStatElement::State> stats;
        ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>* selector = nullptr;
        // The texts in "StageEventLocalize".
        std::string Title() const;
        std::string Description() const;
        friend bool operator==(const State&, const State&) = default;
    };
};

}  // namespace Game
