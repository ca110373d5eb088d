// Small secrets kept on the device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace palomir {

/// Named secrets (tokens, keys) in one file that only its owner may read (mode 0600),
/// encrypted with AES-256 under a key derived from this machine's identity and a random salt
/// kept in the file, so a copy taken elsewhere does not read back. Every change is written at
/// once, whole, through the file layer. A file that does not read back (damaged, or from
/// another machine) is logged as an error and the store starts empty. Never log a secret.
/// Any thread.
class Credentials {
public:
    static void Open(const std::string& path);
    static void Close();
    static bool IsOpen();

    static std::optional<std::string> Get(std::string_view name);
    /// Stores the secret and writes the file; false, with an error logged, when it could not be
    /// written (the secret is then kept for this run only).
    static bool Set(std::string_view name, std::string_view secret);
    static bool Remove(std::string_view name);
};

} // namespace palomir
