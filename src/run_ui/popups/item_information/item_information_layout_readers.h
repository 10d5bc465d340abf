#pragma once

namespace Game::RunUI {

// The readers of the item information popup and its sections, with the rows they use:
// "ItemInformationPopup" ("rectContent", "alphaContent", the six "container…" sections,
// "btnHide"), "ItemInformationContainerItem" ("item"), "ContainerItemType" ("tooltipElements"),
// "ContainerKeyword" ("scrollRectKeyword", "keywordPrefab", "rectContainerKeyword",
// "btnLinkedItem"), "ItemInformationContainerButton" (the three buttons, "purchaseCurrency", the
// three texts, "maskDetail"), "ContainerEnhancement" ("elementPrefab", "rectContainerEnhance"),
// "EnhancementElement", "ContainerTransformLinked" ("itemIcon") and "ItemTransformElement";
// every section also takes "rectContent" and "alphaContent". Repeatable.
void RegisterItemInformationLayoutReaders();

inline constexpr const char* kItemInformationPopupAddress = "layouts/popups/item_information";

}  // namespace Game::RunUI
