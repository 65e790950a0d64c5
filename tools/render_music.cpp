// Renders one of the game's songs: reads its score, written as text (data/music/*.song, the format
// is in data/music/README.md), plays it through FluidSynth with a General MIDI SoundFont, levels it
// to sit under the effects, and writes it as Ogg Vorbis.
//
//   render_music SOUNDFONT SONG.song OUT.ogg [--wav OUT.wav]
#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Storage.hpp"

namespace {

// The synth, the event times, the compressor and both encoders share this rate, so a frame index
// means the same moment at each stage.
constexpr int RATE = 44100;
// At tempo 120 an eighth lasts 0.25 s, so a bar lasts 2 s.
constexpr int STEPS_PER_BAR = 8;  // every pattern token is an eighth note
// Channels count from 0 here, so this is General MIDI's percussion channel 10. DeclareInstrument
// steps over it when it hands out the melodic channels.
constexpr int DRUM_CHANNEL = 9;
// A song's loudest moment peaks at PEAK_LIMIT and its body sits near TARGET_RMS, well under the
// effects, so the two together stay clear of full scale.
constexpr float PEAK_LIMIT = 0.42f;
// PEAK_LIMIT wins when the two disagree: a song whose peak is more than about 7.2 times its RMS
// (0.42 / 0.058) ends up quieter than this.
constexpr float TARGET_RMS = 0.058f;
constexpr double TAIL_SECONDS = 2.0;  // the last notes ring out, then fade to silence
// Shorter than the tail, so the last notes ring at full level for 0.8 s after the final bar before
// the fade begins.
constexpr double FADE_OUT_SECONDS = 1.2;
constexpr double FADE_IN_SECONDS = 0.004;

// Thrown for bad input and failed output alike, and caught in main, which prints the message as it
// stands. The thrower therefore puts in the file, and the line where it is known.
struct Fault {
    std::string message;
};

// The defaults stand for whatever settings the song's line leaves out. Values read from a song are
// whole numbers from 0 to 127, the range of a MIDI data byte.
struct Instrument {
    int channel = 0;
    int program = 0;
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    // The starting point for each note; the token's accent, the style's own offset and a random -6
    // to 6 are added to it.
    int velocity = 80;
    int octave = 4;  // where its chord tones start
};

struct Chord {
    int root = 0;  // pitch class
    // Semitones above the root, rising from 0. PlayDegree picks tones by position, so the order
    // matters: index 1 serves as the third and index 3 as the seventh.
    std::vector<int> intervals;
};

struct Part {
    std::string instrument;
    std::string style;  // chord, bass, arp, notes, drums
    // One token per eighth note. The list repeats from its start until the section is full.
    std::vector<std::string> tokens;
};

struct Event {
    // Counted from the start of the song, not of the section.
    long frame = 0;
    int channel = 0;
    int key = 0;
    int velocity = 0;  // 0: note off
};

// Filled by Reader one line at a time, then only read by Arranger and the encoder. ReadScore makes
// sure that each name in the form has a section.
struct Score {
    std::string file;
    std::string title, artist;
    double tempo = 100;
    // The share of an eighth by which every second eighth is delayed; 0 plays straight.
    double swing = 0;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, std::vector<std::vector<Chord>>> sections;  // bars, each one or two chords
    std::vector<std::string> form;
    // Parts by section; the part for "*" plays in every section that has none of its own.
    std::map<std::string, std::map<std::string, Part>> parts;
};

// A bar line is dropped only when it stands alone: "E5 | G5" gives two words, while "E5|G5" stays
// one.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        if (w != "|") out.push_back(w);
    return out;
}

