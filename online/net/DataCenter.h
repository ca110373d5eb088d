// The hub through which every feature talks to the game server.
#pragma once

#include "online/net/RequestFormData.h"
#include "platform/Event.h"
#include "platform/Routine.h"

#include <memory>
#include <string>

namespace palomir {

class Component;

/// Chooses the API base address of the run, logs the device in for an access token, keeps
/// requests waiting for a token, and handles the answers 401 (the token was refused: log in
/// again and resend) and 503 (maintenance). While the maintenance flag is set nothing is sent
/// and no callback runs. Tokens and keys are never logged. Main thread only.
class DataCenter {
public:
    using Form = std::shared_ptr<RequestFormData>;

    /// The key of the device login, which the game and its server share: the setting
    /// "device_login_key", or the built-in default.
    static std::string DeviceLoginKey();

    /// Sends an authorised plain request; a path below the API is joined to the base address
    /// and `version`. A request refused for its token is sent again after a new login, and its
    /// callback sees only that answer; after three logins in a row that end in 401, the caller
    /// gets the 401. Answers none when nothing was sent now.
    static RoutineHandle CommonRequest(Component& owner, Form form, int version);
    /// `CommonRequest` owned by the persistent owner, for requests that must finish whatever
    /// screen is open.
    static RoutineHandle PersistentRequest(Form form, int version);
    /// Sends an authorised multipart POST. Every answer, 401 and 503 included, goes straight to
    /// the callback.
    static RoutineHandle CommonMultipartFormRequest(Component& owner, Form form, int version);

    /// Starts a device login unless one is in flight.
    static void RefreshToken();
    /// Forgets the token and the waiting requests (no callback runs); once at every start.
    static void ClearToken();
    /// Queues a request until the next login. A GET, an identical request or a "/points"
    /// snapshot replaces an earlier one with the same address and method; other writes queue
    /// behind it, in order.
    static void EnqueueRequest(Form form);

    /// The owner of the logins and of resent requests: the root object, which lives for the
    /// whole run. Requests need one before they are sent.
    static void SetPersistentOwner(Component& owner);
    /// That owner; null before it is set or once it is gone.
    static Component* PersistentOwner();

    /// The API base address of this run, fixed on first use.
    static const std::string& Domain();
    static const std::string& Token();
    static bool IsRetrievingToken();
    static int QueuedCount();
    /// This device's account id, and its bytes for the device copies of player data.
    static std::string DeviceId();
    static std::string DeviceIdBytes() { return DeviceId(); }
    /// 1 on an iPhone, 0 everywhere else.
    static int DeviceType() { return 0; }
    /// A fresh login secret: Base64 of a random IV and the encrypted device payload.
    static std::string SecretKey();

    static Event<>& OnTokenRefreshBegin();
    /// Raised when a login produced a token, before the waiting requests go out again.
    static Event<>& OnTokenRefreshed();

    /// Tests: forgets the base address, the token, the queue and the owner.
    static void ResetForTests();
};

} // namespace palomir
