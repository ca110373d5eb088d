/*
 * Fills a leaderboard row from a server record, from another row, or from the local player's own
 * data. The texts are set at once, while the portrait arrives later through a callback that holds
 * the picture element and not the row. The row keeps the player's id for opening the profile, and
 * the costume address so that a row copied from it can ask for the same look.
 */
#include "community/event/LeaderBoardItem.h"

#include "community/event/LeaderBoardRecord.h"
#include "community/profile/RandomPlayerInfo.h"
#include "metagame/costume/CostumeAvatarBuilder.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/sync/CostumeData.h"
#include "platform/Ui.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>

#include <cmath>

namespace palomir {

namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr const char* EMPTY_RANK = "--";
constexpr const char* EMPTY_RECORD = "--:--";
const char* const MEDAL_ICONS[LeaderBoardItem::MEDALS] = {
    Emoji::FIRST_PLACE,
    Emoji::SECOND_PLACE,
    Emoji::THIRD_PLACE,
};

/// Shows the portrait of a look in the row's picture once it is drawn.
void ShowPortrait(const Ref<UiImage>& image, CompactCostumeSet look)
{
    if (!image) {
        return;
    }
    CostumeAvatarBuilder::BuildIconButWaitForBatch(
        std::move(look), [image](CostumeAvatarBuilder::Picture picture) {
            // The element is looked up again when the picture arrives, because it may be gone by
            // then. An empty picture leaves the old sprite in place.
            if (UiImage* shown = image.Get(); shown && picture) {
                shown->SetSprite(Sprite::Whole(std::move(picture)));
                shown->SetColour(glm::vec4(1.0f));
            }
        });
}

} // namespace

std::string LeaderBoardItem::FormatRecord(float seconds)
{
    // A negative time becomes 0, and so does NaN, since std::max keeps its first argument when the
    // comparison is false. 75.9 gives "01:15" and 3725 gives "62:05".
    const double whole = std::floor(std::max(0.0, static_cast<double>(seconds)));
    const auto total = static_cast<long long>(whole);
    return fmt::format("{:02}:{:02}", total / SECONDS_PER_MINUTE, total % SECONDS_PER_MINUTE);
}

std::string LeaderBoardItem::RankText(int index)
{
    // Position 0 reads "1", and −1 reads "30+".
    return index < 0 ? std::string(OUTSIDE_LIST_RANK) : std::to_string(index + 1);
}

void LeaderBoardItem::SetData(const LeaderBoardRecord& record, int index)
{
    ThemeParts::SetText(rankText, RankText(index));
    if (UiText* medal = topImage.Get()) {
        // The check also guards the lookup in MEDAL_ICONS, which has entries for positions 0 to 2.
        const bool top = index >= 0 && index < MEDALS;
        medal->Owner().SetActive(top);
        if (top) {
            medal->SetText(MEDAL_ICONS[index]);
        }
    }
    userId = record.user_id;
    ThemeParts::SetText(nameText, record.userName);
    ThemeParts::SetText(recordText, FormatRecord(record.record));
    costumeUrl = record.costume;
    ShowCostume();
}

void LeaderBoardItem::ShowCostume()
{
    const Ref<UiImage> image = avatarImage;
    if (!image) {
        return;
    }
    RandomPlayerInfo::RequestCostume(costumeUrl, userId,
                                     [image](const RandomPlayerInfo::CostumeSet& set) {
                                         ShowPortrait(image, CostumeData::SwapFormat(set));
                                     });
}

void LeaderBoardItem::SetData(const LeaderBoardItem& other)
{
    const auto copy = [](const Ref<UiText>& from, const Ref<UiText>& to) {
        // When either side has no text element, the target keeps what it shows.
        if (from && to) {
            to->SetText(from->Text());
        }
    };
    copy(other.rankText, rankText);
    copy(other.nameText, nameText);
    copy(other.recordText, recordText);
    if (other.topImage && topImage) {
        topImage->SetText(other.topImage->Text());
        topImage->Owner().SetActive(other.topImage->Owner().ActiveSelf());
    }
    userId = other.userId;
    // The other row's portrait may still be on its way: this row asks for the same look, which
    // the portrait cache draws once.
    costumeUrl = other.costumeUrl;
    ShowCostume();
}

void LeaderBoardItem::LeaveItEmpty()
{
    ThemeParts::SetText(rankText, EMPTY_RANK);
    ThemeParts::SetText(nameText, PlayerGlobalInfo::PlayerName());
    ThemeParts::SetText(recordText, EMPTY_RECORD);
    if (UiText* medal = topImage.Get()) {
        medal->Owner().SetActive(false);
    }
    userId = PlayerGlobalInfo::PlayerId();
    // The portrait comes from the player's current costume set, so no costume file is requested
    // here.
    ShowPortrait(avatarImage, CostumeData::GetMyCostumeSet());
}

void LeaderBoardItem::Inspect()
{
    // A row that was not filled still has id 0 and opens nothing.
    if (userId <= 0) {
        return;
    }
    if (RandomPlayerInfo* profile = RandomPlayerInfo::Instance().Get()) {
        profile->SetupDataFor(userId);
    }
}

} // namespace palomir
