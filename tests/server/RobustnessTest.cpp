/*
 * Sends damaged, oversized and mistyped requests and expects a 4xx answer to each, with the server
 * still working afterwards. The tests check the refusal and also what was stored, since a refused
 * request must leave nothing behind. A request without any reply has status 0, so the lower bound
 * of 400 catches a dropped connection as well.
 */
#include "tests/server/RegionFiles.h"
#include "tests/server/ServerFixture.h"

#include "foundation/codecs/ByteEncoder.h"
#include "platform/Random.h"

#include <httplib.h>

namespace palomir {

using Robustness = ServerFixture;

TEST_F(Robustness, DamagedBodiesGetA4xxAndTheServerGoesOn)
{
    const auto owner = NewPlayer("owner");
    const auto world = std::to_string(CreateWorld(owner, "Harbour"));
    const auto merge = "/api/v1/worlds/merge/region/" + world;
    const auto good = CommitBuilder().Cell(0, 0, 1, 1).Meta(0, 0, 1, "x").Sealed();

    Random random(7);
    std::string noise(4096, '\0');
    for (auto& c : noise) {
        c = static_cast<char>(random.NextUInt());
    }
    // A commit that names more words than it carries, sealed with a valid trailer.
    Commit lying;
    // Four words really follow the count that is altered below.
    lying.chunks.push_back({0, std::vector<uint16_t>(4, 1)});
    auto bytes = CommitFormat::Write(lying);
    // Tag, section length and chunk count come first, then the chunk's key and word count.
    bytes[17] = 0xff;
    // Compressed after the change, so the trailer matches the altered bytes and the wrong count
    // reaches the commit's own parser.
    const auto lyingSealed = ByteEncoder::Compress(bytes);
    // A stream that inflates far past any commit.
    const auto bomb = ByteEncoder::Compress(std::vector<uint8_t>(size_t{300} << 20, 0));

    const std::vector<std::pair<const char*, std::string>> files = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut trailer", good.substr(0, good.size() - 1)},
        {"random", noise},
        {"empty", ""},
        {"lying length", std::string(lyingSealed.begin(), lyingSealed.end())},
        {"bomb", std::string(bomb.begin(), bomb.end())},
    };
    for (const auto& [what, file] : files) {
        const auto answer = PostForm(merge, owner.token, {{"file", file, "commit"}});
        EXPECT_GE(answer.status, 400) << what;
        EXPECT_LT(answer.status, 500) << what;
    }
    for (const auto& path : {"/api/v1/users/update", "/api/v1/comments", "/api/v2/points",
                             "/api/v1/users/device", "/api/v1/mails/update-status-by-mail-ids"}) {
        // The bodies are JSON cut short, bytes that are no JSON, and valid JSON whose top level is
        // an array instead of an object.
        for (const auto& body : {std::string("{\"name\": "), noise, std::string("[]")}) {
            const auto answer = PostRaw(path, owner.token, body);
            EXPECT_GE(answer.status, 400) << path;
            EXPECT_LT(answer.status, 500) << path;
        }
    }
    // 100 MiB sent with a stated length, unlike the streamed body in the last test.
    const auto oversized = PostRaw(merge, owner.token, std::string(size_t{100} << 20, 'x'),
                                   "application/octet-stream");
    EXPECT_GE(oversized.status, 400);
    EXPECT_LT(oversized.status, 500);

    EXPECT_EQ(Get("/probe", "").status, 200);
    // The undamaged commit still goes through. Its cell and its metadata share region (0, 0), so a
    // count of 1 also shows that no damaged commit left a region behind.
    EXPECT_EQ(PostForm(merge, owner.token, {{"file", good, "commit"}}).status, 200);
    EXPECT_EQ(Get("/api/v1/worlds/region/" + world, owner.token).Data()["regions"].size(), 1u);
}

