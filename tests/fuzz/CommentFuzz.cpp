// Comments of strangers: a record is either refused or read whole, and a read record packs
// again to one that reads the same (the author's client keeps the first pieces of a costume).
#include "community/comments/CommentData.h"
#include "foundation/codecs/ByteEncoder.h"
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
    const bool asText = input.Byte() % 2 == 0;
    CommentData comment;
    if (asText) {
        comment.message = std::string(input.RestText());
    } else {
        comment.message = ByteEncoder::ToBase91(input.Payload(input.TakeWrap()));
    }
    if (!comment.Decode()) {
        return 0;
    }
    auto again = CommentData::Write(comment.world_id, comment.user_id, comment.DecodedTime,
                                    comment.DecodedUsername, comment.DecodedCostumeData,
                                    comment.DecodedMessage);
    if (!again.Decode() || again.DecodedUsername != comment.DecodedUsername ||
        again.DecodedMessage != comment.DecodedMessage ||
        !std::equal(again.DecodedCostumeData.begin(), again.DecodedCostumeData.end(),
                    comment.DecodedCostumeData.begin())) {
        std::abort();
    }
    return 0;
}
