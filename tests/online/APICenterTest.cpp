/*
 * Sends requests through APICenter to a scripted server, and walks parsed replies with
 * JsonHandler. Answers arrive later, so a test starts its requests, pumps until a callback has
 * changed a local variable, and then compares the reply or what the server recorded. Each request
 * belongs to an owner component, whose state decides whether the answer is still delivered. The
 * JsonHandler test at the end needs neither server nor owner.
 */
#include "online/net/APICenter.h"
#include "online/net/JsonHandler.h"

#include "platform/Http.h"
#include "platform/Json.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace palomir {
namespace {

class RequestLayer : public OnlineFixture {
protected:
    ScriptedServer scripted;
    Ref<SceneObject> ownerObject = SceneObject::Create("owner");
    // A reference into ownerObject, which must therefore stay declared before it: members are
    // initialised in order of declaration.
    RootOwner& owner = ownerObject->AddComponent<RootOwner>();
};

TEST_F(RequestLayer, PlainRequestSendsItsHeadersInOrderAndBytesOverText)
{
    auto get = std::make_shared<RequestFormData>();
    get->uri = scripted.Url("/plain");
    get->AddHeader("X-Key", "first");
    // Both entries stay in the request's list, yet the server reports the later value for the key.
    get->AddHeader("X-Key", "second");
    auto post = std::make_shared<RequestFormData>();
    post->uri = scripted.Url("/post");
    post->method = "post";
    post->body = "text";
    // The length is given because the bytes contain a zero; built from the literal alone, the
    // string would end after the first byte. With both bodies set, these bytes are sent and "text"
    // is not.
    post->binaryBody = std::string("\x01\x00\x02", 3);
    // Without a content type none is sent, whereas the GET above keeps the default
    // "application/json".
    post->contentType.reset();
    int answered = 0;
    // The callback writes to locals by reference, so the test pumps until both requests have
    // answered.
    get->callback = post->callback = [&](const RequestFormData::Reply& reply) {
        EXPECT_TRUE(reply.succeeded);
        EXPECT_EQ(reply.status, 200);
        ++answered;
    };
    EXPECT_EQ(get->headers.size(), 2u);
    APICenter::Request(owner, get);
    APICenter::Request(owner, post);
    ASSERT_TRUE(Pump([&] { return answered == 2; }));

    auto seen = scripted.Requests();
    // The two requests may reach the server in either order; sorting by path puts "/plain" before
    // "/post".
    std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.path < b.path; });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].key, "second");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(seen[1].contentType, "");
}

TEST_F(RequestLayer, FailuresReachTheCallbackAndAGoneOwnerHearsNothing)
{
    std::vector<RequestFormData::Reply> replies;
    auto callback = [&](const RequestFormData::Reply& reply) { replies.push_back(reply); };

    scripted.SetOther(500, "broken");
    auto refused = std::make_shared<RequestFormData>();
    refused->uri = scripted.Url("/refused");
    refused->callback = callback;
    APICenter::Request(owner, refused);
    ASSERT_TRUE(Pump([&] { return replies.size() == 1; }));
    // An HTTP error still counts as an answer: the callback gets the status and body, only with
    // `succeeded` false.
    EXPECT_EQ(replies[0].status, 500);
    EXPECT_FALSE(replies[0].succeeded);
    EXPECT_EQ(replies[0].body, "broken");

    Http::SetOffline(true);
    auto offline = std::make_shared<RequestFormData>();
    offline->uri = scripted.Url("/offline");
    offline->callback = callback;
    APICenter::Request(owner, offline);
    ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
    // Status 0 means that no HTTP answer came at all; the reason is in `error`.
    EXPECT_EQ(replies[1].status, 0);
    EXPECT_FALSE(replies[1].succeeded);
    EXPECT_FALSE(replies[1].error.empty());
    // The switch is global. Left on, the requests below would fail for being offline and prove
    // nothing about their owners.
    Http::SetOffline(false);

    auto dropped = std::make_shared<RequestFormData>();
    dropped->uri = scripted.Url("/dropped");
    dropped->callback = callback;
    APICenter::Request(owner, dropped);
    // Switched off after the request has started, so it is the delivery that has to notice the
    // owner's state.
    ownerObject->SetActive(false);
    // An owner destroyed outright, its memory freed before its answer is let through.
    Http::SetStalled(true);
    Ref<SceneObject> doomedObject = SceneObject::Create("doomed");
    auto destroyed = std::make_shared<RequestFormData>();
    destroyed->uri = scripted.Url("/destroyed");
    destroyed->callback = callback;
    APICenter::Request(doomedObject->AddComponent<RootOwner>(), destroyed);
    doomedObject->Destroy();
    StepFrames(2);
    EXPECT_FALSE(doomedObject) << "destroyed at the end of the frame";
    Http::SetStalled(false);
    // Lets both requests finish and then gives their answers frames to be delivered in. Without
    // this the count could still be 2 merely because nothing had arrived yet.
    Http::WaitForInFlight(1.0);
    StepFrames(3);
    EXPECT_EQ(replies.size(), 2u);
}

