// The folders of src/ include one another only as src/README.md's table allows.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using RuleTable = std::map<std::string, std::set<std::string>>;

// Rows "| `folder` | `a`, `b` |" of the README's table.
RuleTable readRules(const fs::path& readme)
{
    // Lines that do not have the shape of a row are passed over, which drops the table's heading
    // and ruler as well as the prose: neither has a first cell in backticks.
    RuleTable rules;
    std::ifstream in(readme);
    const std::regex row(R"(^\|\s*`([^`]+)`\s*\|(.*)\|\s*$)");
    const std::regex cell("`([^`]+)`");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        // operator[] makes the row even when the second cell names nothing. A folder that may
        // include no other is thus still known, which differs from having no row at all.
        std::set<std::string>& allowed = rules[m[1].str()];
        const std::string rest = m[2].str();
        for (std::sregex_iterator it(rest.begin(), rest.end(), cell), end; it != end; ++it)
            allowed.insert((*it)[1].str());
    }
    return rules;
}

// "platform/engine" for files under platform/, the top folder otherwise, "main.cpp" at the root.
std::string folderOf(const std::string& relative)
{
    // "shell/Base.h" gives "shell", "platform/engine/Math.h" gives "platform/engine", and a file
    // directly under platform/ gives "platform".
    const auto slash = relative.find('/');
    if (slash == std::string::npos)
        return relative;
    const std::string top = relative.substr(0, slash);
    if (top != "platform")
        return top;
    const auto second = relative.find('/', slash + 1);
    return second == std::string::npos ? top : relative.substr(0, second);
}

// A folder may always include itself. One without a row may include nothing else, so a forgotten
// row shows up as violations and does not pass unseen.
bool allows(const RuleTable& rules, const std::string& from, const std::string& to)
{
    if (from == to)
        return true;
    const auto row = rules.find(from);
    if (row == rules.end())
        return false;
    if (row->second.count(to) != 0)
        return true;
    // Allowing `platform` allows each of its subfolders too. It does not work the other way: a row
    // that names only `platform/engine` gives no access to the rest of platform.
    return to.rfind("platform/", 0) == 0 && row->second.count("platform") != 0;
}

// One line per include that breaks the rules: "file:line -> include".
std::vector<std::string> findViolations(const fs::path& srcRoot, const RuleTable& rules)
{
    std::vector<std::string> found;
    const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    // Matches in quotes or angle brackets, for names that begin with SDL or lie in an SDL or SDL2
    // folder, such as <SDL.h> or <SDL2/SDL.h>.
    const std::regex sdl(R"re(^\s*#\s*include\s+[<"](SDL2?/|SDL)[^>"]*[>"])re");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        const std::string relative = fs::relative(path, srcRoot).generic_string();
        const std::string from = folderOf(relative);
        std::ifstream in(path);
        std::string line;
        // Counts from 1, as editors do, so that the "file:line" in a report leads straight to the
        // include.
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            const std::string where = relative + ":" + std::to_string(number) + " -> ";
            // This check has to come before the one for quoted includes, which skips lines with
            // angle brackets, the usual form for a library.
            if (std::regex_search(line, m, sdl) && from != "platform/backend")
                found.push_back(where + m[0].str() + " (SDL outside platform/backend)");
            if (!std::regex_search(line, m, quoted))
                continue;
            const std::string target = m[1].str();
            // Only a path that exists under the source root is held against the table.
            if (target.find('/') == std::string::npos || !fs::exists(srcRoot / target))
                continue; // a sibling header or a library's
            if (!allows(rules, from, folderOf(target)))
                found.push_back(where + target);
        }
    }
    return found;
}

// Gives the failure messages one violation per line.
std::string joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << line << '\n';
    return out.str();
}

} // namespace

TEST(IncludeRulesTest, TheSourcesFollowTheTable)
{
    const fs::path src = MARBLE_SOURCE_DIR;
    const RuleTable rules = readRules(src / "README.md");
    // Without this stop, a README whose table could not be read would turn every include between
    // folders into a violation and hide the real cause.
    ASSERT_TRUE(rules.count("shell") && rules.count("app") && rules.count("platform/engine"))
        << "the table in src/README.md was not found";
    // A new top folder needs a row even before it includes anything. platform itself is left out
    // because its subfolders have rows of their own.
    for (const auto& entry : fs::directory_iterator(src)) {
        if (entry.is_directory() && entry.path().filename() != "platform") {
            EXPECT_TRUE(rules.count(entry.path().filename().string()))
                << "no row for src/" << entry.path().filename().string();
        }
    }
    const std::vector<std::string> found = findViolations(src, rules);
    EXPECT_TRUE(found.empty()) << "includes against the table in src/README.md:\n" << joined(found);
}

TEST(IncludeRulesTest, APlantedWrongIncludeIsNamedWithFileAndLine)
{
    // Two includes are wrong: SDL from platform/engine, and play from shell. The others must pass:
    // shell reaches platform/engine through its `platform` entry, play may include shell, shell
    // may include itself, and <vector> is no file of the tree.
    TempFolder tree;
    tree.write("README.md",
               "| folder | may include |\n|---|---|\n"
               "| `platform/engine` | |\n| `shell` | `platform` |\n| `play` | `platform`, `shell` |\n");
    tree.write("platform/engine/Math.h", "#pragma once\n#include <SDL.h>\n");
    tree.write("shell/Base.h", "#pragma once\n#include \"platform/engine/Math.h\"\n");
    tree.write("play/Ball.h", "#pragma once\n#include \"shell/Base.h\"\n");
    tree.write("shell/Wrong.cpp",
               "#include \"shell/Base.h\"\n\n#include \"play/Ball.h\"\n#include <vector>\n");

    const std::vector<std::string> found = findViolations(tree.path(), readRules(tree.path() / "README.md"));
    // The order in which a directory is walked is not fixed, so the two lines are looked for in
    // the joined text and not by index.
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(joined(found).find("shell/Wrong.cpp:3 -> play/Ball.h"), std::string::npos) << joined(found);
    EXPECT_NE(
        joined(found).find("platform/engine/Math.h:2 -> #include <SDL.h> (SDL outside platform/backend)"),
        std::string::npos)
        << joined(found);
}
