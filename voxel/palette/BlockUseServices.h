// What placing a block from the hotbar needs of the rest of the game.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace palomir {

/// The world, inventory, highlight, notices, settings and rewards as a block type's hotbar use
/// sees them. The game implements it once; main thread only.
class BlockUseServices {
public:
    virtual ~BlockUseServices() = default;

    /// The serialize version of the world being played.
    virtual int WorldSerializeVersion() const = 0;
    /// The inventory holds at least one of the block.
    virtual bool HasBlock(int blockId) const = 0;
    /// Places the block as the player would, facing the camera's direction, spending the item.
    /// False when the world refuses.
    virtual bool PlaceBlockAt(glm::vec3 pos, glm::ivec3 lastPos, int blockId) = 0;
    /// Moves the block highlight out of the way, to the world origin.
    virtual void ResetHighlight() = 0;
    /// A short notice at the top of the screen.
    virtual void ShowNotice(const std::string& text, float seconds) = 0;
    /// A remote setting, or the fallback when it is not set.
    virtual std::string RemoteText(const std::string& key, const std::string& fallback) const = 0;
    virtual int64_t RemoteLong(const std::string& key, int64_t fallback) const = 0;
    /// Floats the experience icon with `text` from one point to another (0.8 s, out-cubic).
    virtual void ShowRewardBubble(glm::vec3 from, glm::vec3 to, const std::string& text) = 0;
    /// Adds experience at once.
    virtual void AddExperience(int amount) = 0;
};

} // namespace palomir
