/*
 * Shares one download and one texture among the components that ask for the same address. A
 * request joins the cached entry or adds a new one, trims old entries and then starts the
 * download, whose answer sets either the texture or the failed flag before the waiting callbacks
 * run. The cache is a plain list in order of creation, and holders decide whether an entry may be
 * killed. The download owner must be set before the first request, or that request fails at once.
 */
#include "online/textures/TextureRequester.h"

#include "online/net/APICenter.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Scene.h"

#include <algorithm>
#include <span>

namespace palomir {

namespace {

struct CacheState {
    std::vector<std::shared_ptr<TextureRequest>> cachedRequest;
    Ref<Component> owner;
};

CacheState& State()
{
    static CacheState state;
    return state;
}

/// Calls every waiting callback once with what arrived.
void Complete(TextureRequest& entry)
{
    std::vector<TextureRequest::Callback> waiting;
    // Emptying the entry's list first means a callback that makes a new request cannot disturb
    // this loop, and none is called twice.
    waiting.swap(entry.onComplete);
    for (const auto& callback : waiting) {
        if (callback) {
            CallGuarded([&] { callback(entry.texture); });
        }
    }
}

void OnDownloaded(const std::weak_ptr<TextureRequest>& weak, const std::string* bytes)
{
    const std::shared_ptr<TextureRequest> entry = weak.lock();
    // Both checks are needed: a caller may still own an entry that the cache has already killed.
    if (!entry || !entry->isAlive) {
        // The entry went while the download ran; nothing reaches this picture any more.
        return;
    }
    std::optional<Image> image;
    if (bytes) {
        image = Image::Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    }
    if (!image) {
        Log::Warning("The picture at {} could not be {}", entry->url,
                     bytes ? "decoded" : "downloaded");
        entry->failed = true;
    } else {
        entry->texture = Texture::Create(*image);
    }
    // With the last holder gone, the callbacks are dropped uncalled, as their elements may no
    // longer exist. The entry stays cached with its result, so a later request for the address is
    // answered at once.
    if (entry->IsCanKillNow()) {
        entry->onComplete.clear();
        return;
    }
    Complete(*entry);
}

void Download(const std::shared_ptr<TextureRequest>& entry)
{
    Component* owner = State().owner.Get();
    if (!owner) {
        Log::Warning("The picture at {} has no owner to download it", entry->url);
        entry->failed = true;
        // This runs inside RequestTexture, so the callback gets its nullptr before the caller has
        // the returned entry.
        Complete(*entry);
        return;
    }
    APICenter::RequestBinary(*owner, entry->url,
                             [weak = std::weak_ptr<TextureRequest>(entry)](
                                 const std::string* bytes) { OnDownloaded(weak, bytes); });
}

} // namespace

bool TextureRequest::IsCanKillNow() const
{
    // An entry with an empty holder list also counts as free to kill.
    return std::none_of(holder.begin(), holder.end(), [](const Ref<Component>& h) { return h; });
}

void TextureRequest::Release(const Component& holderComponent)
{
    // A component that asked twice is listed twice and needs two releases before it stops holding
    // the entry.
    const auto found = std::find_if(holder.begin(), holder.end(), [&](const Ref<Component>& h) {
        return h.Get() == &holderComponent;
    });
    if (found != holder.end()) {
        holder.erase(found);
    }
}

void TextureRequest::Kill()
{
    if (!IsCanKillNow()) {
        return;
    }
    texture.reset();
    isAlive = false;
}

std::shared_ptr<TextureRequest> TextureRequester::RequestTexture(Component& holder,
                                                                 const std::string& url,
                                                                 TextureRequest::Callback callback)
{
    auto& cache = State().cachedRequest;
    const auto found = std::find_if(cache.begin(), cache.end(),
                                    [&](const auto& entry) { return entry->url == url; });
    if (found != cache.end()) {
        const std::shared_ptr<TextureRequest> entry = *found;
        // A hit adds a holder but does not move the entry, so age counts from the first request,
        // not the latest.
        entry->holder.emplace_back(holder);
        if (!entry->texture && !entry->failed) {
            entry->onComplete.push_back(std::move(callback));
        } else if (callback) {
            callback(entry->texture);
        }
        return entry;
    }
    auto entry = std::make_shared<TextureRequest>();
    entry->url = url;
    entry->holder.emplace_back(holder);
    entry->onComplete.push_back(std::move(callback));
    cache.push_back(entry);
    // With 17 entries the first two are tried. Kill leaves an entry with a living holder alone, so
    // the cache can stay above its size; the new entry is last and outside the range.
    if (cache.size() > CACHE_SIZE) {
        const size_t oldest = cache.size() - CACHE_SIZE;
        for (size_t i = 0; i < oldest; ++i) {
            cache[i]->Kill();
        }
    }
    std::erase_if(cache, [](const auto& e) { return !e->isAlive; });
    // Comes after the trimming because a failure here runs callbacks at once, and those may
    // request pictures and change the cache.
    Download(entry);
    return entry;
}

bool TextureRequester::HasFailed(const std::string& url)
{
    const auto& cache = State().cachedRequest;
    return std::any_of(cache.begin(), cache.end(),
                       [&](const auto& entry) { return entry->url == url && entry->failed; });
}

void TextureRequester::Clear()
{
    for (const auto& entry : State().cachedRequest) {
        entry->Kill();
    }
    // Entries with living holders leave the cache with their texture intact, for as long as
    // someone still owns them.
    State().cachedRequest.clear();
}

size_t TextureRequester::CachedCount()
{
    return State().cachedRequest.size();
}

void TextureRequester::SetDownloadOwner(Component& owner)
{
    State().owner = Ref<Component>(owner);
}

} // namespace palomir