std::string Trim(const std::string& s) {
    // Carriage returns count as blanks, so a file with Windows line ends reads the same. A blank
    // string gives npos, which must be tested before substr.
    std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// "C", "F#", "Bb" at `at` -> semitone 0..11, moving `at` past it; -1 when there is no note letter.
int PitchClass(const std::string& s, std::size_t& at) {
    // The letters start at A but semitones count from C, which is why the table starts at 9.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (at >= s.size() || s[at] < 'A' || s[at] > 'G') return -1;
    int pc = base[s[at] - 'A'];
    ++at;
    if (at < s.size() && s[at] == '#') {
        pc += 1;
        ++at;
    } else if (at < s.size() && s[at] == 'b') {
        // Adding 11 and wrapping at 12 lowers by one without going negative: Bb is 11 + 11 = 22,
        // which wraps to 10.
        pc += 11;
        ++at;
    }
    return pc % 12;
}

// "E5", "F#4", "Bb3" -> MIDI note number (C4 = 60).
std::optional<int> NoteNumber(const std::string& s) {
    std::size_t at = 0;
    int pc = PitchClass(s, at);
    // Exactly one digit must be left after the pitch, so "E" and "E55" are refused. Stopping at 8
    // keeps the result at 119 or below, inside MIDI's 127.
    if (pc < 0 || at + 1 != s.size() || s[at] < '0' || s[at] > '8') return std::nullopt;
    // E5 gives (5 + 1) * 12 + 4 = 76.
    return (s[at] - '0' + 1) * 12 + pc;
}

std::optional<Chord> ParseChord(const std::string& s) {
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},           {"7", {0, 4, 7, 10}},   {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},     {"sus2", {0, 2, 7}},        {"sus4", {0, 5, 7}},    {"add9", {0, 4, 7, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}, {"6", {0, 4, 7, 9}},   {"m6", {0, 3, 7, 9}},
        {"7sus4", {0, 5, 7, 10}},  {"dim", {0, 3, 6}},
    };
    std::size_t at = 0;
    Chord c;
    c.root = PitchClass(s, at);
    if (c.root < 0) return std::nullopt;
    // All the text after the root must match a quality. "F#m7" has root 6 and looks up "m7"; a
    // bare "C" looks up the empty name, a major triad. An unknown ending is refused rather than
    // taken as major.
    auto q = qualities.find(s.substr(at));
    if (q == qualities.end()) return std::nullopt;
    c.intervals = q->second;
    return c;
}

// Applies each line to the score as it comes, so an instrument must be declared before a play line
// uses it, while sections and the form may come in either order. It keeps a reference, so the
// Score must outlive it.
class Reader {
public:
    explicit Reader(Score& score) : s_(score) {}

    void Line(const std::string& raw, int number) {
        // Kept so that a Fail from any helper below can name the line being read.
        line_ = number;
        // A comment starts with '#' at the start of a line or after a space; F#4 is a note.
        std::size_t hash = raw.rfind('#', 0) == 0 ? 0 : raw.find(" #");
        // Without a comment, hash is npos and substr keeps the whole line.
        std::string text = Trim(raw.substr(0, hash));
        if (text.empty()) return;
        std::size_t colon = text.find(':');
        std::vector<std::string> head = Words(text.substr(0, colon));
        std::string rest = colon == std::string::npos ? "" : Trim(text.substr(colon + 1));
        // A line such as ": text" has no words before the colon. Taking the whole text as the key
        // then matches no keyword, so the line is reported instead of reading head[0] from an
        // empty list.
        const std::string& key = head.empty() ? text : head[0];
        if (key == "title") s_.title = rest;
        else if (key == "artist") s_.artist = rest;
        else if (key == "tempo") s_.tempo = Number(rest, 40, 220);
        else if (key == "swing") s_.swing = Number(rest, 0, 0.33);
        else if (key == "instrument" || key == "drums") DeclareInstrument(key == "drums", head, rest);
        else if (key == "section" && head.size() == 2) Section(head[1], rest);
        else if (key == "form") s_.form = Words(rest);
        else if (key == "play" && (head.size() == 2 || head.size() == 3)) Play(head, rest);
        else Fail("this line is not understood: '" + text + "'");
    }

