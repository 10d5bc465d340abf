/*
 * Checks layer lookups, masks built from names, and the reduction of a mask to one layer, alone
 * and applied to a small node tree.
 */
#include "platform/physics/layer_mask.h"

#include <gtest/gtest.h>

#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

TEST(LayerMaskTest, NamesMasksAndTheLayerOfAMask) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // The name table is static, so this name stays for later tests in the same process.
    LayerMask::SetLayerName(9, "Claw");
    // Bit 9 (0x200) for "Claw" plus bit 0 for "Default".
    EXPECT_EQ(LayerMask::GetMask({"Default", "Claw"}).value, 0x201u);
    EXPECT_THROW(LayerMask::GetMask({"Nowhere"}), Exception);
    EXPECT_THROW(LayerMask::SetLayerName(5, "Other"), Exception);
    EXPECT_EQ(LayerMask::LayerOf(LayerMask()), 0);
    EXPECT_EQ(LayerMask::LayerOf(LayerMask(0b1100)), 2);
    EXPECT_EQ(LayerMask::LayerOf(LayerMask(0x80000000u)), 31);
}

TEST(LayerMaskTest, SetLayerRecursivelyTakesTheLowestBitAndIgnoresAMissingObject) {
    FrameLoop::ResetForTesting();
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    SetLayerRecursively(nullptr, LayerMask(0b1000));
    // Bits 3 and 4 are set; the lower one wins.
    SetLayerRecursively(root, LayerMask(0b11000));
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(child->layer(), 3);
    // An empty mask means layer 0, so this moves the nodes back from 3.
    SetLayerRecursively(root, LayerMask());
    EXPECT_EQ(child->layer(), 0);
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform
