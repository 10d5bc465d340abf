/*
 * Reads dialogue records from JSON assets, links them to the dialogues their choices name, and
 * writes them back. Load fetches the text and hands it to Read, which parses it through the
 * JsonTraits below, stores the record by address and calls Resolve; Resolve calls Load again for
 * each named dialogue, so one load brings in the whole reachable graph. Choice types go through a
 * type registry, so RegisterDialogueRecordTypes has to run before choices are read or written.
 */
#include "stage_events/dialogue/dialogue_data_so.h"

#include <exception>

#include "config/tables/stage_events/actor_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/json/type_registry.h"

namespace DialogueSystems {
namespace {

constexpr std::string_view kActorTable = "Configuration/Actor";
constexpr std::string_view kChoiceTypeName = "DialogueChoiceDataSO";

// Reading and writing share these settings, so written text is read back under the same rules.
platform::json::JsonSettings AssetSettings() {
    auto settings = platform::json::JsonSettings::Persisted();
    settings.indent = 2;
    return settings;
}

}  // namespace

std::vector<std::pair<std::string, int32_t>> DialogueStep::ActorName() {
    return ActorName(platform::FileAssetStore::Main());
}

std::vector<std::pair<std::string, int32_t>> DialogueStep::ActorName(const platform::FileAssetStore& store) {
    // Failure can arrive in two ways, as an exception or as an error result from the import; both
    // are logged and leave the player as the only speaker.
    try {
        Game::Config::ActorConfig actors;
        const auto read = actors.TryImport(store.Read(kActorTable).text);
        if (read.IsErr()) {
            platform::Console::Error("The speakers of " + std::string(kActorTable) +
                                     " cannot be read: " + read.Message.value_or(""));
            return {{"Player", 0}};
        }
        return actors.SpeakerOptions();
    } catch (const std::exception& e) {
        platform::Console::Error("The speakers of " + std::string(kActorTable) +
                                 " cannot be read: " + e.what());
        return {{"Player", 0}};
    }
}

void RegisterDialogueRecordTypes() {
    platform::json::TypeRegistry<IDialogueChoice>::Register<DialogueChoiceDataSO>(
        std::string(kChoiceTypeName));
}

std::shared_ptr<DialogueDataSO> DialogueAssetReader::Load(const std::string& address) {
    // A hit may be a record whose own references are still being resolved, which happens when
    // dialogues form a loop.
    if (auto it = loaded_.find(address); it != loaded_.end()) return it->second;
    std::string text;
    try {
        text = store_.Read(address).text;
    } catch (const std::exception& e) {
        // A failed address is not remembered, so two choices naming the same missing asset try it
        // twice and add two errors.
        ++errors_;
        platform::Console::Error("The dialogue asset " + address + " does not resolve: " + e.what());
        return nullptr;
    }
    return Read(text, address);
}

// A direct call does not look in the loaded records: it parses the text anew and replaces what was
// kept under that address.
std::shared_ptr<DialogueDataSO> DialogueAssetReader::Read(std::string_view text, const std::string& address) {
    auto data = std::make_shared<DialogueDataSO>();
    platform::json::ReadReport report;
    if (!platform::json::FromJson(text, *data, AssetSettings(), &report)) {
        ++errors_;
        platform::Console::Error("The dialogue asset " + address + " is not a dialogue record");
        return nullptr;
    }
    // Member errors are counted but do not reject the record; what could be read is still kept and
    // returned.
    errors_ += report.memberErrors;
    // Kept before its references are followed, so a dialogue that leads back to itself ends.
    loaded_[address] = data;
    // If A leads to B and B back to A, loading A reads B, whose reference finds A already stored,
    // and the recursion stops there.
    Resolve(*data);
    return data;
}

void DialogueAssetReader::Resolve(DialogueDataSO& data) {
    for (auto& choice : data.Choices) {
        auto* record = dynamic_cast<DialogueChoiceDataSO*>(choice.get());
        // Choices of another type, and those that lead nowhere, have nothing to resolve.
        if (!record || record->NextDialogue.IsEmpty()) continue;
        record->NextDialogue.asset = Load(record->NextDialogue.address);
        // The address is dropped together with the missing asset, so writing this record
        // afterwards gives null for the reference.
        if (!record->NextDialogue.asset) record->NextDialogue = {};
    }
}

std::string WriteDialogueAsset(const DialogueDataSO& data) {
    return platform::json::ToJson(data, AssetSettings());
}

}  // namespace DialogueSystems

