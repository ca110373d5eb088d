// Native ads that fill, for tests of the places that show them.
#pragma once

#include "online/ads/NativeStream.h"
#include "platform/Ads.h"

namespace palomir {

/// While it lives, native ads fill, starting from an empty cache with no ad loaded. At its end
/// the cache is empty again and the mediation as a new start finds it.
class FillingNativeAds {
public:
    FillingNativeAds()
    {
        NativeAds::Reset();
        NativeStream::ClearCache();
        AdMediation::SetFill(AdFormat::Native, true);
    }
    ~FillingNativeAds()
    {
        NativeStream::ClearCache();
        NativeAds::Reset();
        AdMediation::Reset();
    }
    FillingNativeAds(const FillingNativeAds&) = delete;
    FillingNativeAds& operator=(const FillingNativeAds&) = delete;
};

} // namespace palomir
