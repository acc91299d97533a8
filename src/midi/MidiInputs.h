#pragma once

#include "midi/MidiMessage.h"
#include "midi/MidiSource.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class JackPresence;
struct RtMidiLibrary;
struct RtMidiWrapper;

// Every MIDI input the desktop offers, with nothing to set: the ALSA
// sequencer's input ports (where the desktop's USB keyboards appear, under
// PipeWire and PulseAudio alike) and, while a JACK server runs, JACK's MIDI
// ports. Ports that appear while the quiz runs are opened, ports that go
// away are let go (sourceGone). With no sequencer device and no JACK server
// there is simply nothing to hear, and nothing is printed.
//
// RtMidi is opened at run time (RtMidiLibrary); without it the quiz says so once
// and hears no keyboard.
//
// A worker thread looks at the ports (at once when JACK reports a change,
// otherwise every `rescan`), and opens and closes them; the messages arrive
// on the MIDI library's threads and reach this object's thread as queued
// calls. Nothing here waits on the thread that owns the object.
class MidiInputs final : public MidiSource
{
    Q_OBJECT
public:
    struct Options
    {
        std::chrono::milliseconds rescan{1000};
        bool alsa = true;
        bool jack = true;
        // The ALSA sequencer's device: when it cannot be opened there is no
        // ALSA MIDI (and ALSA is not asked, so that it prints nothing).
        std::string sequencerDevice = "/dev/snd/seq";
    };

    // Our name as the MIDI systems show it, and our ports' name.
    static constexpr const char *ClientName = "ZARN Dozi";
    static constexpr const char *PortName = "keyboard in";

    MidiInputs();
    explicit MidiInputs(Options options);
    ~MidiInputs() override;

    // The ports listened to, "alsa:" or "jack:" and the system's name.
    std::vector<std::string> ports() const;
    // How many looks at the ports have ended.
    int scans() const;

Q_SIGNALS:
    void portsChanged();

private:
    struct Port;

    void run();
    void scan();
    void scanAlsa();
    void scanJack();
    // Opens the ports of `names` not open yet and closes those of the system
    // (`prefix`) that are no longer there.
    void sync(int api, const std::string &prefix, const std::vector<std::string> &names);
    void openPort(int api, const std::string &key, const std::string &name);
    void closeWhere(const std::string &prefix, const std::set<std::string> &keep);
    std::vector<std::string> portNames(RtMidiWrapper *in) const;
    void deliver(int source, MidiMessage message);
    static void onMessage(double, const unsigned char *bytes, size_t size, void *link);

    Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;      // guarded by m_mutex
    bool m_changed = false;   // guarded by m_mutex: JACK said something changed
    int m_scans = 0;          // guarded by m_mutex
    std::vector<std::string> m_portNames; // guarded by m_mutex: a copy for ports()

    // Worker only:
    const RtMidiLibrary *m_rtmidi = nullptr;
    RtMidiWrapper *m_alsaLister = nullptr;
    bool m_alsaFailed = false; // the device opened but ALSA did not: not asked again
    std::unique_ptr<JackPresence> m_jack;
    std::map<std::string, std::unique_ptr<Port>> m_ports; // by key
    std::set<std::string> m_failed; // could not be opened; tried again once they have gone
    int m_nextSource = 0;

    std::thread m_worker;
};

// Every MIDI input of the desktop, as above.
std::unique_ptr<MidiSource> createSystemMidiInputs();
