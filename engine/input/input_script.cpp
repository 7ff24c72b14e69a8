/*
 * Converts input scripts between text and a list of timed events. load() reads a whole file and
 * hands it to parse(), which cuts it into lines, splits each into words and picks the event kind
 * from the second word; the first bad line ends the parse with an InputScriptError. formatLine()
 * goes the other way for a single event and is shared by serialise() and the recorder, so a change
 * to the syntax has to be made in both parse() and formatLine().
 */
#include "engine/input/input_script.hpp"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/util/parse_number.hpp"

namespace engine {

namespace {

constexpr const char* kActions = "down, up, tap, drag, focus, background or foreground";

// The words are views into the given line and must not outlive its text. Runs of blanks count as
// one separator, and a blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Scripts may write a '+' on numbers.
template <class T>
bool readNumber(std::string_view word, T& out) {
    // Only one sign is dropped, so \"+1.5\" is read as \"1.5\". When the rest does not parse, out
    // keeps its old value.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    const std::optional<T> n = parseNumber<T>(word);
    if (n)
        out = *n;
    return n.has_value();
}

std::string scriptControlList() {
    std::string out;
    for (Control c : kScriptControls) {
        if (!out.empty())
            out += ' ';
        out += controlName(c);
    }
    return out;
}

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    // With <=, text that ends in a newline gets one more, empty pass, which is skipped below. The
    // last line sets pos to size + 1, which ends the loop: for \"a\\nb\" pos goes 0, 2, 4.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        // Comments are cut from a second view; raw stays whole so that an error can quote the line
        // as written.
        std::string_view body = raw;
        if (const auto hash = body.find('#'); hash != std::string_view::npos)
            body = body.substr(0, hash);
        const auto w = words(body);
        if (w.empty())
            continue;

        // Throws on every call, so the code after a failed check may rely on it, as the read of
        // w[1] relies on the size check before it.
        auto fail = [&](const std::string& problem) {
            throw InputScriptError(std::string(sourceName), lineNo, std::string(raw), problem);
        };

        InputScriptEvent e;
        if (!readNumber(w[0], e.seconds))
            fail(fmt::format("'{}' is not a time in seconds", w[0]));
        if (e.seconds < 0.0)
            fail("a time cannot be negative");
        if (w.size() < 2)
            fail(fmt::format("expected {} after the time", kActions));
        const std::string_view verb = w[1];
        if (verb == "focus") {
            if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained"))
                fail("expected focus lost or focus gained");
            e.kind = InputScriptEvent::Kind::App;
            e.app = w[2] == "lost" ? AppEvent::FocusLost : AppEvent::FocusGained;
        } else if (verb == "background" || verb == "foreground") {
            if (w.size() != 2)
                fail(fmt::format("{} takes nothing after it", verb));
            e.kind = InputScriptEvent::Kind::App;
            // The word count tells the two taps apart: \"1.5 tap 960 540\" has four words and is a
            // pointer tap, while three words name a control. This branch has to stay ahead of the
            // general one, which also accepts \"tap\".
            e.app = verb == "background" ? AppEvent::Background : AppEvent::Foreground;
        } else if (verb == "tap" && w.size() == 4) {
            // Read as float directly so that written points read back bit for bit.
            float x = 0.0f;
            float y = 0.0f;
            if (!readNumber(w[2], x) || !readNumber(w[3], y))
                fail("a pointer tap needs two numbers: tap <x> <y>");
            e.kind = InputScriptEvent::Kind::PointerTap;
            e.point = Vector2(x, y);
        } else if (verb == "drag") {
            float x = 0.0f, y = 0.0f, x2 = 0.0f, y2 = 0.0f;
            if (w.size() != 7 || !readNumber(w[2], x) || !readNumber(w[3], y) ||
                !readNumber(w[4], x2) || !readNumber(w[5], y2) || !readNumber(w[6], e.duration))
                fail("a drag needs five numbers: drag <x> <y> <x2> <y2> <seconds>");
            // The negated form also turns down NaN, which a plain <= 0 test would let through.
            if (!(e.duration > 0.0))
                fail("a drag takes a time above 0 seconds");
            e.kind = InputScriptEvent::Kind::PointerDrag;
            e.point = Vector2(x, y);
            e.to = Vector2(x2, y2);
        } else if (verb == "down" || verb == "up" || verb == "tap") {
            if (w.size() != 3)
                fail(fmt::format("expected {} <control> (or tap <x> <y>)", verb));
            const auto control = parseControl(w[2]);
            // A control that parses but is not among the script controls gets the same error as an
            // unknown name.
            if (!control || !isScriptControl(*control))
                fail(fmt::format("unknown control '{}' (known: {})", w[2], scriptControlList()));
            e.kind = verb == "down" ? InputScriptEvent::Kind::Down
                     : verb == "up" ? InputScriptEvent::Kind::Up
                                    : InputScriptEvent::Kind::Tap;
            e.control = *control;
        } else {
            fail(fmt::format("unknown action '{}' (expected {})", verb, kActions));
        }
        // Events stay in line order and are not sorted by time. A recording can hold a later time
        // first: a press from 1.0 to 2.0 is written after a control that went down at 1.5.
        script.events_.push_back(e);
    }
    return script;
}

