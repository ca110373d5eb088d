// Reads the achievements from the game's content.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class AchivementBase;
class CatalogueFile;

/// The achievement list is text: kind, unique name, icon, description, thresholds in order and
/// one reward per threshold. Loading names the file and field that is wrong.
class AchievementCatalogue {
public:
    using List = std::vector<std::shared_ptr<AchivementBase>>;

    static std::string DefaultFile(const std::string& assetFolder);
    /// Throws `std::runtime_error` at the first fault.
    static std::shared_ptr<const List> LoadFile(const std::string& path);
    static std::shared_ptr<const List> Parse(const std::string& text, const std::string& name);
    static std::shared_ptr<const List> Read(const CatalogueFile& file);
};

} // namespace palomir
