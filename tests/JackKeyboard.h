#pragma once

// A MIDI keyboard on JACK for the tests: a client of its own with one MIDI
// output port, like a hardware keyboard bridged into JACK. What the test
// plays is queued and sent in the server's next cycle. Written straight on
// JACK's API, not through the MIDI library the quiz uses.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <QString>

#include <array>
#include <atomic>
#include <initializer_list>

class JackKeyboard
{
public:
    explicit JackKeyboard(const char *name = "zarn test keyboard")
    {
        m_client = jack_client_open(name, JackNoStartServer, nullptr);
        if (!m_client)
            return;
        m_ring = jack_ringbuffer_create(4096);
        m_port = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(m_client, &JackKeyboard::process, this);
        jack_on_shutdown(m_client, [](void *self) { static_cast<JackKeyboard *>(self)->m_serverGone = true; }, this);
        if (!m_port || jack_activate(m_client) != 0)
            unplug();
    }
    ~JackKeyboard()
    {
        unplug();
        if (m_ring)
            jack_ringbuffer_free(m_ring);
    }
    JackKeyboard(const JackKeyboard &) = delete;
    JackKeyboard &operator=(const JackKeyboard &) = delete;

    bool isPlugged() const { return m_client != nullptr; }
    // The port's full name, as JACK lists it.
    QString portName() const { return m_port ? QString::fromUtf8(jack_port_name(m_port)) : QString(); }
    // Something listens to the port (the quiz connected to it).
    bool isHeard() const { return listeners() > 0; }
    int listeners() const { return m_port ? jack_port_connected(m_port) : 0; }
    // Every queued message has gone out.
    bool isSent() const { return !m_ring || jack_ringbuffer_read_space(m_ring) == 0; }

    void send(std::initializer_list<int> bytes)
    {
        std::array<char, MessageSize> message{};
        int i = 0;
        for (int b : bytes)
            message[i++] = char(b);
        if (m_ring && jack_ringbuffer_write_space(m_ring) >= MessageSize)
            jack_ringbuffer_write(m_ring, message.data(), MessageSize);
    }
    void noteOn(int note, int velocity = 100, int channel = 0) { send({0x90 | channel, note, velocity}); }
    void noteOff(int note, int channel = 0) { send({0x80 | channel, note, 64}); }

    // The test stopped the keyboard's server: libjack may free the client
    // before its shutdown callback comes, so it must not be closed.
    void serverStopped() { m_serverGone = true; }

    // The keyboard goes away with its port, as a device pulled out does.
    void unplug()
    {
        if (!m_client)
            return;
        // After its server stopped, libjack frees a client itself when the
        // process next opens one (the quiz does, looking for a new server):
        // closing it then would close freed memory.
        if (!m_serverGone)
            jack_client_close(m_client);
        m_client = nullptr;
        m_port = nullptr;
    }

private:
    static constexpr size_t MessageSize = 3;

    static int process(jack_nframes_t frames, void *self)
    {
        auto *keyboard = static_cast<JackKeyboard *>(self);
        void *buffer = jack_port_get_buffer(keyboard->m_port, frames);
        jack_midi_clear_buffer(buffer);
        std::array<char, MessageSize> message;
        while (jack_ringbuffer_read_space(keyboard->m_ring) >= MessageSize) {
            jack_ringbuffer_read(keyboard->m_ring, message.data(), MessageSize);
            jack_midi_event_write(buffer, 0, reinterpret_cast<jack_midi_data_t *>(message.data()), MessageSize);
        }
        return 0;
    }

    jack_client_t *m_client = nullptr;
    jack_port_t *m_port = nullptr;
    jack_ringbuffer_t *m_ring = nullptr;
    std::atomic<bool> m_serverGone{false};
};
