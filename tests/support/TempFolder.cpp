/*
 * Creates a uniquely named folder and deletes it with its contents on destruction.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace palomir {

TempFolder::TempFolder(const std::string& label)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("palomir-" + label + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path = buffer.data();
}

TempFolder::~TempFolder()
{
    // Taking an error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace palomir
