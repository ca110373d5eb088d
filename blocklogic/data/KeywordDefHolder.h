// The open world's numbered texts, bound from its keyword blocks, and its meta settings.
#pragma once

#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace palomir {

/// Made on the world's object when the first keyword binds, so it ends with the world scene
/// and every world starts without one. Key 65534 holds the world's meta JSON, an object that
/// world-wide features read ("giftBoxCount", "milestoneDef"). Main thread only.
class KeywordDefHolder : public Component {
public:
    static constexpr int META_DATA_KEY = 65534;
    static constexpr const char* GIFT_BOX_COUNT_KEY = "giftBoxCount";

    static Ref<KeywordDefHolder> Instance();

    /// The last bound text of a key wins. The meta key takes only a JSON object: any other text
    /// (another player's world may hold anything) is logged and leaves the meta JSON as it was.
    static void KeyBind(int key, const std::string& value);
    /// The bound text; none without a holder or binding.
    static const std::string* GetKeyword(int key);
    static bool IsMetaDataReady();
    /// The value at the key path in the meta JSON; none at the first missing key, or without
    /// meta JSON.
    static const Json* GetMetaData(std::initializer_list<std::string_view> keys);
    /// -1 without meta JSON; 0 (logged) when "giftBoxCount" is missing or not a whole number.
    static int GetGiftBoxCount();

    std::map<int, std::string> keywords;
    std::shared_ptr<Json> metaData;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace palomir
