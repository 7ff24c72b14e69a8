/*
 * Turns the argument list into launch options, or into one error line. The service flags are taken
 * out first; the loop then matches what remains against a table of flags that need a value, and
 * after that against the plain switches. Checks between flags run once the loop is over, so the
 * order on the command line does not matter to them. A --set value goes through settingValue,
 * which picks the type it is stored as. The first problem ends parsing, so the options are
 * meaningful only when the error is empty.
 */
#include "app/command_line.hpp"

#include <functional>
#include <map>

#include "engine/util/parse_number.hpp"
#include "game/data/config.hpp"

namespace app {
namespace {

// The whole text as a number of T's type, as the engine reads numbers everywhere.
template <class T>
bool readNumber(const std::string& text, T& out) {
    // On failure out keeps what it held, so the result has to be tested before out is used.
    const std::optional<T> value = engine::parseNumber<T>(text);
    if (value)
        out = *value;
    return value.has_value();
}

}  // namespace

// The type Config gives for a key is binding: text that does not read as that type fills problem
// and gives nullopt. For a key Config does not know, the type comes from the look of the text, and
// that path always gives a value. The problem text names no flag; the --set handler puts that in
// front.
std::optional<engine::SettingsStore::Value> CommandLine::settingValue(const std::string& key,
                                                                      const std::string& text,
                                                                      std::string& problem) {
    int i = 0;
    float f = 0.0f;
    const auto known = game::Config::StoredTypeOf(key);
    if (!known) {
        // The int reading comes first, so 12 becomes an int while 12.5 falls through to the float
        // test. Text that is neither, such as fast, stays a string.
        if (readNumber(text, i))
            return i;
        // The point is required: 1e3 fails as an int, has no point and stays text, whatever the
        // float reader would make of it.
        if (text.find('.') != std::string::npos && readNumber(text, f))
            return f;
        return text;
    }
    switch (*known) {
        case game::StoredType::Int:
            if (readNumber(text, i))
                return i;
            problem = key + " is stored as a whole number; '" + text + "' is not one";
            return std::nullopt;
        case game::StoredType::Float:
            // No decimal point is asked for here, unlike for an unknown key: 12 for a float key is
            // stored as 12.0, not as an int.
            if (readNumber(text, f))
                return f;
            problem = key + " is stored as a number; '" + text + "' is not one";
            return std::nullopt;
        // Leaves the switch for the final return, so a text key keeps 12 as characters.
        case game::StoredType::Text:
            break;
    }
    return text;
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& allArgs) {
    Result r;
    LaunchOptions& o = r.options;
    // Returns a copy of r with the options set so far still in it, so the caller has to look at
    // ok() first. A message must not be empty, since an empty error reads as success.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    // A copy that take can change: the service flags have to be gone before the loop below, which
    // would refuse them as unknown.
    std::vector<std::string> args = allArgs;
    if (std::string e = game::ServiceFlags::take(args, o.serviceFlags); !e.empty())
        return fail(e);

    // Flags that take a value, and what to do with it; returns an error text or "".
    using Handler = std::function<std::string(const std::string& flag, const std::string& v)>;
    // The handlers hold references to locals of this call, so the map must not outlive it. Apart
    // from --log-level, which hands its option to the parser, they write an option only after the
    // value has passed. Lookup is by exact name, so a shortened flag is not found.
    const std::map<std::string, Handler> valued = {
        {"--frame-dt",
         [&](const std::string& f, const std::string& v) -> std::string {
             double d = 0;
             // A step of zero would not advance a fixed clock, so the range is open at 0 and
             // closed at 1: 0.001 and 1 pass, 0 and 1.5 do not.
             if (!readNumber(v, d) || d <= 0.0 || d > 1.0)
                 return f + ": '" + v + "' is not a frame step in seconds (above 0, at most 1)";
             o.frameDt = d;
             return "";
         }},
        {"--data-dir",
         [&](const std::string& f, const std::string& v) -> std::string {
             // An empty value can arrive as --data-dir= or as an empty argument. It is refused
             // because an option that is set but empty would still replace the default folder.
             if (v.empty())
                 return f + ": the folder must not be empty";
             o.dataDir = v;
             return "";
         }},
        {"--content-dir",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the folder must not be empty";
             o.contentDir = v;
             return "";
         }},
        {"--scene",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the scene name must not be empty";
             o.scene = v;
             return "";
         }},
        {"--seconds",
         [&](const std::string& f, const std::string& v) -> std::string {
             double d = 0;
             // Zero passes; the option then holds 0, which is not the same as being unset.
             if (!readNumber(v, d) || d < 0.0)
                 return f + ": '" + v + "' is not a number of seconds";
             o.seconds = d;
             return "";
         }},
        {"--frames",
         [&](const std::string& f, const std::string& v) -> std::string {
             std::uint64_t n = 0;
             if (!readNumber(v, n))
                 return f + ": '" + v + "' is not a whole number of frames";
             o.frames = n;
             return "";
         }},
        {"--seed",
         [&](const std::string& f, const std::string& v) -> std::string {
             std::uint64_t n = 0;
             if (!readNumber(v, n))
                 return f + ": '" + v + "' is not a whole number";
             o.seed = n;
             return "";
         }},
        {"--screenshot",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the file name must not be empty";
             o.screenshot = v;
             return "";
         }},
        {"--screenshot-at",
         [&](const std::string& f, const std::string& v) -> std::string {
             double d = 0;
             if (!readNumber(v, d) || d < 0.0)
                 return f + ": '" + v + "' is not a time in seconds";
             o.screenshotAt = d;
             return "";
         }},
        {"--until-scene",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the scene name must not be empty";
             o.untilScene = v;
             return "";
         }},
        {"--probe-at",
         [&](const std::string& f, const std::string& v) -> std::string {
             double d = 0;
             if (!readNumber(v, d) || d < 0.0)
                 return f + ": '" + v + "' is not a time in seconds";
             // Appends, so each repeat adds a probe, where a repeated --seconds overwrites the
             // earlier one. The order given does not matter, as the launcher sorts the times.
             o.probeAt.push_back(d);
             return "";
         }},
        {"--input",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the file name must not be empty";
             o.inputScript = v;
             return "";
         }},
        {"--record-input",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the file name must not be empty";
             o.recordInput = v;
             return "";
         }},
        {"--monkey",
         [&](const std::string& f, const std::string& v) -> std::string {
             std::uint64_t n = 0;
             if (!readNumber(v, n))
                 return f + ": '" + v + "' is not a whole number (the monkey's seed)";
             o.monkey = n;
             return "";
         }},
        {"--monkey-script",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the file name must not be empty";
             o.monkeyScript = v;
             return "";
         }},
        {"--write-tiled-project",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (v.empty())
                 return f + ": the file name must not be empty";
             o.writeTiledProject = v;
             return "";
         }},
        {"--set",
         [&](const std::string& f, const std::string& v) -> std::string {
             // Splits at the first equals sign, so a=b=c gives key a and value b=c. --set=a=b
             // works too: the loop has already cut at the sign after --set and passes on a=b. An
             // empty key is refused; an empty value goes on to settingValue.
             auto eq = v.find('=');
             if (eq == std::string::npos || eq == 0)
                 return f + ": '" + v + "' is not KEY=VALUE";
             const std::string key = v.substr(0, eq);
             std::string problem;
             auto value = settingValue(key, v.substr(eq + 1), problem);
             if (!value)
                 return f + ": " + problem;
             // Repeats of a key are all kept and later stored in this order, so the last one is
             // written last.
             o.sets.emplace_back(key, std::move(*value));
             return "";
         }},
        {"--log-level",
         [&](const std::string& f, const std::string& v) -> std::string {
             if (!engine::parseLogLevel(v, o.logLevel))
                 return f + ": '" + v + "' is not one of debug, info, warning, error, off";
             return "";
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments that start with two dashes are split, so -h=1 stays whole and ends as an
        // unknown flag.
        if (arg.rfind("--", 0) == 0) {
            auto eq = arg.find('=');
            if (eq != std::string::npos) {
                // The value may hold further equals signs. It is optional so that --scene=, an
                // empty value, differs from --scene, which looks to the next argument.
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        if (auto it = valued.find(arg); it != valued.end()) {
            std::string value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so --seconds -1 reaches the
                // range check. Moving i on keeps it from being read again as a flag.
                value = args[++i];
            } else {
                return fail(arg + " needs a value");
            }
            std::string err = it->second(arg, value);
            if (!err.empty())
                return fail(err);
            continue;
        }
        bool known = true;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--watchdog") {
            o.watchdog = true;
        } else if (arg == "--print-settings") {
            o.printSettings = true;
        } else if (arg == "--validate-content") {
            o.validateContent = true;
        } else if (arg == "--verify-replays") {
            o.verifyReplays = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            known = false;
        }
        // Quotes args[i] and not arg, to show the argument as typed with any =value part; i has
        // not moved on this path.
        if (!known)
            return fail("unknown flag " + args[i] + " (see --help)");
        // Refuses --headless=1, and also --headless=0, which would otherwise switch the option on.
        if (inlineValue)
            return fail(arg + " takes no value");
    }
    if (o.screenshotAt && !o.screenshot)
        return fail("--screenshot-at needs --screenshot FILE");
    // The launcher dereferences seconds for a monkey run without a test of its own, so it relies
    // on this check. --frames alone is not enough.
    if (o.monkey && !o.seconds)
        return fail("--monkey needs --seconds S: the length of the run it plays");
    // The launcher holds one script player: with both flags, the file's script would replace the
    // monkey's while the monkey's service flags stayed.
    if (o.monkey && o.inputScript)
        return fail("--monkey and --input both give the run's input; use one");
    if (o.monkeyScript && !o.monkey)
        return fail("--monkey-script needs --monkey SEED");
    // The launcher replaces the service flags with the monkey's, so given ones would be lost
    // silently. The comparison is with the defaults, so a flag given its default value passes.
    if (o.monkey && o.serviceFlags != game::ServiceFlags{})
        return fail(
            "--monkey draws the services' flags itself; replay its script with --input "
            "to give them");
    return r;
}