    // Being noreturn, it lets callers carry on as if the check had passed. After the last line is
    // read, line_ stays there, so faults of the whole song name the last line.
    [[noreturn]] void Fail(const std::string& what) const {
        throw Fault{s_.file + ":" + std::to_string(line_) + ": " + what};
    }

private:
    double Number(const std::string& text, double low, double high) const {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it can't use, so the end must be the terminator:
        // "100bpm" is refused. Empty text needs its own test, since it would otherwise pass as 0.
        if (text.empty() || *end != '\0' || v < low || v > high)
            Fail("'" + text + "' is not a number from " + std::to_string(low) + " to " + std::to_string(high));
        return v;
    }

    // instrument NAME: program=12 volume=100 pan=40 reverb=50 chorus=0 velocity=80 octave=5
    void DeclareInstrument(bool drums, const std::vector<std::string>& head, const std::string& rest) {
        if (head.size() != 2) Fail("an instrument needs one name");
        Instrument in;
        in.channel = drums ? DRUM_CHANNEL : nextChannel_++;
        // The ninth melodic instrument takes channel 8 and moves the counter to 9, which is
        // skipped to 10. That leaves 15 melodic channels, and a sixteenth instrument would get 16
        // and fail below.
        if (nextChannel_ == DRUM_CHANNEL) ++nextChannel_;
        if (in.channel > 15) Fail("too many instruments");
        for (const std::string& w : Words(rest)) {
            std::size_t eq = w.find('=');
            if (eq == std::string::npos) Fail("'" + w + "' is not a setting (name=value)");
            std::string name = w.substr(0, eq);
            // Fractions are cut off, so 64.9 is stored as 64.
            int v = static_cast<int>(Number(w.substr(eq + 1), 0, 127));
            if (name == "program") in.program = v;
            else if (name == "volume") in.volume = v;
            else if (name == "pan") in.pan = v;
            else if (name == "reverb") in.reverb = v;
            else if (name == "chorus") in.chorus = v;
            else if (name == "velocity") in.velocity = v;
            else if (name == "octave") in.octave = std::clamp(v, 1, 7);
            else Fail("unknown instrument setting '" + name + "'");
        }
        s_.instruments[head[1]] = in;
    }

    // section A: Cmaj7 Am7 Dm7,G7  (a comma splits a bar between two chords)
    void Section(const std::string& name, const std::string& rest) {
        std::vector<std::vector<Chord>> bars;
        for (const std::string& bar : Words(rest)) {
            std::vector<Chord> chords;
            // "Dm7,G7" becomes two chords, one for each half of the bar. An empty name before a
            // comma is not a chord and fails.
            std::stringstream in(bar);
            for (std::string c; std::getline(in, c, ',');) {
                auto chord = ParseChord(c);
                if (!chord) Fail("'" + c + "' is not a chord this reader knows");
                chords.push_back(*chord);
            }
            if (chords.empty() || chords.size() > 2) Fail("a bar holds one or two chords");
            bars.push_back(chords);
        }
        if (bars.empty()) Fail("section " + name + " has no bars");
        // A section written twice keeps its later version. It is never stored empty, which ChordAt
        // relies on when it divides by the number of bars.
        s_.sections[name] = bars;
    }

    // play NAME [SECTION]: STYLE tokens...
    void Play(const std::vector<std::string>& head, const std::string& rest) {
        std::vector<std::string> words = Words(rest);
        if (words.size() < 2) Fail("a part needs a style and at least one token");
        static const std::vector<std::string> styles = {"chord", "bass", "arp", "notes", "drums"};
        if (std::find(styles.begin(), styles.end(), words[0]) == styles.end()) Fail("unknown style '" + words[0] + "'");
        // This check is what lets PlayPart look the instrument up with at() without failing.
        if (!s_.instruments.count(head[1])) Fail("instrument '" + head[1] + "' is not declared above");
        Part part{head[1], words[0], {words.begin() + 1, words.end()}};
        std::string section = head.size() == 3 ? head[2] : "*";
        // Keyed by section and then instrument, so an instrument has one part per section and a
        // later play line replaces an earlier one.
        s_.parts[section][head[1]] = part;
    }

