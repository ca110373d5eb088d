/*
 * Holds the player's identity in memory and fills it at start from the server's record or, failing
 * that, from the device. Load sends the request and sets two timers; the `initialized` flag keeps
 * these fall-backs from replacing an identity already in place. On both ways the id is handled
 * first, then the currencies, then the synchronised data.
 */
#include "online/player/PlayerGlobalInfo.h"

#include "foundation/commons/Commons.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/player/CurrencyData.h"
#include "online/sync/DataSynchronizer.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr float LOAD_LOCAL_AFTER_SECONDS = 4.0f;
constexpr float SESSION_TIMEOUT_SECONDS = 8.0f;
constexpr int USER_INFO_API_VERSION = 2;
constexpr int STATUS_OK = 200;
constexpr int STATUS_MAINTENANCE = 503;
constexpr std::string_view GENDER_KEY = "PlayerGender";
constexpr std::string_view ID_KEY = "PlayerId";
constexpr std::string_view NAME_KEY = "PlayerName";
constexpr std::string_view DEFAULT_NAME = "PlayerName";
// CurrencyData reads the same key and takes a negative value as the mark of an offline run without
// a player id, so the spelling must match there and NO_ID must stay negative.
constexpr std::string_view LAST_SESSION_ID = "lastSessionId";
constexpr int NO_ID = -1;
constexpr std::string_view GENERATED_NAME_PREFIX = "Player_";
constexpr std::string_view GENERATED_NAME_LETTERS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int GENERATED_NAME_LENGTH = 5;

/// A name like the server gives a new player, for a newcomer met without the server.
std::string GeneratedName()
{
    std::string name(GENERATED_NAME_PREFIX);
    for (int i = 0; i < GENERATED_NAME_LENGTH; ++i) {
        const int pick = Random::Global().Range(0, static_cast<int>(GENERATED_NAME_LETTERS.size()));
        name += GENERATED_NAME_LETTERS[static_cast<size_t>(pick)];
    }
    return name;
}

struct Identity {
    int id = 0;
    std::array<uint8_t, 4> idBytes{};
    std::string name;
    PlayerGlobalInfo::Gender gender = PlayerGlobalInfo::Gender::Male;
    bool changedName = true;
    bool initialized = false;
    Event<> nameUpdate;
    Event<> genderUpdate;
};

Identity& Me()
{
    static Identity identity;
    return identity;
}

void OnTimeout()
{
    if (Me().initialized) {
        return;
    }
    Log::Warning("The player's record did not arrive in time; playing offline");
    // LoadLocal does nothing unless the server counts as down, so this flag has to be set before
    // the call.
    ServerStateChecker::SetServerMaintaining(true);
    ServerStateChecker::SetSessionTimeout(true);
    PlayerGlobalInfo::LoadLocal();
}

void OnUserInfo(const RequestFormData::Reply& reply)
{
    if (reply.status != STATUS_OK) {
        Log::Warning("The player's record could not be loaded: {}",
                     reply.error.empty() ? std::to_string(reply.status) : reply.error);
        // LoadLocal still checks the maintenance flag itself. After another failure no identity is
        // set here, and the timers from Load are left to step in.
        if (reply.status == STATUS_MAINTENANCE) {
            PlayerGlobalInfo::LoadLocal();
        }
        return;
    }
    Json body;
    const Json* data = nullptr;
    if (JsonText::Parse(reply.body, body) && body.is_object() && body.contains("data") &&
        body["data"].is_object()) {
        data = &body["data"];
    } else {
        Log::Warning("The player's record is not a JSON object with \"data\"");
        return;
    }
    // The identity goes first because its id makes the key of the synchronised data's server
    // copies. The saves come last so that they store the new values.
    PlayerGlobalInfo::HandleData(data);
    DataSynchronizer::HandleData(data);
    Prefs::SetInt(ID_KEY, Me().id);
    Prefs::SetString(NAME_KEY, Me().name);
}

} // namespace

bool PlayerGlobalInfo::Load(Component& owner)
{
    Me().gender = Prefs::GetInt(GENDER_KEY, 0) != 0 ? Gender::Female : Gender::Male;
    Commons::SetTimeout(owner, [] { LoadLocal(); }, LOAD_LOCAL_AFTER_SECONDS);
    Commons::SetTimeout(owner, OnTimeout, SESSION_TIMEOUT_SECONDS);
    // Cleared so that the fall-backs work again when Load is repeated.
    Me().initialized = false;
    CurrencyData::Reset();
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/users/info";
    form->method = "get";
    form->callback = OnUserInfo;
    DataCenter::CommonRequest(owner, std::move(form), USER_INFO_API_VERSION);
    return true;
}

