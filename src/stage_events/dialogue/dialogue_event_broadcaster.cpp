/*
 * Checks a dialogue provider, then either keeps and displays it or reports it and finishes it.
 */
#include "stage_events/dialogue/dialogue_event_broadcaster.h"

#include "platform/console.h"

namespace DialogueSystems {

void DialogueEventBroadcaster::ShowDialogue(const std::shared_ptr<IDialogueProvider>& provider) {
    if (!provider) {
        platform::Console::Error("Dialogue is not valid");
        return;
    }
    if (provider->IsValid()) {
        // Stored before the calls below, so IsAvailable is already true while the provider
        // prepares.
        _provider = provider;
        provider->ProcessDialogueData();
        provider->DisplayDialogueData();
        return;
    }
    platform::Console::Error("Dialogue is not valid");
    // The stored provider is left alone, so one shown earlier stays current.
    provider->OnFinishDialogue();
}

}  // namespace DialogueSystems
