#include "midi/MidiInputs.h"

#include "midi/JackPresence.h"

#include <rtmidi/RtMidi.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

// One opened port: the library's input, and what its callback needs to know.
struct MidiInputs::Port
{
    MidiInputs *owner = nullptr;
    int source = 0;
    std::unique_ptr<RtMidiIn> in;
};

namespace {

// Errors after start-up (a port that went away under the library, say) are
// not the student's business: the next look at the ports sorts them out.
void ignoreError(RtMidiError::Type, const std::string &, void *) {}

bool sequencerOpens(const std::string &device)
{
    const int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

MidiInputs::MidiInputs() : MidiInputs(Options{}) {}

MidiInputs::MidiInputs(Options options) : m_options(std::move(options))
{
    m_worker = std::thread([this] { run(); });
}

MidiInputs::~MidiInputs()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

std::vector<std::string> MidiInputs::ports() const
{
    std::lock_guard lock(m_mutex);
    return m_portNames;
}

int MidiInputs::scans() const
{
    std::lock_guard lock(m_mutex);
    return m_scans;
}

void MidiInputs::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        m_changed = false;
        lock.unlock();
        scan();
        lock.lock();
        ++m_scans;
        m_wake.wait_for(lock, m_options.rescan, [this] { return m_quit || m_changed; });
    }
    lock.unlock();
    // The inputs stop (and their threads with them) before this object goes.
    m_ports.clear();
    m_alsaLister.reset();
    m_jack.reset();
}

void MidiInputs::scan()
{
    if (m_options.alsa)
        scanAlsa();
    if (m_options.jack)
        scanJack();
}

void MidiInputs::scanAlsa()
{
    if (!m_alsaLister) {
        if (m_alsaFailed || !sequencerOpens(m_options.sequencerDevice))
            return;
        try {
            m_alsaLister = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, ClientName);
        } catch (const RtMidiError &) {
            // ALSA has said why on stderr; once is enough.
            m_alsaFailed = true;
            return;
        }
        m_alsaLister->setErrorCallback(&ignoreError, nullptr);
    }
    std::vector<std::string> names;
    const unsigned count = m_alsaLister->getPortCount();
    for (unsigned i = 0; i < count; ++i)
        names.push_back(m_alsaLister->getPortName(i));
    sync(RtMidi::LINUX_ALSA, "alsa:", names);
}

void MidiInputs::scanJack()
{
    if (!m_jack) {
        m_jack = std::make_unique<JackPresence>([this] {
            {
                std::lock_guard lock(m_mutex);
                m_changed = true;
            }
            m_wake.notify_all();
        });
    }
    if (!m_jack->isConnected()) {
        // A server that went away takes its ports with it. Every client of
        // ours is closed before the next one is opened: libjack frees the
        // clients of a server that has gone at that next opening, and closing
        // one of them afterwards would close freed memory.
        sync(RtMidi::UNIX_JACK, "jack:", {});
        m_jack->disconnect();
        if (!m_jack->connect(ClientName))
            return;
    }
    sync(RtMidi::UNIX_JACK, "jack:", m_jack->midiSources());
}

void MidiInputs::sync(int api, const std::string &prefix, const std::vector<std::string> &names)
{
    std::set<std::string> present;
    for (const std::string &name : names)
        present.insert(prefix + name);
    const size_t before = m_ports.size();
    closeWhere(prefix, present);
    bool changed = m_ports.size() != before;
    // A port that failed to open is tried again once it has gone and come back.
    std::erase_if(m_failed, [&](const std::string &key) {
        return key.starts_with(prefix) && !present.count(key);
    });
    for (const std::string &name : names) {
        const std::string key = prefix + name;
        if (m_ports.count(key) || m_failed.count(key))
            continue;
        openPort(api, key, name);
        changed = changed || m_ports.count(key);
    }
    if (!changed)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_portNames.clear();
        for (const auto &[key, port] : m_ports)
            m_portNames.push_back(key);
    }
    QMetaObject::invokeMethod(this, [this] { Q_EMIT portsChanged(); }, Qt::QueuedConnection);
}

void MidiInputs::openPort(int api, const std::string &key, const std::string &name)
{
    auto port = std::make_unique<Port>();
    try {
        port->in = std::make_unique<RtMidiIn>(static_cast<RtMidi::Api>(api), ClientName);
    } catch (const RtMidiError &) {
        m_failed.insert(key);
        return;
    }
    port->in->setErrorCallback(&ignoreError, nullptr);
    // The library opens a port by its place in the list, which may have
    // changed since the list was read.
    const unsigned count = port->in->getPortCount();
    unsigned index = count;
    for (unsigned i = 0; i < count && index == count; ++i)
        if (port->in->getPortName(i) == name)
            index = i;
    if (index == count)
        return; // gone meanwhile
    port->owner = this;
    port->source = ++m_nextSource;
    port->in->ignoreTypes(true, true, true);
    port->in->setCallback(&MidiInputs::onMessage, port.get());
    port->in->openPort(index, PortName);
    if (!port->in->isPortOpen()) {
        m_failed.insert(key);
        return;
    }
    m_ports.emplace(key, std::move(port));
}

void MidiInputs::closeWhere(const std::string &prefix, const std::set<std::string> &keep)
{
    for (auto it = m_ports.begin(); it != m_ports.end();) {
        if (!it->first.starts_with(prefix) || keep.count(it->first)) {
            ++it;
            continue;
        }
        const int source = it->second->source;
        // Its messages were all queued before this: the input's thread ends here.
        it = m_ports.erase(it);
        QMetaObject::invokeMethod(this, [this, source] { Q_EMIT sourceGone(source); }, Qt::QueuedConnection);
    }
}

void MidiInputs::onMessage(double, std::vector<unsigned char> *bytes, void *link)
{
    const auto *port = static_cast<const Port *>(link);
    const MidiMessage message = MidiMessage::decode(bytes->data(), bytes->size());
    if (message.kind == MidiMessage::Other)
        return;
    MidiInputs *owner = port->owner;
    const int source = port->source;
    QMetaObject::invokeMethod(owner, [owner, source, message] { owner->deliver(source, message); },
                              Qt::QueuedConnection);
}

void MidiInputs::deliver(int source, MidiMessage message)
{
    switch (message.kind) {
    case MidiMessage::NoteOn:
        Q_EMIT noteOn(source, message.channel, message.note, message.velocity);
        break;
    case MidiMessage::NoteOff:
        Q_EMIT noteOff(source, message.channel, message.note);
        break;
    case MidiMessage::AllNotesOff:
        Q_EMIT allNotesOff(source, message.channel);
        break;
    case MidiMessage::Other:
        break;
    }
}

std::unique_ptr<MidiSource> createSystemMidiInputs()
{
    return std::make_unique<MidiInputs>();
}
