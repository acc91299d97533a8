#include "sound/fluid/FluidSynthNotePlayer.h"

#include "sound/fluid/FluidVoices.h"
#include "sound/fluid/PressLine.h"
#include "sound/soundfont/PresetFont.h"
#include "sound/pulse/PulseApi.h"
#include "sound/soundfont/SoundFontCheck.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// A failed device is not retried on every note: a refused connection is
// quick, but a device that hangs on open would keep the worker (and the
// instrument changes behind it) waiting. A sound server that restarts is
// back within a few seconds, and so is the sound.
constexpr auto OutputRetryAfter = std::chrono::seconds(2);
// An open output that has rendered nothing for this long has died.
constexpr auto OutputStallLimit = std::chrono::seconds(1);
// A freshly opened output may take a while before it plays: a sound server
// wakes a suspended device first (a Bluetooth headset takes a second or two),
// and meanwhile only the first periods are taken. It is given this long to
// start, counted as started once it has taken more than those periods.
constexpr auto OutputStartLimit = std::chrono::seconds(5);
constexpr unsigned StartedAfterMs = 100;
// PulseAudio's null sink was seen (on a loaded virtual machine) to ask a new
// stream for its first sound and never again, while a stream opened anew
// played: one that has taken nothing since its first request this long
// after opening is opened again, a few times, before the limit above.
// (With 400 ms, new PipeWire streams on the same loaded machine were
// reopened before they started, and a row stayed silent for its first
// second; with 1 s, a stuck PulseAudio stream came back too late for a
// press 3 s on.)
constexpr auto OutputStuckAfter = std::chrono::milliseconds(700);
constexpr int StuckReopens = 3;

// The sound server's buffer for the stream (Options::periodFrames). Measured
// against a PulseAudio null sink on a 2-core machine, notes every 100 ms for
// 15 s: 256 frames (5.3 ms) ran dry 10 to 13 times, 320 and 352 frames 0 to
// 8 times, 384 frames (8 ms) 0 to 5 times, also with both cores busy. 384
// keeps a press within about 8 ms of the server without crackle. ALSA gets
// two periods of that size.
//
// While a row plays its notes are handed over ahead, and the stream's buffer
// grows to Options::rowBufferFrames (200 ms). On this 2-core virtual machine
// a real-time thread that only sleeps was seen to wake up to 97 ms late, and
// a 50 ms buffer ran dry whoever filled it; with 200 ms a row at 60 B.P.M.
// played through PulseAudio without a gap. A press would wait behind all of
// that: presses go to a stream of their own with the short buffer
// (PressLine), which the server mixes with the row's.
constexpr int Periods = 2;
// The notes of a row are wanted this far ahead beyond the row's buffer: a
// tick of the user-interface thread may come this late.
constexpr auto LookAheadMargin = std::chrono::milliseconds(150);

const char *const SoundFontPackageHint = "Install the Debian package fluid-soundfont-gm.";

// What the student is told in the window (NotePlayer::soundProblem): what is
// missing and what to install or start, in the fewest words.
const char *const NoFontForStudent =
    "No sound: no General MIDI SoundFont is installed. Install the package fluid-soundfont-gm, "
    "then start ZARN Dozi again.";
const char *const DamagedFontForStudent =
    "No sound: the SoundFont installed cannot be used. Reinstall the package fluid-soundfont-gm, "
    "then start ZARN Dozi again.";
const char *const NoSynthForStudent =
    "No sound: the FluidSynth synthesizer cannot be used. Install the package libfluidsynth3, "
    "then start ZARN Dozi again.";
const char *const NoServerForStudent =
    "No sound: the desktop's sound server is not running. Start PipeWire or PulseAudio (the package "
    "pipewire-pulse or pulseaudio); the notes come back by themselves.";
const char *const ServerGoneForStudent =
    "No sound: the desktop's sound server stopped. The notes come back by themselves once it runs again.";
