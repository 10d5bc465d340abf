// Each meta record's storage, compiled once here: reading and writing a record's JSON is the
// heaviest code a record type instantiates, and every feature, fixture and test that binds one
// links to these instead of compiling its own.

#include "core/data/store_data_storage_impl.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/energy/energy_packs.h"
#include "meta/equipment/equipments_api.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/mailbox/mails_api.h"
#include "meta/offers/chapter_packs_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/offers/shops_api.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/talents/talents_api.h"
#include "meta/time/timers_api.h"

namespace Quendar::Core {

namespace Retention = Game::RetentionLayer;

// Each line below is an explicit instantiation definition: it emits the class's member functions
// into this object file. For that it needs the member definitions from the impl header and the
// complete record type, hence one meta header after another above. A record whose users see only
// the declarations must have a line here, or linking ends in undefined symbols.
template class StoreDataStorage<Retention::Campaigns::Data>;
template class StoreDataStorage<Retention::ChapterPacks::Data>;
template class StoreDataStorage<Retention::Economy::Inventories::PlayerInventory>;
template class StoreDataStorage<Retention::Experiences::Data>;
template class StoreDataStorage<Retention::Features::Data>;
template class StoreDataStorage<Retention::GachaSystems::Models::Data>;
// The idle reward test creates this same storage type by hand, and so links to the code emitted
// here.
template class StoreDataStorage<Retention::Idles::IdleData>;
template class StoreDataStorage<Retention::Mails::Data>;
template class StoreDataStorage<Retention::PrivilegeCards::Data>;
// Several records are plainly called Data and differ only by namespace, so the qualified name
// decides which storage is emitted. A type may be listed once only; a second definition for the
// same type is an error.
template class StoreDataStorage<Retention::Progressions::Classes::Data>;
template class StoreDataStorage<Retention::Progressions::Equipments::Data>;
template class StoreDataStorage<Retention::Progressions::Models::Data>;
template class StoreDataStorage<Retention::RotatingChestSystems::Data>;
template class StoreDataStorage<Retention::SevenDaysQuestSystems::Data>;
template class StoreDataStorage<Retention::Shops::Data>;
template class StoreDataStorage<Retention::Stamina::Data>;
template class StoreDataStorage<Retention::Timers::Data>;
template class StoreDataStorage<Retention::Tutorials::Data>;
template class StoreDataStorage<Retention::UserDataCollections::Data>;

}  // namespace Quendar::Core
