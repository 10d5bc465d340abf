#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/types/enemy_types.h"
#include "platform/enums/enum.h"
#include "run/entities/enemy_entity.h"

namespace Game {

// The six-slot enemy board; bit i of the mask is slot i.
class Formation {
public:
    static constexpr uint8_t FULL_BOARD_MASK = 63;
    static constexpr uint8_t ONE_FRONT_TWO_BACK_MASK = 21;
    static constexpr uint8_t TWO_FRONT_ONE_BACK_MASK = 42;
    static constexpr uint8_t FRONT_MASK = 7;
    static constexpr uint8_t BACK_LINE_MASK = 56;
    static constexpr int32_t MAX_SIZE = 6;

    Formation() : entities(MAX_SIZE) {}
    // Takes the board and sets the bit of every enemy's own `index` (its field, not its
    // position in the list); the type is not stored. A list of other than six is padded or cut.
    Formation(std::vector<std::shared_ptr<EnemyEntity>> entities, FormationType formationType);

    // The enemy in slot index mod 6.
    const std::shared_ptr<EnemyEntity>& operator[](int32_t index) const;
    // Slot 0..5, else an IndexOutOfRange error.
    void Set(int32_t index, std::shared_ptr<EnemyEntity> entity);
    bool ClearAt(int32_t index, EntityId entityGuid);
    static bool IsFrontRow(int32_t index) { return index >= 0 && index <= 2; }
    // Mask and slot indices from the occupied slots (after reading).
    void RebuildFromSlots();

    std::vector<std::shared_ptr<EnemyEntity>> entities;  // always six slots
    std::vector<std::shared_ptr<Entity>> deadEntities;
    uint8_t mask = 0;
    FormationType formationType = FormationType::OneFrontTwoBack;
};

enum class Direction : uint8_t {
    Left = 0,
    UpperLeft = 1,
    Up = 2,
    UpperRight = 3,
    Right = 4,
    BottomRight = 5,
    Down = 6,
    BottomLeft = 7,
    Middle = 8
};
ENUM_NAMES(Direction, Left, UpperLeft, Up, UpperRight, Right, BottomRight, Down, BottomLeft, Middle)

struct FormationSelection {
    static const std::array<std::array<int32_t, 5>, 6> ClosestIndex;
    static int32_t MoveSafeInBoard(int32_t index, Direction dir);
    static std::vector<int32_t> MoveManySafeInBoard(int32_t index, const std::vector<Direction>& dirs);
    static int32_t GetSafeInBoard(int32_t index) { return index >= 0 && index <= 5 ? index : -1; }
    static int32_t GetSafeHorizontallyInBoard(int32_t original, int32_t offset);
    static int32_t GetIndexOnSameColumn(int32_t original) {
        if (GetSafeInBoard(original) == -1) return -1;
        return original <= 2 ? original + 3 : original - 3;
    }
    static std::vector<int32_t> GetIndexOnSameRow(int32_t original);
};

struct SizeExtensions {
    // Raises ArgumentOutOfRange naming "size" for a value outside the enum.
    static float GetTopPointY(EnemySize size);
    static float GetMiddleHeight(EnemySize size) { return GetTopPointY(size) / 100.0f - 1.2f; }
};

}  // namespace Game
