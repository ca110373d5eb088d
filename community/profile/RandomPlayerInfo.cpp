/*
 * Fetches a player's record and shared worlds and shows them in the profile popup. SetupDataFor
 * starts two independent queries, one for the record and one for the worlds, which may answer in
 * either order. The record gives name, level and mount at once, then leads to a costume request
 * whose result BuildManequin turns into portrait and figure. Replies carry the id they were asked
 * for and are dropped when playerId has changed since, so playerId must be set before a query
 * starts. ShowLevel, ExpOf and RequestCostume work without an open popup's state and take what
 * they need as arguments.
 */
#include "community/profile/RandomPlayerInfo.h"

#include "blueprints/preview/ModelViewer.h"
#include "community/profile/RandomPlayerInfoWorldItem.h"
#include "community/profile/RiderPreview.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/CodecError.h"
#include "foundation/commons/Commons.h"
#include "metagame/costume/CostumeAvatarBuilder.h"
#include "metagame/costume/CostumeType.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/mounts/ShopMountInfo.h"
#include "online/net/APICenter.h"
#include "online/net/DataCenter.h"
#include "online/net/JsonHandler.h"
#include "online/player/CurrencyData.h"
#include "online/sync/CostumeData.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "storage/worlds/WorldModel.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

#include <nlohmann/json.hpp>

#include <span>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr float BAR_SECONDS = 0.5f;
// Both query strings end in an open "where" condition: the caller appends the player's id as the
// value to match.
constexpr const char* PLAYER_FIELDS =
    "/users?fields=id,costume,points,equipping_info,name&with=points+point,type,"
    "user_id-user_data+user_id,buy_data,equipping_info,used&where=id+";
constexpr const char* WORLD_FIELDS =
    "/worlds?type=client_updated&where_less=serialize_version+8&with=user+id,name-world_user+"
    "unique_id,user_id,world_id,data&where=user_id+";

Ref<RandomPlayerInfo>& LiveInstance()
{
    static Ref<RandomPlayerInfo> instance;
    return instance;
}

/// A GET on the root object whose parsed reply goes to `onJson` (null when it failed).
void Query(const std::string& uri, std::function<void(const Json*)> onJson)
{
    // Without a persistent owner nothing is sent and onJson never runs. The world list still
    // leaves its loading state then, through the timer in QueryPlayerWorldInfo.
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = uri;
    form->callback = [onJson = std::move(onJson)](const RequestFormData::Reply& reply) {
        // The parsed reply lives on this callback's stack, so onJson may use the pointer during
        // the call but must copy whatever it keeps.
        Json body;
        const bool parsed = reply.status == 200 && JsonText::Parse(reply.body, body);
        onJson(parsed ? &body : nullptr);
    };
    DataCenter::CommonRequest(*root, form, API_VERSION);
}

} // namespace

Ref<RandomPlayerInfo> RandomPlayerInfo::Instance()
{
    return LiveInstance();
}

void RandomPlayerInfo::SetInstance(Ref<RandomPlayerInfo> popup)
{
    LiveInstance() = popup;
}

// Reads the mount's number from the first MOUNT_BITS bits of the encoded equipment. Text that
// cannot be decoded, or that holds too few bits, gives DEFAULT_MOUNT, so the loop below never
// reads past the end.
int RandomPlayerInfo::MountFromEquipment(const std::string& equipment)
{
    std::vector<bool> bits;
    try {
        bits = ByteEncoder::FromBase64(equipment, 0);
    } catch (const CodecError&) {
        return DEFAULT_MOUNT;
    }
    if (bits.size() < MOUNT_BITS) {
        return DEFAULT_MOUNT;
    }
    // The lowest bit comes first: bits 1, 0, 1 followed by zeros give 1 + 4 = 5.
    int mount = 0;
    for (int i = 0; i < MOUNT_BITS; ++i) {
        mount += bits[i] ? 1 << i : 0;
    }
    return mount;
}

