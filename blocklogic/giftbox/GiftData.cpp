/*
 * Converts a gift between its fields and the packed bytes of a cell, and Write emits the layout
 * that Read takes apart. Item kinds are passed through unchecked, so the user of a gift must
 * handle unknown ones.
 */
#include "blocklogic/giftbox/GiftData.h"

namespace palomir {

namespace {

// The low byte comes first: 0x2C 0x01 reads as 300, and 0xFF 0xFF as -1.
int16_t ReadI16(std::span<const uint8_t> b, size_t at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
}

void WriteI16(std::vector<uint8_t>& out, int16_t value)
{
    const auto v = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

} // namespace

std::optional<GiftData> GiftData::Read(std::span<const uint8_t> bytes)
{
    if (bytes.size() < HEAD_SIZE) {
        return std::nullopt;
    }
    GiftData gift;
    gift.coins = ReadI16(bytes, 0);
    gift.gems = ReadI16(bytes, 2);
    gift.experience = ReadI16(bytes, 4);
    // With 13 bytes, the item at 6 to 9 is read and bytes 10 to 12 are left out.
    for (size_t at = HEAD_SIZE; at + ITEM_SIZE <= bytes.size(); at += ITEM_SIZE) {
        gift.items.push_back({bytes[at], ReadI16(bytes, at + 1), bytes[at + 3]});
    }
    return gift;
}

std::vector<uint8_t> GiftData::Write() const
{
    std::vector<uint8_t> out;
    WriteI16(out, coins);
    WriteI16(out, gems);
    WriteI16(out, experience);
    for (const Item& item : items) {
        out.push_back(item.kind);
        WriteI16(out, item.id);
        out.push_back(item.count);
    }
    return out;
}

} // namespace palomir
