// A real game server on loopback, on a fresh data folder and a calendar the test sets.
#pragma once

#include "server/GameServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Client;
} // namespace httplib

namespace palomir {

/// The answer to one request: its status and, when it was JSON, its body.
struct Answer {
    int status = 0;
    nlohmann::json json;
    std::string body;
    const nlohmann::json& Data() const { return json["data"]; }
};

/// One part of a multipart form: text, or a file when `filename` is set.
struct Part {
    std::string name;
    std::string content;
    std::string filename;
};

/// Starts a server before each test and stops it after. Requests go through a real HTTP client.
class ServerFixture : public ::testing::Test {
protected:
    ServerFixture();
    ~ServerFixture() override;

    static constexpr const char* DEVICE_KEY = "0123456789abcdef0123456789abcdef";
    static constexpr int64_t START_MILLIS = 1'750'000'000'000;

    void SetUp() override;
    void TearDown() override;

    void StartServer();
    void StopServer();

    /// The login secret a device sends: its payload encrypted under `key`.
    std::string SecretFor(const std::string& deviceId, const std::string& key = DEVICE_KEY);
    /// Logs a device in and answers its token.
    std::string Login(const std::string& deviceId);
    /// A device logged in, with its token and player id.
    struct Player {
        std::string token;
        int64_t id = 0;
    };
    Player NewPlayer(const std::string& deviceId);

    Answer Get(const std::string& path, const std::string& token);
    Answer PostJson(const std::string& path, const std::string& token, const nlohmann::json& body);
    Answer PostRaw(const std::string& path, const std::string& token, const std::string& body,
                   const std::string& type = "application/json");
    Answer PostForm(const std::string& path, const std::string& token,
                    const std::vector<Part>& parts);
    Answer Put(const std::string& path, const std::string& token);
    Answer Delete(const std::string& path, const std::string& token);
    /// A file named by a URL of a reply, fetched without a token.
    Answer Fetch(const std::string& url);

    /// Creates a world of `owner` and answers its id.
    int64_t CreateWorld(const Player& owner, const std::string& name, int version = 12);

    void SetClockSeconds(int64_t seconds) { clockMillis = seconds * 1000; }

    /// Baked worlds the server imports when it starts; none when empty.
    std::string importDir;
    TempFolder folder{"server"};
    std::atomic<int64_t> clockMillis = START_MILLIS;
    GameServer server;
    std::unique_ptr<httplib::Client> client;
};

} // namespace palomir
