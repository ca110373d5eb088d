// Object graphs, blobs and texts from anywhere: reading never goes past its input, never crashes,
// and every graph that reads writes out and reads back again.
#include "foundation/codecs/Base64.h"
#include "foundation/codecs/Base91.h"
#include "foundation/codecs/ByteEncoder.h"
#include "platform/Nrbf.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

namespace {

using namespace palomir;

// Builds the classes a graph may use. The point comes first because the record's "at" field takes
// its type from it, and the second list class needs the record in turn.
std::vector<std::shared_ptr<const NrbfClass>> ListedClasses()
{
    const auto point = std::make_shared<NrbfClass>(NrbfClass{
        "Palomir.Point",
        "Palomir",
        {{"x", NrbfType::Of(NrbfPrimitive::Int32)}, {"y", NrbfType::Of(NrbfPrimitive::Single)}},
        true});
    // The fields take in a primitive, a string, arrays, a nested class and an open object, so that
    // an input can reach the reading of each of these.
    const auto record = std::make_shared<NrbfClass>(
        NrbfClass{"Palomir.Record",
                  "Palomir",
                  {{"id", NrbfType::Of(NrbfPrimitive::Int64)},
                   {"name", NrbfType::String()},
                   {"data", NrbfType::ArrayOf(NrbfPrimitive::Byte)},
                   {"cells", NrbfType::ArrayOf(NrbfPrimitive::UInt16)},
                   {"at", point->AsType()},
                   {"any", {NrbfKind::Object, NrbfPrimitive::Int32, {}, {}}},
                   {"names", NrbfType::StringArray()}},
                  false});
    return {record, point, Nrbf::ListClass(NrbfType::String(), Nrbf::SYSTEM_STRING_NAME),
            Nrbf::ListClass(record->AsType(), "Palomir.Record, Palomir")};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept. Both reads get this same list, so the second knows every
    // class that the first did.
    static const auto listed = ListedClasses();
    // No choice byte is taken off here: each reader below gets the whole input.
    const std::span<const uint8_t> bytes(data, size);
    Reads<NrbfError>([&] {
        const NrbfValue graph = Nrbf::Read(bytes, listed);
        (void)Nrbf::Read(Nrbf::Write(graph), listed);
    });
    Reads<std::runtime_error>([&] {
        (void)ByteEncoder::Decompress(bytes);
        (void)ByteEncoder::SelfDecrypt(bytes);
    });
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Reads<std::runtime_error>([&] { (void)Base64::Decode(text); });
    // A call of its own, so that text refused as Base64 is still tried as Base91.
    Reads<std::runtime_error>([&] { (void)Base91::Decode(text); });
    return 0;
}
