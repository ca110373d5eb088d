/*
 * Formats the exception's message and keeps its file and field.
 */
#include "voxel/palette/ContentError.h"

#include <fmt/format.h>

#include <utility>

namespace palomir {

// The base is initialised first, so the message is formatted before the moves.
ContentError::ContentError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(fmt::format("{}: {}: {}", file, field, problem)), file(std::move(file)),
      field(std::move(field))
{}

} // namespace palomir
