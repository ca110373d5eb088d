#include "metagame/costume/CostumePartIcons.h"

#include "blueprints/preview/ModelViewer.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartData.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Animation.h"
#include "platform/Image.h"
#include "platform/Render.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace palomir {
namespace {

// Turned a little towards the viewer and looked at slightly from above.
constexpr glm::vec3 FRONT_ROTATION{-12.0f, 205.0f, 0.0f};
// Half a turn from the front view, 205 - 180 = 25 degrees, so that parts worn on the back face the
// camera.
constexpr glm::vec3 BACK_ROTATION{-12.0f, 25.0f, 0.0f};
/// The share of the picture that the part's largest side fills.
constexpr float FILL = 0.8f;

std::map<std::string, std::shared_ptr<Texture>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

/// The world bounds of everything drawn under `objects`.
bool BoundsOf(const std::vector<Ref<SceneObject>>& objects, Bounds& out)
{
    // The box starts inside out, so the first corner sets both ends. With nothing to measure it
    // stays that way, and the false answer tells the caller not to use it.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const Ref<SceneObject>& object : objects) {
        SceneObject* o = object.Get();
        if (!o) {
            continue;
        }
        std::vector<MeshRenderer*> renderers;
        o->GetComponentsInChildren(renderers, true);
        for (MeshRenderer* renderer : renderers) {
            if (!renderer->mesh) {
                continue;
            }
            const Bounds& local = renderer->mesh->LocalBounds();
            const Transform& t = renderer->Owner().GetTransform();
            // The three bits of the number choose low or high on each axis: 5 is binary 101, so
            // high x, low y, high z. All eight corners are needed because a turned box can reach
            // its world extremes at any of them.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p{(corner & 1) ? local.max.x : local.min.x,
                                  (corner & 2) ? local.max.y : local.min.y,
                                  (corner & 4) ? local.max.z : local.min.z};
                const glm::vec3 world = t.TransformPoint(p);
                low = glm::min(low, world);
                high = glm::max(high, world);
                any = true;
            }
        }
    }
    out = {low, high};
    return any;
}

/// Dresses the copy in the part and moves and scales it so that the part fills the picture
/// in the middle of the camera's view.
void FrameOnPart(SceneObject& copy, const CostumePartData& part, const Camera& eye)
{
    auto* rig = copy.GetComponent<CostumeController>();
    if (!rig) {
        return;
    }
    // The part has to be worn before it can be measured, as the bounds come from the pieces in its
    // slot.
    rig->AttachCostume(&part);
    if (const Ref<SceneObject> body = Mannequin::Body(copy)) {
        if (auto* clips = body->GetComponent<ClipPlayer>()) {
            clips->Stop();
        }
    }
    Bounds bounds;
    if (!BoundsOf(rig->Pieces(part.type), bounds)) {
        return;
    }
    const Transform& view = eye.Owner().GetTransform();
    const glm::vec3 centre = (bounds.min + bounds.max) * 0.5f;
    const glm::vec3 size = bounds.max - bounds.min;
    // Depth along the view direction, not the straight distance, because the visible height
    // depends on depth alone. At depth 5 with a 60 degree view it is 2 * 5 * tan(30), about 5.77.
    const float distance = glm::dot(centre - view.Position(), view.Forward());
    const float visible = 2.0f * distance * std::tan(glm::radians(eye.fieldOfView) * 0.5f);
    // The lower limit keeps the division below from failing on a part without any size.
    const float largest = std::max({size.x, size.y, size.z, 1e-3f});
    const float grow = FILL * visible / largest;
    Transform& t = copy.GetTransform();
    const glm::vec3 origin = t.Position();
    t.SetLocalScale(t.LocalScale() * grow);
    // Scaling works from the copy's origin and so carries the part's centre along: an offset of
    // 1.5 becomes 3 at a growth of 2. The move then brings that shifted centre onto the view axis
    // at the old depth, for which the growth was worked out.
    const glm::vec3 grown = origin + (centre - origin) * grow;
    t.SetPosition(origin + (view.Position() + view.Forward() * distance - grown));
}

} // namespace

std::shared_ptr<Texture> CostumePartIcons::Of(const CostumePartData& part)
{
    if (!dynamic_cast<const CostumeBodyPartData*>(&part)) {
        return nullptr;
    }
    if (const auto cached = Cache().find(part.costumeId); cached != Cache().end()) {
        return cached->second;
    }
    const Ref<ModelViewer> viewer = ModelViewer::Instance();
    const Camera* eye = viewer ? viewer->camera.Get() : nullptr;
    if (!eye) {
        // Nothing is cached here, so a later call can still draw the icon once a camera exists.
        return nullptr;
    }
    const GlobalData* root = GlobalData::Instance().Get();
    auto target = Texture::CreateRenderTarget(ICON_SIZE, ICON_SIZE);
    viewer->Capture(
        Mannequin::Template(root ? root->costumePartDefine : nullptr),
        [&](SceneObject& copy) { FrameOnPart(copy, part, *eye); }, target, glm::vec3(0.0f),
        part.type == CostumeType::Back ? BACK_ROTATION : FRONT_ROTATION, 1.0f);
    Image pixels = target->ReadPixels();
    if (pixels.Empty()) {
        // Drawing is off (tests, no window): the picture stays clear.
        pixels = Image(ICON_SIZE, ICON_SIZE);
    }
    auto picture = Texture::Create(pixels, {TextureFilter::Linear});
    // A clear picture is kept as well, so that id is not drawn again later.
    Cache()[part.costumeId] = picture;
    return picture;
}

} // namespace palomir