const char *const DamagedFontHint =
    "Reinstall the Debian package that provides it (fluid-soundfont-gm or timgm6mb-soundfont).";

// FluidSynth's own messages would add lines of their own to the one report;
// the last error of the calling thread is kept to explain that report.
thread_local std::string fluidLastError;

void keepFluidError(int level, const char *message, void *)
{
    if ((level == FLUID_ERR || level == FLUID_PANIC) && message)
        fluidLastError = message;
}

// Once for the process: the log functions are the library's global state.
void silenceFluidLog(const FluidApi &fluid)
{
    static std::once_flag once;
    std::call_once(once, [&fluid] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid.fluid_set_log_function(level, keepFluidError, nullptr);
    });
}

std::string becauseOfFluid()
{
    std::string reason = fluidLastError;
    fluidLastError.clear();
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? std::string() : " (" + reason + ")";
}

// ALSA prints its own lines when asked for a device on a machine with no sound
// card; there ALSA could only have reached a sound server that already refused.
bool haveSoundCard()
{
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().starts_with("pcm"))
            return true;
    return false;
}

} // namespace

FluidSynthNotePlayer::FluidSynthNotePlayer() : FluidSynthNotePlayer(Options{}) {}

FluidSynthNotePlayer::FluidSynthNotePlayer(Options options) : m_options(std::move(options))
{
    m_worker = std::thread([this] { run(); });
}

FluidSynthNotePlayer::~FluidSynthNotePlayer()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_worker.join();
    // Quitting while notes sound must not leave one hanging in the stream.
    if (m_synth)
        m_fluid->fluid_synth_all_sounds_off(m_synth, -1);
    closeStream();
    m_press.reset(); // its synthesizer was made with m_settings
    if (m_clock)
        m_fluid->delete_fluid_sequencer(m_clock);
    if (m_synth)
        m_fluid->delete_fluid_synth(m_synth);
    if (m_settings)
        m_fluid->delete_fluid_settings(m_settings);
}

void FluidSynthNotePlayer::playNote(int note, int velocity)
{
    playNoteAt(note, velocity, {});
}

void FluidSynthNotePlayer::playNoteAt(int note, int velocity, std::chrono::steady_clock::time_point when)
{
    if (note < 0 || note > 127 || velocity < 0)
        return;
    velocity = std::min(velocity, 127);
    bool direct = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_liveSynth)
            return;
        m_lastNote = Clock::now();
        bool wake = !m_queue.empty();
        if (velocity > 0 && m_options.audioOutput && !m_streamWanted) {
            m_streamWanted = true;
            wake = true;
        }
        // Without an output the note would wait in the synthesizer and burst
        // out with all the others once an output opens.
        const bool keep = velocity == 0 || !m_outputFailed;
        if (keep && !m_queue.empty())
            m_queue.push_back({Command::Note, note, velocity, when});
        else
            direct = keep;
        if (wake)
            m_wake.notify_one();
    }
    // Played straight from here: a round trip through the worker would only
    // add latency.
    if (direct)
        sendNote(note, velocity, when);
}

void FluidSynthNotePlayer::playNoteAhead(int note, int velocity, std::chrono::steady_clock::time_point when)
{
    if (note < 0 || note > 127 || velocity < 0)
        return;
    {
        std::lock_guard lock(m_mutex);
        if (!m_liveSynth || !m_scheduling)
            return;
        // As in handNotesAhead(): not while an instrument change is under way.
        if (!m_queue.empty())
            return;
        // Kept while the output is lost: if it returns before the note is
        // due, the note sounds on time; else the schedule drops it.
        m_lastNote = Clock::now();
        if (velocity > 0 && m_options.audioOutput && !m_streamWanted) {
            m_streamWanted = true;
            m_wake.notify_one();
        }
    }
    m_schedule.playAhead(when, note, std::min(velocity, 127));
}

