// The bytes of a cell in another player's world, and the device's checkpoint file: each data
// block reads whatever a cell holds without crashing, and what it reads writes back the same.
#include "blocklogic/checkpoint/Checkpoint.h"
#include "blocklogic/data/KeywordDefinition.h"
#include "blocklogic/giftbox/GiftData.h"
#include "blocklogic/progress/ProgressMilestoneFunction.h"
#include "blocklogic/sign/SignText.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using namespace palomir;

void ReadGift(std::span<const uint8_t> bytes)
{
    const auto gift = GiftData::Read(bytes);
    if (!gift) {
        return;
    }
    if (GiftData::Read(gift->Write()) != gift) {
        std::abort();
    }
}

void ReadSign(std::string_view bytes)
{
    const std::string text =
        SignText::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    // Decoding gives valid text, which decodes to itself.
    if (SignText::Decode({reinterpret_cast<const uint8_t*>(text.data()), text.size()}) != text) {
        std::abort();
    }
    // Wrapping keeps at most 4 lines at each step, and settles within three steps (fewer
    // lines, then the long ones cut).
    std::string kept = text;
    constexpr int MOST_STEPS = 3;
    for (int step = 0; step < MOST_STEPS; ++step) {
        const auto wrapped = SignText::Wrap(kept);
        if (!wrapped) {
            return;
        }
        kept = *wrapped;
        if (std::count(kept.begin(), kept.end(), '\n') >= SignText::MAX_LINES) {
            std::abort();
        }
    }
    if (SignText::Wrap(kept)) {
        std::abort();
    }
}

void ReadKeywords(std::span<const uint8_t> bytes)
{
    const auto records = KeywordDefinition::ReadRecords(bytes);
    if (KeywordDefinition::ReadRecords(KeywordDefinition::WriteRecords(records)) != records) {
        std::abort();
    }
}

void ReadMilestone(std::span<const uint8_t> bytes)
{
    const auto milestone = ProgressMilestoneFunction::Read(bytes);
    if (milestone.has_value() != (bytes.size() >= ProgressMilestoneFunction::DATA_SIZE)) {
        std::abort();
    }
}

void ReadCheckpoints(std::span<const uint8_t> bytes)
{
    const auto records = Checkpoint::ReadRecords(bytes);
    if (!records) {
        return;
    }
    const auto again = Checkpoint::ReadRecords(Checkpoint::WriteRecords(*records));
    if (!again || again->size() != records->size()) {
        std::abort();
    }
    for (size_t k = 0; k < records->size(); ++k) {
        if ((*again)[k].worldId != (*records)[k].worldId ||
            (*again)[k].data != (*records)[k].data) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    palomir::Log::SetLevel(palomir::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    switch (input.Byte() % 5) {
    case 0:
        ReadGift(input.Rest());
        break;
    case 1:
        ReadSign(input.RestText());
        break;
    case 2:
        ReadKeywords(input.Rest());
        break;
    case 3:
        ReadMilestone(input.Rest());
        break;
    default:
        ReadCheckpoints(input.Rest());
        break;
    }
    return 0;
}