// Worn when the record names no costume file or when its download fails.
RandomPlayerInfo::CostumeSet RandomPlayerInfo::DefaultCostumeSet()
{
    return {{CostumeType::Shirt, "dShirt"},
            {CostumeType::Pants, "dPant"},
            {CostumeType::Face, "dEyes"},
            {CostumeType::Head, "dHead"}};
}

void RandomPlayerInfo::SetupDataFor(int id)
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    // Clear runs before the queries because a reply may fill the fields from then on; run later,
    // it could wipe fresh data. The id follows before the queries, as both take their copy of it
    // when they start.
    Clear();
    playerId = id;
    QueryPlayerInfo();
    QueryPlayerWorldInfo();
    ThemeParts::SetText(uidText, "UID: " + std::to_string(id));
}

void RandomPlayerInfo::Close()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void RandomPlayerInfo::Clear()
{
    // Nothing of the player shown before may pass for the one asked for now.
    ThemeParts::SetText(nameText, "");
    ThemeParts::SetText(levelText, "");
    ThemeParts::SetText(expText, "");
    ThemeParts::SetText(mountText, "");
    if (UiImage* bar = expBar.Get()) {
        Commons::SetFillKeepSlice(*bar, 0.0f, true, 0.0f, false);
    }
    HideFigure();
    for (const Ref<RandomPlayerInfoWorldItem>& row : rows) {
        if (RandomPlayerInfoWorldItem* r = row.Get()) {
            // A row's object may already be gone, so its Ref is checked first. The list is emptied
            // afterwards, leaving no stale Refs behind.
            r->Owner().Destroy();
        }
    }
    rows.clear();
    if (ListStatus* status = worldStatus.Get()) {
        status->Show(ListState::Loading, "Looking for their worlds...");
    }
    mountId = DEFAULT_MOUNT;
    cachedCostumeData.clear();
}

void RandomPlayerInfo::QueryPlayerInfo()
{
    // The id is copied into the callback and compared on arrival. If player 7 is asked for and
    // then player 9, the reply for 7 finds playerId at 9 and is dropped.
    const int asked = playerId;
    Query(PLAYER_FIELDS + std::to_string(asked), [self = Ref<RandomPlayerInfo>(this),
                                                  asked](const Json* reply) {
        RandomPlayerInfo* info = self.Get();
        if (!info || info->playerId != asked) {
            return; // the popup has moved on to another player
        }
        // The users are an array two levels down, under "data" and again "data"; the first entry
        // is taken. A failed request, a missing level or an empty array all end as null.
        const Json* users = JsonHandler::SafelyAccess(reply, {"data", "data"});
        const Json* user = users && users->is_array() && !users->empty() ? &(*users)[0] : nullptr;
        info->OnPlayerDataReceived(user);
    });
}

void RandomPlayerInfo::OnPlayerDataReceived(const Json* user)
{
    // Without a usable record the name, level and mount texts stay as Clear left them.
    if (!user || !user->is_object()) {
        Log::Warning("Failed to get owner data");
        return;
    }
    const Json* equipment = JsonHandler::SafelyAccess(user, {"user_data", "equipping_info"});
    // A record without experience keeps the level empty; its name still shows.
    if (const std::optional<int> exp = ExpOf(*user)) {
        InitLevelData(*exp);
    }
    if (const Json* name = JsonHandler::SafelyAccess(user, {"name"}); name && name->is_string()) {
        ThemeParts::SetText(nameText, name->get<std::string>());
    }
    // Set before the costume is requested: with an empty address RequestCostume calls back at
    // once, and BuildManequin reads mountId there.
    mountId = equipment && equipment->is_string()
                  ? MountFromEquipment(equipment->get<std::string>())
                  : DEFAULT_MOUNT;
    const int asked = playerId;
    // The costume may need a second download, so the popup and the player are checked again when
    // it arrives.
    RequestCostume(*user, asked, [self = Ref<RandomPlayerInfo>(this), asked](CostumeSet set) {
        RandomPlayerInfo* info = self.Get();
        if (!info || info->playerId != asked) {
            return;
        }
        info->cachedCostumeData = std::move(set);
        info->BuildManequin();
    });
}

