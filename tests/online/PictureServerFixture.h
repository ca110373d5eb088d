// Pictures downloaded from a scripted server, through the game's texture cache.
#pragma once

#include "online/textures/TextureRequester.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace palomir {

/// A scripted server that answers every address with a small picture, and the texture cache
/// emptied before and after each test, its downloads owned by the fixture's root.
class PictureServerFixture : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        TextureRequester::Clear();
        TextureRequester::SetDownloadOwner(*root);
        const std::vector<uint8_t> png = Image(4, 2).EncodePng();
        pictures.SetOther(200, std::string(png.begin(), png.end()));
    }
    void TearDown() override
    {
        TextureRequester::Clear();
        OnlineFixture::TearDown();
    }

    ScriptedServer pictures;
};

} // namespace palomir
