/*
 * Turns a graph of NrbfValue into the record stream of .NET's binary formatter and back, and
 * builds or unpacks the generic lists and dictionaries such a graph can hold. Writer gives out ids
 * as it meets references and drains a queue of records still owed. Reader makes one forward pass,
 * notes references as fixups, fills them in once the records are known, then checks for cycles
 * before it returns the root. Both sides apply ArrayFits and ObjectFits, so a slot's declared type
 * is tested alike in both directions. Malformed input or a mismatched value ends in an NrbfError.
 */
#include "platform/Nrbf.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace palomir {
namespace {

// The byte that opens a record. The reader casts whatever byte it finds to this type, so a code
// not listed here is caught by the default branches of its switches.
enum class Record : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    Library = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// The header promises this id to the root before any id is handed out, so nextId has to start here
// too.
constexpr int32_t ROOT_ID = 1;
constexpr int32_t HEADER_ID = -1;
constexpr int32_t MAJOR_VERSION = 1;
constexpr int32_t MINOR_VERSION = 0;
constexpr uint8_t SINGLE_ARRAY = 0;
// A run below this length has its count in one byte: 255 nulls still take the short form, 256 need
// the one with a four-byte count.
constexpr size_t SHORT_NULL_RUN = 256;
// Bounds the member count a class record may claim when it is read.
constexpr size_t MAX_MEMBERS = 4096;
// Arrays of objects or texts: null runs take a few bytes for any count, so the bytes cannot bound
// them.
constexpr size_t MAX_ELEMENTS = size_t{1} << 20;
// Limits how far records may nest inline, since each level is a recursive call in the reader.
// References do not count, as they are filled in later without recursion.
constexpr int MAX_DEPTH = 64;

// Both Raw methods copy numbers with memcpy and swap nothing, so the byte order in memory must be
// that of the stream.
static_assert(std::endian::native == std::endian::little, "the format is little-endian");

size_t PrimitiveSize(NrbfPrimitive p)
{
    return NrbfPrimitiveSize(p);
}

// Has to be asked before a byte from the stream is used as an NrbfPrimitive, because the element
// size and the reading code both depend on the result.
bool IsKnownPrimitive(uint8_t code)
{
    switch (static_cast<NrbfPrimitive>(code)) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte:
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16:
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single:
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::Double:
        return true;
    }
    return false;
}

/// The primitive a value holds, if it holds one.
std::optional<NrbfPrimitive> PrimitiveOf(const NrbfValue& value)
{
    // The case numbers are positions in NrbfValue's list of alternatives, so reordering that
    // variant requires changing this switch as well.
    switch (value.index()) {
    case 1:
        return NrbfPrimitive::Boolean;
    case 2:
        return NrbfPrimitive::Byte;
    case 3:
        return NrbfPrimitive::SByte;
    case 4:
        return NrbfPrimitive::Int16;
    case 5:
        return NrbfPrimitive::UInt16;
    case 6:
        return NrbfPrimitive::Int32;
    case 7:
        return NrbfPrimitive::UInt32;
    case 8:
        return NrbfPrimitive::Int64;
    case 9:
        return NrbfPrimitive::UInt64;
    case 10:
        return NrbfPrimitive::Single;
    case 11:
        return NrbfPrimitive::Double;
    default:
        return std::nullopt;
    }
}

// Tells whether an array may stand in a slot of the declared type. Matching is exact: a slot for
// an object array refuses a string array, although a plain Object slot takes either.
bool ArrayFits(const NrbfType& declared, const NrbfArray& array)
{
    switch (declared.kind) {
    case NrbfKind::Object:
        return true;
    case NrbfKind::ObjectArray:
        return array.element.kind == NrbfKind::Object;
    case NrbfKind::StringArray:
        return array.element.kind == NrbfKind::String;
    case NrbfKind::PrimitiveArray:
        return array.element.kind == NrbfKind::Primitive &&
               array.element.primitive == declared.primitive;
    // A slot declared as "Point[]" takes an array whose element class is "Point" of the same
    // library. The kinds must agree as well, so a system class never stands in for a library class
    // of the same name.
    case NrbfKind::Class:
    case NrbfKind::SystemClass:
        // An array of a class is declared as the class named with "[]".
        return array.element.kind == declared.kind &&
               declared.className == array.element.className + "[]" &&
               declared.library == array.element.library;
    default:
        return false;
    }
}

// Compares kind, name and library exactly. There is no notion of a base class, so a slot that
// should take several classes has to be declared as Object.
bool ObjectFits(const NrbfType& declared, const NrbfObject& object)
{
    if (declared.kind == NrbfKind::Object) {
        return true;
    }
    if (declared.kind != NrbfKind::Class && declared.kind != NrbfKind::SystemClass) {
        return false;
    }
    const NrbfType actual = object.type->AsType();
    return actual.kind == declared.kind && actual.className == declared.className &&
           actual.library == declared.library;
}

// --- writing -------------------------------------------------------------------------------

class Writer {
public:
    // Writes the header, then a record for each object or array reachable by reference, breadth
    // first. The buffer is moved out at the end and the ids stay behind, so a Writer serves a
    // single graph.
    std::vector<uint8_t> Run(const NrbfValue& root)
    {
        if (!std::holds_alternative<NrbfObjectPtr>(root) &&
            !std::holds_alternative<NrbfArrayPtr>(root)) {
            throw NrbfError("the root of a graph is an object or an array");
        }
        // Value objects are written inside whatever holds them and never pass through the queue,
        // and a root has no holder.
        if (IsValueObject(root)) {
            throw NrbfError("the root of a graph is not a value type");
        }
        Byte(Record::Header);
        Int32(ROOT_ID);
        Int32(HEADER_ID);
        Int32(MAJOR_VERSION);
        Int32(MINOR_VERSION);
        // Must be the first call that takes an id, so that the root gets the one already written
        // in the header. An empty root pointer is refused here.
        IdOf(root);
        // Writing a record may queue more, so the loop ends when no id that was handed out still
        // lacks its record.
        while (!queue.empty()) {
            // A copy, not a reference: pop_front destroys the queue's entry while the value is
            // still needed, and the copied pointer stays usable during the write.
            const auto [value, id] = queue.front();
            queue.pop_front();
            if (const auto* object = std::get_if<NrbfObjectPtr>(&value)) {
                WriteObject(**object, id);
            } else {
                WriteArray(*std::get<NrbfArrayPtr>(value), id);
            }
        }
        Byte(Record::MessageEnd);
        return std::move(out);
    }

private:
    // An empty pointer counts as no value object, which leaves it to IdOf to report.
    static bool IsValueObject(const NrbfValue& value)
    {
        const auto* object = std::get_if<NrbfObjectPtr>(&value);
        return object != nullptr && *object && (*object)->type->isValueType;
    }

