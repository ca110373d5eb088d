// One comment on a world, as the server keeps it and as its author wrote it.
#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// A comment. The server keeps only who wrote it, where, and `message`: an opaque text that
/// the author's client packed with its name, costume and time. So those come from the author's
/// device, and a stranger's record is checked before it is read.
struct CommentData {
    /// Slot value and part id of each costume piece, in the compact form.
    using CostumePairs = std::vector<std::pair<int16_t, int16_t>>;

    /// A record that inflates past this is not read any further.
    static constexpr size_t MAX_RECORD_BYTES = 64 * 1024;
    /// Costume sets have at most this many pieces.
    static constexpr int MAX_COSTUME_PAIRS = 8;

    std::string _id;
    int32_t world_id = 0;
    int32_t user_id = 0;
    bool active = true;
    std::string message;

    int64_t DecodedTime = 0;
    std::string DecodedUsername;
    CostumePairs DecodedCostumeData;
    std::string DecodedMessage;

    CommentData() = default;
    /// The fields of one comment of a server reply, by name; missing ones stay empty.
    static CommentData FromJson(const Json& comment);
    /// A comment of the player: the record packed from these fields into `message`.
    static CommentData Write(int32_t worldId, int32_t userId, int64_t time, std::string name,
                             CostumePairs costume, std::string text);

    /// Reads `message` into the decoded fields; false (and `active` false) for a record that
    /// is not text of the alphabet, fails its check, inflates past 64 KiB, has a negative or
    /// overrunning length, or a time before the year 1.
    bool Decode();
};

} // namespace palomir
