/*
 * Keeps named secrets in memory and mirrors them, encrypted, in one file. The Credentials
 * functions forward to a single process-wide Store, whose mutex guards its state. Open reads the
 * file through Load and Decode, while Set and Remove change the map and then have Save rewrite the
 * whole file. The key comes from the machine's identity and the salt stored in the file, so a copy
 * moved to a machine with another identity does not decode.
 */
#include "platform/Credentials.h"

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <sys/stat.h>

namespace palomir {
namespace {

// The file: magic, salt, then the IV and the AES-256-CBC ciphertext of the SHA-256 of the
// secrets' JSON text followed by that text.
constexpr std::string_view MAGIC = "PLMCRED1";
constexpr size_t SALT_SIZE = 16;
constexpr std::string_view KEY_PURPOSE = "palomir credentials";
constexpr const char* MACHINE_ID_FILES[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};

using Bytes = std::vector<uint8_t>;

// Returns the first non-empty id, without trailing newlines and spaces, or an empty string. The
// result goes into the key, so a change to the trimming or to the order of the places can make
// existing files unreadable.
std::string MachineIdentity()
{
    for (const char* path : MACHINE_ID_FILES) {
        try {
            if (auto text = Files::ReadText(path)) {
                while (!text->empty() && (text->back() == '\n' || text->back() == ' ')) {
                    text->pop_back();
                }
                if (!text->empty()) {
                    return *text;
                }
            }
        } catch (const FileError& error) {
            // Try the next place; with none, the salt alone keys the file.
            Log::Warning("{}", error.what());
        }
    }
    return {};
}

// Hashes the purpose, the machine and the salt, joined in that order. Save and Decode both rely on
// it giving the same key for the same inputs, so a change here orphans the files already written.
Crypto::Sha256Digest DeriveKey(const std::string& machine, std::span<const uint8_t> salt)
{
    Bytes material(KEY_PURPOSE.begin(), KEY_PURPOSE.end());
    material.insert(material.end(), machine.begin(), machine.end());
    material.insert(material.end(), salt.begin(), salt.end());
    return Crypto::Sha256(material);
}

class Store {
public:
    // Starts with an empty map and a fresh salt, which Load replaces when the file decodes. The
    // machine must be set before Load, because the key needs it.
    void Open(const std::string& newPath)
    {
        std::lock_guard lock(mutex);
        path = newPath;
        secrets.clear();
        unwritable = false;
        salt = Crypto::RandomBytes(SALT_SIZE);
        machine = MachineIdentity();
        Load();
    }

    void Close()
    {
        std::lock_guard lock(mutex);
        // The empty path is what marks the store as closed: IsOpen tests it and Save refuses
        // without it.
        path.clear();
        secrets.clear();
    }

    bool IsOpen()
    {
        std::lock_guard lock(mutex);
        return !path.empty();
    }