    /// The id of a referenced object or array, scheduling it when first seen.
    int32_t IdOf(const NrbfValue& value)
    {
        const void* key = nullptr;
        if (const auto* object = std::get_if<NrbfObjectPtr>(&value)) {
            key = object->get();
        } else {
            key = std::get<NrbfArrayPtr>(value).get();
        }
        if (key == nullptr) {
            throw NrbfError("a graph holds an empty pointer");
        }
        // The key is the address, so two slots sharing one object get the same id and one record,
        // while two equal objects at different addresses get a record each.
        const auto [found, added] = ids.try_emplace(key, nextId);
        if (added) {
            // Queued in the same step that assigns the id, so a reference is never written without
            // its record following before the end.
            queue.emplace_back(value, nextId);
            ++nextId;
        }
        return found->second;
    }

    void Byte(Record record) { out.push_back(static_cast<uint8_t>(record)); }
    void Byte(uint8_t byte) { out.push_back(byte); }

    template<class T>
    void Raw(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }

    void Int32(int32_t value) { Raw(value); }

    // The length goes first, seven bits at a time from the low end, with the top bit set while
    // more follow. For 300 the low seven bits are 44, written as 0xAC, and the remaining 2 is
    // written as 0x02.
    void Text(const std::string& text)
    {
        if (text.size() > static_cast<size_t>(INT32_MAX)) {
            throw NrbfError("a text is too long for the format");
        }
        auto length = static_cast<uint32_t>(text.size());
        // The test comes last so that an empty text still writes its single zero byte.
        do {
            uint8_t byte = length & 0x7F;
            length >>= 7;
            if (length != 0) {
                byte |= 0x80;
            }
            out.push_back(byte);
        } while (length != 0);
        out.insert(out.end(), text.begin(), text.end());
    }

    // On first use this writes a whole library record into the stream, so it may only be called
    // between records, never after a record's first byte has gone out.
    int32_t LibraryId(const std::string& library)
    {
        const auto found = libraries.find(library);
        if (found != libraries.end()) {
            return found->second;
        }
        // Libraries draw from the same counter as objects, which keeps the two sorts of id from
        // overlapping.
        const int32_t id = nextId++;
        Byte(Record::Library);
        Int32(id);
        Text(library);
        libraries.emplace(library, id);
        return id;
    }

