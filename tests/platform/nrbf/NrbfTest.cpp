/*
 * Checks the writer and reader of the .NET binary object format against three graphs laid out by
 * hand, so that a mistake shared by both sides cannot hide. Each graph exists twice, as a value
 * built by a function and as a byte constant; writing the value must give the bytes, and reading
 * the bytes must give the values back. The reader accepts only classes in the list it is handed,
 * so the class builders serve both directions. Later tests cut, patch or extend the same bytes and
 * expect NrbfError.
 */
#include "platform/Nrbf.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace palomir {
namespace {

using test::Hex;

/// Bytes laid out piece by piece: hex for numbers and codes, plain text for names.
struct Piece {
    // Tells Layout whether the content is copied as characters or decoded as hex.
    bool text;
    std::string_view content;
};
Piece H(std::string_view hex)
{
    return {false, hex};
}
Piece T(std::string_view text)
{
    return {true, text};
}
// Joins the pieces without adding anything, so the length byte in front of a name has to be
// written as hex by hand: "07" comes before "Palomir". Spaces in the hex only group the digits.
std::vector<uint8_t> Layout(std::initializer_list<Piece> pieces)
{
    std::vector<uint8_t> bytes;
    for (const Piece& piece : pieces) {
        const auto part = piece.text ? test::BytesOf(piece.content) : Hex(piece.content);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// The header every graph starts with: record 0, root id 1, header id -1, version 1.0.
constexpr std::string_view HEADER = "00 01000000 ffffffff 01000000 00000000";

// The order of the members is the order of their names, types and values in BACKUP_BYTES. Each
// call makes a new class object, so two results are equal in content but not the same pointer.
std::shared_ptr<const NrbfClass> BackupClass()
{
    return std::make_shared<NrbfClass>(NrbfClass{"Palomir.Backup",
                                                 "Palomir",
                                                 {{"worldId", NrbfType::Of(NrbfPrimitive::Int32)},
                                                  {"name", NrbfType::String()},
                                                  {"data", NrbfType::ArrayOf(NrbfPrimitive::Byte)},
                                                  {"stamp", NrbfType::Of(NrbfPrimitive::Int64)},
                                                  {"shared", NrbfType::Of(NrbfPrimitive::Boolean)}},
                                                 false});
}

// The true at the end marks a value type, whose objects are written inline inside their owner. The
// other classes here pass false.
std::shared_ptr<const NrbfClass> VecClass()
{
    return std::make_shared<NrbfClass>(NrbfClass{
        "Palomir.Vec",
        "Palomir",
        {{"x", NrbfType::Of(NrbfPrimitive::Int32)}, {"y", NrbfType::Of(NrbfPrimitive::Int32)}},
        true});
}

std::shared_ptr<const NrbfClass> PairClass()
{
    const NrbfType vec = VecClass()->AsType();
    return std::make_shared<NrbfClass>(
        NrbfClass{"Palomir.Pair", "Palomir", {{"first", vec}, {"second", vec}}, false});
}

// Each value needs the exact C++ type its member declares, because the writer refuses an int64_t
// in an Int32 member. The stamp 258 is 0x0102, which gives the bytes 02 01 and so shows the byte
// order.
NrbfValue Backup()
{
    auto backup = NrbfObject::Make(BackupClass());
    backup->Get("worldId") = int32_t{7};
    backup->Get("name") = std::string("Ab");
    backup->Get("data") = NrbfArray::Bytes({1, 2, 3});
    backup->Get("stamp") = int64_t{258};
    backup->Get("shared") = true;
    return backup;
}

// Worked out by hand from the published record layouts.
const std::vector<uint8_t> BACKUP_BYTES = Layout({
    H(HEADER),
    H("0c 02000000 07"),
    T("Palomir"), // BinaryLibrary, id 2
    H("05 01000000 0e"),
    T("Palomir.Backup"), // ClassWithMembersAndTypes, id 1
    H("05000000"),       // five members
    H("07"),
    T("worldId"),
    H("04"),
    T("name"),
    H("04"),
    T("data"),
    H("05"),
    T("stamp"),
    H("06"),
    T("shared"),
    H("00 01 07 00 00"), // Primitive String PrimitiveArray ...
    H("08 02 09 01"),    // Int32, Byte, Int64, Boolean
    H("02000000"),       // in library 2
    H("07000000"),       // worldId
    H("06 03000000 02"),
    T("Ab"),                             // BinaryObjectString, id 3
    H("09 04000000"),                    // MemberReference to 4
    H("0201000000000000"),               // stamp
    H("01"),                             // shared
    H("0f 04000000 03000000 02 010203"), // ArraySinglePrimitive of bytes
    H("0b"),                             // MessageEnd
});

// The shortest text whose length needs two bytes. Each byte carries seven bits, lowest first, with
// the top bit meaning that more follow, so 128 becomes 80 01. It has to stay above
// STRING_LIST_BYTES, which uses it while being initialised.
const std::string LONG_TEXT(128, 'a');

// The array has five slots but the list counts two items, as a list with spare capacity does. The
// three empty slots are written as one run of nulls, and ListItems returns only the first two.
NrbfValue StringList()
{
    const auto listClass = Nrbf::ListClass(NrbfType::String(), Nrbf::SYSTEM_STRING_NAME);
    auto items = NrbfArray::Make(NrbfType::String());
    items->elements = {std::string("x"), LONG_TEXT, nullptr, nullptr, nullptr};
    auto list = Nrbf::MakeList(listClass, items, 2);
    list->Get("_size") = int32_t{2};
    return list;
}

const std::vector<uint8_t> STRING_LIST_BYTES = Layout({
    H(HEADER),
    H("04 01000000 7f"), // SystemClassWithMembersAndTypes, id 1, a name of 127 bytes
    T("System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]"),
    H("03000000 06"),
    T("_items"),
    H("05"),
    T("_size"),
    H("08"),
    T("_version"),
    H("06 00 00 08 08"),                // StringArray, Int32, Int32
    H("09 02000000 02000000 02000000"), // _items -> 2, _size 2, _version 2
    H("11 02000000 05000000"),          // ArraySingleString, id 2, five slots
    H("06 03000000 01"),
    T("x"), // id 3
    H("06 04000000 8001"),
    T(LONG_TEXT), // id 4; 128 takes two length bytes
    H("0d 03"),   // ObjectNullMultiple256: three nulls
    H("0b"),
});

// Two values of one class show that the class is described once: the first object carries the
// member names and types, and the second only points back to the first one's id. The value -1
// becomes ffffffff.
NrbfValue Pair()
{
    auto first = NrbfObject::Make(VecClass());
    first->Get("x") = int32_t{1};
    first->Get("y") = int32_t{-1};
    auto second = NrbfObject::Make(VecClass());
    second->Get("x") = int32_t{5};
    second->Get("y") = int32_t{6};
    auto pair = NrbfObject::Make(PairClass());
    pair->Get("first") = first;
    pair->Get("second") = second;
    return pair;
}

const std::vector<uint8_t> PAIR_BYTES = Layout({
    H(HEADER),
    H("0c 02000000 07"),
    T("Palomir"),
    H("05 01000000 0c"),
    T("Palomir.Pair"),
    H("02000000"),
    H("05"),
    T("first"),
    H("06"),
    T("second"),
    H("04 04"), // Class, Class
    H("0b"),
    T("Palomir.Vec"),
    H("02000000"), // ClassTypeInfo in library 2
    H("0b"),
    T("Palomir.Vec"),
    H("02000000"),
    H("02000000"),
    H("05 03000000 0b"),
    T("Palomir.Vec"),
    H("02000000"), // the value type, inline, id 3
    H("01"),
    T("x"),
    H("01"),
    T("y"),
    H("00 00 08 08 02000000"),
    H("01000000 ffffffff"),
    H("01 04000000 03000000"), // ClassWithId: like record 3
    H("05000000 06000000"),
    H("0b"),
});

// The order matters to the test that reads the backup, which expects its class at index 0.
std::vector<std::shared_ptr<const NrbfClass>> Listed()
{
    return {BackupClass(), VecClass(), PairClass(),
            Nrbf::ListClass(NrbfType::String(), Nrbf::SYSTEM_STRING_NAME)};
}

TEST(Nrbf, WritesTheBytesWorkedOutByHand)
{
    EXPECT_EQ(Nrbf::Write(Backup()), BACKUP_BYTES);
    EXPECT_EQ(Nrbf::Write(StringList()), STRING_LIST_BYTES);
    EXPECT_EQ(Nrbf::Write(Pair()), PAIR_BYTES);
}

TEST(Nrbf, ALonePrimitiveArrayIsItsRecordBetweenHeaderAndEnd)
{
    // Blueprint identities digest exactly these bytes: 2n + 28 of them for n cells.
    auto cells = NrbfArray::Make(NrbfType::Of(NrbfPrimitive::UInt16));
    // The header takes 17 bytes, the record's code, id, length and element type 10, and the end
    // mark 1, which makes 28. Three cells add 6 for a total of 34. The value 0x8001 is written as
    // 01 80, low byte first.
    cells->elements = {uint16_t{1}, uint16_t{0x8001}, uint16_t{0}};
    EXPECT_EQ(Nrbf::Write(cells),
              Layout({H(HEADER), H("0f 01000000 03000000 0e 0100 0180 0000 0b")}));
}

TEST(Nrbf, PrimitiveArraysMayLiePackedAndAlwaysReadPacked)
{
    auto cells = NrbfArray::Make(NrbfType::Of(NrbfPrimitive::UInt16));
    cells->elements = {uint16_t{1}, uint16_t{0x8001}};
    const auto packed = NrbfArray::Packed(NrbfPrimitive::UInt16, Hex("0100 0180"));
    EXPECT_EQ(Nrbf::Write(packed), Nrbf::Write(cells));
    // Three bytes are no whole number of two-byte cells, so the writer refuses them.
    EXPECT_THROW(Nrbf::Write(NrbfArray::Packed(NrbfPrimitive::UInt16, Hex("010001"))), NrbfError);

    // Written from separate elements, the array still comes back packed, so code that handles
    // arrays it has read should go through Size and At and not expect the elements to be filled.
    const auto read = std::get<NrbfArrayPtr>(Nrbf::Read(Nrbf::Write(cells), {}));
    EXPECT_TRUE(read->IsPacked());
    EXPECT_EQ(read->Size(), 2u);
    EXPECT_EQ(std::get<uint16_t>(read->At(1)), 0x8001);
    EXPECT_THROW(read->At(2), NrbfError);
}

TEST(Nrbf, AnEnumIsAnInlineValueRecord)
{
    // An enum is written as a class with the single member value__. Its record lies inline in the
    // holder with an id of its own, 3, because 1 is the holder and 2 the library they share.
    const auto setting = Nrbf::EnumClass("Palomir.Setting", "Palomir");
    const auto holder = std::make_shared<NrbfClass>(
        NrbfClass{"Palomir.Holder", "Palomir", {{"setting", setting->AsType()}}, false});
    auto object = NrbfObject::Make(holder);
    object->Get("setting") = Nrbf::MakeEnum(setting, int32_t{2});
    const auto bytes = Nrbf::Write(object);
    EXPECT_EQ(bytes, Layout({
                         H(HEADER),
                         H("0c 02000000 07"),
                         T("Palomir"),
                         H("05 01000000 0e"),
                         T("Palomir.Holder"),
                         H("01000000"),
                         H("07"),
                         T("setting"),
                         H("04 0f"),
                         T("Palomir.Setting"),
                         H("02000000 02000000"),
                         H("05 03000000 0f"),
                         T("Palomir.Setting"),
                         H("01000000"),
                         H("07"),
                         T("value__"),
                         H("00 08 02000000"),
                         H("02000000 0b"),
                     }));
    // The enum's class has to be listed as well, not just the class that holds it.
    const std::vector<std::shared_ptr<const NrbfClass>> listed = {holder, setting};
    const auto back = std::get<NrbfObjectPtr>(Nrbf::Read(bytes, listed));
    EXPECT_EQ(back->As<NrbfObjectPtr>("setting")->As<int32_t>("value__"), 2);
    EXPECT_EQ(Nrbf::SystemTypeName("System.Int32"),
              "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089");
}

TEST(Nrbf, ReadsTheHandWorkedBytesBack)
{
    const auto listed = Listed();
    const auto backup = std::get<NrbfObjectPtr>(Nrbf::Read(BACKUP_BYTES, listed));
    // Compares pointers: an object that was read refers to the very class in the list, not to a
    // copy built from the bytes.
    EXPECT_EQ(backup->type, listed[0]);
    EXPECT_EQ(backup->As<int32_t>("worldId"), 7);
    EXPECT_EQ(backup->As<std::string>("name"), "Ab");
    EXPECT_EQ(backup->As<NrbfArrayPtr>("data")->bytes, Hex("010203"));
    EXPECT_EQ(backup->As<int64_t>("stamp"), 258);
    EXPECT_TRUE(backup->As<bool>("shared"));

    // The stored array has five slots, so a size of 2 shows that ListItems goes by the list's own
    // count.
    const auto items = Nrbf::ListItems(Nrbf::Read(STRING_LIST_BYTES, listed));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::get<std::string>(items[0]), "x");
    EXPECT_EQ(std::get<std::string>(items[1]), LONG_TEXT);

    const auto pair = std::get<NrbfObjectPtr>(Nrbf::Read(PAIR_BYTES, listed));
    EXPECT_EQ(pair->As<NrbfObjectPtr>("first")->As<int32_t>("y"), -1);
    EXPECT_EQ(pair->As<NrbfObjectPtr>("second")->As<int32_t>("x"), 5);
}

TEST(Nrbf, SharedObjectsAreWrittenOnceAndStaySharedAfterReading)
{
    auto classes = Listed();
    const auto listClass = Nrbf::ListClass(BackupClass()->AsType(), "Palomir.Backup, Palomir");
    classes.push_back(listClass);
    auto items = NrbfArray::Make(BackupClass()->AsType());
    const NrbfValue one = Backup();
    // The same object fills two slots. Writing it out twice would also give equal contents, so the
    // check below compares the pointers after reading.
    items->elements = {one, one, nullptr};
    const auto bytes = Nrbf::Write(Nrbf::MakeList(listClass, items));
    const auto read = Nrbf::ListItems(Nrbf::Read(bytes, classes));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(std::get<NrbfObjectPtr>(read[0]), std::get<NrbfObjectPtr>(read[1]));
    EXPECT_EQ(std::get<NrbfObjectPtr>(read[0])->As<std::string>("name"), "Ab");
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(read[2]));
}

TEST(Nrbf, EveryCutOfAGraphIsRefused)
{
    const auto listed = Listed();
    for (const auto* graph : {&BACKUP_BYTES, &STRING_LIST_BYTES, &PAIR_BYTES}) {
        // Runs from no bytes at all up to one byte short of the whole. The longest cut lacks only
        // the end mark and has to be refused too.
        for (size_t size = 0; size < graph->size(); ++size) {
            const std::span<const uint8_t> cut(graph->data(), size);
            EXPECT_THROW(Nrbf::Read(cut, listed), NrbfError) << size;
        }
    }
}

TEST(Nrbf, RefusesGraphsOfUnlistedOrAlteredTypes)
{
    const std::vector<std::shared_ptr<const NrbfClass>> none;
    EXPECT_THROW(Nrbf::Read(BACKUP_BYTES, none), NrbfError);
    // The same class with its last member renamed.
    auto renamed = std::make_shared<NrbfClass>(*BackupClass());
    // Only a name changes, not the count or the types, so this fails only if the reader compares
    // member names with those in the listed class.
    renamed->members.back().name = "isShared";
    const std::vector<std::shared_ptr<const NrbfClass>> other = {renamed};
    EXPECT_THROW(Nrbf::Read(BACKUP_BYTES, other), NrbfError);
}

TEST(Nrbf, RefusesDamagedRecords)
{
    const auto listed = Listed();
    // Overwrites bytes in a copy and keeps its length, so each case breaks one field and leaves
    // the rest in place. The patch has to fit between the offset and the end. The offsets count
    // from the start of BACKUP_BYTES and shift with any change to the backup's class name, member
    // names or values.
    const auto damaged = [](size_t offset, std::string_view hex) {
        auto bytes = BACKUP_BYTES;
        const auto patch = Hex(hex);
        std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<long>(offset));
        return bytes;
    };
    // Offsets into the backup graph: 94 the class's library id, 103 the text's id and 107 its
    // length, 111 the reference, 124 the array record and 129 its length.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"an unknown version", damaged(9, "02000000")},
        {"an unknown library", damaged(94, "09000000")},
        {"a duplicate id", damaged(103, "01000000")},
        {"a text longer than the bytes", damaged(107, "7f")},
        {"a reference to nothing", damaged(111, "63000000")},
        {"an unknown record", damaged(124, "2a")},
        {"an array longer than the bytes", damaged(129, "ffffff7f")},
        {"a negative array length", damaged(129, "ffffffff")},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_THROW(Nrbf::Read(bytes, listed), NrbfError) << what;
    }
    auto trailing = BACKUP_BYTES;
    // One byte after the end mark is enough for a refusal, so a graph has to fill its input
    // exactly.
    trailing.push_back(0);
    EXPECT_THROW(Nrbf::Read(trailing, listed), NrbfError);
}

