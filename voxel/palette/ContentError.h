// A mistake in the game's content text.
#pragma once

#include <stdexcept>
#include <string>

namespace palomir {

/// Thrown when content cannot be used; the message names the file and the field.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, const std::string& problem);

    const std::string& File() const { return file; }
    /// A path into the file's data, such as "blocks[3].textures.top".
    const std::string& Field() const { return field; }

private:
    std::string file;
    std::string field;
};

} // namespace palomir