TEST_F(RequestLayer, MultipartPostsItsFormWithAcceptJson)
{
    auto form = std::make_shared<RequestFormData>();
    form->uri = scripted.Url("/form");
    form->method = "get"; // ignored: a form is always POSTed
    form->formData = std::vector<HttpFormPart>{{"field", "value", "", ""}};
    int status = 0;
    form->callback = [&](const RequestFormData::Reply& reply) { status = reply.status; };
    APICenter::MultipartFormRequest(owner, form);
    // Relies on 0 meaning "not answered yet"; a request that failed without an HTTP status would
    // leave the condition unmet.
    ASSERT_TRUE(Pump([&] { return status != 0; }));
    const auto seen = scripted.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].formField, "value");
    EXPECT_EQ(seen[0].accept, "application/json");
}

TEST_F(RequestLayer, BatchAnswersEveryAddressOnceIncludingEmptyOnes)
{
    ExpectErrors(1); // "path is empty"
    std::vector<APICenter::BatchResult> results;
    int calls = 0;
    // The same address twice is two entries, not one: three addresses give three results.
    APICenter::BatchRequestBinary(owner, {scripted.Url("/a"), "", scripted.Url("/a")},
                                  [&](const std::vector<APICenter::BatchResult>* answers) {
                                      ASSERT_NE(answers, nullptr);
                                      // Copied out, so that the checks below do not depend on how
                                      // long the pointer stays valid.
                                      results = *answers;
                                      ++calls;
                                  });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].first, ""); // answered at once, before the downloads
    EXPECT_FALSE(results[0].second.has_value());
    // Results come in order of completion, not of the list. The two downloads may finish either
    // way round, which is harmless here as both give the same bytes.
    EXPECT_EQ(results[1].second, std::optional<std::string>(R"({"data":{}})"));
    EXPECT_EQ(results[2].second, std::optional<std::string>(R"({"data":{}})"));
    // Further frames would bring out a second call, should each download report by itself.
    StepFrames(2);
    EXPECT_EQ(calls, 1);

    bool emptyAnswered = false;
    APICenter::BatchRequestBinary(owner, {}, [&](const std::vector<APICenter::BatchResult>* a) {
        emptyAnswered = a == nullptr;
    });
    // Checked without pumping: an empty list is answered with null inside the call itself.
    EXPECT_TRUE(emptyAnswered);
}

TEST_F(RequestLayer, FailedDownloadGivesNoBytes)
{
    scripted.SetOther(404, "missing");
    bool called = false;
    // A non-null marker that is never dereferenced, so that null afterwards can only have come
    // from the callback.
    const std::string* got = reinterpret_cast<const std::string*>(1);
    APICenter::RequestBinary(owner, scripted.Url("/missing"), [&](const std::string* bytes) {
        called = true;
        got = bytes;
    });
    ASSERT_TRUE(Pump([&] { return called; }));
    EXPECT_EQ(got, nullptr);
}

TEST(JsonHandler, SafelyAccessWalksObjectsAndAnswersNothingForMissingNames)
{
    const Json reply = Json::parse(
        R"({"data":{"access_token":"abc","user":{"id":7}},"empty":{},"n":5,"list":[1]})");
    const Json emptyData = Json::parse(R"({"data":{}})");
    struct Case {
        const Json* node;
        std::initializer_list<std::string_view> keys;
        // Empty when the walk must return null.
        std::optional<Json> expected;
    };
    // In the row starting with "n", that name holds the number 5, so the walk stays at the root
    // and finds "data" there. A plain value is the answer only under the last name, as with "id".
    // An empty object counts as found, unlike a missing name.
    const Case cases[] = {
        {&reply, {"data", "access_token"}, Json("abc")},
        {&reply, {"data", "user", "id"}, Json(7)},
        {&reply, {"list"}, Json::parse("[1]")},
        {&reply, {"empty"}, Json::object()},
        {&reply, {"data", "missing"}, std::nullopt},
        {&reply, {"n", "data", "access_token"}, Json("abc")}, // a plain step stays put
        {&emptyData, {"data", "access_token"}, std::nullopt},
        {nullptr, {"data"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Json* found = JsonHandler::SafelyAccess(c.node, c.keys);
        ASSERT_EQ(found != nullptr, c.expected.has_value())
            << (c.node ? JsonText::Dump(*c.node) : "null");
        if (found) {
            EXPECT_EQ(*found, *c.expected);
        }
    }
    // With no names the very same node comes back, compared by address and not by content.
    EXPECT_EQ(JsonHandler::SafelyAccess(&reply, {}), &reply);
    // A name whose value is null is still present; an array has no names to look up.
    EXPECT_TRUE(JsonHandler::HasKey(Json::parse(R"({"a":null})"), "a"));
    EXPECT_FALSE(JsonHandler::HasKey(Json::parse("[1]"), "a"));
}

} // namespace
} // namespace palomir
