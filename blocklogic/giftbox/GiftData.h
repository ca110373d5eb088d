// What a gift box holds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace palomir {

/// A gift box cell's bytes, little-endian: coins, gems and experience (int16 each), then items
/// of 4 bytes: kind (0 block, 1 mount, 2 costume part), id (int16), count (used for blocks).
/// A trailing item shorter than 4 bytes is ignored.
struct GiftData {
    enum class Kind : uint8_t { Block = 0, Mount = 1, CostumePart = 2 };
    static constexpr size_t HEAD_SIZE = 6;
    static constexpr size_t ITEM_SIZE = 4;

    struct Item {
        uint8_t kind = 0;
        int16_t id = 0;
        uint8_t count = 0;
        bool operator==(const Item&) const = default;
    };

    int16_t coins = 0;
    int16_t gems = 0;
    int16_t experience = 0;
    std::vector<Item> items;

    /// None for fewer than 6 bytes (another player's world may hold anything).
    static std::optional<GiftData> Read(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Write() const;
    bool operator==(const GiftData&) const = default;
};

} // namespace palomir