    Score& s_;
    int line_ = 0;
    int nextChannel_ = 0;
};

Score ReadScore(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw Fault{file + ": cannot be read"};
    Score score;
    score.file = file;
    Reader reader(score);
    int number = 0;
    for (std::string line; std::getline(in, line);) reader.Line(line, ++number);
    // Checks of the whole song wait until every line is read, so the order of the lines doesn't
    // matter to them.
    if (score.title.empty() || score.artist.empty()) reader.Fail("a song needs a title and an artist");
    if (score.form.empty()) reader.Fail("a song needs a form");
    for (const std::string& name : score.form)
        if (!score.sections.count(name)) reader.Fail("the form names section '" + name + "', which is not written");
    return score;
}

// Turns a score into timed note events.
class Arranger {
public:
    // Seeding from the title makes the random shifts repeat from run to run with the same standard
    // library. All draws share one generator in playing order, so adding a note changes the shifts
    // of those after it.
    explicit Arranger(const Score& score) : s_(score), random_(std::hash<std::string>{}(score.title)) {}

    // Meant to be called once per Arranger, since events_ is added to and never cleared. endFrame
    // receives the end of the last bar, without the tail.
    std::vector<Event> Arrange(long& endFrame) {
        // The bar where the current section starts. With A of 4 bars and B of 8, the form A B A
        // starts its sections at bars 0, 4 and 12.
        long bar = 0;
        for (const std::string& name : s_.form) {
            const auto& bars = s_.sections.at(name);
            for (const auto& [instrument, part] : PartsFor(name)) PlayPart(part, bars, bar);
            bar += static_cast<long>(bars.size());
        }
        endFrame = StepFrame(bar * STEPS_PER_BAR, false);
        // Parts are added one after another, so events are out of time order until this sort, and
        // Render needs them in order. If a key is released and struck in the same frame, the
        // release must go first or it would cut off the new note.
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return a.frame != b.frame ? a.frame < b.frame : a.velocity < b.velocity;  // offs first
        });
        return events_;
    }

