/*
 * Carries one launch from parsed options to an exit code. The check, export and print modes return
 * early; a played run opens the data folder and settings store, builds the application, scenes,
 * platform, input, audio and services, hands control to the runner and then tears things down in a
 * set order. The settings store moves into the application on the way, and bad flags, files or
 * scene names are refused before the --set values are written. Signals reach the run through one
 * global flag. The order of the locals matters, since several keep references or pointers to
 * earlier ones.
 */
#include "app/launcher.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/monkey.hpp"
#include "app/replay_verifier.hpp"
#include "app/watchdog_sampler.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/core/application.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_recorder.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_error.hpp"
#include "engine/input/input_script_player.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/runner.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprites.hpp"
#include "engine/settings/settings_error.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/json_excerpt.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/boot/content_validator.hpp"
#include "game/boot/debug_scenes.hpp"
#include "game/boot/game_scenes.hpp"
#include "game/boot/game_types.hpp"
#include "game/boot/level_prefabs.hpp"
#include "game/boot/map_classes.hpp"
#include "game/boot/tiled_project.hpp"
#include "game/data/config.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/level_probe.hpp"
#include "game/objects/switch_probe.hpp"
#include "game/services/services_setup.hpp"

#ifndef INK_GAME_BINARY
// Fallback for gameBinary when the running program's own path cannot be read; a build can define
// it as something else.
#define INK_GAME_BINARY "inkstride"
#endif

#ifndef INK_SOURCE_CONTENT_DIR
#define INK_SOURCE_CONTENT_DIR ""
#endif

