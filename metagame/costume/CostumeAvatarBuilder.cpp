/*
 * Dresses a copy of the mannequin, has the preview stage draw it into a render target and copies
 * the pixels into a texture of its own. A look is found again by its hash in a list ordered from
 * least to most recently used. Single requests draw at once; queued ones wait for a routine that
 * each new request restarts, then go through the batch overload, and callbacks get their pictures
 * by position. Cache, queue and routine handle sit in one static state that these functions share.
 */
#include "metagame/costume/CostumeAvatarBuilder.h"

#include "blueprints/preview/ModelViewer.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Animation.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Routine.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace palomir {
namespace {

constexpr uint64_t HASH_SEED = 17;
constexpr uint64_t HASH_SLOT_FACTOR = 19;
constexpr uint64_t HASH_ID_FACTOR = 23;

// Where the mannequin copy stands for a portrait; the stage's still camera is placed so that
// the head fills the picture.
constexpr glm::vec3 SINGLE_POSITION{-1.63f, -6.6f, 0.0f};
constexpr glm::vec3 BATCH_POSITION{-1.63f, -7.0f, 0.0f};
constexpr glm::vec3 PORTRAIT_ROTATION{-28.0f, 218.0f, 0.0f};
constexpr float PORTRAIT_SCALE = 4.8f;

struct State {
    // Least recently used first: hits and new portraits go to the end, trims cut the front.
    std::vector<std::pair<uint64_t, CostumeAvatarBuilder::Picture>> cachedAvatarSprites;
    std::vector<std::pair<CompactCostumeSet, std::function<void(CostumeAvatarBuilder::Picture)>>>
        iconBuildQueue;
    RoutineHandle iconBuildRoutine;
};

State& S()
{
    static State state;
    return state;
}

SceneObject::Template MannequinTemplate()
{
    const GlobalData* root = GlobalData::Instance().Get();
    return Mannequin::Template(root ? root->costumePartDefine : nullptr);
}

void Dress(SceneObject& copy, const CompactCostumeSet& set)
{
    if (auto* rig = copy.GetComponent<CostumeController>()) {
        // Clearing first keeps a part of an earlier look off the copy when the new set leaves its
        // slot empty.
        rig->ClearCostume();
        rig->LoadCostumeSet(set);
    }
    if (const Ref<SceneObject> body = Mannequin::Body(copy)) {
        if (auto* clips = body->GetComponent<ClipPlayer>()) {
            clips->Stop();
        }
    }
}

CostumeAvatarBuilder::Picture ReadBack(const std::shared_ptr<Texture>& target)
{
    Image pixels = target->ReadPixels();
    if (pixels.Empty()) {
        // Drawing is off (tests, no window): there is nothing to read, the portrait stays clear.
        pixels = Image(CostumeAvatarBuilder::PORTRAIT_SIZE, CostumeAvatarBuilder::PORTRAIT_SIZE);
    }
    // A batch draws all its looks into the same target, so each portrait needs pixels of its own.
    return Texture::Create(pixels, {TextureFilter::Linear});
}

/// Steps through the sets, drawing only those the cache lacks.
class IconBuildBatch : public ModelViewer::CaptureBatchAction {
public:
    IconBuildBatch(std::vector<CompactCostumeSet>& sets, std::shared_ptr<Texture> target,
                   std::vector<CostumeAvatarBuilder::Picture>& result)
        : costumeSets(sets), target(std::move(target)), result(result)
    {}

    bool MoveNext() override
    {
        // The index starts at -1, so the first step lands on set 0. Cached looks are answered here
        // and stepped over; true means that the set at the index still has to be drawn.
        while (++index < static_cast<int>(costumeSets.size())) {
            CompactCostumeSet& set = costumeSets[static_cast<size_t>(index)];
            currentHash = CostumeAvatarBuilder::GetCostumeSetHash(set);
            if (auto cached = CostumeAvatarBuilder::FindCacheAndMoveToBottom(currentHash)) {
                result.push_back(std::move(cached));
                continue;
            }
            return true;
        }
        return false;
    }
    void BeforeCapture(SceneObject& model) override
    {
        Dress(model, costumeSets[static_cast<size_t>(index)]);
    }
    void AfterCapture(SceneObject&) override
    {
        CostumeAvatarBuilder::Picture picture = ReadBack(target);
        // Cached before the next step, so a look that occurs twice in a batch is drawn once and
        // found the second time.
        CostumeAvatarBuilder::AddCache(currentHash, picture);
        result.push_back(std::move(picture));
    }

private:
    // This and the result are references into the BuildIcon call that made the batch, so the batch
    // must not outlive that call.
    std::vector<CompactCostumeSet>& costumeSets;
    std::shared_ptr<Texture> target;
    std::vector<CostumeAvatarBuilder::Picture>& result;
    int index = -1;
    uint64_t currentHash = 0;
};

void RunQueuedBatch()
{
    State& s = S();
    // Cleared first, so a request made from a callback below starts a routine of its own instead
    // of stopping the one that is running.
    s.iconBuildRoutine = {};
    if (s.iconBuildQueue.empty()) {
        return;
    }
    // Taken out whole: a callback may queue further requests, which would otherwise change the
    // list during the loop over it.
    auto queue = std::exchange(s.iconBuildQueue, {});
    std::vector<CompactCostumeSet> sets;
    sets.reserve(queue.size());
    for (const auto& entry : queue) {
        sets.push_back(entry.first);
    }
    const std::vector<CostumeAvatarBuilder::Picture> pictures =
        CostumeAvatarBuilder::BuildIcon(std::move(sets));
    for (size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].second) {
            // Without a viewer the list of pictures is empty, and each callback gets null rather
            // than no answer.
            queue[i].second(i < pictures.size() ? pictures[i] : nullptr);
        }
    }
}

