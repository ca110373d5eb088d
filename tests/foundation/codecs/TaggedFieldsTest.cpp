/*
 * Checks a format that stores an object as a run of entries, each a four-byte name hash, a type
 * byte and the value. A type takes part by passing its members to a visitor in Fields, and that
 * one function serves both writing and reading. Because entries are found by hash, reader and
 * writer may have different fields, as Record and Pair do here. The last test ties the bare
 * compressor to the digest-carrying blob.
 */
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/CodecError.h"
#include "foundation/codecs/Compressor.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace palomir {
namespace {

using test::Hex;

struct Record {
    int32_t Id = 0;
    std::string Name;
    // A double has no type tag in this format, so this member shows that such fields are left out.
    double unsupported = 0.0;
    bool flag = false;
    std::vector<uint8_t> data;
    glm::ivec3 cell{0};

    template<class V>
    void Fields(V& visit)
    {
        visit("Id", Id);
        visit("Name", Name);
        visit("unsupported", unsupported);
        visit("flag", flag);
        visit("data", data);
        visit("cell", cell);
    }
};

// Shares two names and types with Record, so it can read a Record's bytes and must step over the
// rest.
struct Pair {
    int32_t Id = 0;
    std::string Name;

    template<class V>
    void Fields(V& visit)
    {
        visit("Id", Id);
        visit("Name", Name);
    }
};

// Name hashes worked out apart from the code (h1 over even UTF-16 units, h2 over odd ones).
TEST(TaggedFields, NameHashesMatchTheirWorkedValues)
{
    // The hash is written in place of the name, so a changed hash function could no longer find
    // fields in data already stored.
    EXPECT_EQ(TaggedFields::NameHash("Id"), 287061521);
    EXPECT_EQ(TaggedFields::NameHash("Name"), -1966747349);
    EXPECT_EQ(TaggedFields::NameHash("abc"), 1099313834);
}

TEST(TaggedFields, SerializeWritesOneEntryAFieldOfATaggedType)
{
    const Pair pair{7, "\xC3\xA9"}; // é: two bytes of UTF-8
    // Id's hash 287061521 is 0x111c3611, written low byte first; then come tag 00 and the value 7.
    // Name has tag 02, then its length in bytes, not characters: 2.
    EXPECT_EQ(ByteEncoder::Serialize(pair), Hex("11361c11 00 07000000  2bd1c58a 02 02000000 c3a9"));
    Record record;
    record.unsupported = 2.5;
    // Id, Name, flag, data, cell: the double writes nothing.
    EXPECT_EQ(ByteEncoder::Serialize(record).size(), 9u + 9u + 6u + 9u + 17u);
}

TEST(TaggedFields, DeserializeSetsFieldsByNameAndStepsOverOthers)
{
    Record record;
    record.Id = -3;
    record.Name = "Harbour";
    record.flag = true;
    record.data = {1, 2, 3};
    record.cell = {4, -5, 6};
    const auto back = ByteEncoder::Deserialize<Record>(ByteEncoder::Serialize(record));
    EXPECT_EQ(back.Id, -3);
    EXPECT_EQ(back.Name, "Harbour");
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.data, Hex("010203"));
    EXPECT_EQ(back.cell, glm::ivec3(4, -5, 6));

    // A Pair reads the Record's bytes: entries it has no field for are stepped over.
    const auto pair = ByteEncoder::Deserialize<Pair>(ByteEncoder::Serialize(record));
    EXPECT_EQ(pair.Id, -3);
    EXPECT_EQ(pair.Name, "Harbour");
}

TEST(TaggedFields, DeserializeRefusesCutOrMistypedEntries)
{
    const auto bytes = ByteEncoder::Serialize(Pair{7, "abc"});
    // The text's length still says 3 with two bytes left, so reading must stop before the end is
    // passed.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_THROW(ByteEncoder::Deserialize<Pair>(cut), CodecError);
    EXPECT_THROW(ByteEncoder::Deserialize<Pair>(Hex("11361c")), CodecError);
    // "Id" tagged as a float.
    EXPECT_THROW(ByteEncoder::Deserialize<Pair>(Hex("11361c11 01 00000000")), CodecError);
}

TEST(Compressor, IsTheBlobWithoutItsDigest)
{
    const auto payload = test::BytesOf("Palomir worlds are built block by block, block by block.");
    const auto blob = ByteEncoder::Compress(payload);
    const auto stream = Compressor::FastCompress(payload);
    // The stream is the blob minus its last 16 bytes, so it carries nothing by which damage could
    // be noticed.
    EXPECT_EQ(stream, std::vector<uint8_t>(blob.begin(), blob.end() - 16));
    EXPECT_EQ(Compressor::FastDecompress(stream), payload);
}

} // namespace
} // namespace palomir
