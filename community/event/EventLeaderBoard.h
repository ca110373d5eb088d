// The event popup's leaderboard: the fastest runs and the player's own standing.
#pragma once

#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace palomir {

class LeaderBoardItem;
class ListStatus;

/// Asks for the board each time it is shown and rebuilds its rows from the reply, fastest
/// first; the player's own row shows their place in the list, or their record from a second
/// request, or that they have none. Nothing is cached. Main thread only.
class EventLeaderBoard : public Component {
public:
    /// A board whose request gets no answer this long shows that it failed.
    static constexpr float ANSWER_TIMEOUT_SECONDS = 15.0f;

    /// A query of the remote configuration with "{world_id}" and "{id}" filled in.
    static std::string FillQuery(std::string query, int64_t worldId, int64_t playerId);
    /// The rows under "data"."data" of a reply; empty when there are none.
    static Json RowsOf(const std::string& body);

    void RequestBoard();
    void OnLeaderBoardDataReceived(const Json& records);
    void OnCurrentUserRecordReceived(const Json& records);

    // Set by the layout.
    std::function<Ref<LeaderBoardItem>(Ref<SceneObject> parent)> rowBuilder;
    Ref<SceneObject> container;
    Ref<LeaderBoardItem> currentUserRecord;
    Ref<ListStatus> listStatus;

protected:
    void OnEnable() override;

private:
    void ShowFailed();
    void RequestCurrentUser(int64_t worldId);
    /// Bumped by each request, so a late reply to an earlier one is dropped.
    int generation = 0;
    /// The request whose reply has come.
    int answered = 0;
};

} // namespace palomir