    // Writes the bare value with no record byte or type code, so the reader must already know the
    // type from the slot, the array or a code written just before. Nothing is converted: an Int32
    // in an Int64 slot is refused.
    void Primitive(NrbfPrimitive p, const NrbfValue& value)
    {
        if (PrimitiveOf(value) != p) {
            throw NrbfError("a value does not match its declared primitive type");
        }
        // The visitor is compiled for every alternative of the variant, hence the branch that does
        // nothing for the others; the check above lets only primitives get this far. The bool case
        // comes first because bool is arithmetic too.
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    Byte(static_cast<uint8_t>(v ? 1 : 0));
                } else if constexpr (std::is_arithmetic_v<T>) {
                    Raw(v);
                }
            },
            value);
    }

    // Each text takes a fresh id that is not remembered, so equal texts are written out in full
    // each time and no reference points back to them.
    void String(const std::string& text)
    {
        Byte(Record::ObjectString);
        Int32(nextId++);
        Text(text);
    }

    // The first object of a class carries the full description, and later ones name that first
    // object's id instead. If object 2 described the class, object 5 starts with ClassWithId, 5,
    // 2.
    void WriteObject(const NrbfObject& object, int32_t id)
    {
        const NrbfClass& type = *object.type;
        if (object.values.size() != type.members.size()) {
            throw NrbfError(type.name + " holds another number of values than it has members");
        }
        // Members are not part of the key, so two classes with the same library and name must list
        // the same members in the same order: the second is written only as a reference to the
        // first.
        const auto key = std::make_pair(type.library, type.name);
        if (const auto found = classIds.find(key); found != classIds.end()) {
            Byte(Record::ClassWithId);
            Int32(id);
            Int32(found->second);
        } else {
            WriteClassRecord(type, id);
            // Registered before the members are written, so a value object of the same class met
            // below them can already use the short form.
            classIds.emplace(key, id);
        }
        // Values carry no names in the stream. Their position alone ties them to the members,
        // which is why the counts must agree above.
        for (size_t i = 0; i < type.members.size(); ++i) {
            Member(type.members[i].type, object.values[i]);
        }
    }

    // Writes the class description that ReadClassRecord parses, so the order of the parts has to
    // change in both or in neither.
    void WriteClassRecord(const NrbfClass& type, int32_t id)
    {
        // LibraryId may write a record of its own, so the libraries needed here are settled before
        // this record's first byte and their ids kept for use further down.
        const int32_t ownLibrary = type.library.empty() ? 0 : LibraryId(type.library);
        std::vector<int32_t> memberLibraries;
        memberLibraries.reserve(type.members.size());
        for (const NrbfMember& member : type.members) {
            memberLibraries.push_back(
                member.type.kind == NrbfKind::Class ? LibraryId(member.type.library) : 0);
        }
        // An empty library marks a system class, whose record has no library id at its end.
        Byte(type.library.empty() ? Record::SystemClassWithMembersAndTypes
                                  : Record::ClassWithMembersAndTypes);
        Int32(id);
        Text(type.name);
        Int32(static_cast<int32_t>(type.members.size()));
        for (const NrbfMember& member : type.members) {
            Text(member.name);
        }
        // All names come first, then all kinds, then all type details. The reader needs the
        // complete list of kinds before it can tell how many bytes each detail takes.
        for (const NrbfMember& member : type.members) {
            Byte(static_cast<uint8_t>(member.type.kind));
        }
        for (size_t i = 0; i < type.members.size(); ++i) {
            TypeInfo(type.members[i].type, memberLibraries[i]);
        }
        if (!type.library.empty()) {
            Int32(ownLibrary);
        }
    }

    // Adds what the kind byte leaves open. Kinds that are complete in themselves write nothing,
    // and the reader must then consume nothing for them.
    void TypeInfo(const NrbfType& type, int32_t library)
    {
        switch (type.kind) {
        case NrbfKind::Primitive:
        case NrbfKind::PrimitiveArray:
            Byte(static_cast<uint8_t>(type.primitive));
            break;
        case NrbfKind::SystemClass:
            Text(type.className);
            break;
        case NrbfKind::Class:
            Text(type.className);
            Int32(library);
            break;
        default:
            break;
        }
    }

    // Writes one member or element. A primitive slot gets bare bytes, and any other slot gets a
    // record that starts with its own code, so the reader can tell null, text, nested object and
    // reference apart.
    void Member(const NrbfType& type, const NrbfValue& value)
    {
        if (type.kind == NrbfKind::Primitive) {
            Primitive(type.primitive, value);
            return;
        }
        if (std::holds_alternative<std::nullptr_t>(value)) {
            Byte(Record::ObjectNull);
            return;
        }
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (type.kind != NrbfKind::String && type.kind != NrbfKind::Object) {
                throw NrbfError("a text stands where its type declares none");
            }
            String(*text);
            return;
        }
        // A primitive in an Object slot carries its own type code, since the slot's declaration
        // does not say how many bytes follow.
        if (const auto p = PrimitiveOf(value)) {
            if (type.kind != NrbfKind::Object) {
                throw NrbfError("a primitive stands where its type declares none");
            }
            Byte(Record::MemberPrimitiveTyped);
            Byte(static_cast<uint8_t>(*p));
            Primitive(*p, value);
            return;
        }
        if (const auto* object = std::get_if<NrbfObjectPtr>(&value)) {
            if (!*object || !ObjectFits(type, **object)) {
                throw NrbfError("an object stands where its type declares another");
            }
            // A value object goes inline under a fresh id that is not entered in ids. Two slots
            // sharing one such object therefore write it twice, and come back as two separate
            // objects.
            if ((*object)->type->isValueType) {
                WriteObject(**object, nextId++);
                return;
            }
        } else if (!std::get<NrbfArrayPtr>(value) ||
                   !ArrayFits(type, *std::get<NrbfArrayPtr>(value))) {
            throw NrbfError("an array stands where its type declares another");
        }
        // Only the id is written here. The record itself follows from the queue, unless it has
        // been written already.
        Byte(Record::MemberReference);
        Int32(IdOf(value));
    }

    // Chooses among three layouts: primitives as bare data, texts and plain objects in a short
    // form that needs no type details, and all else in the general form.
    void WriteArray(const NrbfArray& array, int32_t id)
    {
        const NrbfType& element = array.element;
        switch (element.kind) {
        case NrbfKind::Primitive:
            Byte(Record::ArraySinglePrimitive);
            Int32(id);
            Int32(Length(array.Size()));
            Byte(static_cast<uint8_t>(element.primitive));
            // Packed bytes are already in stream form and go out in one piece, after a check that
            // they make whole elements: 10 bytes of Int32 would leave 2 over.
            if (array.IsPacked()) {
                if (array.bytes.size() % PrimitiveSize(element.primitive) != 0) {
                    throw NrbfError("a packed array's bytes do not fill whole elements");
                }
                out.insert(out.end(), array.bytes.begin(), array.bytes.end());
            } else {
                for (const NrbfValue& value : array.elements) {
                    Primitive(element.primitive, value);
                }
            }
            // Primitive data has no element records, so it must not reach the Elements call below.
            return;
        case NrbfKind::String:
        case NrbfKind::Object:
            CheckReadable(array.elements.size());
            Byte(element.kind == NrbfKind::String ? Record::ArraySingleString
                                                  : Record::ArraySingleObject);
            Int32(id);
            Int32(Length(array.elements.size()));
            break;
        // The general form spells out the element type. As with class records, the library is
        // settled before the record byte because naming it may write a record.
        default: {
            CheckReadable(array.elements.size());
            const int32_t library =
                element.kind == NrbfKind::Class ? LibraryId(element.library) : 0;
            Byte(Record::BinaryArray);
            Int32(id);
            Byte(SINGLE_ARRAY);
            // The number of dimensions, followed by the length of that one dimension. The reader
            // accepts no other number.
            Int32(1);
            Int32(Length(array.elements.size()));
            Byte(static_cast<uint8_t>(element.kind));
            TypeInfo(element, library);
            break;
        }
        }
        Elements(element, array.elements);
    }

    /// Never write what the reader would refuse: that file could not be loaded again.
    static void CheckReadable(size_t elements)
    {
        if (elements > MAX_ELEMENTS) {
            throw NrbfError("an array of objects or texts is longer than a graph may hold");
        }
    }

    static int32_t Length(size_t size)
    {
        if (size > static_cast<size_t>(INT32_MAX)) {
            throw NrbfError("an array is too long for the format");
        }
        return static_cast<int32_t>(size);
    }

    // Writes the elements in order and folds neighbouring nulls into one record. The values a,
    // null, null, null, b become a, a run of 3, then b.
    void Elements(const NrbfType& element, const std::vector<NrbfValue>& values)
    {
        size_t i = 0;
        while (i < values.size()) {
            size_t nulls = 0;
            while (i + nulls < values.size() &&
                   std::holds_alternative<std::nullptr_t>(values[i + nulls])) {
                ++nulls;
            }
            if (nulls == 0) {
                Member(element, values[i]);
                ++i;
                continue;
            }
            // One null costs one byte, a run of 2 to 255 costs two, and a longer one costs five
            // whatever its length.
            if (nulls == 1) {
                Byte(Record::ObjectNull);
            } else if (nulls < SHORT_NULL_RUN) {
                Byte(Record::ObjectNullMultiple256);
                Byte(static_cast<uint8_t>(nulls));
            } else {
                Byte(Record::ObjectNullMultiple);
                Int32(Length(nulls));
            }
            i += nulls;
        }
    }

    std::vector<uint8_t> out;
    // One counter for objects, arrays, texts and libraries alike, so no two of them share an id.
    int32_t nextId = ROOT_ID;
    // Ids by address, for what is written through references. Inline value objects and texts are
    // absent.
    std::unordered_map<const void*, int32_t> ids;
    // Objects and arrays whose id is already in use but whose record is still to be written.
    std::deque<std::pair<NrbfValue, int32_t>> queue;
    std::map<std::string, int32_t> libraries;
    // Library and class name, mapped to the id of the first object written with that class.
    std::map<std::pair<std::string, std::string>, int32_t> classIds;
};

