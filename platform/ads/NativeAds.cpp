/*
 * Serves a built-in house ad as native content, with pictures drawn in code. Load posts a callback
 * that stores a fresh copy under a new id and reports it; the other calls look the ad up by that
 * id until Destroy or Reset removes it. Whether a load succeeds depends on AdMediation's fill
 * switch for native ads.
 */
#include "platform/Ads.h"

#include "platform/Device.h"
#include "platform/engine/LaterFrame.h"

#include <map>

namespace palomir {

namespace {

constexpr int ICON_SIZE = 64;
constexpr int PICTURE_WIDTH = 320;
constexpr int PICTURE_HEIGHT = 160;
constexpr double HOUSE_RATING = 4.5;

struct NativeState {
    std::map<NativeAds::AdId, NativeAdContent> ads;
    std::map<NativeAds::AdId, std::function<void(const AdValue&)>> paid;
    NativeAds::AdId next = 1;
    int generation = 0;
    int clicks = 0;
    std::string houseLink;
};

NativeState& State()
{
    static NativeState state;
    return state;
}

/// A sky over a grass hill, in blocks: the house ad's picture.
Image Landscape(int width, int height)
{
    Image image(width, height);
    constexpr int BLOCK = 16;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.At(x, y);
            const int column = x / BLOCK;
            // Each 16-pixel column gets its own ground height. For a height of 64 the base is 21,
            // and columns 0 to 3 add 0, 16, 32 and 8, giving 21, 37, 53 and 29.
            const int ground = height / 3 + (column * 7 % 5) * BLOCK / 2;
            // Rows grow toward the sky. The top 8 rows of ground are grass and the rest dirt: with
            // ground at 21, grass is rows 13 to 20 and dirt is rows 0 to 12.
            const bool grass = y < ground && y >= ground - BLOCK / 2;
            const bool dirt = y < ground - BLOCK / 2;
            const bool edge = x % BLOCK == 0 || y % BLOCK == 0;
            // Darkens the block outlines. The smallest colour value is 64, so taking off 20 cannot
            // wrap below zero.
            const uint8_t shade = edge && (grass || dirt) ? 20 : 0;
            if (grass) {
                p[0] = 96 - shade, p[1] = 178 - shade, p[2] = 72 - shade;
            } else if (dirt) {
                p[0] = 150 - shade, p[1] = 104 - shade, p[2] = 64 - shade;
            } else {
                // Green rises with height from 190 and stays under 230, so it fits a byte.
                p[0] = 120, p[1] = static_cast<uint8_t>(190 + y * 40 / height), p[2] = 240;
            }
            p[3] = 255;
        }
    }
    return image;
}

NativeAdContent HouseContent()
{
    NativeAdContent content;
    content.headline = "Build with friends";
    content.body = "Share your world from Home and let your friends add to it.";
    content.callToAction = "Let's go";
    content.icon = Landscape(ICON_SIZE, ICON_SIZE);
    content.images.push_back(Landscape(PICTURE_WIDTH, PICTURE_HEIGHT));
    content.starRating = HOUSE_RATING;
    return content;
}

} // namespace

void NativeAds::Load(const std::string&, std::function<void(AdId, const std::string&)> done)
{
    const int generation = State().generation;
    LaterFrame::Post([generation, done = std::move(done)] {
        // Without a callback nobody could learn the id, so no ad is stored.
        if (State().generation != generation || !done) {
            return;
        }
        if (!AdMediation::HasFill(AdFormat::Native)) {
            // Id 0 means failure; real ids start at 1.
            done(0, "no fill");
            return;
        }
        const AdId id = State().next++;
        NativeAdContent content = HouseContent();
        // The link is copied at load time, so a later SetHouseLink changes only ads loaded after
        // it.
        content.link = State().houseLink;
        State().ads[id] = std::move(content);
        done(id, {});
    });
}

bool NativeAds::Exists(AdId ad)
{
    return State().ads.contains(ad);
}

const NativeAdContent* NativeAds::Content(AdId ad)
{
    const auto found = State().ads.find(ad);
    // The pointer stays valid while other ads come and go, but not after this ad's Destroy or a
    // Reset.
    return found == State().ads.end() ? nullptr : &found->second;
}

bool NativeAds::RegisterClickArea(AdId ad, const std::string&)
{
    return Exists(ad);
}

void NativeAds::SetPaidHandler(AdId ad, std::function<void(const AdValue&)> handler)
{
    // Handlers are kept for live ads only, and Destroy removes both entries together.
    if (Exists(ad)) {
        State().paid[ad] = std::move(handler);
    }
}

bool NativeAds::Click(AdId ad)
{
    const NativeAdContent* content = Content(ad);
    if (!content) {
        return false;
    }
    // Counted even when there is no link to open; the result then is false.
    ++State().clicks;
    return !content->link.empty() && Device::OpenUrl(content->link);
}

int NativeAds::ClickCount()
{
    return State().clicks;
}

void NativeAds::SetHouseLink(const std::string& link)
{
    State().houseLink = link;
}

void NativeAds::Destroy(AdId ad)
{
    State().ads.erase(ad);
    State().paid.erase(ad);
}

int NativeAds::LiveCount()
{
    return static_cast<int>(State().ads.size());
}

void NativeAds::Reset()
{
    // Carried past the assignment, so loads posted before the reset find a different number and
    // report nothing.
    const int generation = State().generation + 1;
    State() = NativeState{};
    State().generation = generation;
}

} // namespace palomir
