/*
 * Runs three weighted pickers on fixed random input, so each expected pick can be worked out by
 * hand. The first test goes through a controller that owns the weights and counts saves, the
 * second hands the element system its entries directly, and the third checks how choosing one key
 * moves weight between entries. Within a test the state carries over from step to step, so weights
 * changed early decide the totals and picks checked later.
 */
#include "random/unstable_weights/unstable_weight_system.h"

#include <gtest/gtest.h>

#include "platform/random/testing/scripted_random_source.h"
#include "random/attributes/attribute.h"
#include "random/unstable_weights/stage_event_unstable_weight_system.h"

namespace Quendar::RandomGenerators::UnstableWeights {
namespace {

// A project enum with declared names: keys are written by those names.
using Fortune = AttributeSystems::Attribute::LifeTimeType;

// Keys and weights are parallel lists: position i in one belongs to position i in the other.
class Controller : public UnstableWeightSystem<Fortune>::IController {
public:
    std::vector<Fortune> keys{Fortune::None, Fortune::UseTime, Fortune::StartPhase};
    std::vector<float> weights;
    int saves = 0;
    std::vector<float>& Weights() override { return weights; }
    void SaveWeights() override { ++saves; }
    Fortune FromIndex(int32_t index) override {
        // Checked before the cast, since -1 as a size_t would become a huge index.
        Core::CheckIndex(index, keys.size());
        return keys[static_cast<size_t>(index)];
    }
    int32_t ToIndex(const Fortune& type) override {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == type) return static_cast<int32_t>(i);
        return -1;
    }
};

TEST(UnstableWeightSystem, ChangesSaveAndPicksGoThroughTheController) {
    Controller c;
    UnstableWeightSystem<Fortune> system(c);
    EXPECT_EQ(system.ToString(), "sum: 0\n");
    system.AddIntoSourceList(std::vector<float>{1, 2});
    system.AddIntoSourceList(std::vector<float>{3});
    EXPECT_EQ(c.weights, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(c.saves, 2);

    system.Change(Fortune::UseTime, [](float w) { return w; });
    system.Change(2, [](float w) { return w * 2; });
    EXPECT_EQ(c.saves, 4);  // saved on every change, also an unchanged one
    EXPECT_EQ(system.GetWeightValue(Fortune::StartPhase), 6.0f);
    EXPECT_EQ(system.ToString(), "None: 1\nUseTime: 2\nStartPhase: 6\nsum: 9\n");

    c.keys.pop_back();  // Odd is no longer known
    // ToIndex now answers -1 for this key; the change has to fail before the save, so the count
    // stays at 4.
    EXPECT_THROW(system.Change(Fortune::StartPhase, [](float) { return 0.0f; }), platform::Exception);
    EXPECT_EQ(c.saves, 4);
    c.keys.push_back(Fortune::StartPhase);

    platform::RandomStream s(2647165156u);  // a double draw of 0.616 over a total of 9
    // 0.616 * 9 is about 5.54, past the running sum of 3 for the first two keys and inside
    // StartPhase's range of 3 to 9.
    EXPECT_EQ(system.GetRandomFromList(s), Fortune::StartPhase);
    EXPECT_EQ(s.state, 322289428u);  // two steps
    platform::RandomStream f(2647165156u);
    // The predicate names the index to leave out: without 2, weights 1 and 2 remain.
    EXPECT_EQ(system.GetRandomFromList([](int32_t i) { return i == 2; }, f), Fortune::UseTime);
    EXPECT_EQ(f.state, 375234382u);  // one step

    platform::testing::ScopedScriptedRandom random({0.5f, 1.5f});
    EXPECT_EQ(system.GetRandomFromList(), Fortune::None);
    // The list multiplies the held weights: 1*0, 2*1 and 6*0 total 2, and the draw of 1.5 falls to
    // UseTime.
    EXPECT_EQ(system.GetRandomFromList(std::vector<float>{0, 1, 0}), Fortune::UseTime);
    EXPECT_EQ(random->counters->lastFloatMax, 2.0f);
}

TEST(UnstableWeightElementSystem, PicksByHeldWeights) {
    UnstableWeightElementSystem<int32_t> system;
    system.AddIntoSources(std::vector<WeightElement<int32_t>>{{1, 1}, {2, 1}});
    platform::testing::ScopedScriptedRandom random({1.5f, 1.5f});
    EXPECT_EQ(system.GetRandomElement(), 2);
    // Element 1 weighs 1*3, the unlisted element 2 keeps its 1, so the total is 4 and 1.5 lands in
    // the first 3.
    EXPECT_EQ(system.GetRandomElement(std::vector<WeightElement<int32_t>>{{1, 3}}), 1);
    EXPECT_EQ(random->counters->lastFloatMax, 4.0f);
}

TEST(StageEventUnstableWeightSystem, ChangeWeight) {
    StageEventUnstableWeightSystem<char> system;
    const std::vector<UnstableWeightElement<char>> sources{{'A', 10, 2, 1}, {'B', 10, 1, 1}, {'C', 10, 3, 2}};
    system.SetSources(sources);
    system.ChangeWeight('A');
    EXPECT_EQ(system.Weights()[0], 8.0f);
    // B gains 1 * 1/3 and C gains 3 * 2/3 = 2, while A drops by 2.
    EXPECT_FLOAT_EQ(system.Weights()[1], 10.0f + 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(system.Weights()[2], 12.0f);
    const auto before = system.Weights();
    system.ChangeWeight('Z');
    EXPECT_EQ(system.Weights(), before);

    system.SetSources(std::vector<UnstableWeightElement<char>>{{'A', 5, 2, 1}});
    system.ChangeWeight('A');
    EXPECT_EQ(system.Weights(), (std::vector<float>{3}));

    system.SetSources(std::vector<UnstableWeightElement<char>>{{'A', 1, 1, 1}, {'A', 2, 1, 1}});
    EXPECT_EQ(system.Keys().size(), 2u);
    system.ChangeWeight('A');  // the later source holds the key
    EXPECT_EQ(system.Weights(), (std::vector<float>{1, 1}));
}

}  // namespace
}  // namespace Quendar::RandomGenerators::UnstableWeights