// --- reading -------------------------------------------------------------------------------

/// A slot to be filled with a record read later, and what the slot declares.
struct Fixup {
    // Points into an object's values or an array's elements. Those vectors get their final size
    // before any slot is read and must not be resized until the fixups are resolved, or this would
    // dangle.
    NrbfValue* slot;
    // Kept because the target's type is unknown until its record has been read, and is compared
    // with this at the end.
    NrbfType declared;
    int32_t id;
};

class Reader {
public:
    // Both spans refer to the caller's memory, which has to stay in place until Run returns.
    Reader(std::span<const uint8_t> bytes, std::span<const std::shared_ptr<const NrbfClass>> listed)
        : bytes(bytes), listed(listed)
    {}

    // Parses all records first, then resolves references, then checks for cycles. Each stage
    // relies on the one before it being complete.
    NrbfValue Run()
    {
        if (ReadRecordType() != Record::Header) {
            throw NrbfError("the graph does not start with its header");
        }
        const int32_t rootId = Int32();
        Int32(); // the header id, unused
        // Two successive reads from the stream, major number first. When the first one differs the
        // second is skipped, which does not matter as the read ends there.
        if (Int32() != MAJOR_VERSION || Int32() != MINOR_VERSION) {
            throw NrbfError("the graph is of an unknown version");
        }
        for (;;) {
            const Record record = ReadRecordType();
            if (record == Record::MessageEnd) {
                break;
            }
            if (record == Record::Library) {
                ReadLibrary();
                continue;
            }
            ReadTopLevel(record);
        }
        // The end record must be the last byte, so a stream with anything appended is refused
        // rather than partly read.
        if (pos != bytes.size()) {
            throw NrbfError("bytes follow the end of the graph");
        }
        // Done after the last record because a reference may name an id that only appears later,
        // as is usual for the writer's queued records.
        for (const Fixup& fixup : fixups) {
            Resolve(fixup);
        }
        const auto root = records.find(rootId);
        // The root is looked up by the id the header gave, not assumed to be ROOT_ID. A text is
        // refused because a graph starts at an object or an array.
        if (root == records.end() || std::holds_alternative<std::string>(root->second)) {
            throw NrbfError("the graph's root is missing");
        }
        // Follows the filled slots, so it would miss cycles if it ran before the fixups were
        // resolved.
        CheckAcyclic(root->second);
        return root->second;
    }

private:
    // Compares with the bytes left instead of adding to pos, so a huge count cannot wrap around.
    // That works as long as pos never passes the end, which is why each read calls this first.
    void Need(size_t count) const
    {
        if (count > bytes.size() - pos) {
            throw NrbfError("the graph ends early");
        }
    }

    uint8_t Byte()
    {
        Need(1);
        return bytes[pos++];
    }

    Record ReadRecordType() { return static_cast<Record>(Byte()); }

