// The promises every catalogue of creatures keeps, checked one way for all of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// Animals and mounts alike: at least a number of kinds, some on the ground and some in the
/// air, each key once, and whatever a catalogue finds wrong with an entry itself. Installing a
/// catalogue logs what breaks them; tests hold the shipped catalogues to them.
class CreatureCatalogueCheck {
public:
    struct Entry {
        std::string key;
        bool flies = false;
        /// What is wrong with this entry in the catalogue's own words; empty when nothing is.
        std::string problem;
    };

    /// One sentence a broken promise, naming the catalogue and the entry; none when all hold.
    static std::vector<std::string> Problems(std::string_view catalogue,
                                             const std::vector<Entry>& entries, size_t minimum);
    /// Logs each problem as an error. Answers whether there was none.
    static bool Report(const std::vector<std::string>& problems);
};

} // namespace palomir
