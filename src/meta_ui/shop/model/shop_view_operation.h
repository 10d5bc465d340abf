#pragma once

#include <memory>

namespace Game::MetaUI::Shop {

// The shop's models of one visit, built anew on every set-up of the shop view and disposed when it
// hides. The view is their only owner; its tabs get them in their set-ups.
class ShopViewOperation {
public:
    class EquipmentChest;
    class TopUp;
    class Pack;

    ShopViewOperation() = delete;

    // New models in place of the earlier ones; the pack model fetches its collection state.
    static void Initialize();
    // The chest model, then the top-up model. The pack model is never disposed; an unset model is
    // skipped.
    static void Dispose();

    static const std::shared_ptr<EquipmentChest>& m_EquipmentChest() noexcept { return equipmentChest_; }
    static const std::shared_ptr<TopUp>& m_TopUp() noexcept { return topUp_; }
    static const std::shared_ptr<Pack>& m_Pack() noexcept { return pack_; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    inline static std::shared_ptr<EquipmentChest> equipmentChest_;
    inline static std::shared_ptr<TopUp> topUp_;
    inline static std::shared_ptr<Pack> pack_;
};

}  // namespace Game::MetaUI::Shop
