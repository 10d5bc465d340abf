// The track's records, the step cells and the list, on the popup's own layout with a fixed-advance
// font.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/binders.h"
#include "meta/reward_logics/reward_logics.h"
#include "meta_ui/class_progression/container_claim_reward_element.h"
#include "meta_ui/class_progression/container_class_progression_reward.h"
#include "meta_ui/class_progression/container_unlock_elements.h"
#include "meta_ui/class_progression/testing/class_progression_fixture.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/services/ports/logic.h"
#include "widgets/base_lock_element.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward {
namespace {

using Collections::ContainerBaseClassProgressionElement;
using Collections::ContainerBaseClassProgressionElementState;
using Collections::ContainerClaimRewardElement;
using Collections::ProgressionRewardType;
using Collections::StatePtr;
using Container::ContainerClassProgressionReward;
using Kind = ProgressionRewardType;
using LevelInfo = GameSystem::LevelInfo;
using Params = RewardSystems::LogicParameters;

// A logic of none of the six reward types.
class ForeignLogic final : public ILogic {
public:
    // Neither method does any work: what matters to the tests is the type, which a step builder
    // can resolve by key but not recognise.
    Quendar::Core::Result<> Invoke(const Params&) override { return {}; }
    Params ParseParameters(std::string_view) const override { return {}; }
};

// Keeps the order and any duplicates, so a comparison with an expected list checks the order of
// the resources too.
std::vector<int32_t> Ids(const std::vector<Resource>& resources) {
    std::vector<int32_t> ids;
    for (const Resource& r : resources) ids.push_back(r.id.MainId());
    return ids;
}

// The id doubles as the reward level, so a cell set up with step 1 shows "1" as its level. Both
// lists are allocated anew on each call, which makes two steps built from the same arguments
// unequal.
StatePtr MakeStep(int32_t id, Kind kind, std::vector<Resource> resources, LockState lock,
                  bool claimed = false, std::vector<std::string> texts = {"Unlock new Item"}) {
    return std::make_shared<ContainerBaseClassProgressionElementState>(
        id, kind, id, std::make_shared<const std::vector<Resource>>(std::move(resources)),
        std::make_shared<const std::vector<std::string>>(std::move(texts)), lock,
        ContainerBaseClassProgressionElementState::OnClick{}, claimed);
}

// Equal resources are enough for the grid tests, as only their number decides how many widgets and
// rows a cell needs.
std::vector<Resource> Golds(int n) {
    return std::vector<Resource>(static_cast<size_t>(n),
                                 Resource::Currency(RetentionLayer::CurrencyType::Gold, 10));
}

// Works on one instance of the popup's layout: the list is initialised once in the set-up, while
// the cells are the layout's own templates, fetched and initialised by the tests that need them.
class ClassProgressionPartsTest : public Testing::ClassProgressionFixture {
protected:
    void SetUp() override {
        ClassProgressionFixture::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so without this
        // check the layout would be built on a canvas that may not exist.
        if (HasFatalFailure()) return;
        layout = platform::LayoutLoader::Instantiate(kClassProgressionRewardPopupAddress, canvasObject);
        ASSERT_NE(layout, nullptr);
        layout->SetActive(true);
        list = layout->GetComponentInChildren<ContainerClassProgressionReward>(true);
        ASSERT_NE(list, nullptr);
        // No frame is stepped before the check, so the list's initialisation has to finish within
        // the call itself.
        auto init = list->InitializeAsync({});
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        templates = platform::FindByPath(layout, "Content/Templates");
        ASSERT_NE(templates, nullptr);
        templates->SetActive(true);
    }
    // Gives the template cell itself, not a copy, so changes made to it last for the rest of the
    // test. The result is null when the node or the component is missing.
    template <class Cell>
    Cell* Template(const std::string& name) {
        auto* node = platform::FindByPath(templates, name);
        auto* cell = node ? node->template GetComponent<Cell>() : nullptr;
        if (cell) {
            auto init = cell->InitializeAsync({});
            Step();
        }
        return cell;
    }
    // The claim cell with the grid's defaults, 640 wide.
    ContainerClaimRewardElement* DefaultClaimCell() {
        auto* cell = Template<ContainerClaimRewardElement>("ClaimReward");
        // One grid slot is 200 * 1 + 10 = 210 in each direction. The expected heights, row offsets
        // and column counts in the tests below rest on this number.
        cell->cellSpacing = {10, 10};
        cell->cellSize = 200;
        cell->cellScale = 1;
        cell->cellYOffset = -30;
        // With both anchors on one point the size delta is the real size, so the cell is 640 wide
        // whatever the width of its parent.
        cell->contentRect->SetAnchors({0, 1}, {0, 1});
        cell->contentRect->SetSizeDelta({640, 0});
        return cell;
    }
    // Three frames are the default; callers that expect widgets to be made pass six. The cell
    // writes its measured height into the state it is given, so tests read the result from there.
    void Setup(ContainerBaseClassProgressionElement* cell, const StatePtr& state, int frames = 3) {
        auto task = cell->SetupAsync(state, {});
        Step(frames);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Counts by the widget's own active flag. Widgets left over from a longer list stay in the
    // vector but are switched off, so the vector's size is not the number shown.
    static int Shown(const std::vector<Collections::ProgressionRewardElement*>& elements) {
        int n = 0;
        for (auto* e : elements) n += e->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    platform::GameObject* layout = nullptr;
    platform::GameObject* templates = nullptr;
    ContainerClassProgressionReward* list = nullptr;
};

TEST_F(ClassProgressionPartsTest, TheShippedTrackAtThreeExperiences) {
    struct Row {
        int32_t id;
        Kind kind;
        std::string text;
        int32_t xp;
    };
    // Step 8 is the one passive here with a description key of its own; steps 5 and 12 show the
    // default text.
    const std::vector<Row> rows{{1, Kind::ClaimReward, "Unlock new Item", 0},
                                {2, Kind::UnlockItem, "Unlock new Item", 100},
                                {3, Kind::ClaimReward, "Unlock new Item", 250},
                                {4, Kind::UnlockItem, "Unlock new Item", 450},
                                {5, Kind::GainPassive, "Unlock new Item", 700},
                                {6, Kind::UnlockPerk, "Unlock new Perk", 1000},
                                {7, Kind::UnlockItem, "Unlock new Item", 1350},
                                {8, Kind::GainPassive, "4001_passive_des", 1750},
                                {9, Kind::UnlockItem, "Unlock new Item", 2200},
                                {10, Kind::UnlockPerk, "Unlock new Perk", 2700},
                                {11, Kind::UnlockRecipe, "Unlock new Craft recipe", 3250},
                                {12, Kind::GainPassive, "Unlock new Item", 3900}};
    // At 0 only step 1 is reached. At 700 step 5 sits exactly on its requirement, so steps 1 to 5
    // are unlocked and step 5 sees a locked neighbour. At 3900 the whole track is unlocked.
    for (const int32_t exp : {0, 700, 3900}) {
        SCOPED_TRACE("experience " + std::to_string(exp));
        // The level stays 1 for all three values, so the lock states must come from the experience
        // and not from the level.
        const auto track = ClassProgressionRewardPopup::BuildTrack(1, LevelInfo{1, exp, 0, 0, false}, {});
        ASSERT_EQ(track.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& step = *track[i];
            const auto reached = [&](size_t at) {
                return exp >= rows[at].xp ? LockState::Unlocked : LockState::Locked;
            };
            EXPECT_EQ(step.id, rows[i].id);
            EXPECT_EQ(step.rewardLevel, rows[i].id);
            EXPECT_EQ(step.rewardType, rows[i].kind) << step.id;
            EXPECT_EQ(*step.descriptions, std::vector<std::string>{rows[i].text}) << step.id;
            // Exactly at the requirement counts as reached.
            EXPECT_EQ(step.lockState->Value(), reached(i)) << step.id;
            // A step also carries the lock state of the one after it, which the connector between
            // cells is drawn from. The highest step has none, and null marks that.
            if (i + 1 < rows.size()) {
                ASSERT_NE(step.nextItemLockState, nullptr);
                EXPECT_EQ(step.nextItemLockState->Value(), reached(i + 1)) << step.id;
            } else {
                EXPECT_EQ(step.nextItemLockState, nullptr);
            }
            // Kinds with nothing to claim are built as already claimed, so just the claim steps
            // start open.
            EXPECT_EQ(step.isClaimed, rows[i].kind != Kind::ClaimReward) << step.id;
            EXPECT_EQ(static_cast<bool>(step.onClick), false);
        }
        EXPECT_EQ(*track[0]->resources,
                  (std::vector<Resource>{Resource::Currency(RetentionLayer::CurrencyType::Gold, 500)}));
        EXPECT_EQ(track[0]->resources->front().amount, 500);
        EXPECT_EQ(Ids(*track[1]->resources), (std::vector<int32_t>{1021, 1029, 1035, 1036, 1038, 1090}));
        // Recipe 3 crafts by material and rarity, so its item has no id of its own.
        EXPECT_EQ(Ids(*track[10]->resources), (std::vector<int32_t>{-1, 1069}));
        // Indices 4 and 7 are steps 5 and 8, both passives: they are described by text and carry
        // no resources.
        EXPECT_TRUE(track[4]->resources->empty());
        EXPECT_TRUE(track[7]->resources->empty());
    }
}

TEST_F(ClassProgressionPartsTest, UnboundAndForeignLogicsMakeNoStepAndAreLinkedPast) {
    // The recipe key bound to a logic of another type.
    using Quendar::Core::TypeBinder::Binded;
    using Quendar::Core::TypeBinder::Binder;
    namespace Logics = RewardSystems::Logics;
    // Both registries are reset before the new bindings go in, and Init comes after the last
    // registration.
    Binded<ILogic>::ResetForTesting();
    Binder<ILogic>::ResetForTesting();
    Binder<ILogic>::Register<Logics::AddResource>(Logics::AddResource::KEY);
    Binder<ILogic>::Register<Logics::GainStat>(Logics::GainStat::KEY);
    Binder<ILogic>::Register<ForeignLogic>(Logics::UnlockRecipe::KEY);
    Binded<ILogic>::Init(std::make_shared<Config::LogicBinder>());
    // Step 2 has a key that no registration above provides, step 3 a key that resolves to the
    // foreign type. Steps 1 and 4 are the ones a track can be built from.
    InstallProgression({Record(1, 1, 0, "reward_add-resource", Params::Resources(Golds(1))),
                        Record(2, 2, 10, "reward_nothing-bound", {}),
                        Record(3, 3, 20, "reward_unlock-recipe", {}),
                        Record(4, 4, 30, "reward_gain-stat", {})});
    // Experience 25 lies between the 20 of step 3 and the 30 of step 4, so a link to the wrong
    // neighbour would read as unlocked and be noticed.
    const auto track = ClassProgressionRewardPopup::BuildTrack(1, LevelInfo{1, 25, 0, 0, false}, {});
    ASSERT_EQ(track.size(), 2u);
    EXPECT_EQ(track[0]->id, 1);
    EXPECT_EQ(track[1]->id, 4);
    // Step 1 is linked to step 4 (30 xp, not reached), not to the foreign step at 20.
    EXPECT_EQ(track[0]->nextItemLockState->Value(), LockState::Locked);
    EXPECT_EQ(track[1]->nextItemLockState, nullptr);
}

TEST_F(ClassProgressionPartsTest, StepsTheTablesCannotServeFailNamingTheStep) {
    auto recipes = Params{};
    // Recipe 3 exists and comes first, so the case shows that one bad index fails the step even
    // after a good one.
    recipes.recipeIndices = {3, 9999};
    auto passive = Params{};
    passive.passiveIndices = {9999};
    struct Case {
        std::vector<Config::ClassProgressionRecord> records;
        int32_t classId;
        std::string message;
    };
    // The first case leaves the passive list empty, the next two name an id no table holds, and
    // the last has a sound record but an unknown class, so its message names the class instead of
    // a step.
    const std::vector<Case> cases{
        {{Record(2, 2, 0, "reward_gain-passives", {})},
         1,
         "Class progression step 2: the passive reward names no passive"},
        {{Record(3, 3, 0, "reward_gain-passives", passive)},
         1,
         "Class progression step 3: class passive 9999 is not in the class passive table"},
        {{Record(4, 4, 0, "reward_unlock-recipe", recipes)},
         1,
         "Class progression step 4: recipe 9999 is not in the recipe table"},
        {{Record(5, 5, 0, "reward_add-resource", Params::Resources(Golds(1)))},
         99,
         "Class with id 99 not found."}};
    for (const Case& c : cases) {
        InstallProgression(c.records);
        // The message is compared in full, so the exception is caught by hand. Reaching the line
        // after the call means nothing was thrown, which is a failure of its own.
        try {
            (void)ClassProgressionRewardPopup::BuildTrack(c.classId, LevelInfo{}, {});
            ADD_FAILURE() << "no failure for: " << c.message;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(ClassProgressionPartsTest, ClaimCellHeightsAndItsGrid) {
    auto* cell = DefaultClaimCell();
    ASSERT_NE(cell, nullptr);
    // 640 wide: floor((640 + 10) / 210) = 3 per row.
    struct Case {
        int resources;
        float height;
    };
    // The height is 50 plus 210 for each row. Four resources at 3 per row need 2 rows, 420 + 50 =
    // 470; three fill one row, 210 + 50 = 260; none leave the bare 50.
    for (const Case c : {Case{4, 470}, Case{0, 50}, Case{3, 260}}) {
        auto state = MakeStep(1, Kind::ClaimReward, Golds(c.resources), LockState::Unlocked);
        Setup(cell, state);
        EXPECT_EQ(cell->cellPerRow(), 3);
        EXPECT_FLOAT_EQ(state->CellSize(), c.height) << c.resources;
        // The measuring set-up shows no widget.
        EXPECT_EQ(Shown(cell->elements), 0);
    }

    // Populated: five widgets made for five resources, two rows, all five shown.
    auto five = MakeStep(2, Kind::ClaimReward, Golds(5), LockState::Unlocked);
    // The flag tells the cell that this state has already been measured, so the set-up goes on to
    // make and show the widgets.
    five->IsPopulatedData = true;
    Setup(cell, five, 6);
    ASSERT_EQ(cell->elements.size(), 5u);
    EXPECT_EQ(Shown(cell->elements), 5);
    // Index 4 falls in the second row, as 4 / 3 = 1, and so lies one slot of 210 below the first
    // widget; y decreases downwards.
    EXPECT_FLOAT_EQ(cell->elements[4]->transform().localPosition().y,
                    cell->elements[0]->transform().localPosition().y - 210);

    // Recycled from six resources to two: six widgets kept, four hidden.
    auto six = MakeStep(3, Kind::ClaimReward, Golds(6), LockState::Unlocked);
    six->IsPopulatedData = true;
    Setup(cell, six, 6);
    ASSERT_EQ(cell->elements.size(), 6u);
    // The same cell is set up again, as the list does when it recycles one. Surplus widgets are
    // hidden and kept for a later, longer step.
    auto two = MakeStep(4, Kind::ClaimReward, Golds(2), LockState::Unlocked);
    two->IsPopulatedData = true;
    Setup(cell, two, 6);
    EXPECT_EQ(cell->elements.size(), 6u);
    EXPECT_EQ(Shown(cell->elements), 2);
}

TEST_F(ClassProgressionPartsTest, AGridNarrowerThanOneSlotShowsOneColumnAndSaysSo) {
    auto* cell = DefaultClaimCell();
    // floor((100 + 10) / 210) is 0, which would leave the grid without a column, so the cell falls
    // back to 1.
    cell->contentRect->SetSizeDelta({100, 0});
    // The capture has to exist before the set-up that warns. The expected list holds one entry, so
    // a repeated warning would fail too.
    platform::ConsoleCapture console;
    Setup(cell, MakeStep(1, Kind::ClaimReward, Golds(2), LockState::Unlocked));
    EXPECT_EQ(cell->cellPerRow(), 1);
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Warning),
              std::vector<std::string>{
                  "Progression cell ClaimReward is narrower than one grid slot; it shows one per row"});
}

TEST_F(ClassProgressionPartsTest, ClaimLooksConnectorAndTheFirstSetUpStaysTransparent) {
    auto* cell = DefaultClaimCell();
    list->scroller->settings().spacing = 20;
    struct Case {
        const char* name;
        LockState lock;
        // No value stands for the highest step, which has nothing after it.
        std::optional<LockState> next;
        bool claimed;
        bool button, lockImage, claimedImage;
        float connector;
    };
    // CellSize 470 and spacing 20: full is 470 + 40 + 15.
    const std::vector<Case> cases{
        {"unreached", LockState::Locked, LockState::Locked, false, false, true, false, 0},
        {"reached, next unreached", LockState::Unlocked, LockState::Locked, false, true, false, false,
         262.5f},
        {"reached, next reached", LockState::Unlocked, LockState::Unlocked, false, true, false, false, 525},
        {"highest, reached, claimed", LockState::Unlocked, std::nullopt, true, false, false, true, 525}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four resources give the 470 high cell that the connector lengths are worked out from.
        auto state = MakeStep(1, Kind::ClaimReward, Golds(4), c.lock, c.claimed);
        if (c.next) state->SetNextItemLockState(*c.next);
        state->SetCellSpacing(20);
        // The same state goes through twice. The first set-up measures it and keeps the cell
        // transparent; the second finds it measured, fills the cell and makes it visible. The
        // looks are checked after the second.
        Setup(cell, state, 6);
        EXPECT_EQ(cell->canvasGroup->alpha(), 0) << "the measuring set-up";
        Setup(cell, state, 6);
        EXPECT_EQ(cell->canvasGroup->alpha(), 1);
        EXPECT_EQ(cell->textLevel->text(), "1");
        // Exactly one of the button, the lock and the claimed image shows in each case: the lock
        // before the step is reached, then the button, then the claimed image.
        EXPECT_EQ(cell->buttonClaim->gameObject().activeSelf(), c.button);
        EXPECT_EQ(cell->imageLock->activeSelf(), c.lockImage);
        EXPECT_EQ(cell->imageClaimed->activeSelf(), c.claimedImage);
        EXPECT_EQ(cell->goLock->activeSelf(), c.lock != LockState::Unlocked);
        EXPECT_FLOAT_EQ(cell->fillBar->sizeDelta().y, c.connector);
        EXPECT_EQ(cell->divider->color(),
                  c.lock == LockState::Unlocked ? cell->colorUnlocked() : cell->colorLocked());
        for (auto* widget : cell->elements) {
            // Hidden widgets belong to no resource of this step, so their look is not checked.
            if (!widget->gameObject().activeSelf()) continue;
            EXPECT_EQ(widget->lockElement->settings.toneEffect->colorIntensity() > 0,
                      c.lock != LockState::Unlocked);
            // The claimed mark only on a reached, claimed step.
            auto* mark = widget->claimElement->settings.lockObjects.front();
            EXPECT_EQ(mark->activeSelf(), c.claimed && c.lock == LockState::Unlocked);
        }
    }
}

TEST_F(ClassProgressionPartsTest, TheClawAndOldRecipeCellsKeepTheirMinimumsAndAnswerComingSoon) {
    auto* claw = Template<Collections::ContainerUnlockClaw>("UnlockClaw");
    auto* old = Template<Collections::ContainerUnlockRecipeObsolete>("UnlockRecipeObsolete");
    ASSERT_NE(claw, nullptr);
    ASSERT_NE(old, nullptr);
    const std::vector<Resource> token{Resource::ItemWithConfigId(1069, 1)};
    auto clawState = MakeStep(1, Kind::UnlockClaw, token, LockState::Unlocked, true, {"A new claw"});
    auto oldState =
        MakeStep(2, Kind::UnlockRecipe, token, LockState::Unlocked, true, {"Unlock new Craft recipe"});
    // The first pass measures both cells and the second fills them, so the icons' states can be
    // read afterwards.
    for (int pass = 0; pass < 2; ++pass) {
        Setup(claw, clawState);
        Setup(old, oldState);
    }
    // The short texts fit, so these are the minimum heights of the two cells.
    EXPECT_FLOAT_EQ(clawState->CellSize(), 356);
    EXPECT_FLOAT_EQ(oldState->CellSize(), 262);
    EXPECT_EQ(claw->textUnlockClaw->text(), "A new claw");
    EXPECT_EQ(claw->imageClawToken->state().ConfigId(), Id(1069));
    EXPECT_EQ(old->itemIconElement->state().Rank(), 0);
    EXPECT_FALSE(old->itemIconElement->state().IsShowRanking());

    // A long text grows past the minimum.
    auto tall = MakeStep(3, Kind::UnlockClaw, token, LockState::Unlocked, true, {[] {
                             std::string words;
                             for (int i = 0; i < 300; ++i) words += "word ";
                             return words;
                         }()});
    // One set-up is enough here, as the height is already known after the measuring pass.
    Setup(claw, tall);
    EXPECT_GT(tall->CellSize(), 356);

    // What the icons' buttons call.
    for (auto* icon : {claw->imageClawToken, old->itemIconElement}) {
        // The handler is called directly, so the check does not depend on where the icon lies or
        // whether it can be hit by a tap.
        icon->OnClickIcon();
        Step();
        EXPECT_EQ(ToastText(), "Comming soon");
        // The long wait lets the first icon's toast run its course, so the next check reads the
        // toast of the second icon.
        Step(60);
    }
    // Neither icon may open the item information popup in place of the toast.
    EXPECT_EQ(Recorded(PopupIndex::ItemInformation), 0u);

    // A record without its resource or text fails its set-up naming the step.
    auto bare = MakeStep(7, Kind::UnlockRecipe, {}, LockState::Unlocked, true, {});
    auto failed = old->SetupAsync(bare, {});
    Step(2);
    // The exception stays inside the task instead of leaving SetupAsync, and is rethrown below to
    // read its message. Rethrowing cannot fall through, so the try needs no failure line.
    ASSERT_TRUE(failed.IsFaulted());
    try {
        std::rethrow_exception(failed.Error());
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Progression step 7 has no description to show");
    }
}

TEST_F(ClassProgressionPartsTest, TheListOpensAtTheNextStepToReachAndNeedsATemplatePerKind) {
    using State = ContainerClassProgressionReward::State;
    const auto reached = LockState::Unlocked;
    const auto locked = LockState::Locked;
    struct Case {
        const char* name;
        std::vector<LockState> locks;  // display order, highest first
        int32_t expected;
    };
    // The expected index is the lowest step not yet reached. With the highest first, {locked,
    // locked, reached} gives 1, the entry just above the reached one. With none reached it is the
    // last index, 2, and with all reached there is nothing left to reach and it is 0.
    for (const Case& c : {Case{"all reached", {reached, reached, reached}, 0},
                          Case{"none reached", {locked, locked, locked}, 2},
                          Case{"the lowest reached", {locked, locked, reached}, 1}}) {
        State state;
        for (size_t i = 0; i < c.locks.size(); ++i)
            state.itemStates.push_back(
                MakeStep(static_cast<int32_t>(i + 1), Kind::GainPassive, {}, c.locks[i]));
        auto setup = list->SetupAsync(state, {});
        // Four frames cover both the measuring pass and the laying out that follows it.
        Step(4);
        ASSERT_TRUE(setup.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(list->GetLatestUnlockItem(), c.expected) << c.name;
        EXPECT_EQ(list->scroller->ActiveCellViews().size(), c.locks.size()) << c.name;
        // Measured in the first pass, laid out in the second.
        EXPECT_GT(list->scroller->GetCellViewSize(0), 0) << c.name;
    }

    // The last case left three cells and index 1 behind, so an empty state has to clear both.
    auto empty = list->SetupAsync(State{}, {});
    Step(2);
    ASSERT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_TRUE(list->scroller->ActiveCellViews().empty());
    EXPECT_EQ(list->GetLatestUnlockItem(), 0);

    // The list picks a cell template by reward type. Taking the passive one away spoils the list
    // for the steps used above, so this case comes last.
    std::erase_if(list->templates, [](ContainerBaseClassProgressionElement* cell) {
        return cell->RewardType() == Kind::GainPassive;
    });
    State missing;
    missing.itemStates.push_back(MakeStep(1, Kind::GainPassive, {}, reached));
    auto failed = list->SetupAsync(missing, {});
    Step(2);
    ASSERT_TRUE(failed.IsFaulted());
    try {
        std::rethrow_exception(failed.Error());
    } catch (const platform::Exception& e) {
        // The kind is checked beside the text, so callers can tell a missing template from other
        // failures.
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
        EXPECT_EQ(std::string(e.what()), "GainPassive out of range");
    }
}

TEST_F(ClassProgressionPartsTest, RecordsAreEqualOnlyThroughTheirSharedParts) {
    auto a = MakeStep(1, Kind::ClaimReward, Golds(1), LockState::Unlocked);
    auto b = MakeStep(1, Kind::ClaimReward, Golds(1), LockState::Unlocked);
    EXPECT_TRUE(*a == *a);
    // The same values, built apart: their lists and lock properties are other objects.
    EXPECT_FALSE(*a == *b);
    // The copy shares both list objects with the original, but it is given a plain lock value and
    // wraps it in a property of its own. That one difference is enough to make them unequal.
    ContainerBaseClassProgressionElementState copy(a->id, a->rewardType, a->rewardLevel, a->resources,
                                                   a->descriptions, LockState::Unlocked, a->onClick,
                                                   a->isClaimed);
    EXPECT_FALSE(copy == *a) << "a new lock property";
    // Two separate list states are equal when they hold the same step object; a step with the same
    // values built apart does not do.
    EXPECT_TRUE((ContainerClassProgressionReward::State{{a}} == ContainerClassProgressionReward::State{{a}}));
    EXPECT_FALSE(
        (ContainerClassProgressionReward::State{{a}} == ContainerClassProgressionReward::State{{b}}));

    using PopupState = GameSystem::ClassProgressionRewardPopupState;
    // The popup's state compares by value instead, so two states built apart from the same numbers
    // are equal.
    EXPECT_TRUE(PopupState(1, "", {3, 300, 450, 250, false}) == PopupState(1, "", {3, 300, 450, 250, false}));
    // LevelInfo's own equality skips the bounds; the popup's state does not.
    EXPECT_FALSE(PopupState(1, "", {3, 300, 450, 250, false}) ==
                 PopupState(1, "", {3, 300, 460, 250, false}));
    // The same level info under another first argument is a different state.
    EXPECT_FALSE(PopupState(1, "", {3, 300, 450, 250, false}) ==
                 PopupState(2, "", {3, 300, 450, 250, false}));
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward
