// The byte codecs on the world commit's path: compressing a chunk's worth of edits with its digest
// and reading it back, and writing and reading an object graph of a long list of records.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/codecs/ByteEncoder.h"
#include "platform/Nrbf.h"

namespace palomir {
namespace {

// Times two codecs, each in both directions, on input made in memory. ChunkBytes feeds the
// compression pair and RecordList the object graph pair; the reading benchmarks prepare their
// encoded input before the loop, so only decoding is timed. Results pass through DoNotOptimize,
// which keeps the compiler from dropping the work.
constexpr int CHUNK_CELLS = 256 * 128;
constexpr int RECORDS = 1000;

/// A chunk's cell words, two bytes each: terrain with scattered edits.
std::vector<uint8_t> ChunkBytes()
{
    std::vector<uint8_t> bytes(CHUNK_CELLS * 2);
    uint32_t state = 7;
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        // Unsigned arithmetic wraps, and the start value is fixed, so every call yields the same
        // bytes.
        state = state * 1664525u + 1013904223u;
        // About one cell in sixteen, where the top four bits are zero, gets a scattered word from
        // 0 to 2047. The rest form layers of 256 cells: i = 15359 is in layer 59 and gets 3, i =
        // 15360 is in layer 60 and gets 0.
        const uint16_t word = (state >> 28) == 0 ? static_cast<uint16_t>(state >> 16 & 0x7FF)
                                                 : static_cast<uint16_t>(i / 256 < 60 ? 3 : 0);
        // The low byte goes first, so the word 3 becomes the bytes 3, 0.
        bytes[2 * i] = static_cast<uint8_t>(word);
        bytes[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
    return bytes;
}

void CompressAChunk(benchmark::State& state)
{
    const auto bytes = ChunkBytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ByteEncoder::Compress(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(CompressAChunk);

void DecompressAChunk(benchmark::State& state)
{
    const auto blob = ByteEncoder::Compress(ChunkBytes());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ByteEncoder::Decompress(blob));
    }
    // Counts the 65,536 unpacked bytes, not the blob's size, so the rate compares directly with
    // that of CompressAChunk.
    state.SetBytesProcessed(state.iterations() * CHUNK_CELLS * 2);
}
BENCHMARK(DecompressAChunk);

// The static local is built once, so records, array and list class all share one description. Its
// field names must match those RecordList fills in.
std::shared_ptr<const NrbfClass> RecordClass()
{
    static const auto type = std::make_shared<NrbfClass>(
        NrbfClass{"Palomir.Bench.Record",
                  "Palomir",
                  {{"Id", NrbfType::Of(NrbfPrimitive::Int32)},
                   {"Name", NrbfType::String()},
                   {"UpdatedTimestamp", NrbfType::Of(NrbfPrimitive::Int64)},
                   {"IsShare", NrbfType::Of(NrbfPrimitive::Boolean)}},
                  false});
    return type;
}

NrbfValue RecordList()
{
    const auto listClass =
        Nrbf::ListClass(RecordClass()->AsType(), "Palomir.Bench.Record, Palomir");
    auto items = NrbfArray::Make(RecordClass()->AsType());
    for (int i = 0; i < RECORDS; ++i) {
        auto record = NrbfObject::Make(RecordClass());
        record->Get("Id") = int32_t{i};
        record->Get("Name") = "World " + std::to_string(i);
        record->Get("UpdatedTimestamp") = int64_t{1'800'000'000} + i;
        items->elements.emplace_back(record);
    }
    return Nrbf::MakeList(listClass, items);
}

void WriteARecordList(benchmark::State& state)
{
    const NrbfValue list = RecordList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Write(list));
    }
}
BENCHMARK(WriteARecordList);

void ReadARecordList(benchmark::State& state)
{
    const auto bytes = Nrbf::Write(RecordList());
    // The reader is handed descriptions of both classes in the graph, the record and its list,
    // made with the same arguments as in RecordList.
    const std::vector<std::shared_ptr<const NrbfClass>> listed = {
        RecordClass(), Nrbf::ListClass(RecordClass()->AsType(), "Palomir.Bench.Record, Palomir")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Read(bytes, listed));
    }
}
BENCHMARK(ReadARecordList);

} // namespace
} // namespace palomir