void FluidSynthNotePlayer::handNotesAhead(const std::vector<AheadNote> &notes)
{
    bool changing = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_liveSynth || !m_scheduling)
            return;
        m_lastNote = Clock::now();
        const bool starts = std::any_of(notes.begin(), notes.end(), [](const AheadNote &n) { return n.velocity > 0; });
        if (starts && m_options.audioOutput && !m_streamWanted) {
            m_streamWanted = true;
            m_wake.notify_one();
        }
        changing = !m_queue.empty();
    }
    // While an instrument change is under way the ticks' notes wait for it;
    // notes handed over ahead would overtake them, with the instrument
    // before: none are handed over until it is done.
    std::vector<ScheduledNotes::Ahead> ahead;
    for (const AheadNote &n : notes)
        if (!changing && n.note >= 0 && n.note <= 127 && n.velocity >= 0)
            ahead.push_back({n.step, n.when, n.note, std::min(n.velocity, 127)});
    m_schedule.handAhead(ahead);
}

std::chrono::milliseconds FluidSynthNotePlayer::lookAhead() const
{
    // The row's buffer, and a margin for a tick that comes late.
    return std::chrono::milliseconds(std::int64_t(m_options.rowBufferFrames) * 1000 / SampleRate) + LookAheadMargin;
}

void FluidSynthNotePlayer::cancelNotesAhead()
{
    if (isReady() && m_scheduling)
        m_schedule.cancelAhead();
}

void FluidSynthNotePlayer::silence()
{
    {
        // Notes waiting behind an instrument change would sound after it.
        std::lock_guard lock(m_mutex);
        if (!m_liveSynth)
            return;
        const auto keep = m_queue.begin() + (m_busy && !m_queue.empty() ? 1 : 0);
        m_queue.erase(std::remove_if(keep, m_queue.end(), [](const Command &c) { return c.kind == Command::Note; }),
                      m_queue.end());
    }
    if (!m_scheduling) {
        m_fluid->fluid_synth_all_sounds_off(m_synth, -1);
        return;
    }
    // What the server holds may already have the next note in it: it is
    // dropped, and the notes are cut rather than released (their release
    // would resume from further on than the sound heard, with a blip).
    m_schedule.silence();
    m_dropQueued = true;
    if (m_press)
        m_press->silence();
}

void FluidSynthNotePlayer::sendNote(int note, int velocity, std::chrono::steady_clock::time_point when)
{
    if (!m_scheduling) {
        // The synthesizer's own lock orders it with the audio thread.
        if (velocity > 0)
            m_fluid->fluid_synth_noteon(m_synth, 0, note, velocity);
        else
            m_fluid->fluid_synth_noteoff(m_synth, 0, note); // fails harmlessly when the note is not sounding
    } else if (when == Clock::time_point{}) {
        // A press goes to the presses' stream while it is open; a note-off
        // to both (it may have started before that stream opened or closed).
        const bool pressLine = m_press && m_press->isOpen();
        if (pressLine)
            m_press->playNow(note, velocity);
        if (!pressLine || velocity == 0)
            m_schedule.playNow(note, velocity);
    } else {
        m_schedule.playAt(when, note, velocity);
    }
}

void FluidSynthNotePlayer::render(float *left, float *right, int frames, int stride, std::chrono::nanoseconds delay)
{
    FluidVoices voices(*m_fluid, m_synth);
    m_schedule.render(voices, frames, left, right, stride, Clock::now(), delay);
}

void FluidSynthNotePlayer::setInstrument(int program)
{
    if (program < 1 || program > 128)
        return;
    std::lock_guard lock(m_mutex);
    if (m_loadEnded && !m_liveSynth)
        return;
    // Only the last of several waiting choices matters.
    if (!m_queue.empty() && m_queue.back().kind == Command::Program && !(m_busy && m_queue.size() == 1))
        m_queue.back().value = program;
    else
        m_queue.push_back({Command::Program, program, 0});
    m_wake.notify_one();
}

