// Writes the first inputs of every fuzz target: small valid files made by the game's own
// writers, each behind the leading choice bytes its target reads. Run once into
// tests/fuzz/corpus; the fuzzers grow the corpus from there.
#include "blocklogic/checkpoint/Checkpoint.h"
#include "blocklogic/data/KeywordDefinition.h"
#include "blocklogic/giftbox/GiftData.h"
#include "blueprints/model/BluePrint.h"
#include "community/comments/CommentData.h"
#include "foundation/codecs/ByteEncoder.h"
#include "metagame/costume/CostumeType.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/sync/CostumeData.h"
#include "platform/Compression.h"
#include "platform/Log.h"
#include "platform/Nrbf.h"
#include "storage/creatures/CreatureFile.h"
#include "storage/format/CommitFormat.h"
#include "storage/format/RegionBlockFile.h"
#include "storage/format/RegionKey.h"
#include "storage/format/RegionMetaFile.h"
#include "storage/legacy/WorldData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "storage/world/WorldRule.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/VoxBytes.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace palomir;
using Bytes = std::vector<uint8_t>;

// The same count as in CommitFormatFuzz.cpp and as the first choice in WorldStorageFuzz.cpp, so
// the seeds fit what those targets read with.
constexpr int CELLS_PER_CHUNK = 16 * 16 * 128;

// Puts the parts end to end. A short list such as {1, 0} is a part of two bytes, which is how the
// choices get in front of a payload.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

Bytes Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

Bytes Int(int32_t value)
{
    Bytes bytes(4);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, to match FuzzInput::Int: 12 becomes 12, 0, 0, 0. The shift works on
        // the unsigned value, so negative numbers come out right as well.
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
    return bytes;
}

Commit SampleCommit()
{
    Commit commit;
    commit.chunks.push_back({RegionKey::Pack(300, 300), {0, 0x8000, 3, 0, 17}});
    // The region names the same chunk as the entry above, and its second item has no data, so the
    // empty case is in the corpus too.
    commit.regions.push_back(
        {RegionKey::Pack(37, 37), {{RegionKey::Pack(300, 300), {{4, {1, 2, 3}}, {9, {}}}}}});
    return commit;
}

