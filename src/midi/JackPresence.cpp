#include "midi/JackPresence.h"

#include "midi/JackLibrary.h"

#include <jack/midiport.h>

#include <cstdlib>
#include <mutex>

namespace {

// libjack prints every failed connection ("Cannot connect to server
// socket ..."): with no JACK server, which is normal, the quiz says nothing.
// This holds for the whole process, so the MIDI library's JACK clients are
// quiet too.
void silenceJackOnce(const JackLibrary &jack)
{
    static std::once_flag once;
    std::call_once(once, [&jack] {
        jack.jack_set_error_function([](const char *) {});
        jack.jack_set_info_function([](const char *) {});
    });
}

} // namespace

JackPresence::JackPresence(std::function<void()> changed)
    : m_jack(JackLibrary::get()), m_changed(std::move(changed))
{
    if (m_jack)
        silenceJackOnce(*m_jack);
}

JackPresence::~JackPresence()
{
    disconnect();
}

bool JackPresence::connect(const char *clientName)
{
    if (m_client)
        return isConnected();
    if (!m_jack)
        return false;
    // Never start a server: a quiz that only listens has no business doing so.
    jack_status_t status{};
    m_client = m_jack->jack_client_open(clientName, JackNoStartServer, &status);
    if (!m_client)
        return false;
    m_gone = false;
    m_jack->jack_on_shutdown(m_client, &JackPresence::onShutdown, this);
    m_jack->jack_set_port_registration_callback(m_client, &JackPresence::onPortRegistration, this);
    if (m_jack->jack_activate(m_client) != 0) {
        disconnect();
        return false;
    }
    return true;
}

bool JackPresence::isConnected() const
{
    return m_client && !m_gone;
}

void JackPresence::disconnect()
{
    if (!m_client)
        return;
    // Closing a client whose server has gone only frees it.
    m_jack->jack_client_close(m_client);
    m_client = nullptr;
}

std::vector<std::string> JackPresence::midiSources() const
{
    std::vector<std::string> names;
    if (!isConnected())
        return names;
    if (const char **ports = m_jack->jack_get_ports(m_client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
        for (const char **port = ports; *port; ++port)
            names.emplace_back(*port);
        m_jack->jack_free(ports);
    }
    return names;
}

void JackPresence::onShutdown(void *self)
{
    auto *presence = static_cast<JackPresence *>(self);
    presence->m_gone = true;
    presence->m_changed();
}

void JackPresence::onPortRegistration(std::uint32_t, int, void *self)
{
    static_cast<JackPresence *>(self)->m_changed();
}