// A flag added to parse has to be added to this text by hand, and the defaults it states have to
// follow LaunchOptions. Only the service flags bring their own help, appended at the end.
std::string CommandLine::usage() {
    return R"(Usage: inkstride [flags]

  --headless            no window and no audio; fixed frame step, as fast as it can
  --frame-dt S          frame step of a headless run in seconds (default 1/60)
  --data-dir DIR        where stored settings and the log live
                        (default $XDG_DATA_HOME/inkstride or ~/.local/share/inkstride)
  --content-dir DIR     where maps, tables and other content are read
  --scene NAME          first scene (default "Splash")
  --seconds S           quit after S seconds
  --frames N            quit after N frames
  --seed N              fix the random source
  --screenshot FILE     write a PNG of the frame at --screenshot-at (also headless)
  --screenshot-at S     when to take the screenshot, in seconds into the run, paused or
                        not (default 0: the first frame); without --seconds or --frames
                        the run ends once it is written
  --probe-at S          log the level's state at S seconds into the run (repeatable)
  --until-scene NAME    quit once the scene NAME has loaded and run its first frame
  --input FILE          replay a timed input script: one event per line,
                        "<seconds> down|up|tap <left|right|jump|camera|pause>",
                        "<seconds> tap <x> <y>" (logical pixels),
                        "<seconds> focus lost|gained" or
                        "<seconds> background|foreground"; # starts a comment
  --record-input FILE   write what is pressed while playing, in the same form
  --monkey SEED         play a seeded random player for --seconds S, with the services'
                        faults drawn from the seed; the same seed plays the same run
  --monkey-script FILE  write the monkey's script, headed by the flags that replay it
  --watchdog            also count a frame over 1 s of wall time as a stuck state (the
                        monkey turns it on); stuck states exit with code 5
  --print-settings      print every stored setting as one JSON object and exit
  --validate-content    check every content file (maps, tables, replays, animation, ad
                        settings, sounds), play every replay, print the map classes each
                        level uses and each problem, and exit (1 when there is any)
  --verify-replays      play every replay against its level headless, print a table of
                        time, stars, deaths and coins, and exit (1 unless each one wins
                        with every star)
  --write-tiled-project FILE
                        write the Tiled project of the level maps (the map classes with
                        their properties) to FILE and exit
  --set KEY=VALUE       store a setting before anything runs (repeatable); a key of the
                        player's state keeps its own type (levelTime1=12 is the float 12),
                        other keys store whole numbers as int, numbers with a decimal point
                        as float, the rest as text
  --log-level LEVEL     debug, info, warning, error or off (default info)
  --help                this text
  --version             the game's version

In a window: F11 switches full screen, F3 shows debug lines.
)" + game::ServiceFlags::usage();
}

}  // namespace app
