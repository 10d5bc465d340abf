#pragma once

#include <memory>

#include "kit/resources/object_resources_api.h"

namespace Quendar::ResourceManagement {

// Installs the text resources' loading override at the earliest start-up step, before any text
// asks for a font; it stays installed for the run.
class TextResourcesInitializer {
public:
    TextResourcesInitializer() = delete;

    // Adds InitializeRuntime to the platform's earliest start-up hooks (the app does it once).
    static void Register();
    static void InitializeRuntime();
    static void RegisterAPI();
    static const std::shared_ptr<ObjectResourcesAPI>& Installed() noexcept { return _resourcesAPI; }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    inline static std::shared_ptr<ObjectResourcesAPI> _resourcesAPI;
};

}  // namespace Quendar::ResourceManagement
