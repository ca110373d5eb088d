/*
 * Plays voices through OpenAL, or counts them along in silence when no device is open. One static
 * DeviceState holds the device, context, voices, listeners and volumes, and the methods share it
 * without locks. StartVoice adds a voice, Update follows it each frame and frees it at its end,
 * and Apply carries its current settings to its OpenAL source. Closing a device ends its voices
 * and raises the generation, which tells clips that their buffers are gone. StartVoice gives 0
 * until Start has run.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace palomir {

namespace {

// One sound in progress. Id 0 marks a voice that is freed but not yet erased from the list. Its
// share of the clip keeps samples and buffer alive while the source uses them.
struct Voice {
    uint64_t id = 0;
    ALuint source = 0; // 0 in silence
    std::shared_ptr<AudioClip> clip;
    Ref<AudioSource> owner;
    // Tells a voice whose source is gone from one at a fixed point: the owner is empty in both,
    // but only the first must end.
    bool followsOwner = false;
    // The request as given, refreshed from the owner by Apply. The raw owner pointer inside is not
    // cleared when the source dies, so go through the owner field above.
    AudioDevice::VoiceStart settings;
    bool paused = false;
    /// Seconds of the clip played, for the silent play head.
    double played = 0.0;
};

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    /// The system's device could not be opened; this process plays on in silence.
    bool systemRefused = false;
    bool started = false;
    /// The engine was started with sound; off, the system's device is never opened.
    bool soundWanted = true;
    // Starts above the 0 of a new clip, so a clip that has not been played cannot match.
    uint64_t generation = 1;
    // Only counts up, even across Stop, so an id kept from an ended voice finds nothing later. 0
    // is left to mean no voice.
    uint64_t nextVoice = 1;
    std::vector<Voice> voices;
    float master = 1.0f;
    std::array<float, static_cast<size_t>(SoundGroup::Count)> groups{1.0f, 1.0f};
    // In order of enabling, newest last. The pointers are not owned: a listener must leave the
    // list before it is destroyed.
    std::vector<AudioListener*> listeners;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

/// The world is left-handed and the device right-handed: z turns round.
void ToDevice(glm::vec3 v, ALfloat* out)
{
    out[0] = v.x;
    out[1] = v.y;
    // (1, 2, 3) becomes (1, 2, -3). Directions go through here as well as points, so the
    // listener's facing agrees with the places of the sources.
    out[2] = -v.z;
}

// The order matters: sources are deleted while their context is current, the context is released
// before it is destroyed, and the device closes last. Also cleans up a half-open device, as when
// MakeContext fails.
void CloseDevice()
{
    DeviceState& s = State();
    for (Voice& voice : s.voices) {
        if (voice.source) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
    }
    s.voices.clear();
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) {
        alcCloseDevice(s.device);
    }
    s.context = nullptr;
    s.device = nullptr;
    s.loopback = false;
    // Buffers died with the context: clips make new ones on their next play.
    ++s.generation;
}

// Needs an open device in the state. On failure that device is closed too, so the caller is left
// with neither device nor context.
bool MakeContext(const ALCint* attributes)
{
    DeviceState& s = State();
    s.context = alcCreateContext(s.device, attributes);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        CloseDevice();
        return false;
    }
    // Full volume up to the near distance, then a straight fall to nothing at the far one. With
    // near 2 and far 32, a sound 17 away plays at 1 - 15/30 = 0.5.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return true;
}

/// Where the sound library says what its ALSA backend reports, for a developer's debug log.
void LogAlsaMessage(const char* file, int line, const char* function, int code, const char* format,
                    ...)
{
    // Longer messages are cut to fit, with the closing zero kept.
    constexpr size_t MESSAGE_BYTES = 512;
    char message[MESSAGE_BYTES];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    Log::Debug("Sound system: {} ({}:{} {}, code {})", message, file ? file : "?", line,
               function ? function : "?", code);
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

/// Without a sound card the sound library and the ALSA library under it print a page of
/// errors to the terminal, though silence is a normal state here. Their messages go to the
/// debug log instead, and one line of ours says what happened. ALSOFT_LOGLEVEL, when set,
/// still wins.
void QuietSoundLibraries()
{
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the work, so a missing ALSA library is not searched for again.
    done = true;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The sound library loads ALSA itself, later; loading it first shares the same copy, so the
    // handler set here is the one it reports through. The copy stays loaded for the process.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) {
        return;
    }
    auto setHandler =
        reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) {
        setHandler(LogAlsaMessage);
    }
}

/// Opens the system's device once a process; a refusal is remembered, not retried.
void OpenSystemDevice()
{
    DeviceState& s = State();
    // An open loopback device also stops here, so sounds started in a test stay in memory.
    if (s.device || s.systemRefused || !s.soundWanted) {
        return;
    }
    QuietSoundLibraries();
    s.device = alcOpenDevice(nullptr);
    if (!s.device || !MakeContext(nullptr)) {
        // The open may have failed, or MakeContext may have closed the device already; either way
        // silence starts from an empty pointer.
        s.device = nullptr;
        s.systemRefused = true;
        Log::Info("No sound device: the game plays on in silence");
        return;
    }
    Log::Debug("Sound on {}", alcGetString(s.device, ALC_DEVICE_SPECIFIER));
}

// Uploads the clip's samples once per device and returns the same buffer for later plays. The two
// references are the clip's own fields, passed in because only AudioDevice is its friend. A buffer
// number from an older generation is overwritten, not deleted, as it died with its context.
ALuint EnsureBuffer(AudioClip& clip, uint64_t generation, ALuint& buffer, uint64_t& clipGeneration)
{
    if (buffer && clipGeneration == generation) {
        return buffer;
    }
    alGenBuffers(1, &buffer);
    // OpenAL by default places only mono buffers in space; a stereo clip is heard without
    // direction or distance.
    const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)), clip.SampleRate());
    clipGeneration = generation;
    return buffer;
}

// The pointer holds only until the voice list next changes. Nullptr is the normal answer for a
// voice that has ended.
Voice* FindVoice(uint64_t id)
{
    for (Voice& voice : State().voices) {
        if (voice.id == id) {
            return &voice;
        }
    }
    return nullptr;
}

/// Volume, pitch and place of a voice as its owner and the groups stand now.
void Apply(Voice& voice)
{
    const DeviceState& s = State();
    AudioDevice::VoiceStart& v = voice.settings;
    // Settings are copied before the source check below, so that silent voices also follow pitch
    // and loop, which decide when they end.
    if (voice.followsOwner && voice.owner) {
        const AudioSource& owner = *voice.owner;
        v.group = owner.Group();
        v.pitch = owner.Pitch();
        v.spatial = owner.Spatial();
        v.nearDistance = owner.NearDistance();
        v.farDistance = owner.FarDistance();
        v.position = owner.Owner().GetTransform().Position();
        // One-shots keep the loop flag they were started with; a looping source must not make them
        // repeat.
        if (v.main) {
            v.loop = owner.Loop();
        }
    }
    if (!voice.source) {
        return;
    }
    const float ownerVolume = voice.followsOwner && voice.owner ? voice.owner->Volume() : 1.0f;
    // The factors multiply: master 0.5, group 0.8, owner 0.5 and voice 1 give 0.2. A main voice is
    // started at volume 1, so the owner's volume counts once.
    const float gain = s.master * s.groups[static_cast<size_t>(v.group)] * ownerVolume * v.volume;
    alSourcef(voice.source, AL_GAIN, std::max(gain, 0.0f));
    alSourcef(voice.source, AL_PITCH, v.pitch);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (v.spatial) {
        ToDevice(v.position, position);
    }
    // A sound that is not spatial sits at the listener's own position with no falloff, so it stays
    // equally loud wherever the listener goes.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, v.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(voice.source, AL_POSITION, position);
    alSourcef(voice.source, AL_REFERENCE_DISTANCE, v.nearDistance);
    alSourcef(voice.source, AL_MAX_DISTANCE, v.farDistance);
    alSourcef(voice.source, AL_ROLLOFF_FACTOR, v.spatial ? 1.0f : 0.0f);
    alSourcei(voice.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
}

void PlaceListener()
{
    DeviceState& s = State();
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // The newest listener wins; when it leaves, the one enabled before it takes over.
    if (!s.listeners.empty()) {
        const Transform& t = s.listeners.back()->GetTransform();
        position = t.Position();
        forward = t.Forward();
        up = t.Up();
    }
    ALfloat at[3];
    ToDevice(position, at);
    alListenerfv(AL_POSITION, at);
    // OpenAL takes one array of six: three floats facing forward, then three for up.
    ALfloat orientation[6];
    ToDevice(forward, orientation);
    ToDevice(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

// Ends the sound but leaves the entry in the list, so callers can free voices while looping over
// it. They must erase the entries with id 0 afterwards.
void FreeVoice(Voice& voice)
{
    if (voice.source) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
        voice.source = 0;
    }
    voice.id = 0;
}

} // namespace

bool AudioDevice::Start()
{
    DeviceState& s = State();
    s.started = true;
    // Covers the system's device only; OpenLoopback does not ask for it.
    s.soundWanted = Engine::Options().sound;
    // A window means a player is listening: open the device now, so the first sound does not
    // wait for it. Without one (tests, tools) it opens when the first sound plays.
    if (Engine::DrawingEnabled()) {
        OpenSystemDevice();
    }
    return true;
}

void AudioDevice::Stop()
{
    DeviceState& s = State();
    // Ends every voice. The listeners stay registered and a refused system device stays refused,
    // so a later Start does not try it again.
    CloseDevice();
    s.started = false;
    // Volumes belong to one run of the engine; the settings apply theirs at each start.
    s.master = 1.0f;
    s.groups.fill(1.0f);
}

bool AudioDevice::HasDevice()
{
    // A loopback device counts as well.
    return State().device != nullptr;
}

void AudioDevice::Update()
{
    DeviceState& s = State();
    if (s.device) {
        PlaceListener();
    }
    const float seconds = Clock::UnscaledDeltaTime();
    for (Voice& voice : s.voices) {
        // The source went away without stopping its voices. This comes before Apply, which would
        // otherwise play on with the last settings.
        if (voice.followsOwner && !voice.owner) {
            FreeVoice(voice);
            continue;
        }
        Apply(voice);
        if (voice.paused) {
            continue;
        }
        // The head moves in clip time: at pitch 1.5 a clip of 3 seconds ends after 2. Unscaled
        // time is used because a device also plays on regardless of game speed.
        voice.played += static_cast<double>(seconds * voice.settings.pitch);
        bool finished = false;
        if (voice.source) {
            // If the query fails this value stands, and the voice is freed instead of holding its
            // place forever.
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            finished = state == AL_STOPPED;
        } else {
            finished = !voice.settings.loop && voice.played >= voice.clip->Length();
        }
        if (finished) {
            FreeVoice(voice);
        }
    }
    // Erased only now, since removing entries inside the loop would break its iteration.
    std::erase_if(s.voices, [](const Voice& voice) { return voice.id == 0; });
}

uint64_t AudioDevice::StartVoice(const VoiceStart& start)
{
    DeviceState& s = State();
    // An empty clip has nothing to play; 0 tells the caller that no voice exists.
    if (!s.started || !start.clip || start.clip->FrameCount() == 0) {
        return 0;
    }
    // Paused and silent voices count towards the limit too. The new sound is dropped; no running
    // one is cut off.
    if (static_cast<int>(s.voices.size()) >= AudioMixer::MAX_VOICES) {
        Log::Debug("Too many sounds at once: {} dropped", start.clip->Name());
        return 0;
    }
    // Must come before the voice is built, as a failed open runs CloseDevice, which clears the
    // list.
    OpenSystemDevice();
    Voice voice;
    voice.id = s.nextVoice++;
    voice.clip = start.clip;
    voice.owner = start.owner;
    voice.followsOwner = start.owner != nullptr;
    voice.settings = start;
    if (s.device) {
        // Clears any older error, so the check below speaks of alGenSources alone.
        alGetError();
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            voice.source = 0;
            Log::Debug("The sound device has no voice free: {} dropped", start.clip->Name());
            return 0;
        }
        const ALuint buffer = EnsureBuffer(*start.clip, s.generation, start.clip->buffer,
                                           start.clip->deviceGeneration);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice.source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    }
    // Volume, pitch and place are set before playing, or the first moments would sound with
    // OpenAL's defaults until the next Update.
    Apply(voice);
    if (voice.source) {
        alSourcePlay(voice.source);
    }
    s.voices.push_back(std::move(voice));
    return s.voices.back().id;
}

void AudioDevice::StopVoice(uint64_t id)
{
    if (Voice* voice = FindVoice(id)) {
        FreeVoice(*voice);
        std::erase_if(State().voices, [](const Voice& v) { return v.id == 0; });
    }
}

void AudioDevice::StopVoicesOf(const AudioSource& owner)
{
    for (Voice& voice : State().voices) {
        if (voice.followsOwner && voice.owner.Get() == &owner) {
            FreeVoice(voice);
        }
    }
    std::erase_if(State().voices, [](const Voice& v) { return v.id == 0; });
}

void AudioDevice::PauseVoice(uint64_t id, bool paused)
{
    Voice* voice = FindVoice(id);
    // Resuming a voice that already plays would call alSourcePlay again, which restarts it from
    // the beginning.
    if (!voice || voice->paused == paused) {
        return;
    }
    voice->paused = paused;
    if (voice->source) {
        if (paused) {
            alSourcePause(voice->source);
        } else {
            alSourcePlay(voice->source);
        }
    }
}

bool AudioDevice::IsVoicePlaying(uint64_t id)
{
    return FindVoice(id) != nullptr;
}

float AudioDevice::VoiceTime(uint64_t id)
{
    const Voice* voice = FindVoice(id);
    if (!voice) {
        return 0.0f;
    }
    if (voice->source) {
        ALfloat offset = 0.0f;
        alGetSourcef(voice->source, AL_SEC_OFFSET, &offset);
        return offset;
    }
    const double length = voice->clip->Length();
    if (voice->settings.loop && length > 0.0) {
        // The silent head runs on through the loops: 5 seconds played of a 2 second clip is 1
        // second into it.
        return static_cast<float>(std::fmod(voice->played, length));
    }
    return static_cast<float>(std::min(voice->played, length));
}

int AudioDevice::VoiceCount()
{
    return static_cast<int>(State().voices.size());
}

int AudioDevice::VoiceCountOf(const AudioSource& owner)
{
    return static_cast<int>(
        std::count_if(State().voices.begin(), State().voices.end(),
                      [&](const Voice& v) { return v.followsOwner && v.owner.Get() == &owner; }));
}

void AudioDevice::RefreshVoicesOf(const AudioSource& owner)
{
    for (Voice& voice : State().voices) {
        // Matches main voice and one-shots alike, but not sounds at a fixed point.
        if (voice.followsOwner && voice.owner.Get() == &owner) {
            Apply(voice);
        }
    }
}

float AudioDevice::MasterVolume()
{
    return State().master;
}

void AudioDevice::SetMasterVolume(float volume)
{
    // Applied to running voices at once, without waiting for the next Update.
    State().master = std::clamp(volume, 0.0f, 1.0f);
    for (Voice& voice : State().voices) {
        Apply(voice);
    }
}

float AudioDevice::GroupVolume(SoundGroup group)
{
    return State().groups[static_cast<size_t>(group)];
}

void AudioDevice::SetGroupVolume(SoundGroup group, float volume)
{
    State().groups[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    for (Voice& voice : State().voices) {
        Apply(voice);
    }
}

void AudioDevice::AddListener(AudioListener& listener)
{
    State().listeners.push_back(&listener);
}

void AudioDevice::RemoveListener(AudioListener& listener)
{
    // A listener that is not in the list is ignored, so removing twice does no harm.
    std::erase(State().listeners, &listener);
}

void AudioDevice::ReleaseBuffer(AudioClip& clip)
{
    DeviceState& s = State();
    // With an older generation the number is stale, and the present context may have given it to
    // another clip's buffer, which must not be deleted.
    if (clip.buffer && s.context && clip.deviceGeneration == s.generation) {
        alDeleteBuffers(1, &clip.buffer);
    }
    clip.buffer = 0;
}

bool AudioDevice::OpenLoopback(int sampleRate, std::string* error)
{
    DeviceState& s = State();
    auto fail = [&](const char* sentence) {
        if (error) {
            *error = sentence;
        }
        return false;
    };
    QuietSoundLibraries();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return fail("The sound library cannot play into memory.");
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    s.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !s.renderSamples) {
        return fail("The sound library cannot play into memory.");
    }
    // Comes after the checks above, so a library without loopback leaves the current device
    // playing. From here on the old device and its voices are gone, even if the new one fails.
    CloseDevice();
    s.device = openLoopback(nullptr);
    if (!s.device) {
        return fail("The sound library refused a device in memory.");
    }
    // Pairs of name and value, closed by a single 0. Stereo floats are what Render's buffer
    // expects.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!MakeContext(attributes)) {
        return fail("The sound library refused to mix into memory.");
    }
    // Set last, because CloseDevice clears it.
    s.loopback = true;
    return true;
}

void AudioDevice::Render(std::span<float> stereo)
{
    DeviceState& s = State();
    // Without a loopback device the caller gets silence, not whatever its buffer held.
    if (!s.loopback || !s.device || !s.renderSamples) {
        std::fill(stereo.begin(), stereo.end(), 0.0f);
        return;
    }
    // The library counts frames, not floats: a span of 1024 floats is 512 frames.
    s.renderSamples(s.device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

} // namespace palomir
