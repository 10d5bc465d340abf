#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "config/values/lock_state.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "meta_ui/rewards/campaign/chapter_element.h"
#include "navigation/popup/base_popup.h"
#include "platform/delegate.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ContainerEconomy;
}
namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Frontend::UI::Popup {

// The campaign's chapter milestones: a row of three cards with the milestone worked towards in the
// middle, its rewards, the chapter's picture and either the claim or the condition still to meet.
// It reads no facade; the claim hands the middle milestone (chapter, day) to the state's callback.
class ChapterClearRewardPopup final : public Navigation::Popup::BasePopup {
public:
    using ChapterStates = std::shared_ptr<const std::vector<ChapterElement::State>>;
    using OnClickClaimCallback = platform::Delegate<std::pair<int32_t, int32_t>>;

    struct State : GameSystem::IPopupState {
        State() = default;
        State(ChapterStates chapterElementStates_, std::vector<Resource> rewards_, LockState lockState_,
              bool isClaim_, bool isMoving_, OnClickClaimCallback onClickClaim_)
            : chapterElementStates(std::move(chapterElementStates_)),
              rewards(std::move(rewards_)),
              lockState(lockState_),
              isClaim(isClaim_),
              isMoving(isMoving_),
              onClickClaim(std::move(onClickClaim_)) {}

        // Left to right; entry 1 is the milestone worked towards.
        ChapterStates chapterElementStates;
        std::vector<Resource> rewards;
        // Unlocked once the middle milestone's day is reached.
        LockState lockState = LockState::Locked;
        // True when no reached milestone waits to be claimed.
        bool isClaim = false;
        // After a claim: the row slides one card on.
        bool isMoving = false;
        OnClickClaimCallback onClickClaim;

        // Resources compare by kind alone: here the amounts count too.
        static bool SameRewards(const std::vector<Resource>& a, const std::vector<Resource>& b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!(a[i] == b[i]) || a[i].amount != b[i].amount) return false;
            return true;
        }
        // The card list by identity, the rewards in order, the callback as delegates compare.
        friend bool operator==(const State& a, const State& b) {
            return a.chapterElementStates == b.chapterElementStates && SameRewards(a.rewards, b.rewards) &&
                   a.lockState == b.lockState && a.isClaim == b.isClaim && a.isMoving == b.isMoving &&
                   a.onClickClaim == b.onClickClaim;
        }
    };

    struct Settings {
        platform::CanvasGroup* canvasGroup = nullptr;
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        platform::Button* buttonHide = nullptr;
        platform::Button* buttonBack = nullptr;
        platform::Button* buttonClaim = nullptr;
        platform::Image* imageIconChapter = nullptr;
        platform::SkeletonGraphic* skeletonChapter = nullptr;
        ContainerChapterElement* containerChapterElement = nullptr;
        ::Game::Widgets::ContainerEconomy* containerRewards = nullptr;
        platform::Text* textSurvive = nullptr;
    };
    Settings settings;

    static constexpr int32_t kMaxCellsPerRow = 4;
    static constexpr float kSkeletonFadeOut = 0.15f;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ChapterClearReward;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // Input off, filled again, the show motion replayed from where it stands, input on.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    // Always the middle card, whatever the sides show.
    void OnClickClaim();

    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupUIAsync(platform::CancellationToken token);
    platform::Task<> SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token);

    std::shared_ptr<State> _state;
};

}  // namespace Game::Frontend::UI::Popup
