/*
 * Keeps typed preferences in memory and saves them to a JSON file from a background thread. The
 * static Prefs functions forward to one Store, whose getters and setters touch only a map under a
 * mutex. A change marks the store dirty and wakes the writer, which waits a while to gather
 * further changes and then writes a snapshot. Open loads the file and starts the writer; Close has
 * it write what is pending, joins it and empties the store. Save writes on the calling thread
 * instead.
 */
#include "platform/Prefs.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <variant>

namespace palomir {
namespace {

using Value = std::variant<int, float, std::string>;
using Json = nlohmann::json;

// The file: {"ints": {...}, "floats": {...}, "strings": {...}}, keys sorted.
constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";
constexpr const char* STRINGS = "strings";
constexpr double RETRY_SECONDS = 1.0;

// JSON has no infinities or NaN: those floats are kept as texts.
constexpr const char* POSITIVE_INFINITY = "inf";
constexpr const char* NEGATIVE_INFINITY = "-inf";
constexpr const char* NOT_A_NUMBER = "nan";

Json FloatToJson(float value)
{
    if (std::isnan(value)) {
        return NOT_A_NUMBER;
    }
    if (std::isinf(value)) {
        return value > 0 ? POSITIVE_INFINITY : NEGATIVE_INFINITY;
    }
    // A double holds any float exactly, so the value survives the round trip: 0.1f is written as
    // 0.10000000149011612 and reads back as the same float.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& value)
{
    // Whole numbers pass too, so a hand-written 2 loads as 2.0f. A text such as "1.5" does not and
    // gives nullopt.
    if (value.is_number()) {
        return static_cast<float>(value.get<double>());
    }
    if (value == POSITIVE_INFINITY) {
        return std::numeric_limits<float>::infinity();
    }
    if (value == NEGATIVE_INFINITY) {
        return -std::numeric_limits<float>::infinity();
    }
    if (value == NOT_A_NUMBER) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return std::nullopt;
}

// The map, its flags and the writer thread. `mutex` guards the values and the state shared with
// the writer, while `writeMutex` keeps file writes apart.
class Store {
public:
    // Destroying a std::thread that is still joinable ends the program, so the writer is joined
    // here at the latest.
    ~Store() { Close(); }

    void Open(const std::string& newPath)
    {
        // An earlier file is finished and its values cleared first, so they do not leak into the
        // new one.
        if (writer.joinable()) {
            Close();
        }
        bool readable = true;
        std::map<std::string, Value, std::less<>> loaded = Load(newPath, readable);
        std::lock_guard lock(mutex);
        for (auto& [key, value] : values) {
            // Values set before Open win over the file: with 3 in the file and 5 already set, 5
            // stays and is written later.
            loaded.insert_or_assign(key, std::move(value));
        }
        values = std::move(loaded);
        path = newPath;
        unwritable = !readable;
        stopping = false;
        writer = std::thread([this] { WriteLoop(); });
        if (dirty) {
            changed.notify_all();
        }
    }

    void Close()
    {
        {
            std::lock_guard lock(mutex);
            // Without a writer there is nothing to flush or join, and values set since are
            // discarded.
            if (!writer.joinable()) {
                values.clear();
                dirty = false;
                return;
            }
            stopping = true;
        }
        changed.notify_all();
        // Joined with the mutex released, because the writer needs it to take its last snapshot
        // and to leave its loop.
        writer.join();
        std::lock_guard lock(mutex);
        values.clear();
        path.clear();
        dirty = false;
    }

    template<class T>
    T Get(std::string_view key, T defaultValue)
    {
        std::lock_guard lock(mutex);
        // The map's transparent comparison looks up a string_view without building a string.
        const auto found = values.find(key);
        if (found == values.end()) {
            return defaultValue;
        }
        // Types are not converted: a key set as the int 3 and asked for as a float gives the
        // default.
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : defaultValue;
    }

    bool Has(std::string_view key)
    {
        std::lock_guard lock(mutex);
        return values.find(key) != values.end();
    }

    void Set(std::string_view key, Value value)
    {
        std::lock_guard lock(mutex);
        // A key has one value of one type, so setting it as another type replaces the old value.
        values.insert_or_assign(std::string(key), std::move(value));
        MarkDirty();
    }

    void Delete(std::string_view key)
    {
        std::lock_guard lock(mutex);
        const auto found = values.find(key);
        if (found != values.end()) {
            values.erase(found);
            MarkDirty();
        }
    }

    void DeleteAll()
    {
        std::lock_guard lock(mutex);
        values.clear();
        MarkDirty();
    }

    bool SaveNow() { return WriteOnce(); }

private:
    // Call with `mutex` held. The time is noted only for the first unsaved change, so a steady
    // stream of setters cannot keep pushing the write back.
    void MarkDirty()
    {
        if (!dirty) {
            dirty = true;
            dirtySince = std::chrono::steady_clock::now();
        }
        // Rises even while already dirty; WriteOnce needs it to notice a change made during its
        // write.
        ++version;
        changed.notify_all();
    }

    // The writer thread's loop. It holds `mutex` except while waiting or writing.
    void WriteLoop()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || dirty; });
            if (!stopping) {
                const auto due =
                    dirtySince + std::chrono::duration<double>(Prefs::WRITE_DELAY_SECONDS);
                // Wakes early only for stopping; further changes just join the coming write.
                changed.wait_until(lock, due, [this] { return stopping; });
            }
            // Read before the write, while the lock is held. If Close arrives during the write,
            // this stays false and one more pass saves what is still dirty.
            const bool last = stopping;
            bool ok = true;
            if (dirty) {
                // WriteOnce takes `writeMutex` and then `mutex` itself; keeping the lock would
                // deadlock.
                lock.unlock();
                ok = WriteOnce();
                lock.lock();
            }
            if (last) {
                return;
            }
            // The store is still dirty after a failure, so without this pause the loop would retry
            // at once, over and over.
            if (!ok) {
                changed.wait_for(lock, std::chrono::duration<double>(RETRY_SECONDS),
                                 [this] { return stopping; });
            }
        }
    }

    /// Writes a snapshot without holding the value lock, so setters never wait for the disk.
    /// Writes are taken one at a time, in the order of their snapshots.
    bool WriteOnce()
    {
        std::lock_guard writing(writeMutex);
        std::string text;
        std::string target;
        uint64_t snapshot = 0;
        {
            std::lock_guard lock(mutex);
            // With no file open there is nothing to save, which counts as success; the changes
            // stay dirty for a later Open.
            if (path.empty()) {
                return true;
            }
            if (unwritable) {
                return false;
            }
            text = Serialize().dump(1, '\t');
            target = path;
            snapshot = version;
        }
        bool ok = true;
        try {
            Files::WriteText(target, text);
        } catch (const FileError& error) {
            Log::Error("Preferences not saved: {}", error.what());
            ok = false;
        }
        std::lock_guard lock(mutex);
        // If a setter ran during the write, the version has moved on, say from 7 to 8, and the
        // file lacks that change. The store then stays dirty and is written again.
        if (ok && version == snapshot) {
            dirty = false;
        }
        return ok;
    }

    // Call with `mutex` held. The three sections are written even when empty, since Load requires
    // each of them.
    Json Serialize() const
    {
        Json ints = Json::object();
        Json floats = Json::object();
        Json strings = Json::object();
        for (const auto& [key, value] : values) {
            if (const int* i = std::get_if<int>(&value)) {
                ints[key] = *i;
            } else if (const float* f = std::get_if<float>(&value)) {
                floats[key] = FloatToJson(*f);
            } else {
                strings[key] = std::get<std::string>(value);
            }
        }
        return Json{{INTS, ints}, {FLOATS, floats}, {STRINGS, strings}};
    }

    /// `readable` turns false when the file exists but cannot be read: it may hold the wallet,
    /// so it is never written over.
    static std::map<std::string, Value, std::less<>> Load(const std::string& file, bool& readable)
    {
        std::map<std::string, Value, std::less<>> loaded;
        std::optional<std::string> text;
        try {
            text = Files::ReadText(file);
        } catch (const FileError& error) {
            Log::Error("Preferences not read, and changes not saved this run: {}", error.what());
            readable = false;
            return loaded;
        }
        // No text and no error means there is no file yet, so the store starts empty and may be
        // written.
        if (!text) {
            return loaded;
        }
        try {
            const Json json = Json::parse(*text);
            // One bad entry (a hand edit) costs that entry only, never the wallet beside it.
            for (const auto& [key, value] : json.at(INTS).items()) {
                // The range is tested in 64 bits before narrowing: 3000000000 is dropped rather
                // than wrapped. A 5.0 is not an integer in JSON terms and is dropped too.
                if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                    value.get<int64_t>() <= INT32_MAX) {
                    loaded.emplace(key, static_cast<int>(value.get<int64_t>()));
                } else {
                    Log::Warning("Preference {} is not an integer; dropped", key);
                }
            }
            for (const auto& [key, value] : json.at(FLOATS).items()) {
                if (const auto f = FloatFromJson(value)) {
                    // `emplace` keeps an existing key, so a name found in several sections keeps
                    // its first value, ints before floats before strings.
                    loaded.emplace(key, *f);
                } else {
                    Log::Warning("Preference {} is not a number; dropped", key);
                }
            }
            for (const auto& [key, value] : json.at(STRINGS).items()) {
                if (value.is_string()) {
                    loaded.emplace(key, value.get<std::string>());
                } else {
                    Log::Warning("Preference {} is not a text; dropped", key);
                }
            }
        } catch (const Json::exception& error) {
            const std::string aside = file + ".damaged";
            Log::Error("Preferences file {} is damaged ({}); set aside as {}", file, error.what(),
                       aside);
            try {
                Files::WriteText(aside, *text);
            } catch (const FileError& writeError) {
                Log::Error("Damaged preferences not set aside: {}", writeError.what());
            }
            // Entries read before the error go as well, so a damaged file never loads in part.
            loaded.clear();
        }
        return loaded;
    }

    std::mutex writeMutex; // taken before `mutex`, never after
    std::mutex mutex;
    std::condition_variable changed;
    std::thread writer;
    std::map<std::string, Value, std::less<>> values;
    std::string path;
    bool dirty = false;
    bool unwritable = false;
    bool stopping = false;
    // Counts changes, not writes.
    uint64_t version = 0;
    std::chrono::steady_clock::time_point dirtySince;
};

// Built on first use, so preferences work before Open. At program exit its destructor closes the
// store, which writes pending changes.
Store& TheStore()
{
    static Store store;
    return store;
}

} // namespace

void Prefs::Open(const std::string& path)
{
    TheStore().Open(path);
}

void Prefs::Close()
{
    TheStore().Close();
}

bool Prefs::HasKey(std::string_view key)
{
    return TheStore().Has(key);
}

int Prefs::GetInt(std::string_view key, int defaultValue)
{
    return TheStore().Get<int>(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue)
{
    return TheStore().Get<float>(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return TheStore().Get<std::string>(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value)
{
    TheStore().Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    TheStore().Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    // The text is copied, so the caller's view need not outlive the call.
    TheStore().Set(key, std::string(value));
}

void Prefs::DeleteKey(std::string_view key)
{
    TheStore().Delete(key);
}

void Prefs::DeleteAll()
{
    TheStore().DeleteAll();
}

// Blocks until the write is done, waiting first for one already under way. It writes even when
// nothing has changed, and returns false if the file could not be written.
bool Prefs::Save()
{
    return TheStore().SaveNow();
}

} // namespace palomir
