/*
 * Takes a picture of the world, lets the user check it, and uploads it as the thumbnail or saves
 * it to the device. Opening the layer hides the HUD's parts and shows the framing; Capture renders
 * the current camera off screen, cuts out the framed rectangle and passes it to TakePicture, which
 * swaps the framing for the confirm panel. From there the picture is retaken, saved, uploaded or
 * abandoned. A successful upload drops the picture and returns to the info panel, while a failed
 * one keeps it for another try.
 */
#include "community/capture/WorldCaptureLayer.h"

#include "actors/camera/CameraSystem.h"
#include "actors/items/SpawnPointFlag.h"
#include "actors/player/Player.h"
#include "community/info/WorldInfoShow.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "online/net/DataCenter.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"

#include <cmath>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr float PICTURE_WIDTH_SHARE = 0.7f;
constexpr float PICTURE_HEIGHT_SHARE = 0.9f;
// The strip at the left equals the one left over at the right: 0.15 + 0.7 + 0.15 makes the whole
// width. The bottom strip pairs with the top one in the same way.
constexpr float LEFT_STRIP_SHARE = 0.15f;
constexpr float BOTTOM_STRIP_SHARE = 0.05f;
constexpr int SIZE_MULTIPLE = 4;
// Compared with a squared length, so a spawn point closer than 0.00001 to the origin counts as not
// set.
constexpr float SPAWN_UNSET_SQUARED = 1e-10f;
// Two degrees to a unit lets a full turn fit in one byte, as 0 to 179.
constexpr float DEGREES_PER_FACING_UNIT = 2.0f;

Ref<WorldCaptureLayer>& LiveInstance()
{
    static Ref<WorldCaptureLayer> instance;
    return instance;
}

int RoundUpToMultiple(int value)
{
    // Meant for lengths of zero or more: 956 stays as it is, 691 has a rest of 3 and becomes 692.
    const int rest = value % SIZE_MULTIPLE;
    return rest == 0 ? value : value + SIZE_MULTIPLE - rest;
}

/// Whole pixels of a share of a length, single precision, halves to even.
int Share(int length, float share)
{
    return static_cast<int>(std::nearbyint(static_cast<float>(length) * share));
}

void Toast(const std::string& message)
{
    StackedNoticeController::Push(message, WorldCaptureLayer::TOAST_SECONDS);
}

} // namespace

Ref<WorldCaptureLayer> WorldCaptureLayer::Instance()
{
    return LiveInstance();
}

void WorldCaptureLayer::SetInstance(Ref<WorldCaptureLayer> layer)
{
    LiveInstance() = layer;
}

glm::ivec2 WorldCaptureLayer::PictureSize(glm::ivec2 screen)
{
    // A 1366 by 768 screen gives 956.2 by 691.2, rounded to 956 by 691 and raised to 956 by 692.
    return {RoundUpToMultiple(Share(screen.x, PICTURE_WIDTH_SHARE)),
            RoundUpToMultiple(Share(screen.y, PICTURE_HEIGHT_SHARE))};
}

glm::ivec2 WorldCaptureLayer::ThumbnailSize(glm::ivec2 picture)
{
    // Integer division drops the fraction: a 956 by 692 picture gives 400 by 289. A picture
    // without width gets height 0 instead of a division by zero.
    return {THUMBNAIL_WIDTH, picture.x > 0 ? picture.y * THUMBNAIL_WIDTH / picture.x : 0};
}

glm::ivec2 WorldCaptureLayer::PictureOrigin(glm::ivec2 screen)
{
    return {Share(screen.x, LEFT_STRIP_SHARE), Share(screen.y, BOTTOM_STRIP_SHARE)};
}