// Each key is the name of a target and becomes its corpus folder. The bytes in front of a payload
// must follow the order in which that target reads its choices, so a change there needs the same
// change here.
std::map<std::string, std::vector<Bytes>> Seeds()
{
    std::map<std::string, std::vector<Bytes>> seeds;
    const Bytes words = Text("a house by the harbour, a house by the harbour");

    // One seed for each wrap. Raw and Digested take a finished stream, while Sealed gets the plain
    // words, because the target compresses them itself.
    seeds["CompressionFuzz"] = {Join({{0}, Compression::Deflate(words)}), Join({{1}, words}),
                                Join({{2}, Compression::Deflate(words)})};

    RegionBlockFile blocks;
    blocks.Apply(3, std::vector<uint16_t>{0, 1, 2, 0x8000});
    RegionMetaFile meta;
    meta.Apply({RegionKey::Pack(300, 300), {{4, {1, 2, 3}}}});
    // No choice bytes: the target hands its whole input to all three readers.
    seeds["CommitFormatFuzz"] = {CommitFormat::Write(SampleCommit()), blocks.Write(), meta.Write()};

    const auto hut = BluePrint::FromCells("Hut", {1, 1, 2}, {5, 6});
    seeds["GraphAndCodecFuzz"] = {hut.DigestInput(), ByteEncoder::Compress(words),
                                  Text(ByteEncoder::ToSafeBase64(words)),
                                  Text(ByteEncoder::ToBase91(words))};

    using namespace VoxBytes;
    // VoxBytes::Join is spelled out because this file has a Join of its own. In a model of size 2,
    // the voxel at 1, 1, 1 sits in the last place the target allows.
    seeds["VoxFuzz"] = {
        File(VoxBytes::Join({Size(2, 2, 2), Voxels({{0, 0, 0, 1}, {1, 1, 1, 5}})}))};

    WorldRule rule;
    rule.SetSpawnPoint({4800, 40, 4800}, 45);
    rule.FlagSet(WorldRuleFlags::BuildPermission, true);
    NeoSnapshot snapshot(CELLS_PER_CHUNK);
    snapshot.OnBlockChanged(RegionKey::Pack(300, 300), 5, 17);
    const Bytes metaBytes = {1, 2};
    snapshot.OnMetaDataChanged(RegionKey::Pack(300, 300), 5, metaBytes);
    const std::vector<BlueprintProgressInfo> placed = {{"abc", 1, {4800, 40, 4800}, {1, 0, 1}}};
    const nlohmann::json manifest = {
        {{"id", 1}, {"region", {{"url", "r/1"}, {"time", 5}}}, {"metadata", {{"url", "m/1"}}}}};
    // The first byte picks the reader. The snapshot has two more: 0 for 16 * 16 * 128 cells, as it
    // was made with, and 0 for Raw, since it already is a whole file.
    seeds["WorldStorageFuzz"] = {
        Join({{0, 0}, rule.ToByte()}), Join({{1, 0, 0}, snapshot.ToFileBytes()}),
        Join({{2}, ByteEncoder::ToBytes(placed)}), Join({{3}, Text(manifest.dump())})};

    auto session = std::make_shared<WorldSnapshot>();
    // All changes are made before the bakes below, since a bake can only hold what was there when
    // it ran.
    WorldData world(7, 42, "Land", session);
    world.OnBlockDataChanged(ChunkCoord(300, 300), SporadicBlock{1, 300, 5}, 5);
    world.OnBlockDataChanged(ChunkCoord(301, 299), SporadicBlock{0, 7, 2}, 2);
    world.OnSpawnCreature(ChunkCoord(300, 300), {1, 2});
    auto [chunk, region] = world.FindChunkData(ChunkCoord(300, 300));
    // The session log goes in twice, as it is under {1, 0} and to be sealed by the target under
    // {1, 1}.
    seeds["LegacyWorldFuzz"] = {Join({{0}, world.GetBakedData(false)}),
                                Join({{1, 0}, session->Bake()}), Join({{1, 1}, session->Bake()}),
                                Join({{2}, chunk->BakedBytesBlockData()})};

    const std::vector<CreatureRegion> creatures = {
        {RegionKey::Pack(37, 37), {{1, {4800.5f, 40.0f, 4801.0f}, 3}, {2, {4802, 41, 4803}, 1}}}};
    const Bytes creatureFile = CreatureFile::Write(creatures, 1'750'000'000'000);
    // The finished file goes in as Raw. For Sealed it is unpacked first, as the target packs it
    // again; otherwise it would be packed twice.
    seeds["CreatureFuzz"] = {Join({{0}, creatureFile}),
                             Join({{1}, *ByteEncoder::Decompress(creatureFile)})};

    auto cells = std::vector<uint16_t>(2 * 3 * 2, 0);
    cells[0] = 5;
    // 17 in the low bits and 1 from bit 12 up, 4113 in all, so one cell has its high bits in use.
    cells[7] = 17 | (1 << 12);
    // Rotation 1, then the position: 4 % 24 - 4 = 0, 10 % 140 - 6 = 4 and again 0, so the hut is
    // stamped at 0, 4, 0, inside the chunk.
    seeds["BlueprintFuzz"] = {
        Join({{1, 4, 10, 4}, BluePrint::FromCells("Hut", {2, 3, 2}, cells).ToBytes()})};

    const auto comment =
        CommentData::Write(3, 9, 1'750'000'000, "Mira", {{2, 1}, {4, 3}}, "What a harbour!");
    // An even first byte takes the text as the message. An odd one makes the target encode to
    // Base91, so that seed holds the decoded bytes, with 0 for Raw.
    seeds["CommentFuzz"] = {Join({{0}, Text(comment.message)}),
                            Join({{1, 0}, ByteEncoder::FromBase91(comment.message)})};

    const nlohmann::json mail = {
        {"title", "Welcome"},
        {"content", "A gift for you"},
        {"gifts", {{{"feature_id", -1}, {"product_id", 0}, {"amount", 100}}}}};
    const Bytes packedMail = ByteEncoder::Compress(Text(mail.dump()));
    // Status and time come first. After {0} stands the finished text; after {1, 1} the plain JSON,
    // which the target compresses and encodes itself.
    seeds["MailFuzz"] = {
        Join({Int(5), Int(1'750'000'000), {0}, Text(ByteEncoder::ToBase91(packedMail))}),
        Join({Int(5), Int(1'750'000'000), {1, 1}, Text(mail.dump())})};

    constexpr int PLAYER = 12;
    const auto key = PlayerGlobalInfo::IdBytesOf(PLAYER);
    const auto costume = CostumeData::Serialize(CostumeData::DefaultSet());
    // The id in front and the key of the XOR must belong to the same player, as the target passes
    // that id to the reader with the bytes.
    seeds["CostumeFuzz"] = {Join({Int(PLAYER), ByteEncoder::XOR(costume, key)})};

    seeds["RichTextFuzz"] = {
        Text("<color=#ff8800>Gold</color> and <size=150%>big <b>bold</b></size>"),
        Text("<size=24><color=red>open<br>tags"), Text("a < b > c </size> <#00ff00aa>x")};

    // Route index, body kind, token and number, then the query and the body.
    const auto request = [](uint8_t route, uint8_t kind, uint8_t token, uint8_t number,
                            std::string_view query, std::string_view body) {
        // The target splits at the first newline, so a query can't contain one, though a body may.
        return Join({{route, kind, token, number}, Text(query), {'\n'}, Text(body)});
    };
    // The first number is an index into ROUTES in ServerQueryFuzz.cpp and must follow any change
    // of order there. For example, 28, 2, 0, 1 is a multipart POST to /worlds/update/1 with the
    // owner's token.
    seeds["ServerQueryFuzz"] = {
        request(24, 0, 0, 1, "where=name+Harbour&order_by=id+desc&limit=5&page=1", ""),
        request(24, 0, 1, 1, "where_in=id+1,2&field_search=name&keyword=Har", ""),
        request(9, 0, 0, 1, "where=world_id+1&limit=3", ""),
        request(10, 0, 0, 1, "", R"({"world_id":1,"message":"hi"})"),
        request(13, 0, 0, 1, "where=world_id+1", ""),
        request(12, 0, 0, 1, "", R"({"world_id":1,"time":12.5,"name":"Mira"})"),
        request(28, 2, 0, 1, "", "name=Harbour&is_share=1&world_setting=3"),
        request(21, 0, 1, 1, "", ""),
        request(17, 0, 0, 2, "", ""),
        request(20, 0, 0, 0, "", R"({"mail_ids":["1"],"status":3})"),
        request(31, 0, 1, 1, "", ""),
    };
    const GiftData gift{.coins = 50, .gems = 2, .experience = 10, .items = {{0, 17, 5}, {2, 3, 1}}};
    const std::vector<KeywordDefinition::Record> keywords = {{1, "\"door\""}, {7, "42"}};
    const std::vector<Checkpoint::Record> checkpoints = {{-5, {3, {4800, 40, 4801}}}};
    seeds["BlockMetaFuzz"] = {Join({{0}, gift.Write()}), Join({{1}, Text("Welcome\nto my\nhouse")}),
                              Join({{2}, KeywordDefinition::WriteRecords(keywords)}),
                              Join({{3}, {2, 0, 255}}),
                              Join({{4}, Checkpoint::WriteRecords(checkpoints)})};
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fmt::print(stderr, "usage: {} <corpus folder>\n", argv[0]);
        return 2;
    }
    Log::SetLevel(LogLevel::Off);
    // Comes before Seeds(), so that a writer using the data folder gets the scratch one.
    UseScratchDataFolder();
    for (const auto& [target, inputs] : Seeds()) {
        const auto folder = std::filesystem::path(argv[1]) / target;
        std::filesystem::create_directories(folder);
        for (size_t i = 0; i < inputs.size(); ++i) {
            // Names go by position, so another run overwrites the same seeds and leaves files with
            // other names alone. Binary mode keeps newline bytes as they are.
            std::ofstream out(folder / fmt::format("seed-{}", i), std::ios::binary);
            out.write(reinterpret_cast<const char*>(inputs[i].data()),
                      static_cast<std::streamsize>(inputs[i].size()));
        }
    }
    return 0;
}
