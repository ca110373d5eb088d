/*
 * Loads the event leaderboard over the network and turns the reply into list rows. Enabling the
 * component sends a request; its reply is parsed, the old rows are destroyed and new ones built,
 * and if the player is not among them a second request fetches their own record. Callbacks carry
 * the generation they were sent with and stop when a newer board request has been made. An error
 * status and a missing answer both end in the same failed display.
 */
#include "community/event/EventLeaderBoard.h"

#include "community/event/EventWorldBtn.h"
#include "community/event/LeaderBoardItem.h"
#include "community/event/LeaderBoardRecord.h"
#include "foundation/commons/Commons.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "storage/worlds/WorldModel.h"
#include "ui/theme/ListStatus.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr int API_VERSION = 1;
constexpr const char* BOARD_QUERY = "event_leader_board_query";
constexpr const char* OWN_QUERY = "event_leader_board_current_user_query";
constexpr const char* EMPTY_MESSAGE = "No runs yet. Be the first!";
constexpr const char* FAILED_MESSAGE = "The board could not be loaded";

// The search resumes after the inserted value, so a value that contains the placeholder cannot
// make the loop endless. The placeholder must not be empty, since an empty string is found at
// every position.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value)
{
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

// "{id}" does not occur inside "{world_id}", so the two passes do not disturb each other. With
// world 7 and player 42, "w={world_id}&u={id}" becomes "w=7&u=42".
std::string EventLeaderBoard::FillQuery(std::string query, int64_t worldId, int64_t playerId)
{
    ReplaceAll(query, "{world_id}", std::to_string(worldId));
    ReplaceAll(query, "{id}", std::to_string(playerId));
    return query;
}

// Unreadable JSON, a missing key or a wrong type at either level gives an empty array, so a reply
// with status 200 but an unexpected body shows as an empty board, not as a failed one.
Json EventLeaderBoard::RowsOf(const std::string& body)
{
    Json reply;
    if (!JsonText::Parse(body, reply) || !reply.is_object()) {
        return Json::array();
    }
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) {
        return Json::array();
    }
    const auto rows = data->find("data");
    return rows != data->end() && rows->is_array() ? *rows : Json::array();
}

void EventLeaderBoard::OnEnable()
{
    RequestBoard();
}

