/*
 * Brings up the keyed registries for quests, quest progression, quest text, rewards and talent
 * perks for as long as one object lives. The constructor clears what an earlier user left,
 * registers the bindings and then starts the registries; the destructor clears them again. The
 * registries are static, so two of these objects must not overlap: the first one destroyed would
 * empty them for the other.
 */
#pragma once

#include <memory>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "meta/runtime/register_bindings.h"

namespace Game::RetentionLayer::Testing {

// The meta game's keyed logic registered and its quest, text-format, progression, reward and
// talent-perk registries started, for one test; all of it undone afterwards.
struct QuestBindings {
    QuestBindings() {
        Reset();
        RegisterBindings();
        using Quendar::Core::TypeBinder::Binded;
        Binded<IQuest>::Init(std::make_shared<Config::QuestBinder>());
        Binded<IQuestProgression>::Init(std::make_shared<Config::QuestProgressionBinder>());
        Binded<IQuestLocalize>::Init(std::make_shared<Config::QuestLocalizeBinder>());
        Binded<ILogic>::Init(std::make_shared<Config::LogicBinder>());
        Binded<ITalentPerkPassiveLogic>::Init(std::make_shared<Config::TalentPerkPassiveLogicBinder>());
    }
    ~QuestBindings() { Reset(); }
    QuestBindings(const QuestBindings&) = delete;
    QuestBindings& operator=(const QuestBindings&) = delete;

    // Clears both static layers for the five interfaces. An interface added to the constructor
    // needs its two resets here as well, or its state carries over into the next test.
    static void Reset() {
        using Quendar::Core::TypeBinder::Binded;
        using Quendar::Core::TypeBinder::Binder;
        Binded<IQuest>::ResetForTesting();
        Binded<IQuestProgression>::ResetForTesting();
        Binded<IQuestLocalize>::ResetForTesting();
        Binded<ILogic>::ResetForTesting();
        Binded<ITalentPerkPassiveLogic>::ResetForTesting();
        Binder<IQuest>::ResetForTesting();
        Binder<IQuestProgression>::ResetForTesting();
        Binder<IQuestLocalize>::ResetForTesting();
        Binder<ILogic>::ResetForTesting();
        Binder<ITalentPerkPassiveLogic>::ResetForTesting();
    }
};

}  // namespace Game::RetentionLayer::Testing
