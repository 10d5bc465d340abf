#pragma once

#include <map>
#include <memory>
#include <utility>

#include "config/types/tutorials_type.h"
#include "config/values/status.h"
#include "core/data/i_data.h"
#include "meta/feature_facade.h"

namespace Game::RetentionLayer::Tutorials {

using Type = RetentionLayer::TutorialsType;

// The finished guided tutorials ("TutorialsData"); only Claimed is written and counts.
struct Data : Quendar::Core::IData {
    std::map<Type, Status> tutorialKeys;
    Data() { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(tutorialKeys))

class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Tutorials.API";

    static void Initialize() { InitializeRecord(); }
    static void OverwriteData(std::shared_ptr<Data> data) { OverwriteRecord(std::move(data)); }

    // Claimed only; false with no record (the boot asks before the start-up).
    static bool IsFinishTutorial(Type type);
    static void FinishTutorial(Type type);
    // Skips every tutorial: the two services whose opening was never shown start, every
    // feature opens with its footer tab, every tutorial is finished, the campaign view redraws.
    static void FinishTutorial();
};

}  // namespace Game::RetentionLayer::Tutorials
