// Pictures downloaded by address, shared by every element that shows the same one.
#pragma once

#include "platform/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace palomir {

class Component;
class Texture;

/// One shared download. Its holders are the elements that show the picture; the texture is
/// freed when the entry is killed, which only happens once no holder is alive.
struct TextureRequest {
    /// Receives the picture, or nullptr when the download failed.
    using Callback = std::function<void(std::shared_ptr<Texture>)>;

    std::string url;
    std::vector<Callback> onComplete;
    std::shared_ptr<Texture> texture;
    std::vector<Ref<Component>> holder;
    bool isAlive = true;
    /// The download ended without a picture; later requests are answered at once with none.
    bool failed = false;

    /// True when no holder is still alive.
    bool IsCanKillNow() const;
    /// Removes one occurrence of the holder.
    void Release(const Component& holderComponent);
    /// Frees the texture and marks the entry dead, when no holder is alive.
    void Kill();
};

/// The cache of downloaded pictures, oldest first. Beyond the newest `CACHE_SIZE` entries an
/// entry is killed when a new one is added and none of its holders lives. There is one download
/// per address while its entry is cached, even when that download failed. Main thread only.
class TextureRequester {
public:
    static constexpr size_t CACHE_SIZE = 15;

    /// Registers `holder` and hands it the picture: at once when it is there (or failed), else
    /// when it arrives. A new address starts a download owned by the persistent owner.
    static std::shared_ptr<TextureRequest> RequestTexture(Component& holder, const std::string& url,
                                                          TextureRequest::Callback callback);
    /// Whether the cached download of this address ended without a picture.
    static bool HasFailed(const std::string& url);
    /// Kills every entry that can be killed, then forgets them all.
    static void Clear();
    static size_t CachedCount();
    /// The owner of the downloads: the root object, which outlives every screen.
    static void SetDownloadOwner(Component& owner);
};

} // namespace palomir