void EventLeaderBoard::RequestBoard()
{
    // Raised before the early return below, so even a call without a world makes replies still on
    // their way outdated.
    const int asked = ++generation;
    const std::shared_ptr<WorldModel>& world = EventWorldBtn::EventWorld();
    if (!world) {
        // Reached only through the event popup, which opens once the world is known.
        OnLeaderBoardDataReceived(Json::array());
        return;
    }
    if (ListStatus* status = listStatus.Get()) {
        status->Show(ListState::Loading);
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = FillQuery(RemoteConfigLoader::GetString(BOARD_QUERY).value_or(""), world->Id,
                          PlayerGlobalInfo::PlayerId());
    // Holds a Ref instead of a raw pointer, since the board may be destroyed while the request is
    // under way.
    form->callback = [self = Ref<EventLeaderBoard>(this), asked](const RequestFormData::Reply& r) {
        EventLeaderBoard* board = self.Get();
        if (!board || board->generation != asked) {
            return;
        }
        // Marked before the status is looked at: an error is an answer too, and the timeout must
        // not handle it a second time.
        board->answered = asked;
        if (r.status != 200) {
            Log::Warning("The event leaderboard could not be loaded: {}", r.body);
            board->ShowFailed();
            return;
        }
        board->OnLeaderBoardDataReceived(RowsOf(r.body));
    };
    DataCenter::CommonRequest(*this, form, API_VERSION);
    // The timeout changes only what is shown. It leaves the generation alone, so a reply that
    // comes later still replaces the failed message with rows.
    Commons::SetTimeoutUnscaledTime(
        *this,
        [self = Ref<EventLeaderBoard>(this), asked] {
            EventLeaderBoard* board = self.Get();
            if (board && board->generation == asked && board->answered != asked) {
                board->ShowFailed();
            }
        },
        ANSWER_TIMEOUT_SECONDS);
}

// Positions count from 0 over the records that can be read, and a skipped record leaves no gap: if
// the second of three is unreadable, the third gets position 1.
void EventLeaderBoard::OnLeaderBoardDataReceived(const Json& records)
{
    if (SceneObject* rows = container.Get()) {
        Commons::DestroyAllChildren(rows->GetTransform());
    }
    const int playerId = PlayerGlobalInfo::PlayerId();
    int ownPosition = -1;
    int position = 0;
    for (const Json& row : records) {
        const std::optional<LeaderBoardRecord> record = LeaderBoardRecord::FromJson(row);
        if (!record) {
            continue;
        }
        if (rowBuilder && container) {
            if (const Ref<LeaderBoardItem> item = rowBuilder(container)) {
                item->SetData(*record, position);
                // Only the player's first row counts. The own row is filled from the finished
                // item, so if no item could be built the position stays -1 and the second request
                // is used.
                if (ownPosition < 0 && record->user_id == playerId) {
                    ownPosition = position;
                    if (currentUserRecord) {
                        currentUserRecord->SetData(*item);
                    }
                }
            }
        }
        ++position;
    }
    if (ListStatus* status = listStatus.Get()) {
        status->Show(position > 0 ? ListState::Rows : ListState::Empty, EMPTY_MESSAGE);
    }
    const std::shared_ptr<WorldModel>& world = EventWorldBtn::EventWorld();
    // Without a world there is nothing to ask for, so the own row is emptied at once.
    if (ownPosition < 0 && world) {
        RequestCurrentUser(world->Id);
    } else if (ownPosition < 0 && currentUserRecord) {
        currentUserRecord->LeaveItEmpty();
    }
}

void EventLeaderBoard::RequestCurrentUser(int64_t worldId)
{
    // Read but not raised: this request belongs to the current board load, and a newer
    // RequestBoard makes both outdated together.
    const int asked = generation;
    auto form = std::make_shared<RequestFormData>();
    form->uri = FillQuery(RemoteConfigLoader::GetString(OWN_QUERY).value_or(""), worldId,
                          PlayerGlobalInfo::PlayerId());
    form->callback = [self = Ref<EventLeaderBoard>(this), asked](const RequestFormData::Reply& r) {
        EventLeaderBoard* board = self.Get();
        if (!board || board->generation != asked) {
            return;
        }
        board->OnCurrentUserRecordReceived(r.status == 200 ? RowsOf(r.body) : Json::array());
    };
    DataCenter::CommonRequest(*this, form, API_VERSION);
}

void EventLeaderBoard::OnCurrentUserRecordReceived(const Json& records)
{
    LeaderBoardItem* own = currentUserRecord.Get();
    if (!own) {
        return;
    }
    // Only the first record is used; an empty list or an unreadable record leaves the row empty.
    const std::optional<LeaderBoardRecord> record =
        records.empty() ? std::nullopt : LeaderBoardRecord::FromJson(records.front());
    if (record) {
        // The record came without a place in the list, so it gets -1, which no listed row can
        // have.
        own->SetData(*record, -1);
    } else {
        own->LeaveItEmpty();
    }
}

// Removes the rows as well, so results of an earlier load do not stay beside the failure message.
void EventLeaderBoard::ShowFailed()
{
    if (SceneObject* rows = container.Get()) {
        Commons::DestroyAllChildren(rows->GetTransform());
    }
    if (ListStatus* status = listStatus.Get()) {
        status->Show(ListState::Failed, FAILED_MESSAGE);
    }
    if (LeaderBoardItem* own = currentUserRecord.Get()) {
        own->LeaveItEmpty();
    }
}

} // namespace palomir
