// Folders inside a layer must not include each other in circles: each folder should be
// understandable from the ones below it. The build keeps the layers apart; this keeps the
// folders inside each layer in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::map<std::string, std::string>>;  // from -> to -> file

// Folder-to-folder includes inside `layer` ("engine/render" -> "engine/core"), each with one
// file that makes it.
Graph includeGraph(const fs::path& root, const std::string& layer) {
    Graph g;
    const std::regex include(R"re(#include "([^"]+)/[^/"]+")re");
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp"))
            continue;
        const std::string from = fs::relative(entry.path().parent_path(), root).generic_string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), include), end; it != end; ++it) {
            const std::string to = (*it)[1];
            if (to != from && to.rfind(layer + "/", 0) == 0)
                g[from].emplace(to, fs::relative(entry.path(), root).generic_string());
        }
    }
    return g;
}

// One circle of folders, when there is any, as "a -> b (file) -> ... -> a".
std::string findCircle(const Graph& g) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        if (auto it = g.find(node); it != g.end()) {
            for (const auto& [next, file] : it->second) {
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    for (auto p = start; p != path.end(); ++p) {
                        const auto& edges = g.at(*p);
                        const std::string& to = (p + 1 == path.end()) ? next : *(p + 1);
                        found += *p + " -> (" + edges.at(to) + ") ";
                    }
                    found += next;
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, edges] : g) {
        if (state[node] == 0 && visit(node))
            break;
    }
    return found;
}

TEST(SourceLayoutTest, FoldersInsideALayerDoNotIncludeEachOtherInCircles) {
    const fs::path root = INK_SOURCE_DIR;
    for (const char* layer : {"engine", "kit", "packages", "services", "game", "app"}) {
        SCOPED_TRACE(layer);
        const Graph g = includeGraph(root, layer);
        EXPECT_EQ(findCircle(g), "");
    }
}

TEST(SourceLayoutTest, ACircleIsFoundAndNamed) {
    const Graph g = {{"game/a", {{"game/b", "game/a/x.cpp"}}},
                     {"game/b", {{"game/c", "game/b/y.cpp"}}},
                     {"game/c", {{"game/a", "game/c/z.hpp"}}}};
    EXPECT_EQ(findCircle(g),
              "game/a -> (game/a/x.cpp) game/b -> (game/b/y.cpp) game/c -> (game/c/z.hpp) game/a");
    EXPECT_EQ(findCircle({{"game/a", {{"game/b", "game/a/x.cpp"}}}}), "");
}

}  // namespace
}  // namespace app