    template<class T>
    T Raw()
    {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, bytes.data() + pos, sizeof(T));
        pos += sizeof(T);
        return value;
    }

    int32_t Int32() { return Raw<int32_t>(); }

    // Reads a length that must lie between zero and the caller's limit. It is checked before
    // anything is sized by it.
    size_t Count(size_t limit)
    {
        const int32_t count = Int32();
        if (count < 0 || static_cast<size_t>(count) > limit) {
            throw NrbfError("a count in the graph is out of range");
        }
        return static_cast<size_t>(count);
    }

    std::string Text()
    {
        uint32_t length = 0;
        // Undoes the writer's length coding: 0xAC gives 44, then 0x02 adds 2 << 7, which makes
        // 300. Five bytes at most are taken, and a sixth is refused.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                throw NrbfError("a text length in the graph is malformed");
            }
            const uint8_t byte = Byte();
            length |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        // Checked before the string is built, so a false length fails without allocating that
        // much.
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        return text;
    }

    // Files an object, array or text under its id for references to find. An id may be used once,
    // as otherwise a reference could mean either record.
    void Store(int32_t id, NrbfValue value)
    {
        if (!records.emplace(id, std::move(value)).second) {
            throw NrbfError("two records of the graph share an id");
        }
    }

    void ReadLibrary()
    {
        const int32_t id = Int32();
        if (!libraries.emplace(id, Text()).second) {
            throw NrbfError("two libraries of the graph share an id");
        }
    }

    // Handles records that stand on their own. The results are not used here because the readers
    // have stored them by id, which is where Resolve and the root lookup find them.
    void ReadTopLevel(Record record)
    {
        switch (record) {
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
            ReadObject(record, 0);
            return;
        case Record::ObjectString:
            ReadString();
            return;
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString:
            ReadArray(record, 0);
            return;
        default:
            throw NrbfError("the graph holds a record of an unknown or misplaced kind");
        }
    }

    // Stores the text under its id as well as returning it, since a stream may refer back to a
    // text even though Writer does not.
    std::string ReadString()
    {
        const int32_t id = Int32();
        std::string text = Text();
        Store(id, text);
        return text;
    }

    // Counterpart of Writer::TypeInfo: it must consume exactly the bytes that belong to the kind,
    // or all that follows is misread.
    NrbfType ReadTypeInfo(NrbfKind kind)
    {
        NrbfType type;
        type.kind = kind;
        switch (kind) {
        case NrbfKind::Primitive:
        case NrbfKind::PrimitiveArray: {
            const uint8_t code = Byte();
            if (!IsKnownPrimitive(code)) {
                throw NrbfError("the graph declares an unknown primitive type");
            }
            type.primitive = static_cast<NrbfPrimitive>(code);
            break;
        }
        case NrbfKind::SystemClass:
            type.className = Text();
            break;
        case NrbfKind::Class: {
            type.className = Text();
            // The library's record must have come earlier in the stream. The name is kept in place
            // of the id, because ids differ from stream to stream and types are compared by name.
            type.library = LibraryName(Int32());
            break;
        }
        // Complete by their kind alone, so no bytes are read.
        case NrbfKind::String:
        case NrbfKind::Object:
        case NrbfKind::ObjectArray:
        case NrbfKind::StringArray:
            break;
        default:
            throw NrbfError("the graph declares an unknown kind of type");
        }
        return type;
    }

    std::string LibraryName(int32_t id) const
    {
        const auto found = libraries.find(id);
        if (found == libraries.end()) {
            throw NrbfError("the graph refers to a library it has not named");
        }
        return found->second;
    }

    // Parses a class description and looks for its equal among the classes the caller listed. The
    // listed instance is returned, not the parsed one, so isValueType, which the stream does not
    // carry, comes from the list.
    std::shared_ptr<const NrbfClass> ReadClassRecord(Record record, int32_t id)
    {
        NrbfClass type;
        type.name = Text();
        // Each member needs at least one byte for its name, so a count above the number of bytes
        // left is false, and is refused before the vector grows.
        const size_t count = Count(std::min(MAX_MEMBERS, bytes.size() - pos));
        type.members.resize(count);
        for (NrbfMember& member : type.members) {
            member.name = Text();
        }
        std::vector<NrbfKind> kinds(count);
        for (NrbfKind& kind : kinds) {
            const uint8_t code = Byte();
            if (code > static_cast<uint8_t>(NrbfKind::PrimitiveArray)) {
                throw NrbfError("the graph declares an unknown kind of type");
            }
            kind = static_cast<NrbfKind>(code);
        }
        for (size_t i = 0; i < count; ++i) {
            type.members[i].type = ReadTypeInfo(kinds[i]);
        }
        // The library id stands at the very end of the record. For a system class it is missing
        // and the library stays empty, which is how listed system classes are matched.
        if (record == Record::ClassWithMembersAndTypes) {
            type.library = LibraryName(Int32());
        }
        // Name, library and the members with their order must all agree. A class that gained or
        // lost a member needs its old form listed too if old data is to load.
        for (const auto& candidate : listed) {
            if (candidate->name == type.name && candidate->library == type.library &&
                candidate->members == type.members) {
                // Filed under the object's id, because later records name a class by an object
                // that had it.
                metadata.emplace(id, candidate);
                return candidate;
            }
        }
        throw NrbfError("the graph holds the unlisted type " + type.name);
    }

    // Reads an object and everything nested inline in it. Depth is 0 for a record standing on its
    // own and grows by one per inline level, with 64 the last level accepted.
    NrbfObjectPtr ReadObject(Record record, int depth)
    {
        if (depth > MAX_DEPTH) {
            throw NrbfError("the graph nests too deeply");
        }
        const int32_t id = Int32();
        std::shared_ptr<const NrbfClass> type;
        if (record == Record::ClassWithId) {
            const auto found = metadata.find(Int32());
            if (found == metadata.end()) {
                throw NrbfError("the graph refers to a class it has not described");
            }
            type = found->second;
            // This id now stands for the class as well, so a later record may name this object
            // instead of the one that described it.
            metadata.emplace(id, type);
        } else {
            type = ReadClassRecord(record, id);
        }
        auto object = std::make_shared<NrbfObject>();
        object->type = type;
        // Sized before any member is read, because fixups keep the addresses of these slots.
        object->values.resize(type->members.size());
        // Stored before its members so that a repeated id is caught early, and so that records
        // keeps the object, and the slots the fixups point to, alive until the end.
        Store(id, object);
        for (size_t i = 0; i < type->members.size(); ++i) {
            ReadValue(type->members[i].type, object->values[i], depth);
        }
        return object;
    }

    NrbfValue Primitive(NrbfPrimitive p)
    {
        switch (p) {
        // Any byte but zero is true.
        case NrbfPrimitive::Boolean:
            return Byte() != 0;
        case NrbfPrimitive::Byte:
            return Byte();
        case NrbfPrimitive::SByte:
            return Raw<int8_t>();
        case NrbfPrimitive::Int16:
            return Raw<int16_t>();
        case NrbfPrimitive::UInt16:
            return Raw<uint16_t>();
        case NrbfPrimitive::Int32:
            return Raw<int32_t>();
        case NrbfPrimitive::UInt32:
            return Raw<uint32_t>();
        case NrbfPrimitive::Int64:
            return Raw<int64_t>();
        case NrbfPrimitive::UInt64:
            return Raw<uint64_t>();
        case NrbfPrimitive::Single:
            return Raw<float>();
        case NrbfPrimitive::Double:
            return Raw<double>();
        }
        throw NrbfError("the graph declares an unknown primitive type");
    }

    /// Reads one member or element value into `slot`; references are filled in at the end.
    void ReadValue(const NrbfType& declared, NrbfValue& slot, int depth)
    {
        // A primitive slot has no record byte, so reading one here would swallow part of the
        // value.
        if (declared.kind == NrbfKind::Primitive) {
            slot = Primitive(declared.primitive);
            return;
        }
        Record record = ReadRecordType();
        // A library record may stand between two values: the writer puts one there when an inline
        // value object is the first to need that library.
        while (record == Record::Library) {
            ReadLibrary();
            record = ReadRecordType();
        }
        switch (record) {
        case Record::ObjectNull:
            slot = nullptr;
            return;
        // Only noted, even if the target has been read already. One path then handles backward and
        // forward references, with the type check in Resolve.
        case Record::MemberReference:
            fixups.push_back({&slot, declared, Int32()});
            return;
        case Record::ObjectString:
            if (declared.kind != NrbfKind::String && declared.kind != NrbfKind::Object) {
                throw NrbfError("the graph holds a text where its type declares none");
            }
            slot = ReadString();
            return;
        case Record::MemberPrimitiveTyped: {
            if (declared.kind != NrbfKind::Object) {
                throw NrbfError("the graph holds a primitive where its type declares none");
            }
            const uint8_t code = Byte();
            if (!IsKnownPrimitive(code)) {
                throw NrbfError("the graph declares an unknown primitive type");
            }
            slot = Primitive(static_cast<NrbfPrimitive>(code));
            return;
        }
        // An object nested inline. Its type is checked after reading, since only its own record
        // tells what it is.
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes: {
            auto object = ReadObject(record, depth + 1);
            if (!ObjectFits(declared, *object)) {
                throw NrbfError("the graph holds an object where its type declares another");
            }
            // Only the pointer moves into the slot. The object stays where it is, so fixups into
            // its values remain good.
            slot = std::move(object);
            return;
        }
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString: {
            auto array = ReadArray(record, depth + 1);
            if (!ArrayFits(declared, *array)) {
                throw NrbfError("the graph holds an array where its type declares another");
            }
            slot = std::move(array);
            return;
        }
        // Runs of nulls land here too: they make sense only inside an array, and ReadArray takes
        // them off before it calls this method.
        default:
            throw NrbfError("the graph holds a record of an unknown or misplaced kind");
        }
    }

    // Reads all four array records. Primitive data is copied in one piece, while the other forms
    // share the loop over element records below.
    NrbfArrayPtr ReadArray(Record record, int depth)
    {
        if (depth > MAX_DEPTH) {
            throw NrbfError("the graph nests too deeply");
        }
        const int32_t id = Int32();
        auto array = std::make_shared<NrbfArray>();
        size_t length = 0;
        switch (record) {
        case Record::ArraySinglePrimitive: {
            // The limit is loose because the real bound is the Need call two steps on: the claimed
            // elements must be present as bytes before any memory is taken for them.
            length = Count(INT32_MAX);
            array->element = ReadTypeInfo(NrbfKind::Primitive);
            Need(length * PrimitiveSize(array->element.primitive));
            Store(id, array);
            // Every primitive array is kept packed: cell arrays hold tens of thousands of words.
            const size_t size = length * PrimitiveSize(array->element.primitive);
            // Byte arrays use the same buffer but without the flag.
            array->packed = !array->IsBytes();
            array->bytes.assign(bytes.begin() + pos, bytes.begin() + pos + size);
            pos += size;
            // Brings a byte such as 5 down to 1, so a boolean from an array equals one read on its
            // own, and a later write copies out plain zeros and ones.
            if (array->element.primitive == NrbfPrimitive::Boolean) {
                for (uint8_t& b : array->bytes) {
                    b = b != 0 ? 1 : 0;
                }
            }
            return array;
        }
        case Record::ArraySingleObject:
        case Record::ArraySingleString:
            length = Count(MAX_ELEMENTS);
            // These two records state no type details, so the kind follows from the record itself.
            array->element.kind =
                record == Record::ArraySingleString ? NrbfKind::String : NrbfKind::Object;
            break;
        default: {
            if (Byte() != SINGLE_ARRAY || Int32() != 1) {
                throw NrbfError("the graph holds an array of a shape other than one dimension");
            }
            length = Count(MAX_ELEMENTS);
            const uint8_t code = Byte();
            if (code > static_cast<uint8_t>(NrbfKind::PrimitiveArray)) {
                throw NrbfError("the graph declares an unknown kind of type");
            }
            array->element = ReadTypeInfo(static_cast<NrbfKind>(code));
            // Such elements would be bare bytes, and the loop below would take a data byte of 13
            // or 14 for a run of nulls.
            if (array->element.kind == NrbfKind::Primitive) {
                throw NrbfError("the graph holds a primitive array in the general form");
            }
            break;
        }
        }
        Store(id, array);
        // Sized once, as fixups may point into it. The length was capped first, because a few
        // bytes of null runs can claim any number of slots.
        array->elements.resize(length);
        size_t i = 0;
        while (i < length) {
            // Looks without consuming, since ReadValue has to read this same byte as its record
            // code if it is no run.
            const Record next = static_cast<Record>(PeekByte());
            if (next == Record::ObjectNullMultiple256 || next == Record::ObjectNullMultiple) {
                ++pos;
                const size_t nulls =
                    next == Record::ObjectNullMultiple256 ? size_t{Byte()} : Count(length - i);
                // The one-byte count is not bounded by the space left, so it is tested here. With
                // 10 elements and i at 7, a run of 3 ends the array and a run of 4 is refused; a
                // run of zero is refused too.
                if (nulls == 0 || nulls > length - i) {
                    throw NrbfError("a run of nulls in the graph overruns its array");
                }
                // Steps over the slots and leaves them as resize made them.
                i += nulls;
                continue;
            }
            ReadValue(array->element, array->elements[i], depth);
            ++i;
        }
        return array;
    }

    uint8_t PeekByte() const
    {
        Need(1);
        return bytes[pos];
    }

    // Fills one slot from the finished records, under the same type rules as inline values. Slots
    // that name the same id receive the same pointer, so sharing in the graph survives; a text is
    // copied.
    void Resolve(const Fixup& fixup)
    {
        const auto found = records.find(fixup.id);
        if (found == records.end()) {
            throw NrbfError("the graph refers to a record it does not hold");
        }
        const NrbfValue& target = found->second;
        bool fits = false;
        if (std::holds_alternative<std::string>(target)) {
            fits =
                fixup.declared.kind == NrbfKind::String || fixup.declared.kind == NrbfKind::Object;
        } else if (const auto* object = std::get_if<NrbfObjectPtr>(&target)) {
            fits = ObjectFits(fixup.declared, **object);
        } else {
            fits = ArrayFits(fixup.declared, *std::get<NrbfArrayPtr>(target));
        }
        if (!fits) {
            throw NrbfError("the graph refers to a record of another type than declared");
        }
        *fixup.slot = target;
    }

    /// A cycle of shared pointers would never be freed; the listed types have none.
    void CheckAcyclic(const NrbfValue& root)
    {
        // One set holds the objects between the root and the current one, the other those fully
        // walked. Meeting the first kind again is a cycle, meeting the second is mere sharing.
        std::unordered_set<const void*> onPath;
        std::unordered_set<const void*> done;
        Visit(root, onPath, done);
    }

    // Walks depth first. If A holds B and C and both hold D, D is done when reached through C and
    // is skipped; if B held A instead, A would still be on the path and the walk would throw.
    static void Visit(const NrbfValue& value, std::unordered_set<const void*>& onPath,
                      std::unordered_set<const void*>& done)
    {
        const std::vector<NrbfValue>* children = nullptr;
        const void* key = nullptr;
        if (const auto* object = std::get_if<NrbfObjectPtr>(&value)) {
            key = object->get();
            children = &(*object)->values;
        } else if (const auto* array = std::get_if<NrbfArrayPtr>(&value)) {
            key = array->get();
            children = &(*array)->elements;
        } else {
            return;
        }
        // Also saves time: without this, a shared part would be walked again for each way that
        // leads to it.
        if (done.contains(key)) {
            return;
        }
        if (!onPath.insert(key).second) {
            throw NrbfError("the graph refers to itself in a cycle");
        }
        for (const NrbfValue& child : *children) {
            Visit(child, onPath, done);
        }
        // Taken off the path when left, so that a sibling may reach the same object without being
        // taken for a cycle.
        onPath.erase(key);
        done.insert(key);
    }

    std::span<const uint8_t> bytes;
    std::span<const std::shared_ptr<const NrbfClass>> listed;
    // Index of the next unread byte, at most the size of the input.
    size_t pos = 0;
    std::unordered_map<int32_t, std::string> libraries;
    // The class of each object read so far, by object id, for ClassWithId records.
    std::unordered_map<int32_t, std::shared_ptr<const NrbfClass>> metadata;
    // Objects, arrays and texts by id. It shares ownership, so an object is kept alive even if
    // nothing refers to it yet.
    std::unordered_map<int32_t, NrbfValue> records;
    std::deque<Fixup> fixups;
};

} // namespace

// Gives the assembly-qualified form of a type name, as used for the type arguments inside a
// generic type's name.
std::string Nrbf::SystemTypeName(std::string_view name)
{
    return std::string(name) +
           ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
}

// Set by a function call at start-up, so the initialiser of a static object in another source file
// must not rely on it being ready.
const std::string Nrbf::SYSTEM_STRING_NAME = Nrbf::SystemTypeName("System.String");

// An enum is described as a value type with one field, value__, of its underlying type. The final
// true makes the writer place it inline instead of by reference.
std::shared_ptr<const NrbfClass> Nrbf::EnumClass(std::string name, std::string library,
                                                 NrbfPrimitive underlying)
{
    return std::make_shared<NrbfClass>(NrbfClass{
        std::move(name), std::move(library), {{"value__", NrbfType::Of(underlying)}}, true});
}

// The class must come from EnumClass or have the same shape, since the number goes straight into
// the first slot. It must hold exactly the underlying type; a mismatch shows up only on writing.
NrbfObjectPtr Nrbf::MakeEnum(std::shared_ptr<const NrbfClass> enumClass, NrbfValue number)
{
    auto value = NrbfObject::Make(std::move(enumClass));
    value->values[0] = std::move(number);
    return value;
}

// Each call has a Writer of its own, so ids start afresh for every graph.
std::vector<uint8_t> Nrbf::Write(const NrbfValue& root)
{
    return Writer().Run(root);
}

