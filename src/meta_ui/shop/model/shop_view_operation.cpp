/*
 * Creates the shop's three shared models and disposes the two that need it; Dispose keeps the
 * pointers, so the models stay reachable until replaced.
 */
#include "meta_ui/shop/model/shop_view_operation.h"

#include "meta_ui/shop/model/equipment_chest_model.h"
#include "meta_ui/shop/model/pack_model.h"
#include "meta_ui/shop/model/top_up_model.h"

namespace Game::MetaUI::Shop {

void ShopViewOperation::Initialize() {
    // All three are built before any is stored, so a throwing constructor leaves the earlier set
    // in place.
    auto chest = std::make_shared<EquipmentChest>();
    auto topUp = std::make_shared<TopUp>();
    auto pack = std::make_shared<Pack>();
    pack->FetchPackCollectionState();
    equipmentChest_ = std::move(chest);
    topUp_ = std::move(topUp);
    pack_ = std::move(pack);
}

void ShopViewOperation::Dispose() {
    if (equipmentChest_) equipmentChest_->Dispose();
    if (topUp_) topUp_->Dispose();
}

#ifndef CLAWRUN_RELEASE
void ShopViewOperation::ResetForTesting() {
    equipmentChest_.reset();
    topUp_.reset();
    pack_.reset();
}
#endif

}  // namespace Game::MetaUI::Shop