bool FluidSynthNotePlayer::waitUntilSettled(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_settled.wait_for(lock, timeout, [this] { return m_loadEnded && m_queue.empty(); });
}

bool FluidSynthNotePlayer::isReady() const
{
    std::lock_guard lock(m_mutex);
    return m_liveSynth != nullptr;
}

bool FluidSynthNotePlayer::isStreaming() const
{
    std::lock_guard lock(m_mutex);
    return m_streaming;
}

std::string FluidSynthNotePlayer::problem() const
{
    std::lock_guard lock(m_mutex);
    return m_problem;
}

std::string FluidSynthNotePlayer::soundProblem() const
{
    std::lock_guard lock(m_mutex);
    return m_soundProblem;
}

std::vector<float> FluidSynthNotePlayer::renderFloat(int frames)
{
    if (m_options.audioOutput || frames <= 0 || !isReady())
        return {};
    std::vector<float> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));
    render(left.data(), right.data(), frames, 1, std::chrono::nanoseconds(0));
    std::vector<float> buffer(std::size_t(frames) * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        buffer[2 * i] = left[i];
        buffer[2 * i + 1] = right[i];
    }
    return buffer;
}

void FluidSynthNotePlayer::run()
{
    const bool loaded = load();
#ifdef __GLIBC__
    // Reading the SoundFont, and the start-up of the windows meanwhile, freed
    // a good deal of memory that the heap would otherwise keep resident.
    malloc_trim(0);
#endif
    std::unique_lock lock(m_mutex);
    m_loadEnded = true;
    m_lastNote = Clock::now();
    if (loaded) {
        m_liveSynth = m_synth;
        m_streamWanted = m_options.audioOutput;
    } else {
        m_queue.clear();
    }
    m_settled.notify_all();
    if (!loaded)
        return;

    const auto poll = std::min<std::chrono::milliseconds>(std::chrono::milliseconds(250), m_options.idleClose);
    while (!m_quit) {
        if (!m_queue.empty()) {
            // The command stays queued while it runs, so that notes played
            // meanwhile queue up behind it instead of overtaking it.
            const Command command = m_queue.front();
            if (command.kind == Command::Note) {
                // Under the lock: a Stop meanwhile (silence()) waits for the
                // note to reach the schedule, and then clears it too.
                sendNote(command.value, command.velocity, command.when);
                m_queue.pop_front();
                if (m_queue.empty())
                    m_settled.notify_all();
                continue;
            }
            m_busy = true;
            lock.unlock();
            selectProgram(command.value - 1);
            lock.lock();
            m_busy = false;
            m_queue.pop_front();
            if (m_queue.empty())
                m_settled.notify_all();
            continue;
        }
        if (m_streamWanted && !m_streaming) {
            if (m_outputFailed && Clock::now() - m_outputFailedAt < OutputRetryAfter) {
                m_streamWanted = false;
                continue;
            }
            lock.unlock();
            openStream();
            lock.lock();
            m_streaming = m_driver != nullptr || m_pulse != nullptr;
            m_outputFailed = !m_streaming;
            if (m_streaming)
                m_soundProblem.clear(); // the sound is back
            m_lastProgress = Clock::now();
            m_openedAt = m_lastProgress;
            m_openTick = m_clock ? m_fluid->fluid_sequencer_get_tick(m_clock) : 0;
            if (m_outputFailed) {
                // Notes that reached the synthesizer meanwhile must not sound later.
                outputLost();
                m_outputFailedAt = Clock::now();
                m_streamWanted = false;
            }
            continue;
        }
        if (m_streaming) {
            m_wake.wait_for(lock, poll, [this] { return m_quit || !m_queue.empty(); });
            if (m_quit || !m_queue.empty())
                continue;
            const unsigned tick = m_fluid->fluid_sequencer_get_tick(m_clock);
            const bool started = tick - m_openTick > StartedAfterMs; // the tick only grows
            if ((m_pulse && m_pulse->hasFailed()) || (m_press && m_press->hasFailed())) {
                outputFailed(lock); // the server went away
                continue;
            }
            if (started)
                m_stuckReopens = 0;
            if (m_pulse && !started && tick - m_openTick < StartedAfterMs / 4
                && Clock::now() - m_openedAt > OutputStuckAfter && m_stuckReopens < StuckReopens) {
                ++m_stuckReopens;
                m_streaming = false;
                lock.unlock();
                closeStream();
                lock.lock();
                continue; // still wanted: opened again at once
            }
            if ((m_pulse && m_pulse->isStale()) || (m_press && m_press->isStale())) {
                // The device is back from a suspension: a new stream, at once.
                m_streaming = false;
                lock.unlock();
                closeStream();
                outputLost();
                lock.lock();
                continue;
            }
            if (tick != m_lastTick) {
                m_lastTick = tick;
                m_lastProgress = Clock::now();
            } else if (m_clock
                       && Clock::now() - m_lastProgress > (started ? OutputStallLimit : OutputStartLimit)) {
                outputFailed(lock);
                continue;
            }
            if (Clock::now() - m_lastNote >= m_options.idleClose && m_fluid->fluid_synth_get_active_voice_count(m_synth) == 0
                && (!m_press || m_press->activeVoices() == 0)) {
                m_streaming = false;
                m_streamWanted = false;
                lock.unlock();
                closeStream();
#ifdef __GLIBC__
                // The streams' threads and the presses' synthesizer freed
                // what they held; the heap gives it back.
                malloc_trim(0);
#endif
                lock.lock();
            }
            continue;
        }
        m_wake.wait(lock, [this] { return m_quit || !m_queue.empty() || m_streamWanted; });
    }
}