NrbfValue Nrbf::Read(std::span<const uint8_t> bytes,
                     std::span<const std::shared_ptr<const NrbfClass>> listed)
{
    return Reader(bytes, listed).Run();
}

// Describes the generic List for an element type. The type of _items must be one that ArrayFits
// accepts for an array of these elements, or a list built from it cannot be written.
std::shared_ptr<const NrbfClass> Nrbf::ListClass(const NrbfType& element,
                                                 const std::string& elementName)
{
    NrbfType items;
    switch (element.kind) {
    case NrbfKind::Primitive:
        items = NrbfType::ArrayOf(element.primitive);
        break;
    case NrbfKind::String:
        items = NrbfType::StringArray();
        break;
    case NrbfKind::Object:
        items = {NrbfKind::ObjectArray, NrbfPrimitive::Int32, {}, {}};
        break;
    case NrbfKind::Class:
    case NrbfKind::SystemClass:
        // For elements of class "Point" the slot is declared "Point[]", with the same kind and
        // library.
        items = element;
        items.className += "[]";
        break;
    default:
        // Arrays of arrays are declared as plain objects.
        items = {NrbfKind::Object, NrbfPrimitive::Int32, {}, {}};
        break;
    }
    auto type = std::make_shared<NrbfClass>();
    // The double brackets belong to the .NET name syntax: the outer pair holds the argument list,
    // the inner pair one argument, whose qualified name may itself contain commas.
    type->name = "System.Collections.Generic.List`1[[" + elementName + "]]";
    // The order matters: values are stored by position, and the reader compares the member list as
    // a whole.
    type->members = {{"_items", items},
                     {"_size", NrbfType::Of(NrbfPrimitive::Int32)},
                     {"_version", NrbfType::Of(NrbfPrimitive::Int32)}};
    return type;
}

NrbfObjectPtr Nrbf::MakeList(std::shared_ptr<const NrbfClass> listClass, NrbfArrayPtr items,
                             int32_t version)
{
    auto list = NrbfObject::Make(std::move(listClass));
    // Taken before the array is moved away in the next step. The array must not be null, and the
    // list counts all of it as used, with no spare room.
    const auto size = static_cast<int32_t>(items->Size());
    list->Get("_items") = std::move(items);
    list->Get("_size") = size;
    list->Get("_version") = version;
    return list;
}

