#include "midi/MidiInputs.h"

#include "midi/JackPresence.h"
#include "midi/RtMidiLibrary.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>

// One opened port: the library's input, and what its callback needs to know.
struct MidiInputs::Port
{
    const RtMidiLibrary *rtmidi = nullptr;
    MidiInputs *owner = nullptr;
    int source = 0;
    RtMidiInPtr in = nullptr;

    Port() = default;
    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;
    ~Port()
    {
        if (!in)
            return;
        // Closing first stops the input's thread: freeing frees the
        // callback's data before the input itself.
        rtmidi->rtmidi_close_port(in);
        rtmidi->rtmidi_in_free(in);
    }
};

namespace {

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
    std::string problem;
    m_rtmidi = RtMidiLibrary::get(&problem);
    if (!m_rtmidi)
        std::cerr << "MIDI keyboards cannot be heard: " << problem
                  << " (the librtmidi6 package provides it)" << std::endl;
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
    if (m_alsaLister)
        m_rtmidi->rtmidi_in_free(m_alsaLister);
    m_jack.reset();
}

void MidiInputs::scan()
{
    if (!m_rtmidi)
        return;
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
        RtMidiInPtr lister = m_rtmidi->rtmidi_in_create(RTMIDI_API_LINUX_ALSA, ClientName, 100);
        if (!lister->ok) {
            // ALSA has said why on stderr; once is enough.
            m_rtmidi->rtmidi_in_free(lister);
            m_alsaFailed = true;
            return;
        }
        m_alsaLister = lister;
    }
    sync(RTMIDI_API_LINUX_ALSA, "alsa:", portNames(m_alsaLister));
}

std::vector<std::string> MidiInputs::portNames(RtMidiInPtr in) const
{
    std::vector<std::string> names;
    const unsigned count = m_rtmidi->rtmidi_get_port_count(in);
    for (unsigned i = 0; i < count; ++i) {
        int length = 0;
        if (m_rtmidi->rtmidi_get_port_name(in, i, nullptr, &length) < 0 || length <= 0)
            continue;
        std::string name(size_t(length), '\0');
        m_rtmidi->rtmidi_get_port_name(in, i, name.data(), &length);
        name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
        names.push_back(name);
    }
    return names;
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
        sync(RTMIDI_API_UNIX_JACK, "jack:", {});
        m_jack->disconnect();
        if (!m_jack->connect(ClientName))
            return;
    }
    sync(RTMIDI_API_UNIX_JACK, "jack:", m_jack->midiSources());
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
    port->rtmidi = m_rtmidi;
    port->in = m_rtmidi->rtmidi_in_create(static_cast<RtMidiApi>(api), ClientName, 100);
    if (!port->in->ok) {
        m_failed.insert(key);
        return;
    }
    // The library opens a port by its place in the list, which may have
    // changed since the list was read.
    const std::vector<std::string> names = portNames(port->in);
    const auto place = std::find(names.begin(), names.end(), name);
    if (place == names.end())
        return; // gone meanwhile
    port->owner = this;
    port->source = ++m_nextSource;
    m_rtmidi->rtmidi_in_ignore_types(port->in, true, true, true);
    m_rtmidi->rtmidi_in_set_callback(port->in, &MidiInputs::onMessage, port.get());
    m_rtmidi->rtmidi_open_port(port->in, unsigned(place - names.begin()), PortName);
    if (!port->in->ok) {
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

void MidiInputs::onMessage(double, const unsigned char *bytes, size_t size, void *link)
{
    const auto *port = static_cast<const Port *>(link);
    const MidiMessage message = MidiMessage::decode(bytes, size);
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
