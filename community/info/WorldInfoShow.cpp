/*
 * Fills the world information panel and carries out the player's actions: sharing, liking,
 * renaming, capturing a thumbnail and opening the owner's profile. Refresh draws the open world's
 * record and picks the owner's or visitor's buttons; ShowOwner adds level, portrait and figure
 * from local data or the server. Changes run the other way: a request leaves, and a reply with
 * status 200 alters the record, then the panel. Since replies come later, callbacks hold the panel
 * as a Ref and test it, and `shownOwner` drops answers about an owner no longer shown.
 */
#include "community/info/WorldInfoShow.h"

#include "actors/player/Player.h"
#include "blueprints/preview/ModelViewer.h"
#include "community/capture/WorldCaptureLayer.h"
#include "community/profile/RandomPlayerInfo.h"
#include "community/profile/RiderPreview.h"
#include "foundation/codecs/Utf16.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/Currency.h"
#include "foundation/math/StringFormaterCommon.h"
#include "metagame/costume/CostumeAvatarBuilder.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/net/JsonHandler.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/services/ServiceManager.h"
#include "online/sync/CostumeData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "storage/home/WorldPictures.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/InputPopup.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr const char* REQUESTING = "Requesting server...";
constexpr int STATUS_OK = 200;
/// A player's public record without the name, which the world's record carries.
constexpr const char* OWNER_FIELDS =
    "/users?fields=id,costume,points,equipping_info&with=points+point,type,"
    "user_id-user_data+user_id,buy_data,equipping_info,used&where=id+";

Ref<WorldInfoShow>& LiveInstance()
{
    static Ref<WorldInfoShow> instance;
    return instance;
}

