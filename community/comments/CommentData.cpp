/*
 * Packs a comment into one text for the server and unpacks it again. Write and Decode mirror each
 * other: time, name, costume pairs and text form a byte record in a fixed order, which is
 * compressed and turned into Base91. A change to the order or width of a field must be made in
 * both, and records packed before it would no longer read correctly.
 */
#include "community/comments/CommentData.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/CodecError.h"
#include "platform/Compression.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstring>
#include <optional>
#include <span>

namespace palomir {
namespace {

// Put and Get copy numbers just as they lie in memory, so the byte order of the format rests on
// this.
static_assert(std::endian::native == std::endian::little, "records are little-endian");

/// Unix seconds of 0001-01-01 00:00 UTC: nothing a clock can have written is earlier.
constexpr int64_t YEAR_ONE = -62135596800;

// The width comes from T, so callers name it outright: Put<int32_t> of 5 appends 05 00 00 00.
template<class T>
void Put(std::vector<uint8_t>& out, T value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

/// Reads the record front to back; every read is checked against its end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    template<class T>
    std::optional<T> Get()
    {
        // `at` never passes the end, so the subtraction cannot wrap below zero. A failed read
        // leaves `at` where it was.
        if (bytes.size() - at < sizeof(T)) {
            return std::nullopt;
        }
        T value;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }

    std::optional<std::string> Text(int32_t length)
    {
        if (length < 0 || bytes.size() - at < static_cast<size_t>(length)) {
            return std::nullopt;
        }
        std::string text(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return text;
    }

private:
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

template<class T>
T Field(const Json& comment, const char* name, T fallback)
{
    const auto it = comment.find(name);
    if (it == comment.end()) {
        return fallback;
    }
    // A field of the wrong type, such as a text in `user_id`, gives the fallback, so one odd entry
    // does not stop the rest of the list.
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

} // namespace

CommentData CommentData::FromJson(const Json& comment)
{
    CommentData data;
    if (!comment.is_object()) {
        data.active = false;
        return data;
    }
    data._id = Field<std::string>(comment, "_id", "");
    data.world_id = Field<int32_t>(comment, "world_id", 0);
    data.user_id = Field<int32_t>(comment, "user_id", 0);
    data.active = Field<bool>(comment, "active", true);
    data.message = Field<std::string>(comment, "message", "");
    return data;
}

CommentData CommentData::Write(int32_t worldId, int32_t userId, int64_t time, std::string name,
                               CostumePairs costume, std::string text)
{
    CommentData data;
    data.world_id = worldId;
    data.user_id = userId;
    data.DecodedTime = time;
    data.DecodedUsername = std::move(name);
    data.DecodedCostumeData = std::move(costume);
    // Dropping the surplus also keeps the count within the single byte it is written as.
    if (data.DecodedCostumeData.size() > MAX_COSTUME_PAIRS) {
        data.DecodedCostumeData.resize(MAX_COSTUME_PAIRS);
    }
    data.DecodedMessage = std::move(text);

    // The fixed fields take 8 + 4 + 1 + 4 = 17 bytes. With the name "Ann", one costume pair and
    // the text "Hello" the record has 17 + 3 + 4 + 5 = 29 bytes before compression.
    std::vector<uint8_t> record;
    Put<int64_t>(record, data.DecodedTime);
    Put<int32_t>(record, static_cast<int32_t>(data.DecodedUsername.size()));
    record.insert(record.end(), data.DecodedUsername.begin(), data.DecodedUsername.end());
    Put<uint8_t>(record, static_cast<uint8_t>(data.DecodedCostumeData.size()));
    for (const auto& [slot, part] : data.DecodedCostumeData) {
        Put<int16_t>(record, slot);
        Put<int16_t>(record, part);
    }
    Put<int32_t>(record, static_cast<int32_t>(data.DecodedMessage.size()));
    record.insert(record.end(), data.DecodedMessage.begin(), data.DecodedMessage.end());
    data.message = ByteEncoder::ToBase91(ByteEncoder::Compress(record));
    return data;
}

bool CommentData::Decode()
{
    std::optional<std::vector<uint8_t>> record;
    try {
        record = ByteEncoder::Decompress(ByteEncoder::FromBase91(message), MAX_RECORD_BYTES);
    } catch (const CodecError&) {
        record.reset(); // a character outside the alphabet
    } catch (const CompressionError&) {
        record.reset(); // damaged, or larger than a comment can be
    }
    // Cleared up front, so each early return below leaves the comment inactive.
    active = false;
    if (!record || record->empty()) {
        return false;
    }
    Reader read(*record);
    const auto time = read.Get<int64_t>();
    const auto nameLength = read.Get<int32_t>();
    const auto name = nameLength ? read.Text(*nameLength) : std::nullopt;
    const auto pairs = name ? read.Get<uint8_t>() : std::nullopt;
    // Each read from the name on needs the one before it, so `pairs` being set proves the name was
    // read. The time stands outside that chain and needs its own test.
    if (!time || *time < YEAR_ONE || !pairs) {
        return false;
    }
    CostumePairs costume;
    for (int i = 0; i < *pairs; ++i) {
        const auto slot = read.Get<int16_t>();
        const auto part = read.Get<int16_t>();
        if (!slot || !part) {
            return false;
        }
        costume.emplace_back(*slot, *part);
    }
    const auto textLength = read.Get<int32_t>();
    const auto text = textLength ? read.Text(*textLength) : std::nullopt;
    if (!text) {
        return false;
    }
    // Assigned only once the whole record has been read, so a failed Decode leaves the decoded
    // fields as they were.
    DecodedTime = *time;
    DecodedUsername = *name;
    DecodedCostumeData = std::move(costume);
    DecodedMessage = *text;
    active = true;
    return true;
}

} // namespace palomir
