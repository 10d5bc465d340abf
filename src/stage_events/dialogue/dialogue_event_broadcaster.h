#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "stage_events/dialogue/dialogue_data_so.h"

namespace DialogueSystems {

// What a dialogue screen is handed: the dialogue's data and its steps. Nothing in the game
// implements it yet.
class IDialogueProvider {
public:
    virtual ~IDialogueProvider() = default;
    virtual bool IsValid() const = 0;
    virtual void ProcessDialogueData() = 0;
    virtual void DisplayDialogueData() = 0;
    virtual void OnFinishShowLine() = 0;
    virtual void OnAdvanceDialogue() = 0;
    virtual void OnFinishDialogue() = 0;
    virtual const std::vector<std::shared_ptr<IDialogueChoice>>& GetChoices() const = 0;
    virtual void MakeDialogueChoice(IDialogueChoice& choice, platform::Vector2 position) = 0;
    virtual void OnSkipCurrentLine() = 0;
};

// The dialogue screen as a provider drives it. Nothing in the game implements it yet.
class IDialogUIController {
public:
    virtual ~IDialogUIController() = default;
    virtual void SetLineSize(int32_t count) = 0;
    virtual void OpenUIDialogue(const LocalizedTextReference& dialogueLine, int32_t actorID,
                                DialogueType dialogueType, DialogueTalkingSide talkingSide, bool isHided) = 0;
    virtual void SkipLine() = 0;
    virtual void ShowChoice(IDialogueProvider& dialogueProvider) = 0;
};

// Hands a provider to the dialogue screen: a valid one is kept as the one shown, prepared and
// displayed; an invalid one is reported and told it is finished at once.
class DialogueEventBroadcaster {
public:
    static bool IsAvailable() noexcept { return _provider != nullptr; }
    static void ShowDialogue(const std::shared_ptr<IDialogueProvider>& provider);
    static void OnShowChoice() {}
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() noexcept {
        _provider.reset();
    }
#endif

private:
    inline static std::shared_ptr<IDialogueProvider> _provider;
};

}  // namespace DialogueSystems
