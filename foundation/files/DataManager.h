// Object-graph files in the data folder.
#pragma once

#include "foundation/codecs/NrbfBinding.h"
#include "platform/Log.h"

#include <span>
#include <string>

namespace palomir {

/// Whole object graphs kept as files at data folder + "/" + location + file name: the location
/// and the name are joined as they are, so a location that names a folder ends with "/".
/// Saving writes a temporary file and renames it over the old one, so a failed save leaves the
/// old file whole. Any thread; two writers of one file at once are not guarded against.
class DataManager {
public:
    /// The data folder the program set at start. Throws `std::logic_error` before that.
    static const std::string& PersistentDataPath();

    /// Creates the folder if missing and replaces the file with the graph. A graph that cannot
    /// be written is logged as an error and leaves the old file; a folder or file that cannot
    /// be written throws `FileError`.
    static void Save(const std::string& fileName, const std::string& location,
                     const NrbfValue& graph);
    template<class T>
    static void Save(const std::string& fileName, const std::string& location, const T& value)
    {
        NrbfValue graph;
        try {
            graph = NrbfBinding<T>::ToGraph(value);
        } catch (const NrbfError& error) {
            Log::Error("{}", error.what());
            return;
        }
        Save(fileName, location, graph);
    }

    /// The graph in the file, of the listed classes only; `defaultValue` after a warning when
    /// the file is missing, unreadable or holds other classes. The file is left untouched.
    static NrbfValue Load(const std::string& fileName, const std::string& location,
                          std::span<const std::shared_ptr<const NrbfClass>> listed,
                          NrbfValue defaultValue);
    template<class T>
    static T Load(const std::string& fileName, const std::string& location, T defaultValue)
    {
        const NrbfValue graph = Load(fileName, location, NrbfBinding<T>::Classes(), nullptr);
        if (std::holds_alternative<std::nullptr_t>(graph)) {
            return defaultValue;
        }
        try {
            return NrbfBinding<T>::FromGraph(graph);
        } catch (const NrbfError& error) {
            Log::Warning("{}", error.what());
            return defaultValue;
        }
    }

    /// Deletes the file if it exists.
    static void Delete(const std::string& fileName, const std::string& location);
};

} // namespace palomir
