// Who the player is: the server's id, the name, the gender, kept for offline starts too.
#pragma once

#include "platform/Event.h"
#include "platform/Json.h"

#include <array>
#include <cstdint>
#include <string>

namespace palomir {

class Component;

/// The player's identity. At start it asks the server for the player's record, hands the
/// currencies on, and keeps id and name on the device so that a start without the server
/// still knows who plays. Main thread only.
class PlayerGlobalInfo {
public:
    enum class Gender { Male = 0, Female = 1 };

    /// Asks the server for the player's record. The owner (the root object) carries the two
    /// fall-backs: the device copy 4 s later when the server is known to be down, and after
    /// 8 s without an identity, offline mode with the device copy.
    static bool Load(Component& owner);
    /// The identity from the device; only while the server is under maintenance and no
    /// identity is in place yet. A device that never knew the player gives a newcomer: a
    /// generated "Player_" name, not yet chosen.
    static void LoadLocal();
    /// Keeps the current name on the device, for starts without the server; the name a player
    /// chose counts as chosen there.
    static void KeepNameOnDevice();
    /// Reads the identity from the record's "data" (null: nothing), then its currencies.
    static void HandleData(const Json* data);

    /// 0 before any load, -1 after an offline start on a device that never had an id.
    static int PlayerId();
    static void SetPlayerId(int id);
    /// The key of the server copies of synchronised data, made from the id.
    static const std::array<uint8_t, 4>& PlayerIdBytes();
    /// The 4-byte key of any player's id, as `PlayerIdBytes` is made from one's own.
    static std::array<uint8_t, 4> IdBytesOf(int id);
    static const std::string& PlayerName();
    static void SetPlayerName(std::string name);
    static Gender PlayerGender();
    /// Kept on the device only, never sent.
    static void SetPlayerGender(Gender gender);
    /// Whether the player has chosen a name already, as the server last said.
    static bool IsChangedName();
    static void SetChangedName(bool changed);
    /// An identity, from the server or the device, is in place.
    static bool IsInitialized();

    static Event<>& OnPlayerNameUpdate();
    static Event<>& OnPlayerGenderUpdate();

    /// Tests: back to the state before any load.
    static void ResetForTests();
};

} // namespace palomir