Image WorldCaptureLayer::CutPicture(const Image& screen)
{
    const glm::ivec2 size = PictureSize({screen.width, screen.height});
    const glm::ivec2 origin = PictureOrigin({screen.width, screen.height});
    Image picture(size.x, size.y);
    // The rectangle is read as far as the screen reaches; the rest stays black.
    for (int y = 0; y < size.y && origin.y + y < screen.height; ++y) {
        for (int x = 0; x < size.x && origin.x + x < screen.width; ++x) {
            const uint8_t* from = screen.At(origin.x + x, origin.y + y);
            uint8_t* to = picture.At(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // Whatever alpha the render left behind is replaced, so the copied pixels are opaque.
            to[3] = 255;
        }
    }
    return picture;
}

void WorldCaptureLayer::OnEnable()
{
    lastState.clear();
    for (const Ref<SceneObject>& object : disableGameObjects) {
        SceneObject* o = object.Get();
        // An object that is gone still adds a false entry, which keeps both lists matched index by
        // index for OnDisable.
        lastState.push_back(o && o->ActiveSelf());
        if (o) {
            o->SetActive(false);
        }
    }
    if (SceneObject* panel = confirmPanel.Get()) {
        panel->SetActive(false);
    }
    if (SceneObject* frame = framing.Get()) {
        frame->SetActive(true);
    }
    SpawnPointFlag::SetFlagState().Raise(false);
}

void WorldCaptureLayer::OnDisable()
{
    // The saved states only mean something by position, so nothing is restored if the list of
    // objects has changed length since OnEnable.
    if (lastState.size() == disableGameObjects.size()) {
        for (size_t i = 0; i < lastState.size(); ++i) {
            if (SceneObject* o = disableGameObjects[i].Get()) {
                o->SetActive(lastState[i]);
            }
        }
    }
    SpawnPointFlag::SetFlagState().Raise(true);
}

void WorldCaptureLayer::Open()
{
    Owner().SetActive(true);
}

void WorldCaptureLayer::Close()
{
    Owner().SetActive(false);
}

void WorldCaptureLayer::Capture()
{
    CameraSystem* cameras = CameraSystem::Instance();
    Camera* camera = cameras ? cameras->CurrentCam() : Camera::Main();
    if (!camera) {
        return;
    }
    const glm::ivec2 screen = Canvas::ScreenSize();
    const auto target = Texture::CreateRenderTarget(screen.x, screen.y);
    // The world alone: the layer's own buttons are drawn by the canvas, not by this camera.
    const auto previous = camera->target;
    camera->target = target;
    camera->Render();
    // The camera is shared with the game, so its former target goes back at once, before the empty
    // check can return; otherwise later frames would land in this texture.
    camera->target = previous;
    const Image shot = target->ReadPixels();
    if (shot.Empty()) {
        Log::Warning("The world could not be pictured: nothing was drawn");
        return;
    }
    TakePicture(CutPicture(shot));
}

void WorldCaptureLayer::TakePicture(Image picture)
{
    // Stored first, since the preview texture below is made from the kept picture.
    capturedPicture = std::move(picture);
    pendingSpawnPoint.reset();
    if (UiImage* preview = previewCaptureImage.Get()) {
        preview->SetSprite(Sprite::Whole(Texture::Create(*capturedPicture)));
    }
    if (SceneObject* frame = framing.Get()) {
        frame->SetActive(false);
    }
    if (SceneObject* panel = confirmPanel.Get()) {
        panel->SetActive(true);
    }
}

void WorldCaptureLayer::ReCapture()
{
    // Only the panels change places; the old picture stays until TakePicture replaces it.
    if (SceneObject* panel = confirmPanel.Get()) {
        panel->SetActive(false);
    }
    if (SceneObject* frame = framing.Get()) {
        frame->SetActive(true);
    }
}

void WorldCaptureLayer::UseTextureAsThumbnail()
{
    const auto world = WorldState::WorldModelData();
    Component* root = DataCenter::PersistentOwner();
    // The uploading flag turns away a second press while a request is still running.
    if (!capturedPicture || !world || !root || uploading) {
        return;
    }
    const Image thumbnail = Commons::DownscaleTo(*capturedPicture, THUMBNAIL_WIDTH);
    // Lists and panels show the new picture at once, without downloading it.
    world->cacheThumbnail = Texture::Create(thumbnail);

    const std::vector<uint8_t> jpeg = thumbnail.EncodeJpeg();
    std::vector<HttpFormPart> parts{{"thumbnail", std::string(jpeg.begin(), jpeg.end()),
                                     "thumbnail_" + std::to_string(world->Id) + ".jpg",
                                     "multipart/form-data"}};
    WorldRule* rule = WorldState::CurrentRule();
    const Player* player = Player::Instance();
    // The first upload writes the position into the rule, after which the spawn point no longer
    // looks unset. A retry therefore relies on the kept string, not on this test.
    if (!pendingSpawnPoint && rule && player) {
        const glm::vec3 spawn(rule->SpawnPosition());
        if (glm::dot(spawn, spawn) < SPAWN_UNSET_SQUARED) {
            const glm::vec3 at = player->Owner().GetTransform().Position();
            pendingSpawnPoint = CommonMath::ToStringBase64(at);
            const float yaw = CameraSystem::Instance() ? CameraSystem::Instance()->Yaw() : 0.0f;
            // The first fmod brings any yaw between -360 and 360, adding 360 makes it positive,
            // and the second wraps it below 360. A yaw of -90 becomes 270 and is stored as 135.
            const float wrapped = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
            // The rule takes whole cells while the upload carries the exact position. Floor is
            // needed below zero: -0.5 belongs to cell -1, where a plain cast would give 0.
            rule->SetSpawnPoint(glm::ivec3(glm::floor(at)),
                                static_cast<uint8_t>(wrapped / DEGREES_PER_FACING_UNIT));
        }
    }
    if (pendingSpawnPoint) {
        parts.push_back({"spawn_point", *pendingSpawnPoint, "", ""});
    }
    SoftLoading::Show("Uploading thumbnail...", UPLOAD_LOCK);
    // The lock and this flag are set before the request goes out, so the callback clears them
    // afterwards however soon it runs.
    uploading = true;
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/update/" + std::to_string(world->Id);
    form->method = "post";
    form->formData = std::move(parts);
    form->callback = [self = Ref<WorldCaptureLayer>(this)](const RequestFormData::Reply& reply) {
        // Released before anything else, because the loading lock must go whether the upload
        // worked or not, and even if the layer no longer exists.
        SoftLoading::Unlock(UPLOAD_LOCK);
        WorldCaptureLayer* layer = self.Get();
        if (layer) {
            layer->uploading = false;
        }
        if (reply.status != 200) {
            // The picture and the spawn point stay, so Use sends the same upload again.
            Log::Warning("The thumbnail upload failed: {}", reply.error);
            Toast("The picture could not be uploaded. Try again.");
            return;
        }
        Log::Info("Thumbnail uploaded");
        if (layer) {
            layer->capturedPicture.reset();
            layer->pendingSpawnPoint.reset();
            layer->BackToInfoPanel();
        }
    };
    DataCenter::CommonMultipartFormRequest(*root, form, API_VERSION);
}

void WorldCaptureLayer::SaveToDevice()
{
    // The world only supplies part of the name and may be missing; the picture is then saved under
    // "world_" alone. Saving keeps the picture, so it can still be used as the thumbnail.
    const auto world = WorldState::WorldModelData();
    if (!capturedPicture) {
        return;
    }
    std::string error;
    // The album's file names keep only safe characters, so a world name cannot leave it.
    if (PictureFolder::Save(*capturedPicture, "world_" + (world ? world->Name : ""), &error)) {
        Toast("Saved to gallery");
    } else {
        Log::Warning("The picture could not be saved: {}", error);
        Toast("The picture could not be saved.");
    }
}

void WorldCaptureLayer::Cancel()
{
    BackToInfoPanel();
}

void WorldCaptureLayer::BackToInfoPanel()
{
    // Closing first lets OnDisable restore the HUD's parts before the info panel opens, so the
    // restored states can't undo what opening it sets.
    Close();
    if (WorldInfoShow* panel = WorldInfoShow::Instance().Get()) {
        panel->Open();
    }
}

} // namespace palomir