// Returns the used part of a list. A list is recognised by having an _items member, not by its
// class name.
std::vector<NrbfValue> Nrbf::ListItems(const NrbfValue& list)
{
    const auto* object = std::get_if<NrbfObjectPtr>(&list);
    if (object == nullptr || !*object || (*object)->type->MemberIndex("_items") < 0) {
        throw NrbfError("the value is not a list");
    }
    const auto& items = (*object)->As<NrbfArrayPtr>("_items");
    const int32_t size = (*object)->As<int32_t>("_size");
    // The size may be below the array's length, because .NET lists keep spare room at the end: 3
    // used of 4 gives 3 values. A size beyond the array is refused.
    if (!items || size < 0 || static_cast<size_t>(size) > items->Size()) {
        throw NrbfError("the list's size does not fit its items");
    }
    std::vector<NrbfValue> values;
    values.reserve(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        // Goes through At because an array of primitives read from a stream keeps its data in
        // bytes and leaves elements empty.
        values.push_back(items->At(static_cast<size_t>(i)));
    }
    return values;
}

namespace {

/// The number of buckets the system's dictionary keeps for `count` keys: a prime, at least 3.
int32_t HashSizeFor(size_t count)
{
    // Trial division up to the square root. Numbers below 2 would pass as prime, but the search
    // starts at 3.
    auto isPrime = [](size_t n) {
        for (size_t d = 2; d * d <= n; ++d) {
            if (n % d == 0) {
                return false;
            }
        }
        return true;
    };
    // A count that is prime is kept, so 7 gives 7, while 8 moves past 9, which is 3 times 3, and
    // gives 11.
    size_t n = std::max<size_t>(count, 3);
    while (!isPrime(n)) {
        ++n;
    }
    return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX));
}

} // namespace

// Builds the three classes a dictionary needs. Comparer and pair come first because the
// dictionary's members are declared with their types; all three must be listed for a dictionary to
// be read back.
Nrbf::DictionaryType Nrbf::MakeDictionaryType(const NrbfType& key, const std::string& keyName,
                                              const NrbfType& value, const std::string& valueName)
{
    const std::string arguments = "[[" + keyName + "],[" + valueName + "]]";
    DictionaryType type;
    type.comparer = std::make_shared<NrbfClass>(NrbfClass{
        "System.Collections.Generic.GenericEqualityComparer`1[[" + keyName + "]]", {}, {}, false});
    // A value type, so the writer puts each pair inline in the array, not behind a reference.
    type.pair = std::make_shared<NrbfClass>(
        NrbfClass{"System.Collections.Generic.KeyValuePair`2" + arguments,
                  {},
                  {{"key", key}, {"value", value}},
                  true});
    // The pair class with "[]" added, the form ArrayFits expects for an array of these pairs.
    NrbfType pairs = type.pair->AsType();
    pairs.className += "[]";
    type.dictionary =
        std::make_shared<NrbfClass>(NrbfClass{"System.Collections.Generic.Dictionary`2" + arguments,
                                              {},
                                              {{"Version", NrbfType::Of(NrbfPrimitive::Int32)},
                                               {"Comparer", type.comparer->AsType()},
                                               {"HashSize", NrbfType::Of(NrbfPrimitive::Int32)},
                                               {"KeyValuePairs", pairs}},
                                              false});
    return type;
}

// Builds a dictionary object from pairs in the order given. Keys are not compared, so keeping them
// distinct is up to the caller.
NrbfObjectPtr Nrbf::MakeDictionary(const DictionaryType& type, const NrbfObjectPtr& comparer,
                                   std::vector<std::pair<NrbfValue, NrbfValue>> pairs)
{
    auto dictionary = NrbfObject::Make(type.dictionary);
    dictionary->Get("Version") = static_cast<int32_t>(std::min<size_t>(pairs.size(), INT32_MAX));
    // Passing the same comparer to several dictionaries of a graph makes them share one record, as
    // ids go by address.
    dictionary->Get("Comparer") = comparer ? comparer : NrbfObject::Make(type.comparer);
    // An empty dictionary states 0 here, not the 3 that HashSizeFor would give, and its
    // KeyValuePairs slot is left unset below.
    dictionary->Get("HashSize") = pairs.empty() ? int32_t{0} : HashSizeFor(pairs.size());
    if (!pairs.empty()) {
        auto items = NrbfArray::Make(type.pair->AsType());
        items->elements.reserve(pairs.size());
        for (auto& [key, value] : pairs) {
            auto pair = NrbfObject::Make(type.pair);
            // In the order of the members declared in MakeDictionaryType, key first.
            pair->values = {std::move(key), std::move(value)};
            items->elements.emplace_back(std::move(pair));
        }
        dictionary->Get("KeyValuePairs") = std::move(items);
    }
    return dictionary;
}

// Returns the pairs in stored order, taking anything with a KeyValuePairs member for a dictionary.
// Keys and values are copied, so objects among them stay shared with the graph.
std::vector<std::pair<NrbfValue, NrbfValue>> Nrbf::DictionaryPairs(const NrbfValue& dictionary)
{
    const auto* object = std::get_if<NrbfObjectPtr>(&dictionary);
    if (object == nullptr || !*object || (*object)->type->MemberIndex("KeyValuePairs") < 0) {
        throw NrbfError("the value is not a dictionary");
    }
    std::vector<std::pair<NrbfValue, NrbfValue>> pairs;
    const NrbfValue& items = (*object)->Get("KeyValuePairs");
    // No array at all means an empty dictionary, which is not an error.
    if (std::holds_alternative<std::nullptr_t>(items)) {
        return pairs;
    }
    const auto* array = std::get_if<NrbfArrayPtr>(&items);
    if (array == nullptr || !*array) {
        throw NrbfError("a dictionary's pairs are not an array");
    }
    pairs.reserve((*array)->elements.size());
    for (const NrbfValue& element : (*array)->elements) {
        const auto* pair = std::get_if<NrbfObjectPtr>(&element);
        if (pair == nullptr || !*pair) {
            throw NrbfError("a dictionary holds an empty pair");
        }
        pairs.emplace_back((*pair)->Get("key"), (*pair)->Get("value"));
    }
    return pairs;
}

} // namespace palomir
