/*
 * Divides array work between calls that build a new vector and leave their input as it was, and
 * calls that write into the caller's storage without changing its size. Nothing is kept between
 * calls. Positions are int32_t: FindIndex reports a miss as -1, and both Contains and
 * FindAndRemove rest on it, so a match means T's operator==. RemoveAt, Copy, MutIncrement and
 * MoveElementToward pass positions through CheckIndex before touching an element, while a length
 * of zero or less counts as nothing to do.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "core/utilities/index_error.h"

namespace Quendar::Core {

// Array building, filling, searching and the in-place grid move. "Arrays" are std::vector,
// contiguous views are std::span; "new" results are fresh vectors.
struct ArrayUtility {
    // The single value goes in front: a = 1 and b = {2, 3} give {1, 2, 3}.
    template <class T>
    static std::vector<T> Append(const T& a, std::span<const T> b) {
        std::vector<T> out;
        out.reserve(b.size() + 1);
        out.push_back(a);
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }

    template <class T>
    static std::vector<T> Append(const T& a, const T& a2, std::span<const T> b) {
        std::vector<T> out;
        out.reserve(b.size() + 2);
        out.push_back(a);
        out.push_back(a2);
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }

    template <class T>
    static std::vector<T> Concat(std::span<const T> a, std::span<const T> b) {
        std::vector<T> out;
        out.reserve(a.size() + b.size());
        out.insert(out.end(), a.begin(), a.end());
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }

    static std::vector<int32_t> Increment(int32_t start, int32_t length) {
        // A negative length has to be caught before the cast, which would turn it into a huge
        // size. Start 5 with length 3 gives {5, 6, 7}.
        std::vector<int32_t> out(length > 0 ? static_cast<std::size_t>(length) : 0);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = start + static_cast<int32_t>(i);
        return out;
    }

    // Writes start, start + 1, ... into the first `length` slots; a length past the end fails
    // with the index error after the slots before it were written.
    static std::vector<int32_t>& MutIncrement(std::vector<int32_t>& array, int32_t start, int32_t length) {
        for (int32_t i = 0; i < length; ++i) {
            CheckIndex(i, array.size());
            array[static_cast<std::size_t>(i)] = start + i;
        }
        return array;
    }

    // The maxima are exclusive: with maxX = 3, x = 2 is inside and x = 3 is out.
    static bool IsOutOfBound(int32_t x, int32_t y, int32_t maxX, int32_t maxY) {
        return x < 0 || y < 0 || x >= maxX || y >= maxY;
    }
    static bool IsOutOfBound(int32_t x, int32_t maxX) { return x < 0 || x >= maxX; }

    template <class T>
    static void Fill(std::span<T> array, const T& value) {
        for (auto& slot : array) slot = value;
    }
    // Template deduction does not turn a vector into a std::span<T>, so this overload builds the
    // span itself.
    template <class T>
    static void Fill(std::vector<T>& array, const T& value) {
        Fill(std::span<T>(array), value);
    }

    // Resets the elements to T{} but keeps them: unlike std::vector::clear, size() stays the same.
    template <class T>
    static void Clear(std::vector<T>& array) {
        for (auto& slot : array) slot = T{};
    }

    template <class T>
    static std::vector<T> Fill(int32_t length, const T& value) {
        return std::vector<T>(length > 0 ? static_cast<std::size_t>(length) : 0, value);
    }

    // The constraint drops this overload when the second argument cannot be called with an
    // int32_t, leaving the plain value form. make runs once per index in ascending order, and
    // decay_t lets it return a reference while the vector still stores values.
    template <class F>
    requires std::is_invocable_v<F, int32_t>
    static auto Fill(int32_t length, F&& make)
        -> std::vector<std::decay_t<std::invoke_result_t<F, int32_t>>> {
        std::vector<std::decay_t<std::invoke_result_t<F, int32_t>>> out;
        if (length <= 0) return out;
        out.reserve(static_cast<std::size_t>(length));
        for (int32_t i = 0; i < length; ++i) out.push_back(make(i));
        return out;
    }

    template <class T, class F>
    requires std::is_invocable_r_v<T, F, int32_t>
    static void Fill(std::vector<T>& source, F&& make) {
        for (std::size_t i = 0; i < source.size(); ++i) source[i] = make(static_cast<int32_t>(i));
    }

    // dest must already be at least as long as source; its slots past source.size() keep their
    // values. A shorter dest fails at its first missing slot, with the earlier ones already
    // overwritten.
    template <class T>
    static void Copy(std::span<const T> source, std::vector<T>& dest) {
        for (std::size_t i = 0; i < source.size(); ++i) {
            CheckIndex(static_cast<std::ptrdiff_t>(i), dest.size());
            dest[i] = source[i];
        }
    }

    // Drops the first match only: removing 1 from {1, 2, 1} leaves {2, 1}. Without a match the
    // result is a full copy.
    template <class T>
    static std::vector<T> FindAndRemove(std::span<const T> source, const T& exceptedValue) {
        const int32_t index = FindIndex(source, exceptedValue);
        if (index < 0) return std::vector<T>(source.begin(), source.end());
        return RemoveAt(source, index);
    }

    template <class T>
    static std::vector<T> RemoveAt(std::span<const T> source, int32_t removeIndex) {
        // Must come before the reserve: an empty source fails here, so size() - 1 cannot wrap
        // around.
        CheckIndex(removeIndex, source.size());
        std::vector<T> out;
        out.reserve(source.size() - 1);
        out.insert(out.end(), source.begin(), source.begin() + removeIndex);
        out.insert(out.end(), source.begin() + removeIndex + 1, source.end());
        return out;
    }

    template <class T>
    static bool Contains(std::span<const T> source, const T& value) {
        return FindIndex(source, value) >= 0;
    }

    template <class T>
    static int32_t FindIndex(std::span<const T> source, const T& value) {
        for (std::size_t i = 0; i < source.size(); ++i)
            if (source[i] == value) return static_cast<int32_t>(i);
        return -1;
    }

    // action receives a reference to the element itself, so with a non-const T2 it can change the
    // source in place.
    template <class T2, class F>
    static void Foreach(std::span<T2> source, F&& action) {
        for (auto& e : source) action(e);
    }

    // Moves the element at closestValidIndex to deployIndex over a grid of rows of three:
    // first into D's row (keeping its column), then along the row, shifting the elements it
    // passes one slot toward its old column.
    template <class T>
    static void MoveElementToward(std::vector<T>& source, int32_t deployIndex, int32_t closestValidIndex) {
        const int32_t c = closestValidIndex, d = deployIndex;
        const int32_t rowC = c / 3, colC = c % 3, rowD = d / 3, colD = d % 3;
        auto swapAt = [&source](int32_t i, int32_t j) {
            CheckIndex(i, source.size());
            CheckIndex(j, source.size());
            std::swap(source[static_cast<std::size_t>(i)], source[static_cast<std::size_t>(j)]);
        };
        // With c = 5 and d = 0 this swaps slots 5 and 2, putting the element in row 0 while it is
        // still in column 2.
        if (rowD != rowC) swapAt(c, rowD * 3 + colC);
        if (colC == colD) return;
        const int32_t s = colC > colD ? 1 : -1;
        const int32_t n = colC > colD ? colC - colD : colD - colC;
        // Starts at the old column and ends at d, one neighbouring swap at a time. For c = 5 and d
        // = 0, s is 1 and n is 2, so the swaps are (1, 2) and (0, 1); what stood in 0 and 1 moves
        // to 1 and 2.
        for (int32_t k = 0; k < n; ++k) swapAt(d + s * (n - 1 - k), d + s * (n - k));
    }
};

}  // namespace Quendar::Core
