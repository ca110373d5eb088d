/*
 * Keeps a catalogue's ownership bits in memory, in the preferences and on the server. Init loads
 * the stored bits, numbers the products and merges the server's answer when it arrives. Purchase
 * sets a bit and stores the set at once, but only marks it for the server; a separate Push call
 * sends it. Init has to run first, since without the bits IsPurchased answers false and Purchase
 * does nothing.
 */
#include "metagame/products/ProductProvider.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/CodecError.h"
#include "metagame/products/ProductInfo.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/services/ServiceManager.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace palomir {

namespace {

constexpr int STATUS_OK = 200;
constexpr int API_VERSION = 1;

std::string PrefKey(int featureId)
{
    return fmt::format("PurchasedProducts{}", featureId);
}

// Text that does not decode counts as nothing owned, with one false bit per product, so damaged
// data does not stop the start.
std::vector<bool> Decode(const std::string& text, int defaultLength)
{
    try {
        return ByteEncoder::FromBase64(text, defaultLength);
    } catch (const CodecError&) {
        return std::vector<bool>(static_cast<size_t>(defaultLength), false);
    }
}

// Only grows the set; a longer one keeps its extra bits.
void Lengthen(std::vector<bool>& bits, size_t length)
{
    if (bits.size() < length) {
        bits.resize(length, false);
    }
}

} // namespace

void ProductProvider::Init()
{
    isDirty = false;
    const int count = static_cast<int>(Count());
    std::vector<bool> bits = Decode(Prefs::GetString(PrefKey(FeatureId())), count);
    // The decoded set may be shorter than the catalogue, and the loop below may write bits[i] for
    // any position.
    Lengthen(bits, Count());
    for (size_t i = 0; i < Count(); ++i) {
        ProductInfo* product = At(i);
        product->provider = this;
        product->id = static_cast<int>(i);
        // Old flags are folded into the bits here; until Commit runs they are in memory only.
        if (product->IsPurchasedOld()) {
            bits[i] = true;
        }
    }
    // Set before the request goes out, because the callback merges into these bits and gives up
    // without them.
    purchasedProducts = std::move(bits);
    // The catalogue outlives the request: catalogues live for the whole run.
    RequestRemoteData([this, count](std::optional<std::string> text) {
        if (!text || !purchasedProducts) {
            return;
        }
        std::vector<bool> remote = Decode(*text, count);
        std::vector<bool>& local = *purchasedProducts;
        const size_t length = std::max(local.size(), remote.size());
        Lengthen(local, length);
        Lengthen(remote, length);
        for (size_t i = 0; i < length; ++i) {
            // A bit set on either side stays set: local 100 and remote 01 give 110, so neither
            // copy can take a product away.
            local[i] = local[i] || remote[i];
        }
    });
}

ProductInfo* ProductProvider::operator[](int index)
{
    if (index < 0 || static_cast<size_t>(index) >= Count()) {
        return nullptr;
    }
    return At(static_cast<size_t>(index));
}

bool ProductProvider::IsPurchased(const ProductInfo& product) const
{
    // The order of the tests matters: the optional is checked before it is read, and a negative id
    // before the cast, which would turn -1 into a huge index.
    return purchasedProducts && product.id >= 0 &&
           static_cast<size_t>(product.id) < purchasedProducts->size() &&
           (*purchasedProducts)[static_cast<size_t>(product.id)];
}

void ProductProvider::Purchase(ProductInfo& product)
{
    if (!purchasedProducts || product.id < 0) {
        return;
    }
    // Id 7 needs 8 bits, hence the one extra.
    Lengthen(*purchasedProducts, static_cast<size_t>(product.id) + 1);
    (*purchasedProducts)[static_cast<size_t>(product.id)] = true;
    isDirty = true;
    Commit();
    const std::vector<AnalyticsParameter> parameters{{"type", int64_t{FeatureId()}},
                                                     {"id", int64_t{product.id}}};
    ServiceManager::TryLog("shop_purchase", parameters);
}

void ProductProvider::RequestRemoteData(std::function<void(std::optional<std::string>)> callback)
{
    auto form = std::make_shared<RequestFormData>();
    form->uri = fmt::format("/user-metas/get-by-feature-id/{}", FeatureId());
    form->method = "GET";
    // A failed status or an unexpected shape still runs the callback, with no text; of several
    // entries in user_meta only the first is read.
    form->callback = [callback = std::move(callback)](const RequestFormData::Reply& reply) {
        std::optional<std::string> text;
        Json body;
        if (reply.status == STATUS_OK && JsonText::Parse(reply.body, body) && body.is_object()) {
            const auto data = body.find("data");
            if (data != body.end() && data->is_object()) {
                const auto metas = data->find("user_meta");
                if (metas != data->end() && metas->is_array() && !metas->empty() &&
                    (*metas)[0].is_object() && (*metas)[0].contains("metadata") &&
                    (*metas)[0]["metadata"].is_string()) {
                    text = (*metas)[0]["metadata"].get<std::string>();
                }
            }
        }
        if (callback) {
            callback(text);
        }
    };
    DataCenter::PersistentRequest(std::move(form), API_VERSION);
}

void ProductProvider::Commit()
{
    if (purchasedProducts) {
        Prefs::SetString(PrefKey(FeatureId()), ByteEncoder::ToBase64(*purchasedProducts));
    }
}

void ProductProvider::Push()
{
    // The root object owns the request; it is the server hub's persistent owner.
    Component* root = DataCenter::PersistentOwner();
    if (!isDirty || !purchasedProducts || !root || ServerStateChecker::IsServerMaintaining()) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/user-metas";
    form->method = "POST";
    form->formData = std::vector<HttpFormPart>{
        {"feature_id", std::to_string(FeatureId()), "", ""},
        {"metadata", ByteEncoder::ToBase64(*purchasedProducts), "", ""},
    };
    // A 200 leaves isDirty alone, so a purchase made while the request was under way stays marked
    // for the next Push.
    form->callback = [this](const RequestFormData::Reply& reply) {
        Log::Info("Pushed");
        if (reply.status != STATUS_OK) {
            // Not taken: the next round sends the whole set again.
            isDirty = true;
        }
    };
    if (DataCenter::CommonMultipartFormRequest(*root, std::move(form), API_VERSION)) {
        isDirty = false;
    }
}

} // namespace palomir
