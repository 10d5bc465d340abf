#pragma once

// The main menu's set-up with the real popup controller holding the storage, cache, resource
// information and obtained-rewards popups, the cache tables installed (the shipped ones unless a
// case writes its own), and the shared random source scripted: what the cache and storage tests
// share.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "meta_ui/shop/caches/cache_popup.h"
#include "meta_ui/shop/caches/storage_popup.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/popup/popup_controller.h"
#include "platform/random/shared_random.h"

namespace Game::MetaUI::Shop::Testing {

// Hands out the values given, in order, as the draws' random numbers (then the upper bound).
class ScriptedRandom final : public platform::ISharedRandomSource {
public:
    explicit ScriptedRandom(std::shared_ptr<std::deque<float>> values) : values_(std::move(values)) {}
    float Range(float min, float max) override;
    int32_t Range(int32_t min, int32_t max) override { return min < max ? min : max; }

private:
    std::shared_ptr<std::deque<float>> values_;
};

class CacheFixture : public Home::Testing::MainMenuFixture {
protected:
    using Index = Navigation::Popup::PopupIndex;
    using Style = CachePopup::UIStyle;

    void SetUp() override;
    void TearDown() override;

    // Replaces a cache table: the header is added. Empty: the shipped text.
    static void InstallCacheTables(const std::string& randomRows, const std::string& selectionRows);
    static std::string ShippedRows(const std::string& table);
    // Caches added to the wallet (which marks them new).
    static void GiveCaches(RetentionLayer::CacheType kind, int32_t amount);
    static int32_t Owned(ResourceType type, const Id& id);

    template <class T>
    T* Loaded(Index index) {
        T* popup = nullptr;
        popups->TryGetPopup(index, popup);
        return popup;
    }
    Index Top() const { return popups->GetTopPopup(); }
    bool OnStack(Index index) const;
    // The resources the obtained-rewards popup on top shows, and whether it has a close callback.
    std::vector<Resource> RewardsShown(bool* hasClose = nullptr) const;
    std::vector<std::string> Toasts() const;

    StoragePopup* OpenStorage();
    CachePopup* OpenCacheFromStorage(RetentionLayer::CacheType kind);
    void Hide(Index index, int frames = 30);
    void TapNode(platform::GameObject& node, int frames = 2);
    // A press held for the frames given, then released.
    void Hold(platform::GameObject& node, int frames);
    // The visible cell of entry `index` in a grid (null when it is not on screen).
    static ::Game::Widgets::EconomyElement* CellOf(::Game::Widgets::ContainerEconomy& grid, int32_t index);
    static std::vector<std::string> CellTexts(::Game::Widgets::ContainerEconomy& grid);

    std::shared_ptr<std::deque<float>> draws = std::make_shared<std::deque<float>>();
    Navigation::Common::Testing::ShippedPopupRoot shipped;
    Navigation::Popup::PopupController* popups = nullptr;
};

}  // namespace Game::MetaUI::Shop::Testing