    std::optional<std::string> Get(std::string_view name)
    {
        std::lock_guard lock(mutex);
        const auto found = secrets.find(name);
        if (found == secrets.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // The new value stays in the map even when Save fails: after false, Get still returns it, but
    // the file does not hold it.
    bool Set(std::string_view name, std::string_view secret)
    {
        std::lock_guard lock(mutex);
        secrets.insert_or_assign(std::string(name), std::string(secret));
        return Save();
    }

    bool Remove(std::string_view name)
    {
        std::lock_guard lock(mutex);
        const auto found = secrets.find(name);
        // An absent name leaves nothing to write, so it counts as success.
        if (found == secrets.end()) {
            return true;
        }
        secrets.erase(found);
        return Save();
    }

private:
    // Runs with the mutex held, as do Decode and Save. The mutex is not recursive, so none of the
    // three may lock it again.
    void Load()
    {
        std::optional<Bytes> bytes;
        try {
            bytes = Files::Read(path);
        } catch (const FileError& error) {
            // It may still hold secrets: never write over it this run.
            Log::Error("Credentials not read, and changes not saved this run: {}", error.what());
            unwritable = true;
            return;
        }
        // No file is the normal first start: the store stays empty, and the first Save creates the
        // file with the random salt.
        if (!bytes) {
            return;
        }
        // An older copy may have been made readable by others; close it again.
        ::chmod(path.c_str(), 0600);
        if (!Decode(*bytes)) {
            Log::Error("Credentials in {} do not read back; starting without them", path);
            // Decode may have added some secrets before it met a bad value. The store stays
            // writable here, so the next Save replaces the file.
            secrets.clear();
        }
    }

    // Undoes Save step by step. The magic takes 8 bytes and the salt 16, so a file under 24 bytes
    // is refused and the encrypted part starts at offset 24.
    bool Decode(const Bytes& bytes)
    {
        if (bytes.size() < MAGIC.size() + SALT_SIZE ||
            !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin())) {
            return false;
        }
        const std::span<const uint8_t> all(bytes);
        const auto fileSalt = all.subspan(MAGIC.size(), SALT_SIZE);
        const auto key = DeriveKey(machine, fileSalt);
        Bytes plain;
        try {
            plain = Crypto::DecryptAesCbcWithIv(key, all.subspan(MAGIC.size() + SALT_SIZE));
        } catch (const CryptoError&) {
            return false;
        }
        if (plain.size() < Crypto::SHA256_SIZE) {
            return false;
        }
        const std::span<const uint8_t> text(plain.data() + Crypto::SHA256_SIZE,
                                            plain.size() - Crypto::SHA256_SIZE);
        const auto digest = Crypto::Sha256(text);
        // Decryption with a wrong key can still yield bytes, so the digest decides whether the
        // text is the one Save wrote.
        if (!std::equal(digest.begin(), digest.end(), plain.begin())) {
            return false;
        }
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
        // fails the next test.
        const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (!json.is_object()) {
            return false;
        }
        for (const auto& [name, value] : json.items()) {
            if (!value.is_string()) {
                return false;
            }
            secrets.emplace(name, value.get<std::string>());
        }
        // Taken over only once everything has passed, so later saves go on using the salt of the
        // file that was read.
        salt.assign(fileSalt.begin(), fileSalt.end());
        return true;
    }

    bool Save()
    {
        if (path.empty() || unwritable) {
            return false;
        }
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [name, value] : secrets) {
            json[name] = value;
        }
        // dump() throws on text that is not valid UTF-8, so names and secrets have to be UTF-8.
        const std::string text = json.dump();
        const auto digest =
            Crypto::Sha256({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        Bytes plain(digest.begin(), digest.end());
        plain.insert(plain.end(), text.begin(), text.end());
        const auto cipher = Crypto::EncryptAesCbcWithIv(DeriveKey(machine, salt), plain);
        Bytes file(MAGIC.begin(), MAGIC.end());
        file.insert(file.end(), salt.begin(), salt.end());
        file.insert(file.end(), cipher.begin(), cipher.end());
        try {
            Files::Write(path, file, FileAccess::OwnerOnly);
            return true;
        } catch (const FileError& error) {
            Log::Error("Credentials not saved: {}", error.what());
            return false;
        }
    }

    std::mutex mutex;
    std::string path;
    Bytes salt;
    std::string machine;
    bool unwritable = false;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> secrets;
};

Store& TheStore()
{
    static Store store;
    return store;
}

} // namespace

void Credentials::Open(const std::string& path)
{
    TheStore().Open(path);
}

void Credentials::Close()
{
    TheStore().Close();
}

bool Credentials::IsOpen()
{
    return TheStore().IsOpen();
}

std::optional<std::string> Credentials::Get(std::string_view name)
{
    return TheStore().Get(name);
}

bool Credentials::Set(std::string_view name, std::string_view secret)
{
    return TheStore().Set(name, secret);
}

bool Credentials::Remove(std::string_view name)
{
    return TheStore().Remove(name);
}

} // namespace palomir
