// What the server keeps: the database of players, worlds and files.
#pragma once

#include "server/Database.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace palomir {

/// Opens (or creates) the database in the data folder and hands out ids and file tokens.
/// Not a cache: every call reads or writes the database.
class ServerStore {
public:
    /// `randomBytes` fills a buffer with secure random bytes.
    ServerStore(const std::string& dataDir, std::function<void(std::span<uint8_t>)> randomBytes);

    Database& Db() { return db; }

    /// A new user or world id: positive, below 2,000,000,000, and drawn at random, so that a
    /// database made anew does not hand out the ids of the one before (devices name files by
    /// them). Call inside a transaction.
    int64_t NewId(const char* kind);
    /// An unguessable name for a stored file, as used in its URL.
    std::string NewFileToken();
    /// Random bytes as lowercase hexadecimal.
    std::string RandomHex(size_t bytes);

    /// Stores bytes under a token, replacing what it held.
    void PutFile(const std::string& token, const std::vector<uint8_t>& data);
    /// Nothing (and false) when no file has that token.
    bool GetFile(const std::string& token, std::vector<uint8_t>& data);
    void DeleteFile(const std::string& token);

    /// A small setting of the server itself (maintenance, …); empty when unset.
    std::string Setting(const std::string& key);
    void SetSetting(const std::string& key, const std::string& value);

private:
    void CreateSchema();

    Database db;
    std::function<void(std::span<uint8_t>)> randomBytes;
};

} // namespace palomir
