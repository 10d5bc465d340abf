/*
 * Connects each equipment skill class to the string key it is looked up by, through the type
 * binder. A skill that only reacts to events is registered as IPassiveLogic. One whose bonus must
 * also show in the totals before a run is registered as IPredictiveStatLogic too, under the same
 * key. Callers then ask for an interface and a key and never name the class, so the registration
 * has to run before the first lookup.
 */
#include "config/binding/bound_interfaces.h"
#include "content/passives/equipment_skills/equipment_skills.h"

namespace Game::Passives::EquipmentSkills {

namespace {

// Registers one class under both interfaces with a single KEY, so the battle bonus and the pre-run
// prediction are found by the same string and cannot drift apart. Skill needs a static KEY and has
// to fit both interfaces. A skill registered only as IPassiveLogic would still be bound for
// battle, but a lookup of its IPredictiveStatLogic would not find it.
template <class Skill>
void BindPredictive() {
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<Skill>(Skill::KEY);
    Quendar::Core::TypeBinder::Binder<IPredictiveStatLogic>::Register<Skill>(Skill::KEY);
}

}  // namespace

// The ids 3001 to 3064 each appear exactly once across the groups below, though not in numeric
// order. When adding a skill, put it in the group that matches the interfaces it implements. The
// class and its KEY are written separately on most lines, so both have to be changed together when
// a line is copied.
void RegisterEquipmentSkillBindings() {
    // These sixteen ids are the same ones as the rows of kPredictive in the predictive skills
    // test, which looks up each by key as IPredictiveStatLogic and checks its bonus. A skill added
    // here needs a row there to be covered.
    BindPredictive<EquipmentSkill_3001>();
    BindPredictive<EquipmentSkill_3002>();
    BindPredictive<EquipmentSkill_3003>();
    BindPredictive<EquipmentSkill_3004>();
    BindPredictive<EquipmentSkill_3005>();
    BindPredictive<EquipmentSkill_3006>();
    BindPredictive<EquipmentSkill_3007>();
    BindPredictive<EquipmentSkill_3013>();
    BindPredictive<EquipmentSkill_3035>();
    BindPredictive<EquipmentSkill_3036>();
    BindPredictive<EquipmentSkill_3037>();
    BindPredictive<EquipmentSkill_3038>();
    BindPredictive<EquipmentSkill_3039>();
    BindPredictive<EquipmentSkill_3054>();
    BindPredictive<EquipmentSkill_3055>();
    BindPredictive<EquipmentSkill_3056>();
    // From here on only IPassiveLogic is bound, so these skills offer no pre-run prediction. The
    // tests expect 3008, bound this way, to be carried into the run by CollectRunSkills(true),
    // while 3054, bound both ways, is left out there.
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3008>(EquipmentSkill_3008::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3009>(EquipmentSkill_3009::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3011>(EquipmentSkill_3011::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3015>(EquipmentSkill_3015::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3016>(EquipmentSkill_3016::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3020>(EquipmentSkill_3020::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3021>(EquipmentSkill_3021::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3023>(EquipmentSkill_3023::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3024>(EquipmentSkill_3024::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3025>(EquipmentSkill_3025::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3026>(EquipmentSkill_3026::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3027>(EquipmentSkill_3027::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3028>(EquipmentSkill_3028::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3029>(EquipmentSkill_3029::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3034>(EquipmentSkill_3034::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3040>(EquipmentSkill_3040::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3046>(EquipmentSkill_3046::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3047>(EquipmentSkill_3047::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3048>(EquipmentSkill_3048::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3049>(EquipmentSkill_3049::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3057>(EquipmentSkill_3057::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3058>(EquipmentSkill_3058::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3059>(EquipmentSkill_3059::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3060>(EquipmentSkill_3060::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3063>(EquipmentSkill_3063::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3064>(EquipmentSkill_3064::KEY);
    // The skills from here to the end of the list have their IsValidContext and TryInvoke in
    // run_skills.cpp. They change run data such as currencies, stage event records, claw tokens
    // and item trigger counts.
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3010>(EquipmentSkill_3010::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3012>(EquipmentSkill_3012::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3014>(EquipmentSkill_3014::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3017>(EquipmentSkill_3017::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3018>(EquipmentSkill_3018::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3019>(EquipmentSkill_3019::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3022>(EquipmentSkill_3022::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3030>(EquipmentSkill_3030::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3031>(EquipmentSkill_3031::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3032>(EquipmentSkill_3032::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3033>(EquipmentSkill_3033::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3041>(EquipmentSkill_3041::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3042>(EquipmentSkill_3042::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3043>(EquipmentSkill_3043::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3044>(EquipmentSkill_3044::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3045>(EquipmentSkill_3045::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3050>(EquipmentSkill_3050::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3051>(EquipmentSkill_3051::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3052>(EquipmentSkill_3052::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3053>(EquipmentSkill_3053::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3061>(EquipmentSkill_3061::KEY);
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EquipmentSkill_3062>(EquipmentSkill_3062::KEY);
}

}  // namespace Game::Passives::EquipmentSkills
