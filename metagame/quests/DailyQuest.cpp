/*
 * Holds the day's quest counts and chest flags in two static arrays and copies them to and from
 * the preferences. LoadProgress fills the arrays, the update and claim calls change them in
 * memory, and SaveProgress has to be called for a change to outlast the run. The arrays start at
 * zero and GetQuestSet loads only when the stored day differs, so LoadProgress must run first for
 * saved counts to appear.
 */
#include "metagame/quests/DailyQuest.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/CodecError.h"
#include "foundation/math/LocalDate.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

#include <algorithm>

namespace palomir {
namespace {

constexpr int BYTES_PER_VALUE = 4;
constexpr int PROGRESS_BYTES = DailyQuest::QUEST_COUNT * BYTES_PER_VALUE;
constexpr int ROLL_RANGE = 100;
constexpr int DAY_SEED_FACTOR = 100;
constexpr int BITS_PER_BYTE = 8;
constexpr uint32_t BYTE_MASK = 0xFF;

/// The stored bytes, or none for a text that does not decode.
std::vector<uint8_t> Decoded(const std::string& text)
{
    try {
        return ByteEncoder::Decrypt(text);
    } catch (const CodecError&) {
        return {};
    }
}

bool InRange(int index, int count)
{
    return index >= 0 && index < count;
}

} // namespace

std::array<int32_t, DailyQuest::QUEST_COUNT>& DailyQuest::QuestProgress()
{
    static std::array<int32_t, QUEST_COUNT> progress{};
    return progress;
}

std::array<uint8_t, DailyQuest::CHEST_COUNT>& DailyQuest::ClaimedChest()
{
    static std::array<uint8_t, CHEST_COUNT> chests{};
    return chests;
}

std::vector<DailyQuest::Slot> DailyQuest::GetQuestSet()
{
    const LocalDate today = LocalDate::Now();
    // A missing day reads as 0, which no date has, so a first run also goes through LoadProgress.
    if (Prefs::GetInt(DAY_KEY, 0) != today.day) {
        LoadProgress();
    }
    // The rolls come from the date alone, so every device shows the same quests on a day. A
    // generator of their own keeps the game's shared chance untouched.
    int seed = today.month + DAY_SEED_FACTOR * today.day;
    std::vector<Slot> set;
    for (int slot = 0; slot < QUEST_COUNT; ++slot) {
        // On 7 March the slots are seeded 703, 710, 717, 724 and 731, so a slot's roll does not
        // depend on the others.
        Random draw(seed);
        set.emplace_back(draw.Range(0, ROLL_RANGE), QuestProgress()[static_cast<size_t>(slot)]);
        seed += today.day;
    }
    return set;
}

void DailyQuest::LoadProgress()
{
    auto& progress = QuestProgress();
    auto& chests = ClaimedChest();
    // Cleared first, so a new day or text that fails to decode leaves zeros.
    progress.fill(0);
    chests.fill(0);
    const int today = LocalDate::Now().day;
    if (Prefs::GetInt(DAY_KEY, -1) != today) {
        Prefs::SetString(CHEST_KEY, "");
        Prefs::SetString(PROGRESS_KEY, "");
        Prefs::SetInt(DAY_KEY, today);
        return;
    }
    const std::string progressText = Prefs::GetString(PROGRESS_KEY);
    if (!progressText.empty()) {
        const std::vector<uint8_t> bytes = Decoded(progressText);
        // All 20 bytes must be there; a shorter text leaves all five counts at 0.
        if (bytes.size() >= PROGRESS_BYTES) {
            for (size_t slot = 0; slot < progress.size(); ++slot) {
                uint32_t value = 0;
                // The low byte is stored first, so reading runs from the last byte down: 44, 1, 0,
                // 0 gives 256 + 44 = 300.
                for (int b = BYTES_PER_VALUE - 1; b >= 0; --b) {
                    value = (value << BITS_PER_BYTE) | bytes[slot * BYTES_PER_VALUE + b];
                }
                progress[slot] = static_cast<int32_t>(value);
            }
        }
    }
    const std::string chestText = Prefs::GetString(CHEST_KEY);
    if (!chestText.empty()) {
        const std::vector<uint8_t> bytes = Decoded(chestText);
        // Copies at most six flags; a shorter set leaves the rest unclaimed.
        std::copy_n(bytes.begin(), std::min(bytes.size(), chests.size()), chests.begin());
    }
}

void DailyQuest::UpdateProgress(int index, int delta)
{
    if (!InRange(index, QUEST_COUNT)) {
        return;
    }
    int32_t& value = QuestProgress()[static_cast<size_t>(index)];
    // Adding 1 to a claimed slot would turn -1 into 0 and reopen the quest.
    if (value != CLAIMED) {
        value += delta;
    }
}

void DailyQuest::MarkQuestClaimed(int index)
{
    if (InRange(index, QUEST_COUNT)) {
        QuestProgress()[static_cast<size_t>(index)] = CLAIMED;
    }
}

void DailyQuest::MarkChestClaimed(int index)
{
    if (InRange(index, CHEST_COUNT)) {
        ClaimedChest()[static_cast<size_t>(index)] = 1;
    }
}

bool DailyQuest::IsChestClaimed(int index)
{
    return InRange(index, CHEST_COUNT) && ClaimedChest()[static_cast<size_t>(index)] != 0;
}

int DailyQuest::Progress(int index)
{
    return InRange(index, QUEST_COUNT) ? QuestProgress()[static_cast<size_t>(index)] : 0;
}

void DailyQuest::SaveProgress()
{
    std::vector<uint8_t> bytes;
    for (const int32_t value : QuestProgress()) {
        // Unsigned bits make the shifts plain, and -1 is stored as four bytes of 255, which
        // LoadProgress turns back into -1.
        const auto bits = static_cast<uint32_t>(value);
        for (int b = 0; b < BYTES_PER_VALUE; ++b) {
            bytes.push_back(static_cast<uint8_t>((bits >> (b * BITS_PER_BYTE)) & BYTE_MASK));
        }
    }
    Prefs::SetString(PROGRESS_KEY, ByteEncoder::Encrypt(bytes));
    const auto& chests = ClaimedChest();
    Prefs::SetString(CHEST_KEY,
                     ByteEncoder::Encrypt(std::vector<uint8_t>(chests.begin(), chests.end())));
}

} // namespace palomir