private:
    std::map<std::string, Part> PartsFor(const std::string& section) const {
        std::map<std::string, Part> out;
        if (auto all = s_.parts.find("*"); all != s_.parts.end()) out = all->second;
        // The override works per instrument: a bass part written for section B replaces only the
        // bass of "*", and the other instruments keep their "*" parts there.
        if (auto own = s_.parts.find(section); own != s_.parts.end())
            for (const auto& [name, part] : own->second) out[name] = part;
        return out;
    }

    long StepFrame(long step, bool humanise) {
        // The tempo counts quarter notes per minute, so an eighth is 30 / tempo seconds: 0.3 s at
        // tempo 100.
        double eighth = 30.0 / s_.tempo;
        double t = static_cast<double>(step) * eighth;
        // At tempo 100 with swing 0.2, step 3 moves from 0.9 s to 0.96 s. Even steps stay put, so
        // bar lines don't move.
        if (step % 2 == 1) t += s_.swing * eighth;
        // The shift only goes later, by up to 6 ms, so step 0 can't land before the song starts.
        if (humanise) t += std::uniform_real_distribution<double>(0, 0.006)(random_);
        return static_cast<long>(t * RATE);
    }

    const Chord& ChordAt(const std::vector<std::vector<Chord>>& bars, long stepInSection) const {
        const auto& bar = bars[static_cast<std::size_t>(stepInSection / STEPS_PER_BAR) % bars.size()];
        // Steps 4 to 7 of a bar take its second chord. In a bar with a single chord, the min below
        // brings the index back to 0.
        std::size_t half = (stepInSection % STEPS_PER_BAR) >= STEPS_PER_BAR / 2 ? 1 : 0;
        return bar[std::min(half, bar.size() - 1)];
    }

    void Note(const Instrument& in, int key, long fromStep, long steps, int accent) {
        // Keys outside MIDI's range are dropped without a fault. High arpeggios can get there:
        // octave 7, root B, step 9 of a triad is 107 + 31 = 138.
        if (key < 0 || key > 127) return;
        // The lower bound is 1 because velocity 0 marks a note off in Event.
        int v = std::clamp(in.velocity + accent + std::uniform_int_distribution<int>(-6, 6)(random_), 1, 127);
        long on = StepFrame(fromStep, true);
        // The note is released 10 ms before its last step ends, so the same key can be struck
        // again on the next step. The max keeps the release after the start.
        long off = std::max(on + 1, StepFrame(fromStep + steps, false) - RATE / 100);
        events_.push_back({on, in.channel, key, v});
        events_.push_back({off, in.channel, key, 0});
    }

    // How many steps a token at i lasts: itself and the holds ('-') after it.
    static long Length(const std::vector<std::string>& tokens, std::size_t i, long limit) {
        // Looking ahead wraps to the start of the pattern, so a leading "-" lengthens the last
        // note of the pass before. "E5 - - G5" gives E5 three steps. The limit is what is left of
        // the section, so no hold crosses into the next.
        long n = 1;
        while (n < limit && tokens[(i + static_cast<std::size_t>(n)) % tokens.size()] == "-") ++n;
        return n;
    }

    // Lays the pattern over the whole section, starting afresh each time and cutting it at the
    // end: 16 tokens over 6 bars, 48 steps, play three times.
    void PlayPart(const Part& part, const std::vector<std::vector<Chord>>& bars, long firstBar) {
        const Instrument& in = s_.instruments.at(part.instrument);
        const long steps = static_cast<long>(bars.size()) * STEPS_PER_BAR;
        const std::vector<std::string>& t = part.tokens;
        for (long k = 0; k < steps; ++k) {
            // A copy, because the accent mark is taken off before the token is looked up: "F#4!"
            // becomes "F#4" with accent 14.
            std::string token = t[static_cast<std::size_t>(k) % t.size()];
            // Holds were already counted in the length of the note before them, and "." is a rest.
            if (token == "-" || token == ".") continue;
            int accent = 0;
            if (token.back() == '!') accent = 14, token.pop_back();
            else if (token.back() == '_') accent = -18, token.pop_back();
            long length = Length(t, static_cast<std::size_t>(k) % t.size(), steps - k);
            long at = firstBar * STEPS_PER_BAR + k;
            // Chosen where the note starts, so a note held past the middle of the bar keeps its
            // first chord.
            const Chord& chord = ChordAt(bars, k);
            if (part.style == "notes") PlayNote(in, token, at, length, accent);
            else if (part.style == "drums") PlayDrums(in, token, at, accent);
            else if (part.style == "chord") PlayChord(in, chord, at, length, accent);
            else PlayDegree(in, chord, token, at, length, accent, part.style == "bass");
        }
    }

    void PlayNote(const Instrument& in, const std::string& token, long at, long length, int accent) {
        auto key = NoteNumber(token);
        // Notes are parsed while playing, not while reading, so the message has the file but no
        // line number.
        if (!key) throw Fault{s_.file + ": '" + token + "' is not a note (like E5, F#4 or Bb3)"};
        Note(in, *key, at, length, accent);
    }

    // A chord voiced close above the instrument's octave, its root always lowest.
    void PlayChord(const Instrument& in, const Chord& chord, long at, long length, int accent) {
        // For Dm7 at octave 4 the base is 62 and the keys are 62, 65, 69 and 72. The token's text
        // isn't used in this style: anything but a hold or a rest strikes the chord.
        int base = (in.octave + 1) * 12 + chord.root;
        for (int interval : chord.intervals) Note(in, base + interval, at, length, accent - 8);
    }

    // Bass: R root, 3 third, 5 fifth, 7 seventh, 8 octave. Arp: 1..9 walk up the chord's tones.
    void PlayDegree(const Instrument& in, const Chord& chord, const std::string& token, long at, long length, int accent,
                    bool bass) {
        int base = (in.octave + 1) * 12 + chord.root;
        if (bass) {
            // Negative values are markers, not intervals: those two steps depend on the chord and
            // are looked up below.
            static const std::map<std::string, int> degree = {{"R", 0}, {"3", -1}, {"5", 7}, {"7", -2}, {"8", 12}};
            auto d = degree.find(token);
            if (d == degree.end()) throw Fault{s_.file + ": '" + token + "' is not a bass step (R 3 5 7 8)"};
            int interval = d->second;
            // In a suspended chord this tone is the second or fourth, so step 3 gives 5 semitones
            // over a sus4.
            if (interval == -1) interval = chord.intervals.size() > 1 ? chord.intervals[1] : 4;
            // A triad has no fourth tone, so step 7 falls back to 10 semitones, a minor seventh.
            // Over Cmaj7 it is 11.
            if (interval == -2) interval = chord.intervals.size() > 3 ? chord.intervals[3] : 10;
            Note(in, base + interval, at, length, accent);
            return;
        }
        int index = token.size() == 1 ? token[0] - '1' : -1;
        if (index < 0 || index > 8) throw Fault{s_.file + ": '" + token + "' is not an arpeggio step (1 to 9)"};
        const auto& iv = chord.intervals;
        // Past the chord's last tone the walk starts again an octave up. Step 5 on a C triad has
        // index 4: tone 4 % 3 = 1 is 4 semitones, plus 12, which makes 16.
        int tone = iv[static_cast<std::size_t>(index) % iv.size()] + 12 * (index / static_cast<int>(iv.size()));
        Note(in, base + tone, at, length, accent);
    }

    // k kick, s side stick, h closed hat, o open hat, t shaker, b tambourine, w wood block;
    // several letters strike together.
    void PlayDrums(const Instrument& in, const std::string& token, long at, int accent) {
        // These are General MIDI percussion keys, where the key picks the drum rather than a
        // pitch.
        static const std::map<char, int> kit = {{'k', 36}, {'s', 37}, {'h', 42}, {'o', 46},
                                                {'t', 70}, {'b', 54}, {'w', 76}};
        for (char c : token) {
            auto d = kit.find(c);
            if (d == kit.end()) throw Fault{s_.file + ": '" + token + "' is not a drum stroke (k s h o t b w)"};
            // A stroke lasts one step whatever holds follow it. Each letter draws its own small
            // delay and velocity, so "kh" doesn't land in exactly the same frame. Closed hat and
            // shaker are 12 softer.
            Note(in, d->second, at, 1, accent + (c == 'h' || c == 't' ? -12 : 0));
        }
    }

    const Score& s_;
    std::mt19937 random_;
    std::vector<Event> events_;
};