void RandomPlayerInfo::RequestCostume(const Json& user, int playerId,
                                      std::function<void(CostumeSet)> onSet)
{
    // A missing or non-text address becomes an empty string, which the other overload answers with
    // the default costume.
    const Json* costumeUrl = JsonHandler::SafelyAccess(&user, {"costume", "url"});
    RequestCostume(costumeUrl && costumeUrl->is_string() ? costumeUrl->get<std::string>() : "",
                   playerId, std::move(onSet));
}

void RandomPlayerInfo::RequestCostume(const std::string& url, int playerId,
                                      std::function<void(CostumeSet)> onSet)
{
    if (url.empty()) {
        // This answer comes before RequestCostume returns, unlike that of a download, so callers
        // must have their state ready before they call.
        onSet(DefaultCostumeSet());
        return;
    }
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    APICenter::RequestBinary(
        *root, url, [playerId, onSet = std::move(onSet)](const std::string* bytes) {
            // The span looks straight into the reply's buffer without copying it, so the costume
            // has to be decoded inside this callback.
            onSet(bytes ? CostumeData::GetCostumeDataFromOtherPlayer(
                              std::span(reinterpret_cast<const uint8_t*>(bytes->data()),
                                        bytes->size()),
                              playerId)
                        : DefaultCostumeSet());
        });
}

// Gives the points of the first entry whose type is EXP_TYPE. A missing list, or an entry without
// a proper type, throws inside and ends the search, so the caller sees no experience instead of an
// exception.
std::optional<int> RandomPlayerInfo::ExpOf(const Json& user)
{
    try {
        for (const Json& entry : user.at("points")) {
            if (entry.at("type").get<int>() == EXP_TYPE) {
                return entry.at("point").get<int>();
            }
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Debug("A player's record has a malformed point entry: {}", e.what());
    }
    return std::nullopt;
}

void RandomPlayerInfo::InitLevelData(int exp)
{
    ShowLevel(exp, levelText, expText, expBar);
}

// Shows experience as progress within the current level. If a level starts at 100 and the next at
// 250, 160 points show as "60/150" with the bar at 0.4.
void RandomPlayerInfo::ShowLevel(int exp, const Ref<UiText>& level, const Ref<UiText>& expText,
                                 const Ref<UiImage>& bar)
{
    const CurrencyData::LevelInfo info = CurrencyData::GetLevelInfo(exp);
    ThemeParts::SetText(level, "Lvl " + std::to_string(info.level));
    // At the top level there is no next level: the bar shows full and the text only the points
    // gained in it.
    const int span = info.next - info.start;
    const int into = exp - info.start;
    ThemeParts::SetText(expText, span > 0 ? std::to_string(into) + "/" + std::to_string(span)
                                          : std::to_string(into));
    if (UiImage* fill = bar.Get()) {
        // The cast comes before the division, as dividing the integers would give 0 for nearly the
        // whole level. The test on span also keeps a zero from being divided by.
        const float share = span > 0 ? static_cast<float>(into) / static_cast<float>(span) : 1.0f;
        Commons::SetFillKeepSlice(*fill, share, true, BAR_SECONDS, true);
    }
}

// Needs cachedCostumeData and mountId to belong to the same player; the costume callback sees to
// that by checking the id first.
void RandomPlayerInfo::BuildManequin()
{
    if (UiImage* portrait = avatarImage.Get()) {
        // The portrait is made opaque together with receiving its sprite, since ProfileView builds
        // it transparent.
        if (auto picture =
                CostumeAvatarBuilder::BuildIcon(CostumeData::SwapFormat(cachedCostumeData))) {
            portrait->SetSprite(Sprite::Whole(std::move(picture)));
            portrait->SetColour(glm::vec4(1.0f));
        }
    }
    // The old figure goes before its Ref is overwritten on the next line; otherwise nothing here
    // could destroy it any more.
    HideFigure();
    mannequin = RiderPreview::Show(mannequinTemplate, cachedCostumeData, mountId, previewImage);
    const ShopMountInfo* mount = RiderPreview::MountOf(mountId);
    // A mount without shop information gives an empty text.
    ThemeParts::SetText(mountText, mount ? mount->thumbnail + " " + mount->displayName : "");
}

// Can be called with no figure present, as Clear and OnDisable may do. The preview image is made
// transparent too, so it does not keep showing the destroyed figure.
void RandomPlayerInfo::HideFigure()
{
    if (SceneObject* figure = mannequin.Get()) {
        figure->Destroy();
    }
    mannequin = {};
    if (UiImage* image = previewImage.Get()) {
        image->SetColour(glm::vec4(0.0f));
    }
}

// Called by the drag handler that ProfileView puts on the figure's stage; without a viewer the
// drag is ignored.
void RandomPlayerInfo::OnDrag(glm::vec2 delta)
{
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        viewer->OnDrag(delta);
    }
}

