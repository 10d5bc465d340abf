#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/json/json.h"

namespace platform {
class FileAssetStore;
}

// Dialogue authored as data assets: dialogue and choice records, steps with lines and a speaker,
// and a broadcaster that hands a provider to a dialogue screen. The game's events build their
// dialogue in code instead; nothing here is played, the records are carried for authoring tools.
namespace DialogueSystems {

enum class DialogueChoiceType : uint8_t { DoNothing = 0, PerformAction = 1, TrueFalseChoice = 2 };
ENUM_NAMES(DialogueChoiceType, DoNothing, PerformAction, TrueFalseChoice)

enum class DialogueTalkingSide : int32_t { None = 0, Right = 1, Left = 2 };
ENUM_NAMES(DialogueTalkingSide, None, Right, Left)

enum class DialogueType : int32_t { Actor = 0, Narrator = 1, CustomDice = 2 };
ENUM_NAMES(DialogueType, Actor, Narrator, CustomDice)

// A localised text by its string table and entry key; both empty is no text.
struct LocalizedTextReference {
    std::string table;
    std::string key;
    bool IsEmpty() const noexcept { return table.empty() && key.empty(); }
    friend bool operator==(const LocalizedTextReference&, const LocalizedTextReference&) = default;
};

// The one thing a choice needs of a localised label.
class ILocalizedText {
public:
    virtual ~ILocalizedText() = default;
    virtual void SetReference(const LocalizedTextReference& reference) = 0;
};

class IDialogueChoice {
public:
    virtual ~IDialogueChoice() = default;
    virtual void SetChoice(ILocalizedText& localizer) = 0;
};

struct DialogueStep {
    int32_t ActorId = 0;  // 0 is the player
    bool IsHided = false;
    DialogueTalkingSide Side = DialogueTalkingSide::None;
    std::vector<LocalizedTextReference> DialogueLines;

    // The speakers an editor offers: "Player" (0), then each actor of "Configuration/Actor" under
    // its localisation key, in row order; "Player" alone when the table cannot be loaded.
    static std::vector<std::pair<std::string, int32_t>> ActorName();
    static std::vector<std::pair<std::string, int32_t>> ActorName(const platform::FileAssetStore& store);
};

class DialogueDataSO;

// A dialogue asset named by its address; the asset is filled when the address resolves.
struct DialogueDataReference {
    std::string address;
    std::shared_ptr<DialogueDataSO> asset;
    bool IsEmpty() const noexcept { return address.empty(); }
};

class DialogueChoiceDataSO final : public IDialogueChoice {
public:
    LocalizedTextReference Response;
    DialogueDataReference NextDialogue;
    DialogueChoiceType ChoiceType = DialogueChoiceType::DoNothing;
    int32_t Index = 0;

    void SetChoice(ILocalizedText& localizer) override { localizer.SetReference(Response); }
};

class DialogueDataSO {
public:
    std::vector<DialogueStep> Steps;
    std::vector<std::unique_ptr<IDialogueChoice>> Choices;
};

// Registers the closed set of choice records ("DialogueChoiceDataSO"); once, before any read.
void RegisterDialogueRecordTypes();

// Reads dialogue assets from the data store by address (".json" files) and resolves the
// dialogues their choices lead to, each asset once. Malformed members, unknown choice types and
// addresses that do not resolve are member errors: the entry is dropped or the reference left
// empty, and each is written to the error log and counted.
class DialogueAssetReader {
public:
    explicit DialogueAssetReader(const platform::FileAssetStore& store) : store_(store) {}

    // The asset at `address`, or null (logged) when it cannot be read at all.
    std::shared_ptr<DialogueDataSO> Load(const std::string& address);
    // Reads one asset's text and resolves its references.
    std::shared_ptr<DialogueDataSO> Read(std::string_view text, const std::string& address);
    int32_t Errors() const noexcept { return errors_; }

private:
    void Resolve(DialogueDataSO& data);
    const platform::FileAssetStore& store_;
    std::map<std::string, std::shared_ptr<DialogueDataSO>> loaded_;
    int32_t errors_ = 0;
};

// The asset's text in the form the reader takes (references by address).
std::string WriteDialogueAsset(const DialogueDataSO& data);

RECORD_FIELDS(LocalizedTextReference, FIELD(table), FIELD(key))
RECORD_FIELDS(DialogueStep, FIELD(ActorId), FIELD(IsHided), FIELD(Side), FIELD(DialogueLines))
RECORD_FIELDS(DialogueChoiceDataSO, FIELD(Response), FIELD(NextDialogue), FIELD(ChoiceType), FIELD(Index))

}  // namespace DialogueSystems

namespace platform::json {

// An asset reference is written as its address (null when empty); the asset itself is the
// reader's to resolve.
template <>
struct JsonTraits<DialogueSystems::DialogueDataReference> {
    static void Write(JsonWriter& w, const DialogueSystems::DialogueDataReference& r, WriteContext& ctx);
    static void Read(const Json& j, DialogueSystems::DialogueDataReference& r, ReadContext& ctx);
};

// {"Steps": [...], "Choices": [{"$type": "DialogueChoiceDataSO", ...}]}. A choice that cannot be
// read (not an object, no or an unknown "$type", a malformed body) is a member error and is
// dropped; the other choices stay.
template <>
struct JsonTraits<DialogueSystems::DialogueDataSO> {
    static void Write(JsonWriter& w, const DialogueSystems::DialogueDataSO& d, WriteContext& ctx);
    static void Read(const Json& j, DialogueSystems::DialogueDataSO& d, ReadContext& ctx);
};

}  // namespace platform::json
