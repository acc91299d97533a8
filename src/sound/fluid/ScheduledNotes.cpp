#include "sound/fluid/ScheduledNotes.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// How near a tick's call must lie to the note handed over for it: ticks
// keep the time they were due, so they match exactly unless one was held up
// past two note lengths and started the grid anew.
constexpr auto SameTick = 1s;
// Handed-over notes are remembered this long for their tick (longer than the
// slowest note length).
constexpr auto HandedKept = 8s;
// The output stays in its row's buffer a moment after the row's last note.
constexpr auto RowLinger = 250ms;

// The start of the block that `frame` lies in (frames before the first
// render may be negative).
std::int64_t blockOf(std::int64_t frame)
{
    const std::int64_t block = ScheduledNotes::Block;
    return (frame >= 0 ? frame : frame - block + 1) / block * block;
}

} // namespace

std::int64_t ScheduledNotes::frames(Clock::duration duration) const
{
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
    const long long half = ns >= 0 ? 500000000LL : -500000000LL;
    return (ns * m_rate + half) / 1000000000LL;
}

std::int64_t ScheduledNotes::frameHeardAt(TimePoint when) const
{
    return m_syncFrame + frames(when - m_syncHeard);
}

void ScheduledNotes::place(const Timed &timed)
{
    if (m_rowOpen && (timed.when - m_lastWhen > RowPause || timed.when < m_rowWhen))
        m_rowOpen = false;
    if (!m_rowOpen || timed.when > m_lastWhen)
        m_lastWhen = timed.when;
    // Stable for equal times: a stop and a start of one tick keep their order.
    const auto at = std::upper_bound(m_waiting.begin(), m_waiting.end(), timed.when,
                                     [](TimePoint when, const Timed &e) { return when < e.when; });
    m_waiting.insert(at, timed);
}

void ScheduledNotes::playNow(int note, int velocity)
{
    std::lock_guard lock(m_mutex);
    m_now.push_back({note, velocity});
}

void ScheduledNotes::dropOverdue(TimePoint when)
{
    std::erase_if(m_handed, [when](const Timed &h) { return h.when < when - HandedKept; });
    std::erase_if(m_waiting, [when](const Timed &w) { return w.when < when - HandedKept; });
}

void ScheduledNotes::markDone(const Timed &timed)
{
    if (!timed.ahead)
        return;
    for (Timed &h : m_handed)
        if (!h.rendered && h.when == timed.when && h.step == timed.step && h.note == timed.note
            && h.velocity == timed.velocity) {
            h.rendered = true;
            return;
        }
}

void ScheduledNotes::playAhead(TimePoint when, int note, int velocity)
{
    std::lock_guard lock(m_mutex);
    dropOverdue(when);
    const Timed timed{when, note, velocity, true, false};
    m_handed.push_back(timed);
    place(timed);
}

void ScheduledNotes::handAhead(const std::vector<Ahead> &notes)
{
    std::lock_guard lock(m_mutex);
    if (!notes.empty())
        dropOverdue(notes.front().when);
    const auto sameNote = [](const Timed &h, const Ahead &a) {
        return h.step == a.step && h.note == a.note && h.velocity == a.velocity;
    };
    const auto twinInWaiting = [this](const Timed &h) {
        return std::find_if(m_waiting.begin(), m_waiting.end(), [&h](const Timed &w) {
            return w.ahead && !w.confirmed && w.when == h.when && w.step == h.step && w.note == h.note
                && w.velocity == h.velocity;
        });
    };
    // Notes handed over before and not rendered yet: moved to their new
    // time, or taken back (but for note-offs, which stay where they were).
    std::vector<Timed> staleOffs;
    std::vector<Timed> kept;
    for (const Timed &h : m_handed) {
        if (h.confirmed || h.rendered || h.step < 0) {
            kept.push_back(h);
            continue;
        }
        const auto wanted = std::find_if(notes.begin(), notes.end(), [&](const Ahead &a) { return sameNote(h, a); });
        if (wanted != notes.end() && wanted->when == h.when) {
            kept.push_back(h);
            continue;
        }
        const auto twin = twinInWaiting(h);
        if (twin == m_waiting.end())
            continue;
        if (wanted == notes.end() && h.velocity == 0) {
            // Left in place as a plain note-off of no step.
            twin->ahead = false;
            twin->step = -1;
            staleOffs.push_back(*twin);
            continue;
        }
        m_waiting.erase(twin);
    }
    m_handed = std::move(kept);
    for (const Ahead &a : notes) {
        const bool handed = std::any_of(m_handed.begin(), m_handed.end(), [&](const Timed &h) {
            return sameNote(h, a) && (h.rendered || h.confirmed || h.when == a.when);
        });
        if (handed)
            continue;
        Timed timed{a.when, a.note, a.velocity, true, false};
        timed.step = a.step;
        // The step's sound is already at the server: its new note is not
        // played again, only kept for its tick to find.
        const bool stepRendered = std::any_of(m_handed.begin(), m_handed.end(), [&](const Timed &h) {
            return h.step == a.step && (h.rendered || h.confirmed);
        });
        if (stepRendered && a.velocity > 0) {
            timed.rendered = true;
            m_handed.push_back(timed);
            continue;
        }
        if (a.velocity > 0) {
            // A note-off left from before must not cut this note short (a
            // new start of the same note ends the old one anyway).
            for (const Timed &off : staleOffs)
                if (off.note == a.note && off.when >= a.when)
                    std::erase_if(m_waiting, [&off](const Timed &w) {
                        return !w.ahead && w.step < 0 && w.velocity == 0 && w.note == off.note && w.when == off.when;
                    });
        }
        m_handed.push_back(timed);
        place(timed);
    }
}

