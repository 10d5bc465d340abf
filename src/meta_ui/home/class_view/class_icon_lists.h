/*
 * Declares the rows, icons, collections and containers of the class view's two lists, with one set
 * of types for items and a matching one for perks. A row state adds the class level and the unlock
 * level to the widgets' icon state, and the icon element compares the two to set its lock marks. A
 * container keeps the last state it was given and the rows built from it. The two sets follow the
 * same pattern, so a change to the lock rule or to copying usually concerns both.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "config/values/id.h"
#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"
#include "widgets/base/i_ui_collection_element.h"
#include "widgets/container_item.h"
#include "widgets/container_perk.h"
#include "widgets/icon_grid.h"
#include "widgets/icon_row_collection.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"

namespace platform {
class Text;
}  // namespace platform

namespace Game::MetaUI::Home::Items {

// An item icon with the class level that opens the item in a run.
class ClassItemIconElementState : public ::Game::Widgets::ItemIconElementState {
public:
    // A default state has both levels at 0, which counts as open because 0 is not below 0.
    ClassItemIconElementState() = default;
    // Takes the finished widgets' state by value and moves it in, so only the two levels are added
    // on top.
    ClassItemIconElementState(::Game::Widgets::ItemIconElementState base, int32_t classLevel,
                              int32_t unlockLevel)
        : ::Game::Widgets::ItemIconElementState(std::move(base)),
          classLevel(classLevel),
          unlockLevel(unlockLevel) {}

    // The level the player has reached in the shown class. The icon is locked while this is below
    // unlockLevel.
    int32_t classLevel = 0;
    int32_t unlockLevel = 0;

    // The casts select the base comparison; without them the operator would call itself without
    // end. The levels count too, so a row whose class has gained a level differs from the earlier
    // one even with the same item.
    friend bool operator==(const ClassItemIconElementState& a, const ClassItemIconElementState& b) {
        return static_cast<const ::Game::Widgets::ItemIconElementState&>(a) ==
                   static_cast<const ::Game::Widgets::ItemIconElementState&>(b) &&
               a.classLevel == b.classLevel && a.unlockLevel == b.unlockLevel;
    }
};

// The item icon of the class view's item list: the lock marks, then the item icon itself. An item
// without a table row shows empty pictures.
class ClassItemIconElement final : public ::Game::Widgets::ItemIconElement,
                                   public ::Game::Widgets::IUICollectionElement<ClassItemIconElementState> {
public:
    using State = ClassItemIconElementState;

    // Shows the level needed while the item is locked. It may be null, and then the darkening
    // alone marks the lock.
    platform::Text* textLevel = nullptr;

    // This and the next three overrides pass straight on to the item icon, so the collection
    // drives the same start, show and hide as a plain item icon.
    bool IsInitialized() const override { return ItemIconElement::IsInitialized(); }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override {
        return ItemIconElement::InitializeAsync(std::move(token));
    }
    platform::Task<> Show(platform::CancellationToken token) override {
        return ItemIconElement::Show(std::move(token));
    }
    platform::Task<> Hide(platform::CancellationToken token) override {
        return ItemIconElement::Hide(std::move(token));
    }
    using ItemIconElement::SetupAsync;
    // Declaring this overload would hide the base's SetupAsync; the using line above keeps both
    // callable.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    // Changes the darkening and the label only. The stored class state stays as it was, so
    // classState() does not reflect levels passed here directly.
    void SetupLockState(int32_t classLevel, int32_t unlockLevel);

    // The state from the last SetupAsync, or a default one before the first.
    const State& classState() const noexcept { return _classState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _classState;
};

// Ties the item row state to its icon type; what it adds itself is copying and remapping.
class ClassItemIconCollection final
    : public ::Game::Widgets::IconRowCollection<ClassItemIconElementState, ClassItemIconElement> {
public:
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The class view's item list: the given entities in the given order, each with the class level
// that opens it.
class ContainerItem final
    : public ::Game::Widgets::IconGrid<ClassItemIconElementState, ClassItemIconCollection>,
      public Quendar::Core::IAsyncInitializable {
public:
    // classId decides whose unlock levels are looked up, and classLevel is what they are compared
    // with. The entities and the click callback go to the widgets' state.
    struct State : ::Game::Widgets::ContainerItemState {
        int32_t classId = 0;
        int32_t classLevel = 0;

        State() = default;
        State(const ItemList& entities, int32_t classId, int32_t classLevel, bool isShowMotion,
              OnClickItem onClickItem)
            : ::Game::Widgets::ContainerItemState(entities, isShowMotion, std::move(onClickItem)),
              classId(classId),
              classLevel(classLevel) {}
    };

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Works on the class id and level of the stored state. Called without SetupAsync, it uses
    // those of the previous setup, or 0 for both if there was none.
    void LoadData(const std::vector<::Game::Widgets::ItemIconElementState>& items,
                  const State::OnClickItem& onClickItem);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    // Cleared and refilled on each load, in the same order as the items of the state.
    std::vector<ClassItemIconElementState> _rows;
};

}  // namespace Game::MetaUI::Home::Items

namespace Game::MetaUI::Home::Perk {

// A perk tile with the class level that opens the perk in a run.
class ClassPerkIconElementState : public ::Game::Widgets::PerkIconElementState {
public:
    // As with items, the default levels of 0 and 0 mean open.
    ClassPerkIconElementState() = default;
    ClassPerkIconElementState(::Game::Widgets::PerkIconElementState base, int32_t classLevel,
                              int32_t unlockLevel)
        : ::Game::Widgets::PerkIconElementState(std::move(base)),
          classLevel(classLevel),
          unlockLevel(unlockLevel) {}

    // Compared with unlockLevel in the same way as for items: level 2 against unlock level 3 is
    // locked, 3 against 3 is open.
    int32_t classLevel = 0;
    int32_t unlockLevel = 0;

    // Compares the base parts through casts for the same reason as the item state, then both
    // levels.
    friend bool operator==(const ClassPerkIconElementState& a, const ClassPerkIconElementState& b) {
        return static_cast<const ::Game::Widgets::PerkIconElementState&>(a) ==
                   static_cast<const ::Game::Widgets::PerkIconElementState&>(b) &&
               a.classLevel == b.classLevel && a.unlockLevel == b.unlockLevel;
    }
};

// The perk counterpart of ClassItemIconElement. It has no branch of its own for a perk without a
// table row.
class ClassPerkIconElement final : public ::Game::Widgets::PerkIconElement,
                                   public ::Game::Widgets::IUICollectionElement<ClassPerkIconElementState> {
public:
    using State = ClassPerkIconElementState;

    // Optional label with the level needed; it is hidden once the perk is open.
    platform::Text* textLevel = nullptr;

    bool IsInitialized() const override { return PerkIconElement::IsInitialized(); }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override {
        return PerkIconElement::InitializeAsync(std::move(token));
    }
    platform::Task<> Show(platform::CancellationToken token) override {
        return PerkIconElement::Show(std::move(token));
    }
    platform::Task<> Hide(platform::CancellationToken token) override {
        return PerkIconElement::Hide(std::move(token));
    }
    using PerkIconElement::SetupAsync;
    // The class version next to the base's overload, which the using line above keeps visible.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token) override;
    void SetupLockState(int32_t classLevel, int32_t unlockLevel);

    const State& classState() const noexcept { return _classState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // Not copied by Clone, so a cloned icon has to be set up before classState() means anything.
    State _classState;
};

// The perk row collection; unlike the item one it also overrides Traits.
class ClassPerkIconCollection final
    : public ::Game::Widgets::IconRowCollection<ClassPerkIconElementState, ClassPerkIconElement> {
public:
    ::Game::Widgets::IconRowTraits Traits() const override { return {true, true}; }
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The class view's perk list, ordered by the class level that opens each perk, lowest first; the
// order among perks of one level is not kept.
class ContainerPerk final
    : public ::Game::Widgets::IconGrid<ClassPerkIconElementState, ClassPerkIconCollection>,
      public Quendar::Core::IAsyncInitializable {
public:
    // Has no constructor of its own, so the caller fills it field by field and a field left out
    // keeps its default.
    struct State : ::Game::Widgets::ContainerPerkState {
        int32_t classId = 0;
        int32_t classLevel = 0;
    };

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Sets isShowMotion to true in the stored state, so state() can differ from what was passed
    // in.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Needs the stored state in the same way as the item list, and sorts the rows once all of them
    // are built.
    void LoadData(const std::vector<std::pair<Id, int32_t>>& perkList,
                  const ::Game::Widgets::IBaseIcon::ClickCallback& onClickItem);

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    // In ascending unlockLevel after LoadData, which need not be the order of the perks in the
    // state.
    std::vector<ClassPerkIconElementState> _perkIconElements;
};

}  // namespace Game::MetaUI::Home::Perk