void SetActive(const Ref<SceneObject>& object, bool active)
{
    if (SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

/// A timed line of the busy indicator, lasting a random time in [min, max] seconds.
void Busy(const std::string& message, float minSeconds, float maxSeconds)
{
    SoftLoading::Push(message, Random::Global().Range(minSeconds, maxSeconds));
}

// True means the action must stop, and the player has already been told why; callers return at
// once without a message of their own.
bool MaintenanceRefuses(const char* what)
{
    if (!ServerStateChecker::IsServerMaintaining()) {
        return false;
    }
    StackedNoticeController::Push(std::string(what) +
                                      " not available while server is under maintenance <br> "
                                      "Please try again later",
                                  WorldInfoShow::MAINTENANCE_TOAST_SECONDS);
    return true;
}

/// A multipart update of the world's record with one field.
void UpdateWorld(int worldId, const std::string& field, const std::string& value,
                 RequestFormData::Callback callback)
{
    // Requests need a component to run on. Without one nothing is sent and the callback never
    // runs.
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/update/" + std::to_string(worldId);
    form->method = "post";
    form->formData = std::vector<HttpFormPart>{{field, value}};
    form->callback = std::move(callback);
    DataCenter::CommonMultipartFormRequest(*root, form, API_VERSION);
}

} // namespace

Ref<WorldInfoShow> WorldInfoShow::Instance()
{
    return LiveInstance();
}

std::optional<std::string> WorldInfoShow::NameError(const std::string& name)
{
    // Length is counted in UTF-16 units, not bytes or visible characters: an accented letter such
    // as é is two bytes but one unit, while most emoji count as two units.
    const size_t units = Utf16::FromUtf8(name).size();
    if (units == 0) {
        return "Name cannot be empty";
    }
    if (units > MAX_NAME_LENGTH) {
        return "World name is too long";
    }
    if (units < MIN_NAME_LENGTH) {
        return "World name is too short";
    }
    // Reached only once the length fits, so a name that is both too short and holds a forbidden
    // character is reported as too short.
    if (name.find_first_not_of(VALID_CHARACTERS) != std::string::npos) {
        return "World name contains invalid characters";
    }
    return std::nullopt;
}

void WorldInfoShow::SetInstance(Ref<WorldInfoShow> panel)
{
    LiveInstance() = panel;
}

void WorldInfoShow::Open()
{
    if (!WorldState::WorldModelData()) {
        return; // a world opened without a record has nothing to tell
    }
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    Refresh();
}

void WorldInfoShow::Close()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void WorldInfoShow::Refresh()
{
    const auto& world = WorldState::WorldModelData();
    if (!world) {
        return;
    }
    const bool mine = world->OwnerId == PlayerGlobalInfo::PlayerId();
    ThemeParts::SetText(worldName, world->Name);
    // A world made on this device may not carry its owner's name yet.
    ThemeParts::SetText(ownerName, mine && world->OwnerName.empty() ? PlayerGlobalInfo::PlayerName()
                                                                    : world->OwnerName);
    ThemeParts::SetText(biomeName, world->BiomeName);
    ThemeParts::SetText(visitCount, StringFormaterCommon::ToKMB(world->VisitedCount));
    ThemeParts::SetText(likeCount, StringFormaterCommon::ToKMB(world->LikeCount));
    ThemeParts::SetText(uidText, "UID: " + std::to_string(world->OwnerId));
    if (thumbnail) {
        // The callback captures the image alone, so it needs no panel when the picture arrives,
        // and an image destroyed in the meantime is skipped.
        WorldPictures::RequestThumbnail(*this, *world, [picture = thumbnail](const Sprite& shown) {
            if (UiImage* p = picture.Get()) {
                p->SetSprite(shown);
            }
        });
    }
    SetActive(ownerButtons, mine);
    SetActive(visitorButtons, !mine);
    // The like pair is hidden from the owner and the publish pair from visitors. Of the pair that
    // remains, the Show method leaves one button active, according to the record.
    if (mine) {
        ShowPublishState(world->IsShare);
        SetActive(changeLikeStateButtons[0], false);
        SetActive(changeLikeStateButtons[1], false);
    } else {
        SetActive(changePublicStateButton[0], false);
        SetActive(changePublicStateButton[1], false);
        ShowLikeState(world->IsLiked);
    }
    ShowOwner(world->OwnerId, mine);
}

void WorldInfoShow::ShowOwner(int ownerId, bool mine)
{
    // Set before any request, as the callbacks compare their own `ownerId` with it. If owner 7 is
    // replaced by owner 9 while 7's reply is on its way, that reply finds 9 here and is dropped.
    shownOwner = ownerId;
    // Everything about the previous owner is cleared first, so a slow or failed request leaves
    // blanks and not another player's level, portrait or figure.
    ThemeParts::SetText(ownerLevel, "");
    ThemeParts::SetText(ownerExp, "");
    if (UiImage* bar = ownerExpBar.Get()) {
        Commons::SetFillKeepSlice(*bar, 0.0f, true, 0.0f, false);
    }
    if (UiImage* portrait = ownerAvatar.Get()) {
        // Fully transparent until a picture arrives; ShowOwnerPortrait sets the colour back to
        // white together with the sprite.
        portrait->SetColour(glm::vec4(0.0f));
    }
    HideFigure();
    // The player's own level, costume and mount are already held locally, so this path fills
    // everything without a request.
    if (mine) {
        RandomPlayerInfo::ShowLevel(CurrencyData::GetCurrency(Currency::Exp), ownerLevel, ownerExp,
                                    ownerExpBar);
        ShowOwnerPortrait(CostumeData::GetMyCostumeSet());
        ShowFigure(CostumeData::CostumeSetIds(), Player::MountingModelId());
        return;
    }
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = OWNER_FIELDS + std::to_string(ownerId);
    form->callback = [self = Ref<WorldInfoShow>(this),
                      ownerId](const RequestFormData::Reply& reply) {
        WorldInfoShow* panel = self.Get();
        if (!panel || panel->shownOwner != ownerId) {
            return;
        }
        Json body;
        // The body is parsed only on status 200. Otherwise a null goes into the lookup, and a
        // failed request ends in the same warning as a malformed or empty answer.
        const bool parsed = reply.status == STATUS_OK && JsonText::Parse(reply.body, body);
        const Json* users = JsonHandler::SafelyAccess(parsed ? &body : nullptr, {"data", "data"});
        if (!users || !users->is_array() || users->empty() || !(*users)[0].is_object()) {
            Log::Warning("Failed to get owner data");
            return;
        }
        const Json& user = (*users)[0];
        // A record without experience leaves the level blank, but the costume is still requested.
        if (const std::optional<int> exp = RandomPlayerInfo::ExpOf(user)) {
            RandomPlayerInfo::ShowLevel(*exp, panel->ownerLevel, panel->ownerExp,
                                        panel->ownerExpBar);
        }
        const Json* equipment = JsonHandler::SafelyAccess(&user, {"user_data", "equipping_info"});
        const int mountId =
            equipment && equipment->is_string()
                ? RandomPlayerInfo::MountFromEquipment(equipment->get<std::string>())
                : RandomPlayerInfo::DEFAULT_MOUNT;
        RandomPlayerInfo::RequestCostume(
            user, ownerId, [self, ownerId, mountId](const RandomPlayerInfo::CostumeSet& set) {
                // The costume is a second wait after the first reply, so the panel may have gone
                // or moved on to another owner again; both checks are repeated.
                WorldInfoShow* shown = self.Get();
                if (!shown || shown->shownOwner != ownerId) {
                    return;
                }
                // The portrait builder takes pairs of numbers, while the figure takes the set as
                // it came, by costume type and string.
                shown->ShowOwnerPortrait(CostumeData::SwapFormat(set));
                // A figure built while the panel is inactive would miss the OnDisable that removes
                // it, so only the portrait is set then.
                if (shown->Owner().ActiveInHierarchy()) {
                    shown->ShowFigure(set, mountId);
                }
            });
    };
    DataCenter::CommonRequest(*root, form, API_VERSION);
}

void WorldInfoShow::ShowOwnerPortrait(std::vector<std::pair<uint16_t, uint16_t>> look)
{
    // The image is copied out of the panel so that the callback depends on the image alone. A null
    // picture leaves the portrait as transparent as ShowOwner made it.
    const Ref<UiImage> image = ownerAvatar;
    if (!image) {
        return;
    }
    CostumeAvatarBuilder::BuildIconButWaitForBatch(
        std::move(look), [image](CostumeAvatarBuilder::Picture picture) {
            if (UiImage* shown = image.Get(); shown && picture) {
                shown->SetSprite(Sprite::Whole(std::move(picture)));
                shown->SetColour(glm::vec4(1.0f));
            }
        });
}

void WorldInfoShow::ShowFigure(const std::vector<std::pair<CostumeType, std::string>>& set,
                               int mountId)
{
    // The old mannequin goes first, since `mannequin` holds only one and the new figure would
    // overwrite the last handle to it.
    HideFigure();
    mannequin = RiderPreview::Show(mannequinTemplate, set, mountId, figurePreview);
}

void WorldInfoShow::HideFigure()
{
    if (SceneObject* figure = mannequin.Get()) {
        figure->Destroy();
    }
    // Cleared at once, so that OnDisable and OnManequinDrag see no figure from here on. The
    // preview image turns transparent too, or it would keep its last picture.
    mannequin = {};
    if (UiImage* image = figurePreview.Get()) {
        image->SetColour(glm::vec4(0.0f));
    }
}

void WorldInfoShow::OnDisable()
{
    // Read before HideFigure, which empties `mannequin`. The viewer is a single instance reached
    // from elsewhere too, so it is hidden only if this panel had a figure in it.
    const bool shown = mannequin.Get() != nullptr;
    HideFigure();
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance(); viewer && shown) {
        viewer->Hide();
    }
}

