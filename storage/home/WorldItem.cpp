/*
 * Fills one card from a world, or turns it into an empty slot. The card's pieces are optional:
 * each is checked before use. Whether worldModel is set tells a world from an empty slot, and
 * SortPoint relies on that to place the card.
 */
#include "storage/home/WorldItem.h"

#include "online/config/RemoteConfigLoader.h"

#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/home/WorldPictures.h"
#include "storage/worlds/WorldModel.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace palomir {

void WorldItem::Init(std::shared_ptr<WorldModel> data, const std::vector<std::string>& existNames)
{
    worldModel = std::move(data);
    worldName = UniqueName(worldModel->Name, existNames);
    if (UiText* t = nameTxt.Get()) {
        t->SetText(worldName);
    }
    if (UiText* t = lastModifiedTime.Get()) {
        t->SetText(FormatLocalTime(worldModel->UpdatedTimestamp));
    }
    // The callback holds the picture's Ref, not the card, and looks it up again when the sprite
    // arrives.
    WorldPictures::RequestThumbnail(*this, *worldModel, [image = picture](const Sprite& shown) {
        if (UiImage* p = image.Get()) {
            p->SetSprite(shown);
        }
    });
    if (SceneObject* o = emptyOverlay.Get()) {
        o->SetActive(false);
    }
    if (SceneObject* o = worldFace.Get()) {
        o->SetActive(true);
    }
    if (SceneObject* o = isShareIcon.Get()) {
        o->SetActive(worldModel->IsShare);
    }
    if (SceneObject* o = outdateWarning.Get()) {
        // The warning shows when the world was saved in a lower format version than the remote
        // configuration names as current.
        o->SetActive(worldModel->serializeVersion <
                     RemoteConfigLoader::GetLong("current_serialize_version"));
    }
}

void WorldItem::InitAsEmpty()
{
    worldModel.reset();
    worldName.clear();
    if (SceneObject* o = emptyOverlay.Get()) {
        o->SetActive(true);
    }
    if (SceneObject* o = worldFace.Get()) {
        o->SetActive(false);
    }
}

void WorldItem::SetSelectState(bool state)
{
    if (SceneObject* o = selectingBorder.Get()) {
        o->SetActive(state);
    }
}

int64_t WorldItem::SortPoint() const
{
    return worldModel ? worldModel->UpdatedTimestamp : 0;
}

std::string WorldItem::UniqueName(const std::string& name,
                                  const std::vector<std::string>& existNames)
{
    const auto taken = [&](const std::string& candidate) {
        return std::find(existNames.begin(), existNames.end(), candidate) != existNames.end();
    };
    std::string unique = name;
    // The number is put after the original name each time, not after the last try: with "Cave" and
    // "Cave(1)" taken, the result is "Cave(2)".
    for (int n = 1; taken(unique); ++n) {
        unique = fmt::format("{}({})", name, n);
    }
    return unique;
}

std::string WorldItem::FormatLocalTime(int64_t unixSeconds)
{
    // The offset is already added here, so the time is split with gmtime_r; localtime_r would
    // apply the time zone a second time.
    const std::time_t local = static_cast<std::time_t>(unixSeconds + Clock::LocalOffsetSeconds());
    std::tm parts{};
    gmtime_r(&local, &parts);
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", parts);
}

} // namespace palomir
