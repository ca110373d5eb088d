// The engine's frames, a root owner and the game's own server, for tests of the online services.
#pragma once

#include "platform/Scene.h"
#include "server/GameServer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <memory>
#include <string>

namespace palomir {

class RootOwner : public Component {};

/// Starts a real game server on loopback and points the settings at it; the hub's persistent
/// owner is a plain component. Everything the hub keeps is forgotten after each test.
class OnlineFixture : public EngineFixture {
protected:
    static constexpr const char* DEVICE_KEY = "0123456789abcdef0123456789abcdef";

    void SetUp() override;
    void TearDown() override;

    /// Points the API at another server (a scripted one) instead of the game server.
    void UseApiBase(const std::string& apiBase);
    /// Runs frames until `done` holds or about ten seconds of real time have passed.
    bool Pump(const std::function<bool()>& done);
    /// Creates a world of this player's own on the server, as Home's form does, and answers
    /// its id: 0 (and a failure) when the server gives none.
    int CreateServerWorld(const std::string& name, const std::string& seed, int version);

    TempFolder folder{"online"};
    GameServer server;
    Ref<SceneObject> rootObject;
    RootOwner* root = nullptr;
};

} // namespace palomir