struct Stereo {
    std::vector<float> left, right;
};

Stereo Render(const Score& score, const std::string& soundFont) {
    long endFrame = 0;
    std::vector<Event> events = Arranger(score).Arrange(endFrame);
    // Silences the library's information and debug messages; warnings and errors still appear.
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    // The settings must be in place before the synth is created from them.
    fluid_settings_setnum(settings, "synth.sample-rate", RATE);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.7);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.5);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        throw Fault{soundFont + ": the SoundFont cannot be loaded"};
    }
    for (const auto& [name, in] : score.instruments) {
        // The drum channel gets no program change, so a program setting on a drums line has no
        // effect.
        if (in.channel != DRUM_CHANNEL) fluid_synth_program_change(synth, in.channel, in.program);
        // Standard MIDI controllers: 7 is volume, 10 pan, 91 reverb send and 93 chorus send.
        fluid_synth_cc(synth, in.channel, 7, in.volume);
        fluid_synth_cc(synth, in.channel, 10, in.pan);
        fluid_synth_cc(synth, in.channel, 91, in.reverb);
        fluid_synth_cc(synth, in.channel, 93, in.chorus);
    }
    const long total = endFrame + static_cast<long>(TAIL_SECONDS * RATE);
    Stereo out{std::vector<float>(static_cast<std::size_t>(total)), std::vector<float>(static_cast<std::size_t>(total))};
    long done = 0;
    std::size_t next = 0;
    // Sends the events that are due, then renders up to the next one, so each takes effect at its
    // own frame rather than at a block boundary.
    while (done < total) {
        while (next < events.size() && events[next].frame <= done) {
            const Event& e = events[next++];
            if (e.frame >= endFrame && e.velocity > 0) continue;
            if (e.velocity > 0) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(synth, e.channel, e.key);
        }
        // At least one frame, so the loop moves on. With done at 1000 and the next event at 3000
        // it renders 2000 frames; longer gaps go in blocks of 4096.
        long until = next < events.size() ? std::min(total, std::max(done + 1, events[next].frame)) : total;
        int n = static_cast<int>(std::min<long>(until - done, 4096));
        fluid_synth_write_float(synth, n, out.left.data() + done, 0, 1, out.right.data() + done, 0, 1);
        done += n;
    }
    // The synth uses the settings, so it has to go first.
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