void FluidSynthNotePlayer::outputFailed(std::unique_lock<std::mutex> &lock)
{
    m_streaming = false;
    m_streamWanted = false;
    m_outputFailed = true;
    m_outputFailedAt = Clock::now();
    m_stuckReopens = 0;
    lock.unlock();
    // Said first: closing waits for the output's thread, which may be stuck
    // in the dead device for a while yet.
    reportOnce("the audio output stopped; notes are silent until it can be opened again.", ServerGoneForStudent);
    closeStream();
    // Nothing of what sounded then goes on when the output returns; a row
    // goes on at the time its notes are meant for.
    outputLost();
    lock.lock();
}

void FluidSynthNotePlayer::outputLost()
{
    m_fluid->fluid_synth_all_sounds_off(m_synth, -1);
    m_schedule.lostOutput();
    if (m_press)
        m_press->lostOutput();
}

bool FluidSynthNotePlayer::load()
{
    // The SoundFont chosen, else every candidate that is there, best first:
    // a damaged or unreadable one must not hide a good one after it.
    std::vector<std::string> candidates;
    if (!m_options.soundFont.empty()) {
        candidates.push_back(m_options.soundFont);
    } else {
        for (const std::string &path : m_options.searchPaths) {
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) // a dangling link is no candidate
                candidates.push_back(path);
        }
    }
    if (candidates.empty()) {
        reportOnce("no General MIDI SoundFont found in /usr/share/sounds/sf2 or the other usual places; "
                   "notes are silent. "
                       + std::string(SoundFontPackageHint),
                   NoFontForStudent);
        return false;
    }
    // What is wrong with each candidate tried, as "FILE is damaged".
    std::vector<std::string> faults;
    for (const std::string &path : candidates) {
        if (const std::string fault = checkSoundFont(path); !fault.empty()) {
            faults.push_back(path + " " + fault);
            continue;
        }
        if (!m_synth && !startSynth())
            return false;
        m_fontPath = path;
        if (selectProgram(0))
            return true;
        // Why not: the view could not be made, or FluidSynth refused it.
        std::string why;
        const std::string fluidWhy = becauseOfFluid();
        if (PresetFont::make(path, 0, 0, why))
            why = "cannot be read" + fluidWhy;
        else if (why.starts_with("has no preset"))
            why = "has no General MIDI instruments";
        else
            why = "cannot be read (it " + why + ")";
        faults.push_back(path + " " + why);
    }
    if (faults.size() == 1) {
        // Kept as it was said of one file: "the SoundFont F cannot be used: it is damaged".
        const std::string &path = candidates.back();
        std::string fault = faults.front().substr(path.size() + 1);
        const bool read = fault.starts_with("cannot be read") || fault.starts_with("has no");
        reportOnce("the SoundFont " + path + (read ? " " + fault : " cannot be used: it " + fault)
                       + "; notes are silent. "
                       + (fault.starts_with("is not a file") ? SoundFontPackageHint : DamagedFontHint),
                   DamagedFontForStudent);
        return false;
    }
    std::string list;
    for (const std::string &fault : faults)
        list += (list.empty() ? "" : "; ") + fault;
    reportOnce("no usable General MIDI SoundFont (" + list + "); notes are silent. " + DamagedFontHint,
               DamagedFontForStudent);
    return false;
}

