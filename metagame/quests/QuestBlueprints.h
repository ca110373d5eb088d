// The built-in blueprints that quests ask the player to build.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace palomir {

/// An entry of the built-in blueprint catalogue as quests see it.
struct QuestBlueprint {
    /// The blueprint's `UniqueId`: a completed build counts when its id matches.
    std::string uniqueId;
    std::string displayName;
};

/// Where quests read the built-in catalogue, in catalogue order. Main thread only.
class QuestBlueprints {
public:
    using Source = std::function<std::vector<QuestBlueprint>()>;
    static void SetSource(Source source);
    /// The catalogue's entries; empty while no catalogue is installed.
    static std::vector<QuestBlueprint> Entries();
};

} // namespace palomir
