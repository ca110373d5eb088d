// What another scene asks the Home scene to open when it loads.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// A scene that loads "Home" may leave a request key ("MiniGames", "ExploreWorld"); at its next
/// start the Home scene runs the first entry of that key and forgets the request. A key that
/// no entry knows stays waiting for a later start. Main thread only.
class RequestExecuter : public Component {
public:
    /// Leaves a request for the next start of the Home scene.
    static void Execute(std::string request);
    static const std::optional<std::string>& WaitingRequest();

    /// Each key with what it opens, in the order they are tried.
    std::vector<std::pair<std::string, std::function<void()>>> commandDefine;

protected:
    void OnStart() override;
};

} // namespace palomir