bool FluidSynthNotePlayer::startSynth()
{
    std::string why;
    m_fluid = FluidApi::get(m_options.library, &why);
    if (!m_fluid) {
        reportOnce("the FluidSynth library could not be opened (" + why
                       + "); notes are silent. Install the Debian package libfluidsynth3.",
                   NoSynthForStudent);
        return false;
    }
    silenceFluidLog(*m_fluid);

    m_settings = m_fluid->new_fluid_settings();
    if (!m_settings) {
        reportOnce("FluidSynth could not start; notes are silent.", NoSynthForStudent);
        return false;
    }
    m_fluid->fluid_settings_setnum(m_settings, "synth.sample-rate", SampleRate);
    // FluidSynth's default gain is for mixing many channels; one melody
    // line at 0.2 is faint next to other desktop sound.
    m_fluid->fluid_settings_setnum(m_settings, "synth.gain", 0.6);
    // Dry notes make intervals easiest to tell apart, and save the CPU.
    m_fluid->fluid_settings_setint(m_settings, "synth.reverb.active", 0);
    m_fluid->fluid_settings_setint(m_settings, "synth.chorus.active", 0);
    // Samples are read per instrument as it is chosen: a fraction of the
    // memory and of the loading time of a whole General MIDI font.
    m_fluid->fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    m_fluid->fluid_settings_setint(m_settings, "synth.lock-memory", 0);
    // One melody line, its release tails and a few keys held: 64 voices are
    // plenty, and the default 256 cost about 1 MB more.
    m_fluid->fluid_settings_setint(m_settings, "synth.polyphony", 64);
    m_fluid->fluid_settings_setint(m_settings, "audio.period-size", m_options.periodFrames);
    m_fluid->fluid_settings_setint(m_settings, "audio.periods", Periods);

    m_synth = m_fluid->new_fluid_synth(m_settings);
    if (!m_synth) {
        reportOnce("FluidSynth could not start" + becauseOfFluid() + "; notes are silent.", NoSynthForStudent);
        return false;
    }
    m_scheduling = m_options.fileOutput.empty();
    if (m_options.audioOutput && m_scheduling)
        m_press = std::make_unique<PressLine>(*m_fluid, m_settings, SampleRate);
    if (m_options.audioOutput) {
        // Its time moves with the audio rendered, which tells a live output
        // from one that died under us.
        m_clock = m_fluid->new_fluid_sequencer2(0);
        if (m_clock)
            m_fluid->fluid_sequencer_register_fluidsynth(m_clock, m_synth);
    }
    // Each instrument is loaded as a SoundFont of its own (see PresetFont),
    // on channel 0, the only one that plays.
    fluid_sfloader_t *loader = m_fluid->new_fluid_defsfloader(m_settings);
    if (!loader) {
        reportOnce("FluidSynth could not start" + becauseOfFluid() + "; notes are silent.", NoSynthForStudent);
        return false;
    }
    PresetFont::useFor(*m_fluid, loader);
    m_fluid->fluid_synth_add_sfloader(m_synth, loader);
    return true;
}