void PlayerGlobalInfo::LoadLocal()
{
    if (Me().initialized || !ServerStateChecker::IsServerMaintaining()) {
        return;
    }
    Me().initialized = true;
    SetPlayerId(Prefs::GetInt(ID_KEY, NO_ID));
    // A device that never heard the server's name for the player meets a newcomer, who gets
    // to choose one like any new player.
    const bool newcomer = !Prefs::HasKey(NAME_KEY);
    // The generated name is not saved here, so the device counts as a newcomer again at its next
    // offline start unless a name has been kept by then.
    SetPlayerName(newcomer ? GeneratedName() : Prefs::GetString(NAME_KEY, DEFAULT_NAME));
    Me().changedName = !newcomer;
    // An id of -1 makes CurrencyData add the cached amounts to the server's at a later start with
    // the server. The mark survives the load below, because under maintenance that load uses the
    // cache and does not delete the key.
    Prefs::SetInt(LAST_SESSION_ID, Me().id);
    CurrencyData::Load(nullptr, 0);
    // No record: every synchronised model loads its device copy.
    DataSynchronizer::HandleData(nullptr);
}

void PlayerGlobalInfo::HandleData(const Json* data)
{
    if (!data) {
        return;
    }
    Me().initialized = true;
    // A missing field gets its default without an exception. One of the wrong type throws and
    // skips the rest: with a text as "id", the name is new while the id and `changedName` keep
    // their old values. The currencies are loaded either way.
    try {
        SetPlayerName(data->contains("name") ? (*data)["name"].get<std::string>() : "");
        SetPlayerId(data->contains("id") ? (*data)["id"].get<int>() : 0);
        Me().changedName =
            data->contains("is_change_name") && (*data)["is_change_name"].get<int>() == 1;
    } catch (const Json::exception&) {
        Log::Warning("Player name not found");
    }
    if (data->contains("points")) {
        CurrencyData::Load(&(*data)["points"]);
    } else {
        CurrencyData::Load(nullptr, 0);
    }
}

void PlayerGlobalInfo::KeepNameOnDevice()
{
    // LoadLocal tests whether this key exists, so writing it ends the newcomer state.
    Prefs::SetString(NAME_KEY, Me().name);
}

int PlayerGlobalInfo::PlayerId()
{
    return Me().id;
}

void PlayerGlobalInfo::SetPlayerId(int id)
{
    Me().id = id;
    Me().idBytes = IdBytesOf(id);
}

// The square modulo 2^32, low byte first: id 300 gives 90000, hex 15F90, so the bytes are 90 5F 01
// 00. The factors are unsigned because a signed product would overflow from 46341 on.
std::array<uint8_t, 4> PlayerGlobalInfo::IdBytesOf(int id)
{
    std::array<uint8_t, 4> bytes{};
    const uint32_t square = static_cast<uint32_t>(id) * static_cast<uint32_t>(id);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(square >> (8 * i));
    }
    return bytes;
}

const std::array<uint8_t, 4>& PlayerGlobalInfo::PlayerIdBytes()
{
    return Me().idBytes;
}

const std::string& PlayerGlobalInfo::PlayerName()
{
    return Me().name;
}

void PlayerGlobalInfo::SetPlayerName(std::string name)
{
    // Stored before the event, so listeners read the new name; they are told even when it is
    // unchanged. Nothing is written to the device here.
    Me().name = std::move(name);
    Me().nameUpdate.Raise();
}

PlayerGlobalInfo::Gender PlayerGlobalInfo::PlayerGender()
{
    return Me().gender;
}

void PlayerGlobalInfo::SetPlayerGender(Gender gender)
{
    Me().gender = gender;
    Prefs::SetInt(GENDER_KEY, static_cast<int>(gender));
    Me().genderUpdate.Raise();
}

bool PlayerGlobalInfo::IsChangedName()
{
    return Me().changedName;
}

void PlayerGlobalInfo::SetChangedName(bool changed)
{
    Me().changedName = changed;
}

bool PlayerGlobalInfo::IsInitialized()
{
    return Me().initialized;
}

Event<>& PlayerGlobalInfo::OnPlayerNameUpdate()
{
    return Me().nameUpdate;
}

Event<>& PlayerGlobalInfo::OnPlayerGenderUpdate()
{
    return Me().genderUpdate;
}

// Drops the listeners too, but leaves what is stored on the device.
void PlayerGlobalInfo::ResetForTests()
{
    Identity& me = Me();
    me.id = 0;
    me.idBytes = {};
    me.name.clear();
    me.gender = Gender::Male;
    me.changedName = true;
    me.initialized = false;
    me.nameUpdate.Clear();
    me.genderUpdate.Clear();
}

} // namespace palomir