void ScheduledNotes::playAt(TimePoint when, int note, int velocity)
{
    std::lock_guard lock(m_mutex);
    // With several ticks handed over, the same note may wait for more than
    // one of them: the nearest in time is this tick's.
    auto handed = m_handed.end();
    for (auto h = m_handed.begin(); h != m_handed.end(); ++h) {
        if (h->confirmed || h->note != note || h->velocity != velocity || h->when - when >= SameTick
            || when - h->when >= SameTick)
            continue;
        const auto off = [when](const Timed &t) { return t.when > when ? t.when - when : when - t.when; };
        if (handed == m_handed.end() || off(*h) < off(*handed))
            handed = h;
    }
    if (handed != m_handed.end()) {
        handed->confirmed = true;
        for (Timed &w : m_waiting)
            if (w.ahead && !w.confirmed && w.when == handed->when && w.step == handed->step && w.note == note
                && w.velocity == velocity) {
                w.confirmed = true;
                break;
            }
        return;
    }
    place({when, note, velocity, false, false});
}

void ScheduledNotes::cancelAhead()
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_waiting, [](const Timed &w) { return w.ahead && !w.confirmed; });
    std::erase_if(m_handed, [](const Timed &h) { return !h.confirmed; });
}

void ScheduledNotes::silence()
{
    std::lock_guard lock(m_mutex);
    m_waiting.clear();
    m_handed.clear();
    m_now.clear();
    m_allOff = true;
    m_rowOpen = false;
}

void ScheduledNotes::resync()
{
    std::lock_guard lock(m_mutex);
    m_synced = false;
}

void ScheduledNotes::lostOutput()
{
    std::lock_guard lock(m_mutex);
    m_synced = false;
    m_now.clear();
}

bool ScheduledNotes::rowPlaying(TimePoint now) const
{
    std::lock_guard lock(m_mutex);
    // Only notes handed over ahead leave time for a larger buffer.
    return !m_handed.empty() && now <= m_handed.back().when + RowLinger;
}

std::int64_t ScheduledNotes::renderedFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_rendered;
}

