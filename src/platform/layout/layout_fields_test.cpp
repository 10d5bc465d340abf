/*
 * Builds small JSON layouts around a component made for the purpose, Gauge, and checks what its
 * declared members hold afterwards or which error the load gives. The fixture registers Gauge's
 * reader and two catalogue assets before each layout test; Build then returns the gauge of a
 * layout that loads, and BuildError the message of one that does not. The table test runs its
 * kinds three ways (set, absent, wrong), and two more fix the wording for unknown and unset
 * members. The last test calls the name matcher directly and needs no fixture.
 */
#include "platform/layout/layout_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace platform::layout_fields_test {

// Calm is the default wherever Gauge or Pace holds a Mode, so the cases set Storm: reading Calm
// could not be told from reading nothing.
enum class Mode { Calm, Storm };
// The names are what the enum reader compares with; without them mode and modes would need a names
// table in the Gauge declaration.
ENUM_NAMES(Mode, Calm, Storm)

struct Pace {
    // The fractions in these tests (0.5, 0.25, 4.5) are exact in binary, which is why they can be
    // compared with ==.
    float duration = 0.5f;
    Mode mode = Mode::Calm;
};
LAYOUT_FIELDS(Pace, duration, mode)

// A count written as a number of tens, to show a member read by a converter.
struct Tens {
    // Used instead of the built-in integer reader because the Gauge declaration names Tens for
    // this field: 4 in the layout is stored as 40. The check is stricter than the built-in one,
    // which takes 4.0 as a whole number; here only an integer literal passes.
    static void Read(const LayoutSite& at, int32_t& slot) {
        if (!at.value.is_number_integer()) at.Fail("is not a number of tens");
        slot = at.value.get<int32_t>() * 10;
    }
};

// One member of each kind a layout sets.
class Gauge : public Component {
public:
    // The defaults differ from the values the table sets, so a member that was read and one that
    // was left alone give different results.
    struct Settings {
        float speed = 2;
        int32_t count = 3;
        bool visible = true;
        std::string label = "gauge";
        Vector2 offset{1, 1};
        Color tint = Color::white();
        Mode mode = Mode::Calm;
        std::vector<Mode> modes{Mode::Calm};
        // Null until the resolvers run at the end of the load, like the other pointers here. The
        // binding keeps the address of the member, so the settings must stay where they are inside
        // the component until then.
        RectTransform* target = nullptr;
        Text* caption = nullptr;
        GameObject* marker = nullptr;
        // Sized to the whole list before the first path is queued. Each binding holds the address
        // of its own slot, and a vector growing afterwards would leave those addresses pointing at
        // freed memory.
        std::vector<RectTransform*> marks;
        // Two slots for a list of at most two: one path fills the first and leaves the second
        // null, three paths are refused.
        std::array<Transform*, 2> ends{};
        Pace pace;
        // This struct has no declaration. Gauge's reaches into it with timing.delay, whose key is
        // the last name, so a layout writes delay directly among the props.
        struct {
            float delay = 0;
        } timing;
        int32_t tens = 0;
        SpritePtr icon;
        std::shared_ptr<const FontMaterial> style;
        int32_t checked = 0;
    } settings;
};

// Runs after the declared fields are read, but before node references are bound, so target and the
// other pointers are still null here. LAYOUT_MORE lists the key "checked", without which the
// unknown-member check would refuse it first.
void ReadChecked(const ComponentEntry& e, Gauge& gauge) {
    // The hand-written rest: a derived value and its own check.
    if (!e.props.contains("checked")) return;
    // Adding one shows that this function did the reading: 2 is stored as 3. The limit is tested
    // on the stored value, so 9 gives 10 and passes, while 12 gives 13 and fails.
    gauge.settings.checked = e.props["checked"].get<int32_t>() + 1;
    if (gauge.settings.checked > 10) e.Fail("checked is above 9");
}

// The order here is the order of the declared names in the unknown-member error, with the key of
// LAYOUT_MORE last. A test compares that message in full, so adding, renaming or moving a field
// means changing it there too.
LAYOUT_SETTINGS(Gauge, speed, count, visible, label, offset, tint, mode, modes, (target, "target", Required),
                caption, marker, marks, ends, pace, timing.delay, (tens, "tensOf", Tens), icon, style)
LAYOUT_MORE(Gauge, ReadChecked, "checked")

class LayoutFieldsTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The name registered is the one in the declaration, "Gauge", which the layouts below use
        // as their type. Doing this again for each test only replaces the same entry.
        RegisterLayoutReaders<Gauge>();
        auto& catalogue = AssetCatalogue::Main();
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        catalogue.Register(
            {"gauge/icon", "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});
        // The width 0.25 is what the font material case reads back to know it got this preset.
        catalogue.Register(
            {"gauge/style", "font_material", "gauge_style.json", {{"inline", {{"outlineWidth", 0.25}}}}});
    }

    // A gauge whose props are `props` plus the required target, on a node with children to name.
    Gauge* Build(const std::string& props) {
        // Goal and Caption stand after Panel on purpose: they do not exist yet when the gauge is
        // read, so a reference works only if it is bound late. Empty props also drop the comma,
        // which would make the JSON invalid.
        const std::string layout = R"({"name": "Root", "rect": {"size": [100, 100]}, "children": [
            {"name": "Panel", "components": [{"type": "Gauge", "props": {"target": "Goal")" +
                                   std::string(props.empty() ? "" : ", ") + props + R"(}}]},
            {"name": "Goal"}, {"name": "Caption", "components": [{"type": "Text"}]}]})";
        GameObject* root = LayoutLoader::Build(layout, canvasObject, "layouts/gauge");
        return FindByPath(root, "Panel")->GetComponent<Gauge>();
    }

    // The base can be replaced by an empty text to leave the required target out. The comma is
    // written only when both parts have text. Plain and Goal have no Text, so a path to Goal is a
    // wrong part for caption.
    std::string BuildError(const std::string& props, const std::string& base = R"("target": "Goal")") {
        const std::string layout = R"({"name": "Root", "children": [
            {"name": "Panel", "components": [{"type": "Gauge", "props": {)" +
                                   base + std::string(base.empty() || props.empty() ? "" : ", ") + props +
                                   R"(}}]}, {"name": "Goal"}, {"name": "Plain"}]})";
        try {
            LayoutLoader::Build(layout, canvasObject, "layouts/gauge");
        } catch (const Exception& e) {
            return e.what();
        }
        // A layout that loads when it should not gives a text that matches no expected error, so
        // the caller's check fails and prints it.
        return "(built)";
    }
};

// For each kind: set, left at its default, and of the wrong kind (the error names the member).
TEST_F(LayoutFieldsTest, EachValueKindIsReadLeftAtItsDefaultOrRefusedByName) {
    // The set and wrong members are pieces of JSON put among the props. The isDefault check runs
    // on a gauge given nothing but its target, and error is a part of the message, not the whole.
    struct Case {
        const char* kind;
        std::string set;
        std::function<bool(const Gauge::Settings&)> isSet;
        std::function<bool(const Gauge::Settings&)> isDefault;
        std::string wrong;
        std::string error;
    };
    const Case cases[] = {
        {"number", R"("speed": 4.5)", [](auto& s) { return s.speed == 4.5f; },
         [](auto& s) { return s.speed == 2; }, R"("speed": "fast")", "speed is not a number"},
        {"whole number", R"("count": 7)", [](auto& s) { return s.count == 7; },
         [](auto& s) { return s.count == 3; }, R"("count": 1.5)", "count is not a whole number"},
        {"flag", R"("visible": false)", [](auto& s) { return !s.visible; }, [](auto& s) { return s.visible; },
         R"("visible": 1)", "visible is not true or false"},
        {"text", R"("label": "fuel")", [](auto& s) { return s.label == "fuel"; },
         [](auto& s) { return s.label == "gauge"; }, R"("label": 3)", "label is not a text"},
        {"vector", R"("offset": [3, 4])",
         [](auto& s) {
             return s.offset == Vector2{3, 4};
         },
         [](auto& s) {
             return s.offset == Vector2{1, 1};
         },
         R"("offset": [3])", "offset is not [x, y]"},
        {"colour", R"("tint": "#FF000080")", [](auto& s) { return s.tint == *Color::FromHex("#FF000080"); },
         [](auto& s) { return s.tint == Color::white(); }, R"("tint": "red")",
         "tint is not a colour \"red\""},
        {"enum by name", R"("mode": "Storm")", [](auto& s) { return s.mode == Mode::Storm; },
         [](auto& s) { return s.mode == Mode::Calm; }, R"("mode": "Strom")", "unknown mode \"Strom\""},
        {"list of names", R"("modes": ["Storm", "Calm"])",
         [](auto& s) {
             // A list replaces the default entries and does not add to them, so no Calm stands in
             // front of Storm.
             return s.modes == std::vector<Mode>{Mode::Storm, Mode::Calm};
         },
         [](auto& s) { return s.modes == std::vector<Mode>{Mode::Calm}; }, R"("modes": ["Calm", 1])",
         "unknown modes entry 1"},
        {"part by path", R"("caption": "Caption")", [](auto& s) { return s.caption != nullptr; },
         [](auto& s) { return s.caption == nullptr; }, R"("caption": "Goal")",
         "caption names a node without the part it needs"},
        {"node by path", R"("marker": "Goal")",
         [](auto& s) { return s.marker && s.marker->name() == "Goal"; },
         [](auto& s) { return s.marker == nullptr; }, R"("marker": "Nowhere")",
         "marker: no node at \"Nowhere\" on Gauge of Root/Panel"},
        {"list of parts", R"("marks": ["Goal", "Caption"])",
         [](auto& s) { return s.marks.size() == 2 && s.marks[1]->gameObject().name() == "Caption"; },
         [](auto& s) { return s.marks.empty(); }, R"("marks": "Goal")", "marks is not a list of node paths"},
        {"fixed list of parts", R"("ends": ["Goal"])", [](auto& s) { return s.ends[0] && !s.ends[1]; },
         [](auto& s) { return !s.ends[0]; }, R"("ends": ["Goal", "Goal", "Goal"])",
         "ends is not a list of at most 2 node paths"},
        {"object", R"("pace": {"duration": 2, "mode": "Storm"})",
         [](auto& s) { return s.pace.duration == 2 && s.pace.mode == Mode::Storm; },
         [](auto& s) { return s.pace.duration == 0.5f; }, R"("pace": {"duration": "long"})",
         "pace.duration is not a number"},
        {"nested member", R"("delay": 0.25)", [](auto& s) { return s.timing.delay == 0.25f; },
         [](auto& s) { return s.timing.delay == 0; }, R"("delay": [])", "delay is not a number"},
        {"converter", R"("tensOf": 4)", [](auto& s) { return s.tens == 40; },
         [](auto& s) { return s.tens == 0; }, R"("tensOf": "4")", "tensOf is not a number of tens"},
        {"sprite by address", R"("icon": "gauge/icon")", [](auto& s) { return s.icon != nullptr; },
         [](auto& s) { return s.icon == nullptr; }, R"("icon": 3)", "icon is not an address"},
        {"sprite at no address", R"("icon": "gauge/icon")", [](auto& s) { return s.icon != nullptr; },
         [](auto& s) { return s.icon == nullptr; }, R"("icon": "gauge/nowhere")",
         "no sprite \"gauge/nowhere\""},
        {"font material by address", R"("style": "gauge/style")",
         [](auto& s) { return s.style && s.style->outlineWidth == 0.25f; },
         [](auto& s) { return s.style == nullptr; }, R"("style": ["gauge/style"])",
         "style is not an address"},
        {"font material at no address", R"("style": "gauge/style")",
         [](auto& s) { return s.style != nullptr; }, [](auto& s) { return s.style == nullptr; },
         R"("style": "gauge/nowhere")", "style \"gauge/nowhere\" does not load"},
        {"hand-written rest", R"("checked": 2)", [](auto& s) { return s.checked == 3; },
         [](auto& s) { return s.checked == 0; }, R"("checked": 12)", "checked is above 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Gauge* set = Build(c.set);
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(c.isSet(set->settings));
        // The required target must be bound whatever other member the case sets.
        EXPECT_TRUE(set->settings.target != nullptr);
        Gauge* unset = Build("");
        ASSERT_NE(unset, nullptr);
        EXPECT_TRUE(c.isDefault(unset->settings));
        const std::string error = BuildError(c.wrong);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the message begins with the layout's name, also when a converter or an asset raised the
        // error.
        EXPECT_EQ(error.rfind("Layout layouts/gauge: ", 0), 0u) << error;
    }
}

TEST_F(LayoutFieldsTest, AnUnknownMemberNamesItselfTheNearestNameAndTheDeclaredOnes) {
    EXPECT_EQ(
        BuildError(R"("sped": 3)"),
        "Layout layouts/gauge: unknown member \"sped\" (did you mean \"speed\"? declared: speed, count, "
        "visible, label, offset, tint, mode, modes, target, caption, marker, marks, ends, pace, delay, "
        "tensOf, icon, style, checked) on Gauge of Root/Panel");
    // Inside an object, against the object's own members; a name near none gets no suggestion.
    const std::string nested = BuildError(R"("pace": {"durration": 1})");
    // The member is named by its full path, while the suggestion is the bare key, as it would be
    // written inside the object.
    EXPECT_NE(nested.find("unknown member \"pace.durration\" (did you mean \"duration\"? declared: duration, "
                          "mode) on Gauge of Root/Panel"),
              std::string::npos)
        << nested;
    const std::string far = BuildError(R"("wobble": 1)");
    EXPECT_NE(far.find("unknown member \"wobble\" (declared: speed,"), std::string::npos) << far;
}

TEST_F(LayoutFieldsTest, ARequiredReferenceLeftUnsetFailsTheLoadNamingIt) {
    // With an empty base the props are {}. The failure comes while the fields are read, before any
    // path is looked up.
    EXPECT_EQ(BuildError("", ""),
              "Layout layouts/gauge: target is required and not set on Gauge of Root/Panel");
}

TEST(LayoutFieldNames, TheNearestNameIsAMisspellingNotAnotherWord) {
    // The first three names below differ from a declared one by case only, by one missing letter
    // and by two swapped letters. The last resembles none of them and must give an empty text.
    const std::vector<std::string_view> declared{"rectContent", "alphaContent", "textTitle"};
    EXPECT_EQ(NearestLayoutName("rectcontent", declared), "rectContent");
    EXPECT_EQ(NearestLayoutName("alphaConent", declared), "alphaContent");
    EXPECT_EQ(NearestLayoutName("txetTitle", declared), "textTitle");
    EXPECT_EQ(NearestLayoutName("imageIcon", declared), "");
}

}  // namespace platform::layout_fields_test
