#include "online/player/BlueprintOwnedData.h"

#include "foundation/files/DataManager.h"
#include "online/net/DataCenter.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace palomir {

namespace {

constexpr const char* BLUEPRINT_LIST_KEY = "u.own";
constexpr const char* BOUGHT_KEY = "boughtBlueprint";
constexpr const char* SERVER_PATH = "/blueprint_users";
constexpr int API_VERSION = 1;
constexpr int STATUS_OK = 200;

std::vector<std::string>& List()
{
    static std::vector<std::string> list;
    return list;
}

/// Adds the ids the list lacks, in their order.
void Merge(const std::vector<std::string>& ids)
{
    auto& list = List();
    for (const std::string& id : ids) {
        if (std::find(list.begin(), list.end(), id) == list.end()) {
            list.push_back(id);
        }
    }
}

std::string Joined()
{
    std::string text;
    for (const std::string& id : List()) {
        if (!text.empty()) {
            text += ',';
        }
        text += id;
    }
    return text;
}

void OnServerList(const RequestFormData::Reply& reply)
{
    if (reply.status != STATUS_OK) {
        return;
    }
    Json body;
    if (!JsonText::Parse(reply.body, body) || !body.is_object() || !body.contains("data") ||
        !body["data"].is_array()) {
        Log::Warning("The server's list of bought blueprints is not an array");
        return;
    }
    std::vector<std::string> ids;
    for (const Json& id : body["data"]) {
        if (id.is_string()) {
            ids.push_back(id.get<std::string>());
        } else if (id.is_number_integer()) {
            ids.push_back(std::to_string(id.get<int64_t>()));
        }
    }
    Merge(ids);
}

} // namespace

void BlueprintOwnedData::Load(Component& owner)
{
    // A first start has no device copy yet; that is no reason for a warning.
    if (Files::Exists(DataManager::PersistentDataPath() + "/" + BLUEPRINT_LIST_KEY)) {
        Merge(DataManager::Load<std::vector<std::string>>(BLUEPRINT_LIST_KEY, "", List()));
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = SERVER_PATH;
    form->method = "GET";
    form->callback = OnServerList;
    DataCenter::CommonRequest(owner, std::move(form), API_VERSION);
}

bool BlueprintOwnedData::IsBlueprintBought(const std::string& id)
{
    const auto& list = List();
    return std::find(list.begin(), list.end(), id) != list.end();
}

void BlueprintOwnedData::BuyBlueprint(Component& owner, const std::string& id)
{
    List().push_back(id);
    Prefs::SetString(BOUGHT_KEY, Joined());
    // The device copy is written at every purchase, so a lost upload loses nothing.
    Commit();
    auto form = std::make_shared<RequestFormData>();
    form->uri = SERVER_PATH;
    form->method = "POST";
    Json body = Json::object();
    body["blueprint_id"] = id;
    form->body = JsonText::Dump(body);
    DataCenter::CommonRequest(owner, std::move(form), API_VERSION);
}

void BlueprintOwnedData::Commit()
{
    try {
        DataManager::Save(BLUEPRINT_LIST_KEY, "", List());
    } catch (const FileError& e) {
        Log::Warning("The bought blueprints could not be written: {}", e.what());
    }
}

const std::vector<std::string>& BlueprintOwnedData::BlueprintList()
{
    return List();
}

void BlueprintOwnedData::ResetData()
{
    List().clear();
}

} // namespace palomir