// Evens out the mallets' sharp attacks so the songs can share one loudness without one of them
// peaking far above the rest: a gentle compressor (3:1 above a threshold tied to the song's own
// level, a 1 ms attack and a 200 ms release).
void Compress(Stereo& s) {
    const std::size_t n = s.left.size();
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
    // Twice the RMS over both channels, so the threshold follows the song's own loudness. The max
    // avoids dividing by zero for an empty song.
    const float threshold = 2.0f * static_cast<float>(std::sqrt(sum / double(2 * std::max<std::size_t>(n, 1))));
    // The share of the remaining distance the envelope covers per frame: about 0.022 when rising
    // and 0.00011 when falling.
    const float attack = 1.0f - std::exp(-1.0f / (0.001f * RATE));
    const float release = 1.0f - std::exp(-1.0f / (0.2f * RATE));
    float envelope = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The louder channel sets one gain for both, so the stereo balance doesn't shift as the
        // gain moves.
        float level = std::max(std::fabs(s.left[i]), std::fabs(s.right[i]));
        envelope += (level > envelope ? attack : release) * (level - envelope);
        // Quiet passages are left alone, and so is a silent song, whose threshold is 0.
        if (envelope <= threshold || threshold <= 0) continue;
        // An envelope at 8 times the threshold gets a gain of 8^(-2/3) = 1/4 and comes out at
        // twice the threshold: 18 dB over becomes 6 dB.
        float gain = std::pow(threshold / envelope, 1.0f - 1.0f / 3.0f);
        s.left[i] *= gain;
        s.right[i] *= gain;
    }
}

// Levels the song, fades its very start and its tail, so it starts and ends on silence (no click
// when the next song follows or the same one comes round again).
void Level(Stereo& s) {
    // Must come before measuring, since it changes both the RMS and the peak.
    Compress(s);
    const std::size_t n = s.left.size();
    double sum = 0;
    float peak = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
        peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
    }
    double rms = std::sqrt(sum / double(2 * std::max<std::size_t>(n, 1)));
    float gain = rms > 0 ? static_cast<float>(TARGET_RMS / rms) : 1.0f;
    // With RMS 0.1 and peak 0.9 the gain would be 0.58 and the peak 0.52, so the gain drops to
    // 0.42 / 0.9 = 0.467.
    if (peak * gain > PEAK_LIMIT) gain = PEAK_LIMIT / peak;
    const std::size_t fadeIn = static_cast<std::size_t>(FADE_IN_SECONDS * RATE);
    // Limited to the song's length, because n - fadeOut below is unsigned and would wrap.
    const std::size_t fadeOut = std::min(n, static_cast<std::size_t>(FADE_OUT_SECONDS * RATE));
    for (std::size_t i = 0; i < n; ++i) {
        float g = gain;
        if (i < fadeIn) g *= static_cast<float>(i) / static_cast<float>(fadeIn);
        if (i >= n - fadeOut) {
            // Reaches exactly 0 on the last frame; squaring it makes the level drop faster at
            // first and settle gently.
            float x = static_cast<float>(n - 1 - i) / static_cast<float>(fadeOut);
            g *= x * x;
        }
        s.left[i] *= g;
        s.right[i] *= g;
    }
}