void ScheduledNotes::startsBlock(Synth &synth)
{
    if (m_allOff) {
        m_allOff = false;
        m_mutedBlocks = 4;
    }
    // FluidSynth lets a voice that was already releasing end a few blocks
    // later, and after an outage one voice was seen to outlive the first
    // call: the blocks after Stop are cut again, and left silent.
    if (m_mutedBlocks > 0)
        synth.allSoundsOff();
    for (const Now &n : m_now) {
        if (n.velocity > 0)
            synth.noteOn(n.note, n.velocity);
        else
            synth.noteOff(n.note);
    }
    m_now.clear();

    const std::int64_t late = frames(LateLimit);
    std::size_t used = 0;
    for (; used < m_waiting.size(); ++used) {
        const Timed &e = m_waiting[used];
        if (!m_rowOpen && e.velocity == 0) {
            markDone(e);
            synth.noteOff(e.note); // no row yet to place it in
            continue;
        }
        if (!m_rowOpen) {
            // The row's first note, at the start of a block, so that the
            // row's frames do not depend on where the output's periods fall.
            // One handed over ahead is heard at its time; one played by its
            // tick alone (Play) as soon as can be, and the row follows it.
            // Either is dropped when its time is long past (the output was
            // missing when the row began), and the next one starts the row.
            const std::int64_t heard = frameHeardAt(e.when);
            if (heard < m_rendered - (e.ahead ? late : frames(RowStartLimit))) {
                markDone(e);
                continue;
            }
            m_rowOpen = true;
            m_rowWhen = e.when;
            m_rowFrame = blockOf(heard + Block - 1);
            if (!e.ahead)
                m_rowFrame = std::max(m_rendered, m_rowFrame);
            m_rowHeard = m_syncHeard
                + std::chrono::nanoseconds((m_rowFrame - m_syncFrame) * 1000000000LL / m_rate);
        }
        const std::int64_t frame = m_rowFrame + frames(e.when - m_rowWhen);
        // Each event goes in the block that starts nearest to its frame.
        if (frame >= m_rendered + Block / 2)
            break;
        markDone(e); // sounded now, or dropped as past its time
        if (e.velocity > 0 && frame < m_rendered - late)
            continue; // its time has passed (the output was lost meanwhile)
        if (e.velocity > 0)
            synth.noteOn(e.note, e.velocity);
        else
            synth.noteOff(e.note);
    }
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + std::ptrdiff_t(used));
}

void ScheduledNotes::render(Synth &synth, int count, float *left, float *right, int stride, TimePoint now,
                            Clock::duration delay)
{
    std::unique_lock lock(m_mutex);
    if (m_lastRender != TimePoint{} && now - m_lastRender > StallGap) {
        m_synced = false;
        // A key pressed and let go while the output stood still is over:
        // it does not sound now.
        for (std::size_t i = 0; i < m_now.size(); ++i) {
            if (m_now[i].velocity == 0)
                continue;
            const auto off = std::find_if(m_now.begin() + std::ptrdiff_t(i) + 1, m_now.end(),
                                          [&](const Now &n) { return n.note == m_now[i].note && n.velocity == 0; });
            if (off != m_now.end())
                m_now[i].velocity = -1; // dropped below
        }
        std::erase_if(m_now, [](const Now &n) { return n.velocity < 0; });
    }
    // The output says when this sound will be heard: a clock that strayed
    // from that (a stream that started late, a server that skipped ahead) is
    // taken anew.
    const TimePoint expected = m_syncHeard + std::chrono::nanoseconds((m_rendered - m_syncFrame) * 1000000000LL / m_rate);
    if (m_synced && (now + delay - expected > ClockSlip || expected - (now + delay) > ClockSlip))
        m_synced = false;
    m_lastRender = now;
    if (!m_synced) {
        m_synced = true;
        m_syncFrame = m_rendered;
        m_syncHeard = now + delay;
        // A row that was playing goes on at the time its notes were meant
        // for, keeping the frames of its notes apart as before. A row that
        // is off its time by less than RowDrift keeps its frames: a jump in
        // the rhythm would be heard, a few milliseconds between the sound
        // and the window would not (a stream's first timing corrects the
        // guess made before it by a few milliseconds, and a short underrun
        // delays what follows by as much).
        const std::int64_t onTime = blockOf(frameHeardAt(m_rowHeard) + Block / 2);
        if (m_rowOpen && std::abs(onTime - m_rowFrame) > frames(RowDrift)) {
            m_rowFrame = onTime;
            // Notes whose time passed meanwhile are not played late.
            std::erase_if(m_waiting, [this](const Timed &e) {
                const bool past = e.velocity > 0 && m_rowFrame + frames(e.when - m_rowWhen) < m_rendered;
                if (past)
                    markDone(e);
                return past;
            });
        }
    }
    int done = 0;
    while (done < count) {
        if (m_rendered % Block == 0)
            startsBlock(synth);
        const int chunk = std::min<int>(count - done, Block - int(m_rendered % Block));
        float *l = left + std::ptrdiff_t(done) * stride;
        float *r = right + std::ptrdiff_t(done) * stride;
        lock.unlock();
        synth.write(chunk, l, r, stride);
        lock.lock();
        if (m_mutedBlocks > 0) {
            for (int i = 0; i < chunk; ++i)
                l[std::ptrdiff_t(i) * stride] = r[std::ptrdiff_t(i) * stride] = 0.0f;
            if ((m_rendered + chunk) % Block == 0)
                --m_mutedBlocks;
        }
        done += chunk;
        m_rendered += chunk;
    }
}
