/*
 * Packs a world's rule into bytes or Base64 text, reads it back, and decides what visitors may do.
 * Reading takes each field from a fixed offset, with a fallback where the buffer ends early, and
 * ToByte writes the same layout. Setters drop the cached bytes, and that empty cache is what
 * IsDirty reports. Permission checks combine the flag bits with WorldState's ownership answer.
 */
#include "storage/world/WorldRule.h"

#include "foundation/codecs/Base64.h"
#include "foundation/codecs/CodecError.h"
#include "platform/Log.h"
#include "storage/format/ByteCursor.h"
#include "storage/world/WorldState.h"
#include "ui/notice/StackedNoticeController.h"

#include <cstring>

namespace palomir {

namespace {

constexpr float REFUSAL_SECONDS = 2.0f;
constexpr float UNREADABLE_DAY_TIME = 0.01f;
// The offsets mirror the write order in ToByte: coordinates fill bytes 0 to 11, facing is 12, time
// mode 13 to 16, day time 17 to 20, flags 21 to 24, weather 25.
constexpr size_t FACING_AT = 12;
constexpr size_t TIME_MODE_AT = 13;
constexpr size_t DAY_TIME_AT = 17;
constexpr size_t FLAGS_AT = 21;
constexpr size_t WEATHER_AT = 25;

template<class T>
std::optional<T> ReadAt(std::span<const uint8_t> bytes, size_t at)
{
    // Comparing `at` with the size first keeps the unsigned subtraction from wrapping. With 25
    // bytes, a one-byte read at 25 leaves 0 < 1 and yields nothing.
    if (at > bytes.size() || bytes.size() - at < sizeof(T)) {
        return std::nullopt;
    }
    T value{};
    // Fields sit at odd offsets such as 13 and 17, so the bytes are copied rather than read
    // through a cast pointer.
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

template<class T>
T ReadOr(std::span<const uint8_t> bytes, size_t at, T fallback, const char* what)
{
    const auto value = ReadAt<T>(bytes, at);
    if (!value) {
        Log::Error("WorldRule: the {} lies past the end of the data", what);
        return fallback;
    }
    return *value;
}

} // namespace

WorldRule::WorldRule(std::span<const uint8_t> bytes, size_t offset, size_t dataLength)
{
    const auto x = ReadAt<int32_t>(bytes, offset);
    const auto y = ReadAt<int32_t>(bytes, offset + 4);
    const auto z = ReadAt<int32_t>(bytes, offset + 8);
    if (x && y && z) {
        spawnPosition = {*x, *y, *z};
    } else {
        Log::Error("WorldRule: the spawn position lies past the end of the data");
    }
    spawnFacingDirection = ReadOr<uint8_t>(bytes, offset + FACING_AT, 0, "spawn facing");
    timeMode = ReadOr<int32_t>(bytes, offset + TIME_MODE_AT, 0, "time mode");
    const auto dayTime = ReadAt<float>(bytes, offset + DAY_TIME_AT);
    if (!dayTime) {
        Log::Error("WorldRule: the start time of day lies past the end of the data");
        startGameDayTime = UNREADABLE_DAY_TIME;
    } else {
        // A readable time outside 0 to 1 becomes 1/24, so 1.5 reads as about 0.042.
        startGameDayTime = (*dayTime > 1.0f || *dayTime < 0.0f) ? DEFAULT_DAY_TIME : *dayTime;
    }
    flags = static_cast<WorldRuleFlags>(ReadOr<int32_t>(bytes, offset + FLAGS_AT, 0, "flags"));
    // A 25-byte form skips this read, keeping weather 0 without logging an error.
    if (dataLength >= BYTE_SIZE) {
        weatherSetting = ReadOr<uint8_t>(bytes, offset + WEATHER_AT, 0, "weather setting");
    }
}

std::optional<WorldRule> WorldRule::FromBase64(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        const auto bytes = Base64::Decode(text);
        return WorldRule(bytes, 0, bytes.size());
    } catch (const CodecError&) {
        return std::nullopt;
    }
}

const std::vector<uint8_t>& WorldRule::ToByte()
{
    // Building the bytes also makes IsDirty false. The returned reference lasts only until the
    // next MarkDirty, which destroys the vector.
    if (!bakedData) {
        std::vector<uint8_t> out;
        out.reserve(BYTE_SIZE);
        ByteCursor::Write<int32_t>(out, spawnPosition.x);
        ByteCursor::Write<int32_t>(out, spawnPosition.y);
        ByteCursor::Write<int32_t>(out, spawnPosition.z);
        ByteCursor::Write<uint8_t>(out, spawnFacingDirection);
        ByteCursor::Write<int32_t>(out, timeMode);
        ByteCursor::Write<float>(out, startGameDayTime);
        ByteCursor::Write<int32_t>(out, static_cast<int32_t>(flags));
        ByteCursor::Write<uint8_t>(out, weatherSetting);
        bakedData = std::move(out);
    }
    return *bakedData;
}

std::string WorldRule::ToBase64()
{
    return Base64::Encode(ToByte());
}

void WorldRule::SetSpawnPoint(glm::ivec3 position, uint8_t facing)
{
    spawnPosition = position;
    spawnFacingDirection = facing;
    OnSpawnPointChanged().Raise();
    MarkDirty();
}

void WorldRule::SetTimeMode(int32_t mode)
{
    timeMode = mode;
    MarkDirty();
}

void WorldRule::SetStartGameDayTime(float time)
{
    startGameDayTime = time;
    MarkDirty();
}

void WorldRule::SetWeatherSetting(uint8_t setting)
{
    weatherSetting = setting;
    MarkDirty();
}

void WorldRule::FlagSet(WorldRuleFlags flag, bool value)
{
    const auto bits = static_cast<int32_t>(flag);
    const auto current = static_cast<int32_t>(flags);
    // With flags 3, clearing flag 2 gives 3 & ~2 = 1; the other bits keep their values.
    flags = static_cast<WorldRuleFlags>(value ? (current | bits) : (current & ~bits));
    MarkDirty();
}

void WorldRule::FlagToggle(WorldRuleFlags flag)
{
    flags = static_cast<WorldRuleFlags>(static_cast<int32_t>(flags) ^ static_cast<int32_t>(flag));
    MarkDirty();
}

void WorldRule::TurnOnAllFlag()
{
    // -1 sets all 32 bits, so every visitor restriction applies and the falling support is on too.
    flags = static_cast<WorldRuleFlags>(-1);
    MarkDirty();
}

bool WorldRule::CheckRule(WorldRuleFlags flag) const
{
    const auto bits = static_cast<int32_t>(flag);
    return (static_cast<int32_t>(flags) & bits) == bits;
}

bool WorldRule::GetPermission(WorldRuleFlags flag, bool alsoNotice) const
{
    // A set bit forbids, despite the flag names, so a rule with no flags lets visitors do
    // everything named here.
    if (WorldState::IsMine() || !CheckRule(flag)) {
        return true;
    }
    if (alsoNotice) {
        const std::string message = RestrictedMessage(flag);
        if (!message.empty()) {
            StackedNoticeController::Push(message, REFUSAL_SECONDS);
        }
    }
    return false;
}

std::string WorldRule::RestrictedMessage(WorldRuleFlags flag)
{
    // The match is on the exact value: a combination such as Build and Fly (6) finds no case and
    // gets the empty text, so GetPermission refuses it without a notice.
    switch (flag) {
    case WorldRuleFlags::BuildPermission:
        return "Building is restricted in this world";
    case WorldRuleFlags::DestructPermission:
        return "Destructing is restricted in this world";
    case WorldRuleFlags::FlyPermission:
        return "Flying is restricted in this world";
    case WorldRuleFlags::MapViewPermission:
        return "Map is restricted in this world";
    case WorldRuleFlags::TeleportPermission:
        return "Teleport is restricted in this world";
    case WorldRuleFlags::InfoQueriesPermision:
        return "Info queries is restricted in this world";
    case WorldRuleFlags::BotSpawn:
        return "x";
    default:
        return {};
    }
}

Event<>& WorldRule::OnSpawnPointChanged()
{
    // One event serves every WorldRule, and it carries no argument saying which rule changed.
    static Event<> event;
    return event;
}

} // namespace palomir
