#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _jack_client jack_client_t;
struct JackLibrary;

// Whether a JACK server runs, and the MIDI ports it offers. The MIDI library
// talks to JACK for the ports it opens, but it cannot tell whether a server
// runs without complaining on stderr when none does, nor when a server goes
// away; this small client of our own does both, and lists the ports.
//
// Not thread-safe: one thread uses it (the MIDI inputs' worker). The
// callback given to the constructor runs on a JACK thread when the server
// goes away or a port comes or goes; it must only wake that worker.
class JackPresence
{
public:
    explicit JackPresence(std::function<void()> changed);
    ~JackPresence();
    JackPresence(const JackPresence &) = delete;
    JackPresence &operator=(const JackPresence &) = delete;

    // Connects when a server runs; false, and nothing printed, when none does.
    bool connect(const char *clientName);
    // Connected, and the server has not gone away since.
    bool isConnected() const;
    void disconnect();
    // Full names ("client:port") of the ports that send MIDI.
    std::vector<std::string> midiSources() const;

private:
    static void onShutdown(void *self);
    static void onPortRegistration(std::uint32_t port, int registered, void *self);

    const JackLibrary *m_jack; // null where libjack cannot be opened
    std::function<void()> m_changed;
    jack_client_t *m_client = nullptr;
    std::atomic<bool> m_gone{false};
};
