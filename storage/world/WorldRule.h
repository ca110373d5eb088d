// The owner's rules of a world: spawn point, time of day, weather and what visitors may do.
#pragma once

#include "platform/Event.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace palomir {

/// Bits 0-6 set restrict visitors; bit 7 turns the free-fall rescue offer on.
enum class WorldRuleFlags : int32_t {
    None = 0,
    DestructPermission = 1,
    BuildPermission = 2,
    FlyPermission = 4,
    MapViewPermission = 8,
    TeleportPermission = 16,
    InfoQueriesPermision = 32,
    BotSpawn = 64,
    FallingSupport = 128,
};

constexpr WorldRuleFlags operator|(WorldRuleFlags a, WorldRuleFlags b)
{
    return static_cast<WorldRuleFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

/// One world's rule, stored as 26 little-endian bytes. The built form is cached; every change
/// drops the cache, which marks the rule as changed since it was last stored or sent. Main
/// thread only.
class WorldRule {
public:
    static constexpr size_t BYTE_SIZE = 26;
    /// The older form without the weather byte, still read.
    static constexpr size_t SHORT_BYTE_SIZE = 25;
    static constexpr float DEFAULT_DAY_TIME = 1.0f / 24.0f;

    WorldRule() = default;
    /// Reads the form at `offset`; `dataLength` is the length its container declared. Groups
    /// of fields past the buffer's end take fallback values, each logged as an error.
    WorldRule(std::span<const uint8_t> bytes, size_t offset, size_t dataLength);
    /// The rule in standard Base64 text; nothing when the text is empty or not Base64.
    static std::optional<WorldRule> FromBase64(const std::string& text);

    glm::ivec3 SpawnPosition() const { return spawnPosition; }
    uint8_t SpawnFacingDirection() const { return spawnFacingDirection; }
    int32_t TimeMode() const { return timeMode; }
    float StartGameDayTime() const { return startGameDayTime; }
    uint8_t WeatherSetting() const { return weatherSetting; }
    WorldRuleFlags Flags() const { return flags; }

    /// The 26 bytes, built and cached on first use after a change.
    const std::vector<uint8_t>& ToByte();
    std::string ToBase64();
    bool IsDirty() const { return !bakedData.has_value(); }
    void MarkDirty() { bakedData.reset(); }

    /// Stores the spawn cell and facing (units of 2 degrees), then raises `OnSpawnPointChanged`.
    void SetSpawnPoint(glm::ivec3 position, uint8_t facing);
    void SetTimeMode(int32_t mode);
    void SetStartGameDayTime(float time);
    void SetWeatherSetting(uint8_t setting);
    void FlagSet(WorldRuleFlags flag, bool value);
    void FlagToggle(WorldRuleFlags flag);
    void TurnOnAllFlag();

    /// Every bit of `flag` is set.
    bool CheckRule(WorldRuleFlags flag) const;
    /// True for the world's owner; for anyone else true unless every bit of `flag` is set. A
    /// refusal shows the flag's message for 2 s when `alsoNotice`.
    bool GetPermission(WorldRuleFlags flag, bool alsoNotice) const;
    /// The text shown when a visitor is refused; empty for flags without one.
    static std::string RestrictedMessage(WorldRuleFlags flag);

    static Event<>& OnSpawnPointChanged();

private:
    glm::ivec3 spawnPosition{0};
    uint8_t spawnFacingDirection = 0;
    int32_t timeMode = 0;
    float startGameDayTime = DEFAULT_DAY_TIME;
    uint8_t weatherSetting = 0;
    WorldRuleFlags flags = WorldRuleFlags::None;
    std::optional<std::vector<uint8_t>> bakedData;
};

} // namespace palomir