InputScript InputScript::load(const std::filesystem::path& path) {
    // A folder opens as an empty stream, which would read as a script with nothing in it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw InputScriptError(path.string(), 0, {}, "a folder, not an input script");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputScriptError(path.string(), 0, {}, "cannot open the input script");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

namespace {

// Microseconds are finer than any frame, and the player takes events up to 1e-6 s early, so a
// rounded time still lands in the frame it was recorded in; it keeps recordings readable.
std::string formatSeconds(double seconds) {
    std::string t = fmt::format("{:.6f}", seconds);
    // Stripping stops at the point, so whole numbers keep their zeros: 100 goes from
    // \"100.000000\" to \"100.\" and then \"100\".
    while (!t.empty() && t.back() == '0')
        t.pop_back();
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    // A tiny negative such as -0.0000001 rounds to \"-0.000000\" and would be left as \"-0\".
    return t == "-0" ? "0" : t;
}

}  // namespace

// Gives the line without a newline; the callers add it.
std::string InputScript::formatLine(const InputScriptEvent& e) {
    const std::string at = formatSeconds(e.seconds);
    switch (e.kind) {
        case InputScriptEvent::Kind::Down:
            return fmt::format("{} down {}", at, controlName(e.control));
        case InputScriptEvent::Kind::Up:
            return fmt::format("{} up {}", at, controlName(e.control));
        case InputScriptEvent::Kind::Tap:
            return fmt::format("{} tap {}", at, controlName(e.control));
        case InputScriptEvent::Kind::PointerTap:
            // Plain {} prints the shortest digits that read back as the same value, so points are
            // not rounded the way times are.
            return fmt::format("{} tap {} {}", at, e.point.x, e.point.y);
        case InputScriptEvent::Kind::PointerDrag:
            // The shortest text that reads back as the same duration: rounding a tiny one to
            // the microsecond would make it 0, which no drag may take.
            return fmt::format("{} drag {} {} {} {} {}", at, e.point.x, e.point.y, e.to.x, e.to.y,
                               e.duration);
        case InputScriptEvent::Kind::App:
            switch (e.app) {
                case AppEvent::FocusLost:
                    return fmt::format("{} focus lost", at);
                case AppEvent::FocusGained:
                    return fmt::format("{} focus gained", at);
                case AppEvent::Background:
                    return fmt::format("{} background", at);
                case AppEvent::Foreground:
                    return fmt::format("{} foreground", at);
            }
            break;
    }
    // Reached only with a kind or app value outside the enums. In serialise() it becomes a blank
    // line, which parse() skips.
    return {};
}

// Parsing the result gives the same events in the same order, with times rounded to the
// microsecond; comments and blank lines of a loaded script are not kept.
std::string InputScript::serialise() const {
    std::string out;
    for (const auto& e : events_) {
        out += formatLine(e);
        out += '\n';
    }
    return out;
}

}  // namespace engine