// The whole file is made in memory and written in one go (Storage::WriteAtomic): a killed run or a
// full disk leaves the old song or none, never a cut one the build would take as up to date.
std::string EncodeOgg(const Stereo& s, const Score& score) {
    std::string out;
    // libogg keeps a page's header and body in separate buffers, and they must be written in this
    // order.
    auto put = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, RATE, 0.3f) != 0) throw Fault{"the Vorbis encoder refused its settings"};
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", score.title.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", score.artist.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    // A Vorbis stream starts with these three packets, in this order, before any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the headers out even if a page isn't full, so the audio starts on a fresh
    // page as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) put(page);
    const std::size_t n = s.left.size();
    std::size_t at = 0;
    bool eos = false;
    while (!eos) {
        const int chunk = static_cast<int>(std::min<std::size_t>(4096, n - at));
        if (chunk == 0) {
            // Writing 0 frames tells the encoder the input has ended, so it can finish its last
            // blocks and mark the final packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, chunk);
            std::copy_n(s.left.begin() + static_cast<std::ptrdiff_t>(at), chunk, buffer[0]);
            std::copy_n(s.right.begin() + static_cast<std::ptrdiff_t>(at), chunk, buffer[1]);
            vorbis_analysis_wrote(&vd, chunk);
            at += static_cast<std::size_t>(chunk);
        }
        // The encoder works in blocks of its own size, so one chunk may give several blocks or
        // none.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    put(page);
                    eos = ogg_page_eos(&page) != 0;
                }
            }
        }
        if (chunk == 0 && !eos) eos = true;  // the encoder has nothing further to give
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::string EncodeWav(const Stereo& s) {
    std::string out;
    // WAV fields are little-endian and these copy the machine's own byte order, so they rely on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(s.left.size() * 4);
    out.reserve(44 + bytes);
    out.append("RIFF", 4);
    // The size of all that follows this field: the 44-byte header less its first 8 bytes, plus the
    // samples.
    u32(36 + bytes);
    out.append("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM, followed by two channels, the rate, bytes per second, 4 bytes per
    // frame and 16 bits per sample.
    u16(1);
    u16(2);
    u32(RATE);
    u32(RATE * 4);
    u16(4);
    u16(16);
    out.append("data", 4);
    u32(bytes);
    // Left and right alternate. Clamping before scaling keeps a sample over full scale from
    // wrapping to the opposite sign; 0.42 becomes 13762.
    for (std::size_t i = 0; i < s.left.size(); ++i)
        for (float v : {s.left[i], s.right[i]}) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return out;
}

void Write(const std::string& path, const std::string& bytes) {
    if (!pobbin::Storage::WriteAtomic(path, bytes)) throw Fault{path + ": cannot be written"};
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, while a fault in the song or its output exits with 1.
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--wav")) {
        std::fprintf(stderr, "usage: render_music SOUNDFONT SONG.song OUT.ogg [--wav OUT.wav]\n");
        return 2;
    }
    try {
        Score score = ReadScore(argv[2]);
        Stereo song = Render(score, argv[1]);
        // Done once, in place, before either file is encoded, so the Ogg and the WAV carry the
        // same levels.
        Level(song);
        Write(argv[3], EncodeOgg(song, score));
        if (argc == 6) Write(argv[5], EncodeWav(song));
        // The length printed includes the two-second tail.
        std::printf("render_music: %s (%.1f s)\n", argv[3], static_cast<double>(song.left.size()) / RATE);
    } catch (const Fault& f) {
        std::fprintf(stderr, "render_music: %s\n", f.message.c_str());
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
