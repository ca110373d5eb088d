// Which parts of a model a clip layer moves.
#pragma once

#include <string>
#include <vector>

namespace palomir {

/// The named parts and everything that hangs under them. An empty mask moves every part.
struct BodyMask {
    std::vector<std::string> parts;

    bool Empty() const { return parts.empty(); }
};

} // namespace palomir