void WorldInfoShow::OnManequinDrag(glm::vec2 delta)
{
    // Drags are passed on only while this panel has a figure, so they never turn a model the
    // viewer shows for something else.
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance(); viewer && mannequin) {
        viewer->OnDrag(delta);
    }
}

void WorldInfoShow::ShowPublishState(bool shared)
{
    // Index 0 belongs to a shared world and index 1 to an unshared one. The layout must fill the
    // array in this order.
    SetActive(changePublicStateButton[0], shared);
    SetActive(changePublicStateButton[1], !shared);
}

void WorldInfoShow::ShowLikeState(bool liked)
{
    // The order is the reverse of the publish pair: index 0 shows while the world is not liked,
    // index 1 once it is.
    SetActive(changeLikeStateButtons[0], !liked);
    SetActive(changeLikeStateButtons[1], liked);
}

void WorldInfoShow::Publish()
{
    if (MaintenanceRefuses("Share world")) {
        return;
    }
    const auto& world = WorldState::WorldModelData();
    if (!world || world->IsShare) {
        return;
    }
    SetPublicState(true);
    // The notice appears only when there is neither an uploaded thumbnail nor a cached one. It
    // does not hold up the sharing, which has already been started.
    if (world->ThumbnailMediumUrl.empty() && !world->cacheThumbnail) {
        if (Popup* notice = thumbnailNotice.Get()) {
            notice->Show();
        }
    }
}

void WorldInfoShow::SetPublicState(bool isPublic)
{
    // The handle is copied, not referenced, so the reply changes the record the request was made
    // for, even if another world is open by then.
    const auto world = WorldState::WorldModelData();
    if (!world) {
        return;
    }
    // These lines last a random time and are not tied to the request's progress.
    Busy("Clearing cache...", 0.1f, 0.1f);
    Busy("Collecting world data...", 0.1f, 0.3f);
    const Ref<WorldInfoShow> self(this);
    auto send = [self, world, isPublic] {
        Busy(REQUESTING, 0.05f, 0.1f);
        UpdateWorld(world->Id, "is_share", isPublic ? "1" : "0",
                    [self, world, isPublic](const RequestFormData::Reply& reply) {
                        if (reply.status != 200) {
                            Log::Warning("Sharing the world failed: {}", reply.error);
                            return;
                        }
                        // The record and buttons change only after the server agreed; a failed
                        // request leaves both as they were.
                        world->IsShare = isPublic;
                        if (WorldInfoShow* panel = self.Get()) {
                            panel->ShowPublishState(isPublic);
                        }
                    });
    };
    // Sharing hands the request to WorldState::Push as its follow-up, while taking a world back
    // changes only the flag and is sent directly.
    if (isPublic) {
        WorldState::Push(send);
    } else {
        send();
    }
}

