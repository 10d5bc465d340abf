#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/types/meta_resource_kinds.h"
#include "config/types/rarity.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "kit/ui/tooltip_types.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/resource_operations.h"

namespace platform {
class RectTransform;
}

namespace Game::RetentionLayer {

// The obtain-reward popup's set-up: what it shows and what runs when the player closes it.
struct ObtainRewardPopup {
    // The close callback. Functions have no equality of their own, so it compares by the callable
    // it was made from: copies are equal, separately made callbacks are not.
    class OnClose {
    public:
        using Function = std::function<platform::Task<>(platform::CancellationToken)>;
        OnClose() = default;
        OnClose(std::nullptr_t) {}  // NOLINT: none, as a std::function would take it
        template <class F>
        requires std::is_invocable_r_v<platform::Task<>, F&, platform::CancellationToken> &&
            (!std::is_same_v<std::decay_t<F>, OnClose>)OnClose(F f) {  // NOLINT: from any callable
            if constexpr (std::is_pointer_v<F> || std::is_same_v<F, Function>) {
                if (!static_cast<bool>(f)) return;
            }
            fn_ = std::make_shared<Function>(std::move(f));
        }
        explicit operator bool() const noexcept { return fn_ && *fn_; }
        // None: done at once.
        platform::Task<> operator()(platform::CancellationToken token) const {
            if (!*this) return platform::CompletedTask();
            return (*fn_)(token);
        }
        friend bool operator==(const OnClose& a, const OnClose& b) noexcept { return a.fn_ == b.fn_; }

    private:
        std::shared_ptr<Function> fn_;
    };
    // Equal when the lists are equal element by element and the callback is the same one.
    struct State final : GameSystem::IPopupState {
        State(std::vector<Resource> resources_, OnClose onClose_)
            : resources(std::move(resources_)), onClose(std::move(onClose_)) {}
        std::vector<Resource> resources;
        OnClose onClose;
        friend bool operator==(const State& a, const State& b) {
            return a.resources == b.resources && a.onClose == b.onClose;
        }
    };
};

}  // namespace Game::RetentionLayer

namespace Game::RetentionLayer::Economy::GResources::Models {

struct ResourceCollectionExtensions {
    // Below 1 ignored; the same kind already listed takes the amount (keeping its place, type and
    // id); otherwise appended.
    static void AddOrMergeAmount(std::vector<Resource>& list, const Resource& additional);
    // Every amount merged by kind (those below 1 too), then in the wallet's default order.
    static std::vector<Resource> MergeThenSort(const std::vector<Resource>& items);
};

struct Factory {
    static Resource Convert(const Resource& resource) { return resource; }
};

}  // namespace Game::RetentionLayer::Economy::GResources::Models

namespace Game::RetentionLayer::Economy::GResources::Operations {

// How the meta game hands resources to the player and shows them.
class ResourceOperations {
public:
    using OnClose = ObtainRewardPopup::OnClose;

    // A screen that can take a grant at once.
    class IGainingResourceListener {
    public:
        virtual ~IGainingResourceListener() = default;
        virtual bool CanClaimProfitsImmediately(const std::string& key) = 0;
        virtual void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) {
            (void)key;
            (void)resources;
        }
    };

    ResourceOperations() = delete;

    // Calls into features built above the grants; empty means the feature is not there.
    struct Links {
        // Previews an equipment resource (config id and rarity in its id) in the item popup.
        inline static std::function<void(const Resource&)> showEquipmentPreview;
    };

    // The listener becomes the topmost, listed once.
    static void RegisterGainingResourceListener(IGainingResourceListener* listener);
    static void UnregisterGainingResourceListener(IGainingResourceListener* listener);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        listeners_.clear();
    }
#endif

    // Only the topmost listener is asked. It takes the grant: the wallet gets it (one save), the
    // merged list is shown, then the listener is told (an empty list: only told). Otherwise (none,
    // or it refuses) the grant becomes a 7-day "#system" mail titled with the key and the wallet
    // is untouched. A failing popup faults the task with the grant kept.
    static platform::Task<> GiveResourcesAsync(std::string key, std::vector<Resource> resources,
                                               OnClose onClose, platform::CancellationToken token);
    static platform::Task<> ShowRewardsAsync(Resource resource, OnClose onClose,
                                             platform::CancellationToken token);
    static platform::Task<> ShowMergedRewardsAsync(std::vector<Resource> resources, OnClose onClose,
                                                   platform::CancellationToken token);
    // Empty: done at once, nothing shown, onClose never called. Otherwise done once the
    // obtain-reward popup is shown.
    static platform::Task<> ShowRewardsAsync(std::vector<Resource> resources, OnClose onClose,
                                             platform::CancellationToken token);
    static std::vector<Resource> Merge(const std::vector<Resource>& resources);

    // The tooltip's title and description, from "RetentionUILocalize".
    static std::pair<std::string, std::string> GetResourceTooltipTexts(const Resource& resource);
    // The same as the economy tooltip's row.
    static GameSystem::EconomyTooltipElementState GetResourceTooltip(const Resource& resource);
    // The display rarity; a chest key outside the table raises an argument-out-of-range error.
    static Rarity GetRarity(const Resource& resource);

    static constexpr const char* PROCESSOR_NOT_SET = "Processor not set";
    static constexpr float INFO_OFFSET = 24;
    // Opens the resource's tooltip above the processor's rectangle (equipment opens its preview
    // instead). The processor is handed to the tooltip controller first: its refusal hides the
    // tooltip and is returned; a null processor is "Processor not set". The show is not awaited.
    static Quendar::Core::Result<> TryShowInfo(int32_t index, const Resource& resource,
                                               Quendar::Core::Utils::ITooltipProcessor* processor);
    static void ShowInfo(int32_t index, const Resource& resource,
                         Quendar::Core::Utils::ITooltipProcessor* processor);
    // Clears the tooltip controller's processor and hides the economy tooltip.
    static void HideInfo();
    // The tooltip's opening above `rect`: upper-centre, with the arrow.
    static std::shared_ptr<const GameSystem::EconomyTooltipState> EconomyInfoState(
        const Resource& resource, const platform::RectTransform& rect);
    static constexpr int32_t kUpperCentre = 1;

    static Quendar::Core::TickSpan GetNextWithdrawnDuration(StaminaType type);
    static Quendar::Core::TickSpan GetFullWithdrawnDuration(StaminaType type);

private:
    inline static std::vector<IGainingResourceListener*> listeners_;
};

// The run's view of the grants display, over ResourceOperations.
class RunResourceOperations final : public GameSystem::IResourceOperations {
public:
    platform::Task<> ShowMergedRewardsAsync(std::vector<Resource> resources, std::function<void()> onClose,
                                            platform::CancellationToken token) override;
    GameSystem::EconomyTooltipElementState GetResourceTooltip(const Resource& resource) override;
    Quendar::Core::Result<> TryShowInfo(int32_t index, const Resource& resource,
                                        Quendar::Core::Utils::ITooltipProcessor* processor,
                                        Widgets::IElementHighlight* highlight) override;
    void ShowInfo(int32_t index, const Resource& resource, Quendar::Core::Utils::ITooltipProcessor* processor,
                  Widgets::IElementHighlight* highlight = nullptr) override;
    void HideInfo() override;
};

}  // namespace Game::RetentionLayer::Economy::GResources::Operations