Routine BatchNextFrame()
{
    co_await NextFrame();
    RunQueuedBatch();
}

} // namespace

uint64_t CostumeAvatarBuilder::GetCostumeSetHash(CompactCostumeSet& costumeSet)
{
    // By slot; pairs of one slot by id, so that any order of the same pairs hashes alike.
    std::sort(costumeSet.begin(), costumeSet.end());
    // From the seed 17, a lone pair of slot 1 and id 5 gives (17 * 19 + 1) * 23 + 5 = 7457. A set
    // with no slot in the mask keeps the seed as its hash.
    uint64_t h = HASH_SEED;
    for (const auto& [slot, id] : costumeSet) {
        // The mask is 1 + 2 + 4 + 64 + 128, so slot 8, for one, is skipped.
        if ((slot & BUILD_MASK) == 0) {
            continue;
        }
        // Slot and id are signed 16-bit values; the arithmetic wraps.
        const auto signedSlot =
            static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(slot)));
        const auto signedId = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(id)));
        h = (h * HASH_SLOT_FACTOR + signedSlot) * HASH_ID_FACTOR + signedId;
    }
    return h;
}

CostumeAvatarBuilder::Picture
CostumeAvatarBuilder::FindCacheAndMoveToBottom(uint64_t costumeSetHash)
{
    auto& cache = S().cachedAvatarSprites;
    const auto found = std::find_if(cache.begin(), cache.end(),
                                    [&](const auto& e) { return e.first == costumeSetHash; });
    if (found == cache.end()) {
        return nullptr;
    }
    // Erasing invalidates the iterator, so the entry is moved out first. The picture is copied
    // because the entry itself goes back in at the end.
    auto entry = std::move(*found);
    cache.erase(found);
    Picture picture = entry.second;
    cache.push_back(std::move(entry));
    return picture;
}

void CostumeAvatarBuilder::AddCache(uint64_t costumeSetHash, Picture sprite)
{
    auto& cache = S().cachedAvatarSprites;
    // The hash is not looked up here: callers add after a miss, as the same look would otherwise
    // take two entries.
    cache.emplace_back(costumeSetHash, std::move(sprite));
    // The 41st entry sets off a trim that drops the 6 least recently used and leaves 35, so the
    // next trim comes six additions later.
    if (cache.size() > MAX_CACHE) {
        // Only the cache's hold goes: a row that shows an old portrait keeps it.
        cache.erase(cache.begin(),
                    cache.begin() + static_cast<long>(cache.size() - KEPT_AFTER_TRIM));
    }
}

void CostumeAvatarBuilder::ClearCache()
{
    S().cachedAvatarSprites.clear();
}

size_t CostumeAvatarBuilder::CacheSize()
{
    return S().cachedAvatarSprites.size();
}

CostumeAvatarBuilder::Picture CostumeAvatarBuilder::BuildIcon(CompactCostumeSet costumeSet)
{
    const uint64_t hash = GetCostumeSetHash(costumeSet);
    if (Picture cached = FindCacheAndMoveToBottom(hash)) {
        return cached;
    }
    const Ref<ModelViewer> viewer = ModelViewer::Instance();
    // The null is not cached, so a later request for the same look tries again.
    if (!viewer) {
        return nullptr;
    }
    auto target = Texture::CreateRenderTarget(PORTRAIT_SIZE, PORTRAIT_SIZE);
    viewer->Capture(
        MannequinTemplate(), [&](SceneObject& copy) { Dress(copy, costumeSet); }, target,
        SINGLE_POSITION, PORTRAIT_ROTATION, PORTRAIT_SCALE);
    Picture picture = ReadBack(target);
    AddCache(hash, picture);
    return picture;
}

std::vector<CostumeAvatarBuilder::Picture>
CostumeAvatarBuilder::BuildIcon(std::vector<CompactCostumeSet> costumeSets)
{
    std::vector<Picture> result;
    const Ref<ModelViewer> viewer = ModelViewer::Instance();
    if (!viewer) {
        return result;
    }
    auto target = Texture::CreateRenderTarget(PORTRAIT_SIZE, PORTRAIT_SIZE);
    IconBuildBatch batch(costumeSets, target, result);
    viewer->BatchedCapture(MannequinTemplate(), &batch, target, BATCH_POSITION, PORTRAIT_ROTATION,
                           PORTRAIT_SCALE);
    return result;
}

void CostumeAvatarBuilder::BuildIconButWaitForBatch(CompactCostumeSet costumeSet,
                                                    std::function<void(Picture)> onDone)
{
    if (Picture cached = FindCacheAndMoveToBottom(GetCostumeSetHash(costumeSet))) {
        if (onDone) {
            onDone(std::move(cached));
        }
        return;
    }
    State& s = S();
    s.iconBuildQueue.emplace_back(std::move(costumeSet), std::move(onDone));
    // Every request puts the batch off by one more frame, so a list's rows share one.
    if (s.iconBuildRoutine) {
        Routines::Stop(s.iconBuildRoutine);
    }
    GlobalData* root = GlobalData::Instance().Get();
    if (!root) {
        // There is no object to run the routine on, so the queue, this request included, is
        // handled now and the callback runs before this method returns.
        RunQueuedBatch();
        return;
    }
    s.iconBuildRoutine = Routines::Start(*root, BatchNextFrame());
}

} // namespace palomir