TEST_F(Robustness, ATextMemberMustBeTextWithinItsLimit)
{
    const auto owner = NewPlayer("owner");
    const auto world = CreateWorld(owner, "Harbour");
    struct Member {
        const char* path;
        const char* name;
        size_t limit;
        // The other members the request needs, so that the tested one is the only reason for a
        // refusal.
        nlohmann::json rest;
    };
    const Member members[] = {
        {"/api/v1/comments", "message", size_t{16} << 10, {{"world_id", world}}},
        {"/api/v1/blueprint_users", "blueprint_id", 128, nlohmann::json::object()},
    };
    for (const Member& member : members) {
        const std::vector<std::pair<const char*, nlohmann::json>> refused = {
            {"absent", nullptr},
            {"a number", 5},
            {"empty", ""},
            {"one byte too long", std::string(member.limit + 1, 'x')},
        };
        for (const auto& [what, value] : refused) {
            nlohmann::json body = member.rest;
            // null marks the absent case: the member is left out of the body, not sent as null.
            if (!value.is_null()) {
                body[member.name] = value;
            }
            EXPECT_EQ(PostJson(member.path, owner.token, body).status, 400)
                << member.name << " " << what;
        }
        nlohmann::json body = member.rest;
        // Exactly the limit must pass: 128 bytes are accepted for blueprint_id and 129 refused;
        // for message the pair is 16384 and 16385.
        body[member.name] = std::string(member.limit, 'x');
        EXPECT_EQ(PostJson(member.path, owner.token, body).status, 200) << member.name;
    }
}

TEST_F(Robustness, AQueryThatIsNotUtf8IsRefusedWithA400)
{
    const auto player = NewPlayer("player");
    // The refusal names the unknown column, whose bytes are no UTF-8.
    for (const auto& path : {"/api/v1/comments?where=wo%97ld_id%2B1", "/api/v1/worlds?order_by=%FF",
                             "/api/v1/leaderboards?where_in=%C3+1"}) {
        const auto answer = Get(path, player.token);
        // 0x97 is a continuation byte without a lead, 0xFF never occurs in UTF-8, and 0xC3 is a
        // lead byte followed by a space.
        EXPECT_EQ(answer.status, 400) << path;
        // A reply that repeated the raw bytes would fail to parse and leave a discarded value, so
        // this shows that the refusal itself is valid JSON.
        EXPECT_TRUE(answer.json.is_object()) << path << ": " << answer.body;
    }
}

TEST_F(Robustness, ABodyWithoutAStatedLengthIsRefusedBeforeItIsRead)
{
    const auto owner = NewPlayer("owner");
    const auto world = CreateWorld(owner, "Harbour");
    PostForm("/api/v1/worlds/update/" + std::to_string(world), owner.token, {{"is_share", "1"}});

    // A comment padded far past the largest body, streamed in chunks: no length to refuse it by.
    const std::string head =
        "{\"world_id\": " + std::to_string(world) + ", \"message\": \"hi\", \"pad\": \"";
    const std::string chunk(1 << 20, 'a');
    constexpr size_t CHUNKS = 128;
    size_t sent = 0;
    // A content provider without a length makes the client use chunked transfer. It is called
    // repeatedly: the first call writes the head and one chunk, later calls one chunk each, and
    // the 129th closes the JSON.
    const auto result = client->Post(
        "/api/v1/comments", {{"AuthorizationApi", owner.token}},
        [&](size_t, httplib::DataSink& sink) {
            if (sent == 0) {
                sink.write(head.data(), head.size());
            }
            if (sent < CHUNKS) {
                ++sent;
                // A failed write returns false and ends the upload, which happens when the server
                // has closed the connection.
                return sink.write(chunk.data(), chunk.size());
            }
            sink.write("\"}", 2);
            sink.done();
            return true;
        },
        "application/json");
    // The server may close the connection before the upload ends; it must not take it.
    if (result) {
        EXPECT_EQ(result->status, 411);
    }
    EXPECT_EQ(Get("/probe", "").status, 200);
    // The full body would be a well-formed comment, so an empty list shows that it was not taken,
    // even when no reply arrived to check.
    EXPECT_EQ(Get("/api/v1/comments?where=world_id+" + std::to_string(world), owner.token).Data(),
              nlohmann::json::array());
}

} // namespace palomir
