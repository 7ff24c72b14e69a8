#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/launcher.hpp"

#ifndef INK_VERSION
#define INK_VERSION "0.0.0"
#endif

#if defined(__SANITIZE_ADDRESS__)
// Leaks the system's own window, message-bus and GL libraries make and never free; nothing of
// ours is named here, so a leak of the game's still fails a sanitizer run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:_dri.so\n";
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine::Result parsed = app::CommandLine::parse(args);
    if (!parsed.ok()) {
        std::cerr << "inkstride: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "inkstride " << INK_VERSION << "\n";
        return 0;
    }
    try {
        // The real path of the binary, so an installed game started through PATH or a link
        // still finds the content installed beside it.
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            self = argv[0];
        return app::Launcher::run(parsed.options, self);
    } catch (const std::exception& e) {
        std::cerr << "inkstride: " << e.what() << "\n";
        return 1;
    }
}
