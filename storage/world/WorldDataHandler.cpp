#include "storage/world/WorldDataHandler.h"

#include <utility>

namespace palomir {

WorldDataHandler::WorldDataHandler(int id, int seed, std::string biomeName)
    : id(id), seed(seed), biomeName(std::move(biomeName))
{
    // TODO: load the placed blueprints' progress from "p_" + id + ".bpp" once blueprints land.
}

} // namespace palomir