void WorldInfoShow::SetLikeState(bool isLiked)
{
    const auto world = WorldState::WorldModelData();
    // Asking for the state the record already has sends nothing, so the count cannot move twice
    // for one like.
    if (!world || world->IsLiked == isLiked) {
        return;
    }
    Busy(REQUESTING, 0.5f, 1.0f);
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri =
        std::string("/worlds/") + (isLiked ? "like" : "unlike") + "/" + std::to_string(world->Id);
    form->method = "put";
    form->callback = [self = Ref<WorldInfoShow>(this), world,
                      isLiked](const RequestFormData::Reply& reply) {
        if (reply.status != 200) {
            Log::Warning("Liking the world failed: {}", reply.error);
            return;
        }
        // Only a change the server took counts as a like given or taken back.
        if (world->IsLiked != isLiked) {
            // Two quick taps can both send a request before either reply. With 10 likes, the first
            // reply makes 11 and sets IsLiked; the second then finds the state equal and skips
            // this block.
            const int step = isLiked ? 1 : -1;
            Prefs::SetInt(LIKED_COUNT_KEY, Prefs::GetInt(LIKED_COUNT_KEY) + step);
            world->LikeCount += step;
            world->IsLiked = isLiked;
        }
        // Outside the block above, so the panel matches the record even when a reply changed
        // nothing.
        if (WorldInfoShow* panel = self.Get()) {
            ThemeParts::SetText(panel->likeCount, StringFormaterCommon::ToKMB(world->LikeCount));
            panel->ShowLikeState(world->IsLiked);
        }
    };
    DataCenter::CommonRequest(*root, form, API_VERSION);
}

void WorldInfoShow::RequestNewCapture()
{
    if (MaintenanceRefuses("Capture world thumbnail")) {
        return;
    }
    WorldCaptureLayer* layer = WorldCaptureLayer::Instance().Get();
    if (!layer) {
        return;
    }
    // The panel closes only once the capture layer is known to exist; without a layer it stays
    // open and nothing happens.
    Close();
    layer->Open();
}

void WorldInfoShow::RequestChangeWorldName()
{
    // Starts from an empty field, with a callback that runs only after the server has accepted the
    // new name.
    RequestChangeWorldName("", [] { ServiceManager::ShowReward({}); });
}

void WorldInfoShow::RequestChangeWorldName(const std::string& content,
                                           const std::function<void()>& callback)
{
    if (MaintenanceRefuses("Change world name")) {
        return;
    }
    InputPopup* input = InputPopup::Instance().Get();
    if (!input) {
        return;
    }
    input->Show("Change World Name", content, "Enter new world name",
                [self = Ref<WorldInfoShow>(this), callback](const std::string& name) {
                    InputPopup* popup = InputPopup::Instance().Get();
                    // An invalid name sends no request: the popup stays up with the error, and the
                    // player can correct the text.
                    if (const auto error = NameError(name)) {
                        if (popup) {
                            popup->SetError(*error);
                        }
                        return;
                    }
                    if (WorldInfoShow* panel = self.Get()) {
                        panel->SendName(name, callback);
                    }
                });
}

// Success runs in a fixed order: record, panel text, popup, then `callback`, which therefore sees
// the new name in place. On failure the callback never runs, and the popup is not hidden here, so
// the typed name is not lost.
void WorldInfoShow::SendName(const std::string& name, const std::function<void()>& callback)
{
    const auto world = WorldState::WorldModelData();
    if (!world) {
        return;
    }
    Busy(REQUESTING, 0.05f, 0.1f);
    UpdateWorld(world->Id, "name", name,
                [self = Ref<WorldInfoShow>(this), world, name,
                 callback](const RequestFormData::Reply& reply) {
                    if (reply.status != 200) {
                        Log::Warning("Renaming the world failed: {}", reply.error);
                        return;
                    }
                    world->Name = name;
                    if (WorldInfoShow* panel = self.Get()) {
                        ThemeParts::SetText(panel->worldName, name);
                    }
                    // Looked up again, since the popup may have gone while the request was under
                    // way.
                    if (InputPopup* popup = InputPopup::Instance().Get()) {
                        popup->Hide();
                    }
                    if (callback) {
                        callback();
                    }
                });
}

void WorldInfoShow::Inspect()
{
    const auto& world = WorldState::WorldModelData();
    RandomPlayerInfo* profile = RandomPlayerInfo::Instance().Get();
    if (world && profile) {
        profile->SetupDataFor(world->OwnerId);
    }
}

} // namespace palomir
