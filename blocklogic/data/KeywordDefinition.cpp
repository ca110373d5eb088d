/*
 * Converts keyword lists between typed JSON, the bytes of a cell and the bound texts. GenData
 * parses an author's input and packs it with WriteRecords. When cells load, OnLoaded unpacks their
 * bytes with ReadRecords and passes each record to KeywordDefHolder. Reader and writer must agree
 * on the layout, since the stored bytes carry no version or checksum.
 */
#include "blocklogic/data/KeywordDefinition.h"

#include "blocklogic/data/KeywordDefHolder.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace palomir {

namespace {

// Two bytes of key and two of length.
constexpr size_t RECORD_HEAD = 4;
constexpr float TOAST_SECONDS = 3.0f;

// Low byte first: 34 12 reads as 0x1234. The caller must make sure that two bytes remain at this
// offset.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void WriteU16(BlockInitFunction::Bytes& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

} // namespace

std::vector<KeywordDefinition::Record>
KeywordDefinition::ReadRecords(std::span<const uint8_t> bytes)
{
    std::vector<Record> records;
    size_t at = 0;
    // One to three bytes left at the end cannot hold a head and are ignored.
    while (at + RECORD_HEAD <= bytes.size()) {
        const uint16_t key = ReadU16(bytes, at);
        const size_t n = ReadU16(bytes, at + 2);
        // A length that runs past the end stops the reading, but the records before it are kept.
        if (at + RECORD_HEAD + n > bytes.size()) {
            break;
        }
        const auto* text = reinterpret_cast<const char*>(bytes.data() + at + RECORD_HEAD);
        records.emplace_back(key, std::string(text, n));
        at += RECORD_HEAD + n;
    }
    return records;
}

// Key 5 with the text hi becomes 05 00 02 00 68 69.
BlockInitFunction::Bytes KeywordDefinition::WriteRecords(std::span<const Record> records)
{
    Bytes out;
    for (const auto& [key, text] : records) {
        // A longer text would have its length cut to 16 bits, and the reader would then take the
        // rest of the text for records. GenData catches this exception.
        if (text.size() > std::numeric_limits<uint16_t>::max()) {
            throw std::length_error("a keyword text is longer than 65535 bytes");
        }
        WriteU16(out, key);
        WriteU16(out, static_cast<uint16_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

void KeywordDefinition::OnLoaded(Chunk& chunk, std::span<const int> posList) const
{
    const ChunkSubControl* host = chunk.SubControl();
    if (!host) {
        return;
    }
    const auto metas = host->GetBlockMeta(posList);
    if (!metas) {
        return;
    }
    for (const ChunkSubControl::Bytes* bytes : *metas) {
        // A cell without bytes has a null entry here.
        if (!bytes) {
            continue;
        }
        for (const auto& [key, text] : ReadRecords(*bytes)) {
            KeywordDefHolder::KeyBind(key, text);
        }
    }
}

std::optional<BlockInitFunction::Bytes>
KeywordDefinition::GenData(const std::string& rawInput) const
{
    try {
        const Json input = Json::parse(rawInput);
        if (!input.is_array()) {
            throw std::invalid_argument("the input is not a JSON array");
        }
        std::vector<Record> records;
        for (const Json& entry : input) {
            // Read as 64 bits so that the range is checked before narrowing: 70000 is refused
            // instead of wrapping to 4464. A missing key or value throws and drops the whole
            // input, not just this entry.
            const auto key = entry.at("key").get<int64_t>();
            if (key < 0 || key > std::numeric_limits<uint16_t>::max()) {
                throw std::out_of_range("a key is not between 0 and 65535");
            }
            records.emplace_back(static_cast<uint16_t>(key), entry.at("value").dump());
        }
        // An empty array gives a result with no bytes, which CommonDataBinder stores as a removal.
        return WriteRecords(records);
    } catch (const std::exception& error) {
        Log::Error("Error parsing json object: {}", error.what());
        StackedNoticeController::Push("Failed to parse json object", TOAST_SECONDS);
        return std::nullopt;
    }
}

} // namespace palomir
