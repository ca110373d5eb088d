// The drawings of the built-in blueprints, by key.
#pragma once

#include "tools/blueprintbake/Sketch.h"

#include <string>
#include <vector>

namespace palomir {

/// Every built-in building and object, drawn in code. A key names one drawing; what a drawing
/// puts down is frozen once shipped, since players' worlds name blueprints by their cells.
class Buildings {
public:
    static std::vector<std::string> Keys();
    /// Throws `std::runtime_error` for an unknown key.
    static Sketch Draw(const std::string& key, const Sketch::BlockIds& ids);
};

} // namespace palomir