void RandomPlayerInfo::QueryPlayerWorldInfo()
{
    const int asked = playerId;
    // Shared by the timer and the reply, so the timer can tell whether an answer has come. Each
    // query makes its own flag, and an earlier query's reply cannot mark a later one as answered.
    auto answered = std::make_shared<bool>(false);
    // A list that gets no answer says that it failed, as a refused one does.
    Commons::SetTimeoutUnscaledTime(
        *this,
        [self = Ref<RandomPlayerInfo>(this), asked, answered] {
            RandomPlayerInfo* info = self.Get();
            if (info && info->playerId == asked && !*answered) {
                info->OnReceiveWorldData(nullptr);
            }
        },
        ANSWER_TIMEOUT_SECONDS);
    Query(WORLD_FIELDS + std::to_string(asked),
          [self = Ref<RandomPlayerInfo>(this), asked, answered](const Json* reply) {
              *answered = true;
              RandomPlayerInfo* info = self.Get();
              if (!info || info->playerId != asked) {
                  return;
              }
              const Json* data = JsonHandler::SafelyAccess(reply, {"data"});
              // A reply that comes after the timer has fired is still used: its rows then replace
              // the failure message.
              info->OnReceiveWorldData(data && data->is_array() ? data : nullptr);
          });
}

void RandomPlayerInfo::OnReceiveWorldData(const Json* array)
{
    if (!array) {
        Log::Warning("Failed to get world data");
        // The failure message is shown just while the list is empty, so it never takes the place
        // of worlds already listed.
        if (ListStatus* status = worldStatus.Get(); status && rows.empty()) {
            status->Show(ListState::Failed, "Their worlds could not be fetched.");
        }
        return;
    }
    // A new answer replaces the list instead of adding to it, so worlds cannot appear twice.
    for (const Ref<RandomPlayerInfoWorldItem>& row : rows) {
        if (RandomPlayerInfoWorldItem* r = row.Get()) {
            r->Owner().Destroy();
        }
    }
    rows.clear();
    if (ListStatus* status = worldStatus.Get()) {
        if (array->empty()) {
            status->Show(ListState::Empty, "No shared world yet.");
        } else {
            status->Show(ListState::Rows);
        }
    }
    for (const Json& world : *array) {
        // Without a builder or a container no row can be made, so the loop ends at once.
        if (!rowBuilder || !worldContainer) {
            break;
        }
        Ref<RandomPlayerInfoWorldItem> row = rowBuilder(worldContainer);
        row->Init(std::make_shared<WorldModel>(world));
        // Kept so that Clear or the next answer can destroy the row.
        rows.push_back(row);
    }
}

// Destroys the figure and hides the shared viewer when the popup is switched off. The texts and
// rows stay until the next SetupDataFor clears them.
void RandomPlayerInfo::OnDisable()
{
    HideFigure();
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        viewer->Hide();
    }
}

} // namespace palomir
