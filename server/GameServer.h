// The local game server: worlds, players and the community, over HTTP.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace palomir {

struct GameServerOptions {
    /// Loopback unless told otherwise.
    std::string host = "127.0.0.1";
    /// 0: the port of the previous run on this data folder when it is free, else any free one.
    /// Otherwise this port, or (unless `requirePort`) any free one when it is taken.
    uint16_t port = 0;
    bool requirePort = false;
    /// Holds the database; created when missing.
    std::string dataDir;
    /// The 32-character key of the device login; its UTF-8 bytes are the AES-256 key.
    std::string deviceKey;
    /// The calendar in Unix milliseconds. The game passes its own clock, so that a test that
    /// sets the clock sets the server's too. Called from the server's worker threads.
    std::function<int64_t()> unixMillis;
    /// A folder of baked worlds, imported at the start when the database lacks them; none when
    /// empty.
    std::string importDir;
};

/// A gift of a mail: a product of a catalogue, and how many.
struct MailGift {
    int featureId = 0;
    int productId = 0;
    int amount = 0;
};

/// Runs the server on its own threads from `Start` until `Stop` (or destruction).
class GameServer {
public:
    GameServer();
    ~GameServer();

    /// Opens the database and starts listening. False (with the reason in the log) when the
    /// data folder or the port cannot be had.
    bool Start(const GameServerOptions& options);
    /// Closes the connections and waits for the workers; a no-op when not started.
    void Stop();

    uint16_t Port() const;
    /// "http://host:port", without a trailing slash.
    std::string BaseUrl() const;
    /// The API base the game composes its addresses from: BaseUrl() + "/api/v".
    std::string ApiBase() const;

    /// Operator: announce a maintenance window (Unix seconds). During it the API answers 503.
    void AnnounceMaintenance(int64_t startSeconds, int64_t endSeconds, const std::string& message);
    void CancelMaintenance();
    /// Operator: send a mail to one player, or to every player with `userId` 0.
    /// Returns how many mailboxes received it.
    int SendMail(int64_t userId, const std::string& title, const std::string& content,
                 const std::vector<MailGift>& gifts);

    /// Operator: feature a world in the gallery's chosen list, or take it out. False when there
    /// is no such world.
    bool ChooseWorld(int64_t worldId, bool chosen);

    /// Operator actions without a running server, on a data folder directly.
    static void AnnounceMaintenance(const std::string& dataDir, int64_t startSeconds,
                                    int64_t endSeconds, const std::string& message);
    static int SendMail(const std::string& dataDir, int64_t userId, const std::string& title,
                        const std::string& content, const std::vector<MailGift>& gifts);
    static bool ChooseWorld(const std::string& dataDir, int64_t worldId, bool chosen);

private:
    struct Running;
    std::unique_ptr<Running> running;
};

} // namespace palomir
