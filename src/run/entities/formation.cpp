/*
 * Keeps the six enemy slots in step with their occupancy mask and answers geometry questions about
 * the board. Slots 0 to 2 form the upper row and 3 to 5 the lower, so index % 3 is the column and
 * a step of 3 changes row. Set changes slot and mask together and ClearAt goes through it, while
 * RebuildFromSlots derives the mask anew from the slots. The selection functions work on bare
 * indices, with -1 for no slot, and never look at who occupies one.
 */
#include "run/entities/formation.h"

#include "core/utilities/index_error.h"
#include "core/utilities/math_helpers.h"
#include "platform/exception.h"

namespace Game {

Formation::Formation(std::vector<std::shared_ptr<EnemyEntity>> entities_, FormationType)
    : entities(std::move(entities_)) {
    // Sized before the scan, so an enemy cut off beyond the sixth place sets no bit. Enemies with
    // indices 0, 2 and 4 give 1 + 4 + 16 = 21, which is ONE_FRONT_TWO_BACK_MASK.
    entities.resize(MAX_SIZE);
    for (const auto& e : entities)
        if (e && e->index >= 0 && e->index < MAX_SIZE) mask |= static_cast<uint8_t>(1u << e->index);
}

const std::shared_ptr<EnemyEntity>& Formation::operator[](int32_t index) const {
    return entities[static_cast<size_t>(Quendar::Core::MathHelpers::WrapAround(index, MAX_SIZE))];
}

void Formation::Set(int32_t index, std::shared_ptr<EnemyEntity> entity) {
    // Checked first, so a bad index raises before the mask is touched or the shift is made.
    Quendar::Core::CheckIndex(index, entities.size());
    if (entity)
        mask |= static_cast<uint8_t>(1u << index);
    else
        mask &= static_cast<uint8_t>(~(1u << index));
    // Moved last, because the test above needs the pointer before it is emptied. The enemy's own
    // index field is not written here.
    entities[static_cast<size_t>(index)] = std::move(entity);
}

bool Formation::ClearAt(int32_t index, EntityId entityGuid) {
    if (index < 0 || index >= MAX_SIZE) return false;
    const auto& slot = entities[static_cast<size_t>(index)];
    // The guid must match, so a late request cannot remove an enemy that has since taken the slot.
    if (!slot || slot->guid != entityGuid) return false;
    Set(index, nullptr);
    return true;
}

void Formation::RebuildFromSlots() {
    entities.resize(MAX_SIZE);
    mask = 0;
    for (int32_t i = 0; i < MAX_SIZE; ++i)
        if (auto& e = entities[static_cast<size_t>(i)]) {
            // Here the position in the list decides and overwrites the enemy's index, the reverse
            // of the constructor, which trusts the field.
            e->index = i;
            mask |= static_cast<uint8_t>(1u << i);
        }
}

// Row i lists the five slots other than i in the order to try them.
const std::array<std::array<int32_t, 5>, 6> FormationSelection::ClosestIndex{{
    {1, 3, 4, 2, 5},
    {0, 2, 4, 3, 5},
    {1, 5, 4, 0, 3},
    {0, 1, 4, 2, 5},
    {1, 3, 5, 0, 2},
    {2, 4, 1, 3, 0},
}};

int32_t FormationSelection::MoveSafeInBoard(int32_t index, Direction dir) {
    // Only a slot of the board moves; anything else (-1 included) is no slot.
    if (GetSafeInBoard(index) == -1) return -1;
    auto inBoard = [](int32_t i) { return i >= 0 && i <= 5 ? i : -1; };
    switch (dir) {
        case Direction::Left:
            return index % 3 != 0 ? index - 1 : -1;
        case Direction::Right:
            return index % 3 != 2 ? index + 1 : -1;
        case Direction::Up:
            return inBoard(index - 3);
        case Direction::Down:
            return inBoard(index + 3);
        case Direction::UpperLeft:
            // No column test is needed: from slot 3 this gives -1 and from the upper row a
            // negative number, both off the board.
            return inBoard(index - 4);
        case Direction::BottomRight:
            return inBoard(index + 4);
        case Direction::UpperRight:
            // Taken in two steps because a plain index - 2 would turn slot 2 into slot 0 of the
            // same row. A first step that fails yields -1, which the second call passes on.
            return MoveSafeInBoard(MoveSafeInBoard(index, Direction::Right), Direction::Up);
        case Direction::BottomLeft:
            return MoveSafeInBoard(MoveSafeInBoard(index, Direction::Left), Direction::Down);
        case Direction::Middle:
            return index;
    }
    return -1;
}

// Each direction starts from the same index, not from the previous result. Moves off the board are
// dropped, so the result can be shorter than dirs and its positions need not match.
std::vector<int32_t> FormationSelection::MoveManySafeInBoard(int32_t index,
                                                             const std::vector<Direction>& dirs) {
    std::vector<int32_t> out;
    for (auto d : dirs)
        if (int32_t r = MoveSafeInBoard(index, d); r != -1) out.push_back(r);
    return out;
}

int32_t FormationSelection::GetSafeHorizontallyInBoard(int32_t original, int32_t offset) {
    if (GetSafeInBoard(original) == -1) return -1;
    // Testing the column keeps the move in its row: slot 2 with offset 1 gives column 3 and so -1,
    // not slot 3. Slot 4 with offset -1 gives slot 3.
    const int32_t column = original % 3 + offset;
    return column >= 0 && column <= 2 ? original + offset : -1;
}

std::vector<int32_t> FormationSelection::GetIndexOnSameRow(int32_t original) {
    if (original < 0 || original > 5) return {};
    // First slot of the row: for 5 it is 3, and the result is {4, 3}, the direct neighbour first.
    const int32_t r = original - original % 3;
    switch (original % 3) {
        case 0:
            return {r + 1, r + 2};
        case 1:
            return {r, r + 2};
        default:
            return {r + 1, r};
    }
}

float SizeExtensions::GetTopPointY(EnemySize size) {
    switch (size) {
        case EnemySize::Small:
            return 250;
        case EnemySize::Normal:
            return 316;
        case EnemySize::Medium:
            return 356;
        case EnemySize::Big:
            return 430;
        case EnemySize::VeryBig:
            return 550;
    }
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                    "Specified argument was out of the range of valid values. (Parameter 'size')");
}

}  // namespace Game
