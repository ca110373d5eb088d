// Mail bodies from the server: a body either unpacks whole or leaves the mail as it was.
#include "foundation/codecs/ByteEncoder.h"
#include "metagame/mail/MailData.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    palomir::Log::SetLevel(palomir::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace palomir;
    FuzzInput input(data, size);
    MailData mail;
    // The status and the time take four bytes each, ahead of the choice byte. A short input reads
    // as zeros here.
    mail.status = input.Int();
    mail.timeStamp = input.Int();
    const bool asText = input.Byte() % 2 == 0;
    if (asText) {
        mail.content = std::string(input.RestText());
    } else {
        // An odd choice byte costs one byte more for the wrap. The payload is then encoded, so
        // mutations land behind the Base91 layer.
        mail.content = ByteEncoder::ToBase91(input.Payload(input.TakeWrap()));
    }
    // A marker: a refused body must leave it in place, along with a zero state and no gifts.
    mail.title = "unchanged";
    if (!mail.Unpack()) {
        if (mail.title != "unchanged" || mail.mailState != 0 || !mail.gifts.empty()) {
            std::abort();
        }
        return 0;
    }
    (void)mail.DateText();
    (void)mail.HasGiftWithoutProduct();
    return 0;
}
