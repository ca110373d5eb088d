// The developers' table of which block each model colour stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Vox.h"

namespace palomir {

/// Colour-to-block pairs, kept on the device and reused for the next model. Colours compare on
/// all four bytes. Main thread only.
class BlueprintPallete {
public:
    static constexpr const char* FOLDER = "Pallete/";
    static constexpr const char* FILE_NAME = "CachedPallete.pal";

    std::vector<std::pair<VoxColor, int32_t>> blockPallete;

    std::optional<int32_t> Find(VoxColor color) const;
    /// Sets the colour's block, adding an entry when it has none.
    void Set(VoxColor color, int32_t blockId);

    /// The stored table; empty when the file is missing or unreadable.
    static BlueprintPallete Load();
    void Save() const;
};

} // namespace palomir