TEST(Nrbf, ArraysOfTextsBeyondTheLimitAreNeitherReadNorWritten)
{
    // 2^20 + 1 slots, all of them one run of nulls: five bytes could claim any length.
    const auto bytes = Layout({H(HEADER), H("11 01000000 01001000 0e 01001000 0b")});
    EXPECT_THROW(Nrbf::Read(bytes, Listed()), NrbfError);
    // Exactly 2^20 slots are still accepted, which fixes the limit from both sides. In the bytes
    // 2^20 reads 00 00 10 00, low byte first.
    const auto atTheLimit = Layout({H(HEADER), H("11 01000000 00001000 0e 00001000 0b")});
    EXPECT_EQ(std::get<NrbfArrayPtr>(Nrbf::Read(atTheLimit, Listed()))->Size(), size_t{1} << 20);
    auto texts = NrbfArray::Make(NrbfType::String());
    texts->elements.resize((size_t{1} << 20) + 1);
    EXPECT_THROW(Nrbf::Write(texts), NrbfError);
}

TEST(Nrbf, RefusesACycle)
{
    const auto node = std::make_shared<NrbfClass>(
        NrbfClass{"Palomir.Node", "Palomir", {{"next", {NrbfKind::Object, {}, {}, {}}}}, false});
    auto a = NrbfObject::Make(node);
    auto b = NrbfObject::Make(node);
    // The writer copes with the cycle, since an object it has met before becomes a reference to
    // its id. The refusal tested here is the reader's.
    a->Get("next") = b;
    b->Get("next") = a;
    const auto bytes = Nrbf::Write(a);
    b->Get("next") = nullptr; // break the cycle written above, so the test frees it
    const std::vector<std::shared_ptr<const NrbfClass>> listed = {node};
    EXPECT_THROW(Nrbf::Read(bytes, listed), NrbfError);
}

TEST(Nrbf, RefusesToWriteValuesThatBreakTheirTypes)
{
    auto backup = std::get<NrbfObjectPtr>(Backup());
    // The number would fit, but the type held has to match the member's type exactly; the writer
    // does not convert.
    backup->Get("worldId") = int64_t{7};
    EXPECT_THROW(Nrbf::Write(backup), NrbfError);
    // Starts again from a fresh backup, as the wrong worldId above would otherwise cause the error
    // by itself.
    backup = std::get<NrbfObjectPtr>(Backup());
    backup->Get("name") = int32_t{1};
    EXPECT_THROW(Nrbf::Write(backup), NrbfError);
    // A bare number cannot be the root of a graph.
    EXPECT_THROW(Nrbf::Write(NrbfValue(int32_t{1})), NrbfError);
}

} // namespace
} // namespace palomir
