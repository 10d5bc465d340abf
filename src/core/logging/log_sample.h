#pragma once

#include <memory>

#include "core/logging/log_manager.h"
#include "platform/scene/component.h"

namespace Quendar::Core {

// A scene component that shows how a component keeps its own logger: one logger of category
// All, made on first use and shared by every instance. It has no behaviour.
class LogSample : public platform::Component {
public:
    static CategoryLogger& Logger() {
        static const std::shared_ptr<CategoryLogger> logger = LogManager::GetLogger(LogCategory::All);
        return *logger;
    }
};

}  // namespace Quendar::Core
