// The 16-bit packing of cell words and the 64-bit keys of chunks and regions.
#pragma once

#include <cstdint>

namespace palomir {

/// Results that are 16-bit words keep their low 16 bits; shift counts are taken modulo 32.
class BitMathematic {
public:
    static int GetValueInBits(uint16_t value, int mask, int offset)
    {
        return (value & mask) >> Shift(offset);
    }
    static uint16_t BuildushortFromBits(int firstValue, int firstMask)
    {
        return static_cast<uint16_t>(firstValue & firstMask);
    }
    static uint16_t BuildUshortFromBitsWithOffset(int firstValue, int firstOffset, int firstMask,
                                                  int secondValue, int secondOffset, int secondMask)
    {
        return static_cast<uint16_t>((firstMask & ShiftLeft(firstValue, firstOffset)) |
                                     (secondMask & ShiftLeft(secondValue, secondOffset)));
    }
    /// No masking: the block id and its high bits of a cell word.
    static uint16_t BuildUshortFromBitsUnsafe(int firstValue, int firstOffset, int secondValue,
                                              int secondOffset)
    {
        return static_cast<uint16_t>(ShiftLeft(firstValue, firstOffset) |
                                     ShiftLeft(secondValue, secondOffset));
    }
    /// (value AND NOT mask) OR (pushValue << offset); `pushValue` is not masked.
    static uint16_t SetValueAtOffset(uint16_t value, int offset, int mask, int pushValue)
    {
        return static_cast<uint16_t>((value & ~mask) | ShiftLeft(pushValue, offset));
    }
    /// `firstValue` in the high 32 bits, `secondValue` as unsigned in the low: chunk and
    /// region keys.
    static int64_t BuildLongFromInt2(int32_t firstValue, int32_t secondValue)
    {
        return static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<int64_t>(firstValue)) << 32) |
            static_cast<uint32_t>(secondValue));
    }

private:
    static constexpr int SHIFT_MASK = 31;
    static int Shift(int count) { return count & SHIFT_MASK; }
    static int ShiftLeft(int value, int count)
    {
        return static_cast<int>(static_cast<uint32_t>(value) << Shift(count));
    }
};

} // namespace palomir
