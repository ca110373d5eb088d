// The pictures of blocks in slots and lists: a small shaded cube each.
#pragma once

#include "platform/ui/Sprite.h"

#include <string>

namespace palomir {

struct Image;

/// The baked icon atlas. Loaded once for the run; with drawing off or without the atlas every
/// icon is an empty sprite. Main thread only.
class BlockIcons {
public:
    /// Reads the atlas and its index from the baked content folder. False when they are missing
    /// or damaged (logged); icons are then empty.
    static bool Load(const std::string& bakedFolder);
    static bool IsLoaded();
    /// The baked content folder last loaded from; empty before.
    static const std::string& BakedFolder();
    /// The icon of an atlas cell (`IInventoryItem::Icon`); empty for -1 or a cell outside it.
    static Sprite For(int cell);
    /// Adds a picture drawn by the game (a usable item's icon) and answers its cell, which
    /// `For` answers like an atlas cell. Kept for the whole run; also without the atlas.
    static int AddPicture(const Image& picture);
    /// The mean colour of an icon's visible pixels; mid grey without one.
    static glm::vec4 Colour(int cell);
};

} // namespace palomir
