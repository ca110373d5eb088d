// The error of a text or byte form that cannot be read.
#pragma once

#include <stdexcept>

namespace palomir {

/// Bytes or text that are not in the form a codec reads (bad Base64, a character outside an
/// alphabet, a scrambled text shorter than its own header says).
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace palomir
