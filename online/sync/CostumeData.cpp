/*
 * Keeps the worn costume as one static list of slot and part id, and turns it into bytes and back.
 * Equipping changes the list, signals the figures and marks the model dirty for the local save.
 * Loaded bytes are parsed in full by `ReadRecords` before the list is touched, and the same parser
 * serves validation and other players' sets. For compact use the ids are looked up in the
 * catalogue and become numbers.
 */
#include "online/sync/CostumeData.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumePartData.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/CostumeType.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Log.h"

#include <algorithm>

namespace palomir {

namespace {

// One byte for the slot and four for the length, ahead of the id itself.
constexpr size_t HEADER_BYTES = 5;
constexpr const char* CORRUPTED = "Data corrupted, reseting costume data";

struct CostumeState {
    CostumeData::CostumeSet set = CostumeData::DefaultSet();
    bool dirty = false;
};

CostumeState& State()
{
    static CostumeState state;
    return state;
}

// A new slot type has to be added here too, or `ReadRecords` takes its records for damaged and
// refuses the whole set.
bool IsDefinedSlot(uint8_t value)
{
    switch (static_cast<CostumeType>(value)) {
    case CostumeType::None:
    case CostumeType::Face:
    case CostumeType::Head:
    case CostumeType::Shirt:
    case CostumeType::Pants:
    case CostumeType::Shoes:
    case CostumeType::Hand:
    case CostumeType::Eyes:
    case CostumeType::Back:
        return true;
    }
    return false;
}

// The lowest byte comes first: 44, 1, 0, 0 reads as 44 + 256 = 300. The caller must make sure that
// four bytes follow `at`. A top bit set in the last byte gives a negative length, which
// `ReadRecords` rejects.
int32_t ReadLength(std::span<const uint8_t> bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

/// The records in order, or none when one is damaged.
std::optional<CostumeData::CostumeSet> ReadRecords(std::span<const uint8_t> bytes)
{
    CostumeData::CostumeSet records;
    size_t at = 0;
    while (at < bytes.size()) {
        if (!IsDefinedSlot(bytes[at]) || at + HEADER_BYTES > bytes.size()) {
            return std::nullopt;
        }
        const int32_t length = ReadLength(bytes, at + 1);
        // The room left is found by subtraction, which cannot wrap because the header was checked
        // to fit. In 11 bytes, a first record has 11 - 0 - 5 = 6 for its id: "dShirt" fits, and a
        // length of 7 means damage.
        if (length < 0 || static_cast<size_t>(length) > bytes.size() - at - HEADER_BYTES) {
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(bytes.data() + at + HEADER_BYTES);
        records.emplace_back(static_cast<CostumeType>(bytes[at]),
                             std::string(text, static_cast<size_t>(length)));
        at += HEADER_BYTES + static_cast<size_t>(length);
    }
    return records;
}

} // namespace

bool CostumeData::IsDirtyLocal() const
{
    return State().dirty;
}

void CostumeData::SetDirtyLocal(bool dirty)
{
    State().dirty = dirty;
}

// This is the live list, not a copy, so a later `Equip` or `LoadSet` shows through the reference
// and may invalidate iterators into it.
const CostumeData::CostumeSet& CostumeData::CostumeSetIds()
{
    return State().set;
}

CostumeData::CostumeSet CostumeData::DefaultSet()
{
    return {{CostumeType::Shirt, "dShirt"},
            {CostumeType::Pants, "dPant"},
            {CostumeType::Face, "dEyes"},
            {CostumeType::Head, "dHead"}};
}

void CostumeData::Equip(const CostumePartData& item)
{
    Equip(item.type, item.costumeId);
}

void CostumeData::Equip(CostumeType slot, const std::string& costumeId)
{
    auto& set = State().set;
    const auto found = std::find_if(set.begin(), set.end(),
                                    [&](const auto& entry) { return entry.first == slot; });
    // A slot holds one part: the new id replaces the old in place, and the list grows only for a
    // slot it lacks. The id is not checked against the catalogue here; `SwapFormat` skips unknown
    // ones.
    if (found == set.end()) {
        set.emplace_back(slot, costumeId);
    } else {
        found->second = costumeId;
    }
    // The player strip draws its portrait again when it hears this, as every figure dresses.
    SignalHub::OnCostumeUpdateRequest().Raise();
    MarkAsDirty();
}

void CostumeData::MarkAsDirty()
{
    State().dirty = true;
}

// Writes the layout that `ReadRecords` expects, so the two must change together. The default set
// takes 11 + 10 + 10 + 10 = 41 bytes.
SyncModel::Bytes CostumeData::Serialize(const CostumeSet& set)
{
    Bytes out;
    for (const auto& [slot, id] : set) {
        out.push_back(static_cast<uint8_t>(slot));
        const auto length = static_cast<uint32_t>(id.size());
        for (size_t i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(length >> (8 * i)));
        }
        out.insert(out.end(), id.begin(), id.end());
    }
    return out;
}

void CostumeData::LoadSet(const Bytes* plain)
{
    // Null means there is nothing to load and restores the defaults. Empty bytes are different:
    // they parse to no records, and the current set stays as it is.
    if (!plain) {
        State().set = DefaultSet();
        return;
    }
    const auto records = ReadRecords(*plain);
    if (!records) {
        Log::Error("{}", CORRUPTED);
        State().set = DefaultSet();
        return;
    }
    auto& set = State().set;
    // If the bytes name a slot twice, the later record wins. The dirty flag is left alone, since
    // loading is not a change by the player.
    for (const auto& [slot, id] : *records) {
        const auto found = std::find_if(set.begin(), set.end(),
                                        [&](const auto& entry) { return entry.first == slot; });
        if (found == set.end()) {
            set.emplace_back(slot, id);
        } else {
            found->second = id;
        }
    }
}

bool CostumeData::IsValid(std::span<const uint8_t> plain)
{
    return plain.empty() || ReadRecords(plain).has_value();
}

CostumeData::CompactSet CostumeData::GetMyCostumeSet()
{
    return SwapFormat(State().set);
}

CostumeData::CompactSet CostumeData::SwapFormat(const CostumeSet& set)
{
    CompactSet compact;
    const Ref<GlobalData> root = GlobalData::Instance();
    const CostumePartDefine* catalogue = root ? root->costumePartDefine.get() : nullptr;
    // Without a root or catalogue no id can be turned into a number, so the result is empty rather
    // than the defaults.
    if (!catalogue) {
        return compact;
    }
    for (const auto& [slot, id] : set) {
        if (const CostumePartData* part = (*catalogue)[std::string_view(id)]) {
            compact.emplace_back(static_cast<uint16_t>(slot), static_cast<uint16_t>(part->id));
        }
    }
    return compact;
}

CostumeData::CostumeSet CostumeData::GetCostumeDataFromOtherPlayer(std::span<const uint8_t> bytes,
                                                                   int playerId)
{
    if (bytes.empty()) {
        return {};
    }
    const auto key = PlayerGlobalInfo::IdBytesOf(playerId);
    // XOR with the same key undoes itself, so this gives back the plain records. They are returned
    // on their own and not merged into the player's set.
    const Bytes plain = ByteEncoder::XOR(bytes, key);
    const auto records = ReadRecords(plain);
    if (!records) {
        Log::Error("{}", CORRUPTED);
        return DefaultSet();
    }
    return *records;
}

void CostumeData::ResetForTests()
{
    State() = CostumeState{};
}

} // namespace palomir