namespace platform::json {

void JsonTraits<DialogueSystems::DialogueDataReference>::Write(
    JsonWriter& w, const DialogueSystems::DialogueDataReference& r, WriteContext&) {
    if (r.IsEmpty())
        w.Null();
    else
        w.String(r.address);
}

void JsonTraits<DialogueSystems::DialogueDataReference>::Read(const Json& j,
                                                              DialogueSystems::DialogueDataReference& r,
                                                              ReadContext& ctx) {
    r = {};
    if (j.is_null()) return;
    if (!j.is_string()) FailRead(ctx, "A dialogue reference is an asset address: a text is expected.");
    // Only the address is set here; the asset pointer stays null until Resolve fills it.
    r.address = j.get<std::string>();
}

void JsonTraits<DialogueSystems::DialogueDataSO>::Write(JsonWriter& w,
                                                        const DialogueSystems::DialogueDataSO& d,
                                                        WriteContext& ctx) {
    w.BeginObject();
    w.Key("Steps");
    WriteValue(w, d.Steps, ctx);
    w.Key("Choices");
    w.BeginArray();
    for (const auto& choice : d.Choices) {
        // Null and unregistered choices are left out, so the written list can be shorter than the
        // one in memory.
        if (!choice) continue;
        const DialogueSystems::IDialogueChoice& held = *choice;  // named: typeid reads the dynamic type
        const auto* entry = TypeRegistry<DialogueSystems::IDialogueChoice>::FindByType(typeid(held));
        if (!entry) continue;  // only registered choices have a written form
        w.BeginObject();
        // Read looks the type up by this name, so renaming a registered type makes choices in
        // existing assets unreadable.
        w.Key("$type");
        w.String(entry->name);
        entry->writeMembers(w, *choice, ctx);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

void JsonTraits<DialogueSystems::DialogueDataSO>::Read(const Json& j, DialogueSystems::DialogueDataSO& d,
                                                       ReadContext& ctx) {
    if (!j.is_object()) FailRead(ctx, "A dialogue record is an object.");
    d = {};
    if (auto steps = j.find("Steps"); steps != j.end()) {
        try {
            ReadValue(*steps, d.Steps, ctx);
        } catch (const platform::Exception& e) {
            // A failure partway through may leave some steps filled in, so the list is emptied and
            // the dialogue keeps either all its steps or none.
            d.Steps.clear();
            ctx.ReportMemberError("DialogueDataSO", "Steps", e.what());
        }
    }
    auto choices = j.find("Choices");
    // A missing or null list means no choices and is not an error.
    if (choices == j.end() || choices->is_null()) return;
    if (!choices->is_array()) {
        ctx.ReportMemberError("DialogueDataSO", "Choices", "The choices are a list: an array is expected.");
        return;
    }
    // Each element has its own try block, so one bad choice does not stop the rest. If the second
    // of three has an unknown type, two are kept and the error names "choice 1", its zero-based
    // position in the asset.
    for (std::size_t i = 0; i < choices->size(); ++i) {
        const Json& element = (*choices)[i];
        try {
            // The type name is looked up only on objects; any other element gets the end iterator
            // and is refused by the test below.
            const auto tag = element.is_object() ? element.find("$type") : element.end();
            if (!element.is_object() || tag == element.end() || !tag->is_string())
                Throw(ExceptionKind::Format, "Choice " + std::to_string(i) + " has no type name");
            const auto* entry = TypeRegistry<DialogueSystems::IDialogueChoice>::FindByName(
                tag->get_ref<const std::string&>());
            if (!entry)
                Throw(ExceptionKind::Format,
                      "Type " + tag->get_ref<const std::string&>() + " not found in known types");
            auto choice = entry->create();
            entry->read(element, *choice, ctx);
            // The choice is added only after its body was read, so an exception discards a
            // half-filled one.
            d.Choices.push_back(std::move(choice));
        } catch (const platform::Exception& e) {
            ctx.ReportMemberError("DialogueDataSO", "Choices",
                                  "choice " + std::to_string(i) + " dropped: " + e.what());
        }
    }
}

}  // namespace platform::json
