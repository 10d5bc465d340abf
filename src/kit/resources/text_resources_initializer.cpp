/*
 * Builds the text resources' loader and installs it as the platform's override once the start-up
 * hook added by Register runs.
 */
#include "kit/resources/text_resources_initializer.h"

#include "platform/assets/resources.h"

namespace Quendar::ResourceManagement {

void TextResourcesInitializer::Register() {
    platform::Resources::AddRuntimeInitializer(&TextResourcesInitializer::InitializeRuntime);
}

void TextResourcesInitializer::InitializeRuntime() {
    RegisterAPI();
}

void TextResourcesInitializer::RegisterAPI() {
    _resourcesAPI = std::make_shared<ObjectResourcesAPI>();
    platform::Resources::SetOverride(_resourcesAPI);
}

#ifndef CLAWRUN_RELEASE
// Drops only this class's pointer; the platform's override is not touched here.
void TextResourcesInitializer::ResetForTesting() {
    _resourcesAPI.reset();
}
#endif

}  // namespace Quendar::ResourceManagement
