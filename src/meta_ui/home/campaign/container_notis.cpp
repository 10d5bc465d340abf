/*
 * Keeps the bar's red dots in step with the meta game's reactive flags, one or two flags to a dot.
 * A setup first ends the bindings of the one before, then binds the ungated dots at once and
 * leaves the idle and seven-day dots to bind when their feature turns active. All subscriptions
 * sit in one shared list, and clearing it ends them. Hiding and destruction clear it the same way,
 * so repeated setups do not pile up bindings.
 */
#include "meta_ui/home/campaign/container_notis.h"

#include <optional>
#include <utility>

#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "run/services/ports/campaign_links.h"

namespace Game::MetaUI::Home {
namespace {

using Noti = RetentionLayer::Notification::NotiSystem;
using Flag = platform::ReactiveProperty<bool>;
using Bindings = std::vector<platform::Subscription>;

// A dot shown while either flag holds, recomputed on a change of either; the flags tell their
// current value when bound, so the dot is right at once. A missing second flag counts as false.
void BindEither(Bindings& into, Flag& first, Flag* second, std::function<void(bool)> show) {
    // Both callbacks share this pair, so a change of one flag is combined with the last value of
    // the other: with first true, second going false still shows the dot.
    auto values = std::make_shared<std::pair<bool, bool>>(false, false);
    into.push_back(first.Subscribe([values, show](bool on) {
        values->first = on;
        show(values->first || values->second);
    }));
    // Bound after the first flag, whose callback has by then shown the dot with second taken as
    // false; this binding corrects it within the same call.
    if (second)
        into.push_back(second->Subscribe([values, show](bool on) {
            values->second = on;
            show(values->first || values->second);
        }));
}

// Binds `bind` at the first Active status of the feature; until then the dot keeps its look.
void BindWhenActive(const std::shared_ptr<Bindings>& bindings, RetentionLayer::FeaturesType feature,
                    std::function<void(Bindings&)> bind) {
    // Held weakly, so a callback that fires after Dispose has dropped the list binds nothing
    // instead of keeping the list alive.
    std::weak_ptr<Bindings> weak = bindings;
    // Without this mark a repeated Active status would subscribe the same dot again.
    auto bound = std::make_shared<bool>(false);
    bindings->push_back(RetentionLayer::Features::API::WhenActive(feature, [weak, bound, bind] {
        auto live = weak.lock();
        if (!live || *bound) return;
        *bound = true;
        bind(*live);
    }));
}

}  // namespace

void ContainerNotis::Show(platform::Image* dot, bool on) {
    if (dot) dot->gameObject().SetActive(on);
}

void ContainerNotis::Dispose() {
    // A fresh list: a late binding still running for the old one adds to that one, which ends.
    auto old = std::move(_disposable);
    _disposable = std::make_shared<Bindings>();
    // Cleared explicitly, because a late callback may hold the list at this moment and dropping
    // `old` alone would then not end the subscriptions.
    old->clear();
}

platform::Task<> ContainerNotis::SetupAsync(platform::CancellationToken) {
    Dispose();
    // Taken after Dispose, which replaces the list; a reference taken earlier would name the old
    // one.
    auto& bindings = *_disposable;
    // The callbacks capture a bare `this`, so they must not outlive the component; OnDestroy
    // disposes for that reason.
    BindWhenActive(_disposable, RetentionLayer::FeaturesType::UnlockIdleReward, [this](Bindings& into) {
        BindEither(into, Noti::Idles::TimerFinishProperty(), &Noti::Idles::HasQuickClaimEnergy(),
                   [this](bool on) { UpdateNotiIdleReward(on); });
    });
    BindEither(bindings, Noti::Campaigns::HasClaimedMileStonesProperty(), nullptr,
               [this](bool on) { UpdateNotiChapterReward(on); });
    // The link and the property it returns may both be missing; the drawer dot then follows the
    // inventories alone. It is read once per setup, so a link filled later counts from the next
    // setup.
    Flag* mail = GameSystem::CampaignLinks::mailHasNotiProperty
                     ? GameSystem::CampaignLinks::mailHasNotiProperty()
                     : nullptr;
    BindEither(bindings, Noti::Inventories::HasNotiProperty(), mail,
               [this](bool on) { UpdateNotiDrawer(on); });
    BindEither(bindings, Noti::PrivilegeCards::HasDailyRewardsProperty(), nullptr,
               [this](bool on) { UpdateNotiPrivilegeCard(on); });
    BindWhenActive(_disposable, RetentionLayer::FeaturesType::UnlockSevenDaysQuest, [this](Bindings& into) {
        BindEither(into, Noti::SevenDaysQuests::HasUnclaimedQuestProperty(),
                   &Noti::SevenDaysQuests::HasRewardProperty(), [this](bool on) { UpdateNotiSevenDay(on); });
    });
    co_return;
}

platform::Task<> ContainerNotis::HideAsync(platform::CancellationToken) {
    Dispose();
    co_return;
}

void ContainerNotis::OnDestroy() {
    Dispose();
}

// The copy gets its own empty list and follows nothing until its own setup. Its dots still point
// at the original's images until RemapReferences maps them.
std::shared_ptr<platform::Component> ContainerNotis::Clone() const {
    auto copy = std::make_shared<ContainerNotis>();
    copy->imageNotiIdleReward = imageNotiIdleReward;
    copy->imageNotiChapterReward = imageNotiChapterReward;
    copy->imageNotiDrawer = imageNotiDrawer;
    copy->imageNotiPrivilegeCard = imageNotiPrivilegeCard;
    copy->imageNotiSevenDay = imageNotiSevenDay;
    return copy;
}

void ContainerNotis::RemapReferences(const platform::CloneMap& map) {
    imageNotiIdleReward = map.MapComponent(imageNotiIdleReward);
    imageNotiChapterReward = map.MapComponent(imageNotiChapterReward);
    imageNotiDrawer = map.MapComponent(imageNotiDrawer);
    imageNotiPrivilegeCard = map.MapComponent(imageNotiPrivilegeCard);
    imageNotiSevenDay = map.MapComponent(imageNotiSevenDay);
}

}  // namespace Game::MetaUI::Home