bool FluidSynthNotePlayer::selectProgram(int program)
{
    if (!m_instrument.select(*m_fluid, m_synth, m_fontPath, program))
        return false;
    // The presses' synthesizer follows; without the instrument it stays
    // closed, and the presses go with the row's stream.
    if (m_press)
        m_press->selectProgram(m_fontPath, program);
    return true;
}

void FluidSynthNotePlayer::openStream()
{
    std::string why;
    if (!m_options.fileOutput.empty()) {
        m_fluid->fluid_settings_setstr(m_settings, "audio.file.name", m_options.fileOutput.c_str());
        m_fluid->fluid_settings_setstr(m_settings, "audio.file.type", "raw");
        if (openFluidDriver("file"))
            return;
        why = becauseOfFluid();
    } else {
        const PulseApi *pulse = PulseApi::get(&why);
        if (pulse) {
            PulseOutput::Settings settings;
            settings.sampleRate = SampleRate;
            settings.bufferFrames = m_options.periodFrames;
            settings.underflow = [this] {
                ++m_underruns;
                m_schedule.resync(); // the server waited for sound: it plays later than it was
            };
            settings.bufferWanted = [this] {
                return m_schedule.rowPlaying(Clock::now()) ? m_options.rowBufferFrames : m_options.periodFrames;
            };
            settings.dropQueued = [this] { return m_dropQueued.exchange(false); };
            m_pulse = PulseOutput::open(
                *pulse, settings,
                [this](float *interleaved, int frames, std::chrono::nanoseconds delay) {
                    render(interleaved, interleaved + 1, frames, 2, delay);
                },
                why);
            if (m_pulse) {
                // The presses' own stream, when it can be had; else they go
                // with the row's.
                if (m_press)
                    m_press->open(*pulse, settings);
                return;
            }
        }
        why = " (" + why + ")";
        if (haveSoundCard()) {
            if (openFluidDriver("alsa"))
                return;
            why += becauseOfFluid();
        }
    }
    reportOnce("no audio output could be opened" + why
                   + "; notes are silent. Start the desktop's sound server, or install the Debian package "
                     "pipewire-pulse or pulseaudio.",
               NoServerForStudent);
}

bool FluidSynthNotePlayer::openFluidDriver(const char *driver)
{
    m_fluid->fluid_settings_setstr(m_settings, "audio.driver", driver);
    m_driver = m_scheduling ? m_fluid->new_fluid_audio_driver2(m_settings, renderCallback, this)
                            : m_fluid->new_fluid_audio_driver(m_settings, m_synth);
    return m_driver != nullptr;
}

int FluidSynthNotePlayer::renderCallback(void *data, int len, int, float *[], int nout, float *out[])
{
    auto *self = static_cast<FluidSynthNotePlayer *>(data);
    if (nout < 2)
        return FLUID_FAILED;
    // ALSA holds about its periods before this sound.
    const auto delay = std::chrono::nanoseconds(std::int64_t(self->m_options.periodFrames) * Periods * 1000000000LL
                                                / SampleRate);
    self->render(out[0], out[1], len, 1, delay);
    return FLUID_OK;
}

void FluidSynthNotePlayer::closeStream()
{
    if (m_press)
        m_press->close();
    m_pulse.reset();
    if (m_driver)
        m_fluid->delete_fluid_audio_driver(m_driver);
    m_driver = nullptr;
}

void FluidSynthNotePlayer::reportOnce(const std::string &line, const char *forStudent)
{
    {
        std::lock_guard lock(m_mutex);
        m_soundProblem = forStudent;
        if (!m_problem.empty())
            return;
        m_problem = line;
    }
    if (m_options.report)
        m_options.report(line);
    else
        std::fprintf(stderr, "zarn: %s\n", line.c_str());
}