namespace app {
namespace {

constexpr const char* kNoDisplay =
    "inkstride: no display found; run with --headless to play without a window\n";

// A signal handler may portably write only a few kinds of object, and volatile sig_atomic_t is
// one. 0 means that no signal has come.
volatile std::sig_atomic_t gStopSignal = 0;

// Only records the signal. Logging, flushing and shutdown are not allowed in a handler, so the
// runner asks for the flag through stopRequested and the normal way out does the rest.
extern "C" void onStopSignal(int sig) {
    gStopSignal = sig;
}

// A window unless --headless; headless runs draw offscreen only when a picture is wanted.
std::unique_ptr<engine::Platform> openPlatform(const LaunchOptions& options) {
    engine::Platform::Options p;
    if (!options.headless) {
        p.video = engine::Platform::Video::Window;
    } else if (options.screenshot) {
        p.video = engine::Platform::Video::Offscreen;
    } else {
        p.video = engine::Platform::Video::None;
    }
    return std::make_unique<engine::Platform>(p);
}

// dump() in its default strict mode throws type_error on bytes that are not UTF-8, so serialising
// the text and dropping the result serves as the check.
bool isUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace

std::filesystem::path Launcher::defaultDataDir() {
    // An empty or relative XDG value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute())
            return p / "inkstride";
    }
    const char* home = std::getenv("HOME");
    // With no usable home folder, the data goes to a hidden folder under the current one, so it
    // then depends on where the program was started.
    if (!home || !*home)
        return std::filesystem::current_path() / ".inkstride";
    return std::filesystem::path(home) / ".local" / "share" / "inkstride";
}

// Tries the installed folder, then the source tree's, then a content folder beside the program,
// and takes the first that exists. The error_code overloads make an unreadable path count as
// missing instead of throwing.
std::filesystem::path Launcher::defaultContentDir(const std::filesystem::path& executable) {
    std::error_code ec;
    // The installed path is relative to the program: /opt/ink/bin/inkstride gives
    // /opt/ink/share/inkstride/content once the .. is folded away.
    const std::filesystem::path dir = executable.parent_path();
    // An installed game plays what was installed with it, even where its source tree remains.
    const std::filesystem::path installed =
        (dir / ".." / "share" / "inkstride" / "content").lexically_normal();
    if (std::filesystem::is_directory(installed, ec))
        return installed;
    const std::filesystem::path source(INK_SOURCE_CONTENT_DIR);
    if (!source.empty() && std::filesystem::is_directory(source, ec))
        return source;
    if (std::filesystem::is_directory(dir / "content", ec))
        return dir / "content";
    // Nothing was found, so the installed path is returned although it is missing; contentProblem
    // then names it in its message.
    return installed;
}

// Returns an empty string when the folder can be used. The tests go from missing, to not a folder,
// to empty, so the message names the first thing wrong.
std::string Launcher::contentProblem(const std::filesystem::path& contentDir) {
    std::error_code ec;
    if (!std::filesystem::exists(contentDir, ec))
        return "the content folder " + contentDir.string() +
               " does not exist (install the game, or give --content-dir)";
    if (!std::filesystem::is_directory(contentDir, ec))
        return "the content folder " + contentDir.string() + " is not a folder";
    // An iterator that cannot open the folder also equals the end iterator, so an unreadable
    // folder lands here too; ec then adds the reason to the message.
    if (std::filesystem::directory_iterator(contentDir, ec) ==
        std::filesystem::directory_iterator())
        return "the content folder " + contentDir.string() + " is empty" +
               (ec ? ": " + ec.message() : std::string());
    return {};
}

// Writes each value with the setter for the type it already holds, so the choice made by
// settingValue is kept: levelTime1=12 goes in through setFloat. With no sets it returns before the
// flush.
void Launcher::storeSets(engine::SettingsStore& store, const LaunchOptions& options) {
    if (options.sets.empty())
        return;
    for (const auto& [key, value] : options.sets) {
        if (const int* i = std::get_if<int>(&value))
            store.setInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.setFloat(key, *f);
        else
            store.setString(key, std::get<std::string>(value));
    }
    // One flush after the loop covers all the values.
    store.flush();
}

std::string Launcher::settingsJson(const engine::SettingsStore& store) {
    using Json = nlohmann::json;
    Json out = Json::object();
    for (const auto& [key, value] : store.all()) {
        // The generic lambda gives each value to the JSON object in its own type, so an int prints
        // as a number and text as a string. The key is captured by value under a new name because
        // older standards do not let a lambda capture a structured binding.
        std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
        const auto* text = std::get_if<std::string>(&value);
        // The warning only tells the reader that the output differs from the stored bytes; the
        // entry is printed all the same. If both key and text are bad, the key is the one named.
        if (!isUtf8(key) || (text != nullptr && !isUtf8(*text)))
            engine::Log::warning("stored setting {}: {} not UTF-8; its bad bytes print as U+FFFD",
                                 engine::json::excerpt(Json(key)),
                                 isUtf8(key) ? "the text is" : "the key is");
    }
    // Stored bytes are printed whatever they are: the player's data is never hidden.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::filesystem::path Launcher::gameBinary() {
    std::error_code ec;
    // On Linux this link leads to the running executable, so replays use this same build wherever
    // it was started from. Where the link cannot be read, the built-in name is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(INK_GAME_BINARY) : self;
}

// Problems go to stderr, the tables and the summary to stdout. Warnings are printed but not
// counted, so content with warnings alone still gives 0.
int Launcher::validateContent(const std::filesystem::path& contentDir) {
    game::GameTypes::registerAll(engine::TypeRegistry::current());
    game::GameLayers::defineAll();
    engine::Resources::setRoot(contentDir);
    const auto report =
        game::ContentValidator::forGame(contentDir, engine::TypeRegistry::current()).run();
    for (const std::string& w : report.warnings)
        std::cerr << "warning: " << w << "\n";
    for (const std::string& e : report.errors)
        std::cerr << e << "\n";
    std::cout << "map classes and the levels that use them:\n"
              << game::ContentValidator::classTable(report) << "\n";
    // Replays are played only on maps that build: a broken map fails them all over again.
    std::size_t replayErrors = 0;
    if (report.ok()) {
        const ReplayVerifier::Report replays = ReplayVerifier::run(gameBinary(), contentDir);
        for (const std::string& e : replays.errors)
            std::cerr << e << "\n";
        std::cout << "replays:\n" << ReplayVerifier::table(replays) << "\n";
        replayErrors = replays.errors.size();
    } else {
        std::cout << "replays: not played, the content has errors\n\n";
    }
    // Adds both kinds of error; the replay part stays 0 when the replays were skipped, but then
    // the content errors already make the result 1.
    const std::size_t errors = report.errors.size() + replayErrors;
    std::cout << "content " << contentDir.string() << ": " << report.maps << " maps, "
              << report.tables << " tables, " << errors << " errors\n";
    return errors == 0 ? 0 : 1;
}

// The exit code follows the verifier's errors and not its rows, so a run that reports no rows and
// no errors also gives 0.
int Launcher::verifyReplays(const std::filesystem::path& contentDir) {
    const ReplayVerifier::Report replays = ReplayVerifier::run(gameBinary(), contentDir);
    for (const std::string& e : replays.errors)
        std::cerr << e << "\n";
    std::cout << ReplayVerifier::table(replays);
    std::cout << "replays " << contentDir.string() << ": " << replays.rows.size() << " played, "
              << replays.errors.size() << " errors\n";
    return replays.errors.empty() ? 0 : 1;
}

int Launcher::writeTiledProject(const std::filesystem::path& contentDir,
                                const std::filesystem::path& file) {
    game::GameTypes::registerAll(engine::TypeRegistry::current());
    game::GameLayers::defineAll();
    engine::Resources::setRoot(contentDir);
    std::string text;
    std::size_t classes = 0;
    {
        // Prefabs are built on a scratch object to list what they hold.
        engine::Application app;
        // The application has to be alive while the prefabs are built, and the list is turned into
        // text before it shuts down. Only the text and the count leave this block.
        const auto list =
            game::MapClasses::list(engine::TypeRegistry::current(), *game::LevelPrefabs::make());
        classes = list.size();
        text = game::TiledProject::text(list);
        app.shutdown();
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closing before the test matters: a failed open, a failed write and a failure to flush the
    // last buffered bytes all leave the stream in a failed state, so one check covers them.
    out.close();
    if (!out) {
        std::cerr << "inkstride: --write-tiled-project: cannot write " << file.string() << "\n";
        return 1;
    }
    std::cout << "wrote " << file.string() << ": " << classes << " map classes\n";
    return 0;
}

int Launcher::run(const LaunchOptions& options, const std::filesystem::path& executable) {
    using engine::Log;
    // Set first, so that everything logged below already follows the chosen level.
    Log::setLevel(options.logLevel);
    const std::filesystem::path contentDir =
        options.contentDir ? *options.contentDir : defaultContentDir(executable);
    // Without content there is no game to start or check; never run an empty one.
    if (!options.printSettings) {
        // Printing settings reads no content, so that mode works without a content folder.
        if (const std::string problem = contentProblem(contentDir); !problem.empty()) {
            std::cerr << "inkstride: " << problem << "\n";
            return kExitNoContent;
        }
    }
    if (options.validateContent) {
        // Log lines are kept off stderr, which leaves it to the problems the report prints.
        Log::setStderr(false);
        return validateContent(contentDir);
    }
    if (options.verifyReplays) {
        Log::setStderr(false);
        return verifyReplays(contentDir);
    }
    if (options.writeTiledProject) {
        Log::setStderr(false);
        return writeTiledProject(contentDir, *options.writeTiledProject);
    }
    if (!options.headless && !options.printSettings && !engine::Platform::displayAvailable()) {
        std::cerr << kNoDisplay;
        return kExitNoDisplay;
    }
    // A window's first frame draws the generated sprites; they paint on another core while the
    // window opens. Held to the end of the run, which waits for it.
    std::future<void> atlasPainting;
    if (!options.headless && !options.printSettings)
        atlasPainting = engine::Sprites::paintInBackground();

    std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataDir();
    std::error_code ec;
    // A folder that already exists is not an error here. It has to be there before the log file
    // and the settings database are opened inside it.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "inkstride: --data-dir: cannot create " << dataDir << ": " << ec.message()
                  << "\n";
        return 2;
    }
    if (!options.printSettings)
        Log::openFile(dataDir / "inkstride.log");

    std::unique_ptr<engine::SettingsStore> store;
    try {
        store = engine::SettingsStore::open(dataDir / "settings.db");
    } catch (const engine::SettingsError& e) {
        std::cerr << "inkstride: " << e.what() << "\n";
        return 1;
    }
    // Copied out now because the store is moved into the application further down, while the
    // notice is shown to the player after that.
    const std::string recoveryNotice =
        store->openReport().recovered ? store->openReport().message : std::string();
    if (!recoveryNotice.empty())
        Log::warning("{}", recoveryNotice);

    if (options.printSettings) {
        // The --set values are stored first, so the printed object includes them; they also stay
        // in the store afterwards.
        storeSets(*store, options);
        std::cout << settingsJson(*store) << "\n";
        return 0;
    }

    // A monkey run is its script, its flags and its seed: nothing else may vary.
    std::optional<Monkey::Run> monkey;
    // Local copies, since a monkey run replaces the flags and may fill in the seed, and options is
    // const.
    game::ServiceFlags serviceFlags = options.serviceFlags;
    std::optional<std::uint64_t> seed = options.seed;
    if (options.monkey) {
        // Reading seconds without a test relies on CommandLine::parse, which refuses --monkey
        // without --seconds.
        monkey = Monkey::generate(*options.monkey, *options.seconds);
        serviceFlags = monkey->flags;
        // The monkey's seed doubles as the game's: --monkey 7 seeds both with 7, while --monkey 7
        // --seed 3 draws the script from 7 and the game's random numbers from 3.
        if (!seed)
            seed = *options.monkey;
    }
    if (seed) {
        engine::Random::seed(*seed);
        // This generator gets only the low 32 bits, so 4294967297 seeds it with 1, while the
        // engine's generator gets the full number.
        game::Config::mRandom.seed(static_cast<std::uint32_t>(*seed));
    }
    engine::Resources::setRoot(contentDir);

    game::GameTypes::registerAll(engine::TypeRegistry::current());

    // Everything that can refuse the command is checked before its --set values are stored:
    // a refused command changes nothing. A bad script refuses it like a bad flag.
    std::unique_ptr<engine::InputScriptPlayer> scriptPlayer;
    if (monkey) {
        if (options.monkeyScript) {
            std::ofstream out(*options.monkeyScript, std::ios::binary | std::ios::trunc);
            out << monkey->scriptText();
            // The flush pushes buffered text out, so a full disk shows up here and not unseen in
            // the destructor.
            if (!out.flush()) {
                std::cerr << "inkstride: --monkey-script: cannot write " << *options.monkeyScript
                          << "\n";
                return 2;
            }
        }
        // Reading seed is valid here because the monkey branch above has filled it in if --seed
        // was missing.
        Log::info("monkey: seed {}, {} s; replay: --seed {} --seconds {} --input {} {}",
                  monkey->seed, monkey->seconds, *seed, monkey->seconds,
                  options.monkeyScript ? options.monkeyScript->string() : "FILE",
                  monkey->flagLine());
        scriptPlayer = std::make_unique<engine::InputScriptPlayer>(monkey->script);
    }
    if (options.inputScript) {
        try {
            scriptPlayer = std::make_unique<engine::InputScriptPlayer>(
                engine::InputScript::load(*options.inputScript));
        } catch (const engine::InputScriptError& e) {
            std::cerr << "inkstride: --input: " << e.what() << "\n";
            return 2;
        }
    }

    // Headless runs keep a fixed step; a window keeps real time.
    engine::ManualFrameClock fixedClock;
    engine::Application::Options appOptions;
    // From here on store is empty, and settings have to be reached through app.settings().
    appOptions.settings = std::move(store);
    if (options.headless)
        appOptions.clock = &fixedClock;
    engine::Application app(std::move(appOptions));
    if (!recoveryNotice.empty())
        app.postPlayerNotice(recoveryNotice);

    game::GameLayers::defineAll();
    game::GameScenes::registerAll(app.scenes(), contentDir);
    game::DebugScenes::addIfNamed(app.scenes(), options.scene, contentDir);
    // The name can only be looked up once both the game's scenes and a debug scene of that name
    // have been registered.
    if (app.scenes().buildIndexOf(options.scene) < 0) {
        std::cerr << "inkstride: --scene: no scene named '" << options.scene << "'\n";
        return 2;
    }
    std::unique_ptr<engine::InputRecorder> recorder;
    if (options.recordInput) {
        try {
            // Opened before the settings are stored, because a file that cannot be written refuses
            // the command.
            recorder = std::make_unique<engine::InputRecorder>(*options.recordInput);
        } catch (const std::exception& e) {
            std::cerr << "inkstride: --record-input: " << e.what() << "\n";
            return 2;
        }
    }

    std::unique_ptr<engine::Platform> platform;
    try {
        platform = openPlatform(options);
    } catch (const engine::NoDisplayError&) {
        std::cerr << kNoDisplay;
        return kExitNoDisplay;
    }
    // Comes after the last early return, which keeps a refused command from changing settings, and
    // before the input bindings are loaded, so that a --set on a binding already counts in this
    // run.
    storeSets(app.settings(), options);
    engine::RenderSystem renderSystem(app, platform->graphics());

    engine::Input input;
    input.bindings().loadSettings(app.settings());
    input.attach(app);
    if (scriptPlayer) {
        // Has to be set before the player is moved into input below, after which scriptPlayer is
        // empty. Scripted focus and background events go through the platform, like real ones.
        scriptPlayer->setAppEventSink(
            [&platform](engine::AppEvent e) { platform->postAppEvent(e); });
    }
    input.setScriptPlayer(std::move(scriptPlayer));
    input.setRecorder(std::move(recorder));
    platform->addEventListener([&input](const SDL_Event& e) { input.handleEvent(e); });
    if (platform->video() == engine::Platform::Video::Window) {
        // Mouse events already arrive in logical pixels; touches need the letterbox.
        input.setTouchToLogical([&platform](engine::Vector2 n) {
            engine::Vector2 s = platform->touchToScreen(n.x, n.y);
            return engine::Vector2(s.x, engine::Input::kLogicalSize.y - s.y);
        });
        input.enableGamepads();
    }

    // Sounds are synthesised when first played: most runs never play most of them. A sound
    // server can take longer to answer than the rest of the start, so the first frames do not
    // wait for it.
    engine::Audio::open(
        options.headless ? engine::AudioBackendKind::Silent : engine::AudioBackendKind::Device,
        /*preloadSounds=*/false, /*deviceInBackground=*/true);
    engine::Audio::attach(app);
    // Declared after the app's systems: the services go before them.
    auto services = game::ServicesSetup::install(app, dataDir, contentDir, serviceFlags);

    // Cleared before the handlers are installed; the other way round, a signal arriving in between
    // would be wiped out.
    gStopSignal = 0;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::Runner::Options runOptions;
    // The runner and the application have to share this one clock, or the frames stepped by the
    // runner would not move the application's time. A window run passes null.
    runOptions.fixedClock = options.headless ? &fixedClock : nullptr;
    runOptions.frameDt = options.frameDt;
    runOptions.seconds = options.seconds;
    runOptions.frames = options.frames;
    runOptions.screenshot = options.screenshot;
    runOptions.screenshotAt = options.screenshotAt.value_or(0.0);
    runOptions.stopRequested = [] { return gStopSignal != 0; };
    engine::Runner runner(app, *platform, renderSystem, runOptions);

    // At the end of the scene's first frame, not at its load: its first frame's work (the hub
    // crediting a level's reward) belongs to the run.
    const engine::FrameHook untilHook(app, engine::AppPhase::EndOfFrame, [&app, &options] {
        if (options.untilScene && app.scenes().activeSceneName() == *options.untilScene) {
            Log::info("quitting: scene {} loaded", *options.untilScene);
            app.requestQuit();
        }
    });
    std::vector<double> probes = options.probeAt;
    // Sorted latest first, so the next probe due is at the back and can be popped cheaply: 5, 1, 3
    // becomes 5, 3, 1 and the probe at 1 goes first.
    std::sort(probes.begin(), probes.end(), std::greater<>());
    engine::FrameHook probeHook(app, engine::AppPhase::EndOfFrame, [&probes] {
        // The small margin absorbs rounding: many steps of 1/60 can add up to just under a whole
        // second, which would delay the probe by a frame. The loop logs several probes that fall
        // due in the same frame.
        while (!probes.empty() && engine::Time::unscaledTime() + 1e-9 >= probes.back()) {
            nlohmann::json snapshot = game::LevelProbe::Snapshot();
            game::SwitchProbe::AddTo(snapshot);
            Log::info("probe at {:.2f} s: {}", probes.back(),
                      snapshot.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            probes.pop_back();
        }
    });

    // Stuck states are looked for in every run; frames are timed only when asked.
    const WatchdogSampler watchdog(app, input, options.watchdog || options.monkey.has_value());

    // Declared before the callback below, which writes to it by reference, possibly while the
    // first scene loads.
    int exitCode = 0;
    // A scene that cannot be built sends the game back to the one before; with nothing to go
    // back to the run ends, through the same shutdown as any other way out.
    app.scenes().setOnBuildFailed([&](const engine::SceneManager::BuildFailure& failure) {
        if (failure.returned)
            return;
        std::cerr << "inkstride: scene '" << failure.scene << "' cannot be built: " << failure.error
                  << "\n";
        exitCode = kExitSceneRefused;
        app.requestQuit();
    });
    // Loaded only after the hooks and the failure callback are in place, so a first scene that
    // cannot be built is reported through them.
    app.scenes().loadImmediately(options.scene);
    std::uint64_t frames = 0;
    try {
        // The first load may already have asked to quit; the runner is then not started and frames
        // stays 0.
        if (!app.quitRequested())
            frames = runner.run();
    } catch (const std::runtime_error& e) {
        // A screenshot that cannot be written: the run is over, but settings still flush.
        std::cerr << "inkstride: " << e.what() << "\n";
        exitCode = 1;
    }
    if (gStopSignal != 0)
        Log::info("stopping on signal {}", static_cast<int>(gStopSignal));
    // Stuck states change the code only if nothing else has failed, so a refused scene or a failed
    // screenshot keeps its own code.
    if (watchdog.findingCount() > 0 && exitCode == 0) {
        Log::error("stuck states: {}; exiting with code {}", watchdog.findingCount(), kExitStuck);
        exitCode = kExitStuck;
    }
    app.shutdown();
    // Reset by hand, since waiting for the end of the scope would leave the services alive after
    // audio has closed.
    services.reset();
    engine::Audio::close();
    // With the default handling back, a further Ctrl+C ends the process at once during the rest of
    // the teardown.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    Log::info("quit after {} frames", frames);
    // Closed after the last log line, which would otherwise be missing from the file.
    Log::closeFile();
    return exitCode;
}

}  // namespace app
