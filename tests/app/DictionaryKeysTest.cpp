// Every dictionary key is shown somewhere and every key the game shows is in every dictionary. A
// key counts as used where a source's string literal, a form or entity template, the scene or a
// data table names it; the game builds no key at run time from a pattern.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder names under Localization. Reports list the languages in this order, and the expected
// lists in the last test rely on it.
const char* const kLanguages[] = {"en-us", "zh-cn", "zh-tw", "ko-kr"};

// A file that cannot be opened reads as an empty string, so a dictionary that is not there shows
// up as every used key missing from that language and not as an error of its own.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct KeyReport
{
    std::vector<std::string> Unused;  // "language: key"
    std::vector<std::string> Missing; // "language: key (file)"
};

// Works in three steps: collect each language's keys and their groups, collect the keys that code
// and data name, then compare the two both ways. The dictionaries must be read first, because
// scan() uses the groups to tell a key from any other dotted name.
KeyReport checkKeys(const fs::path& srcDir, const fs::path& gameMain)
{
    std::map<std::string, std::set<std::string>> dictionaries;
    std::set<std::string> groups;
    const std::regex keyAttr(R"re(Key="([^"]+)")re");
    for (const char* lang : kLanguages) {
        const std::string xml = readFile(gameMain / "Localization" / lang / "Dictionaries" / "Default.xml");
        for (std::sregex_iterator it(xml.begin(), xml.end(), keyAttr), end; it != end; ++it) {
            const std::string key = (*it)[1];
            dictionaries[lang].insert(key);
            // "Common.Play" gives the group "Common". A key without a dot would be its own group,
            // as substr then takes the whole key.
            groups.insert(key.substr(0, key.find('.')));
        }
    }

    // Keys are "Group.Name"; only the groups the dictionaries know are keys ("Setting.Language" is
    // a settings name, "GameForm.json" a file).
    std::map<std::string, std::string> used; // key -> first file naming it
    // Walks the text for "Group.Name" where both parts begin with a capital. In "Common.Title" the
    // first part stops at the dot at index 6, the second at index 12, and the whole is noted if
    // "Common" is a known group.
    auto scan = [&](std::string_view text, const fs::path& file) {
        auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A key starts only at the beginning of a word that does not follow a dot, so in
            // "A.Common.Play" the later parts are not taken for a key of their own.
            if (!upper(text[i]) || (i > 0 && (word(text[i - 1]) || text[i - 1] == '.')))
                continue;
            std::size_t dot = i;
            while (dot < text.size() && word(text[dot]))
                ++dot;
            // Not a dotted pair, such as "Form.json" with its small letter: go on after the first
            // word, as nothing inside it can start a key.
            if (dot + 1 >= text.size() || text[dot] != '.' || !upper(text[dot + 1])) {
                i = dot;
                continue;
            }
            std::size_t end = dot + 1;
            while (end < text.size() && word(text[end]))
                ++end;
            // emplace leaves an existing entry alone, which is what keeps the first file for the
            // report.
            if (groups.count(std::string(text.substr(i, dot - i))) != 0)
                used.emplace(std::string(text.substr(i, end - i)), file.filename().string());
            i = end;
        }
    };
    // In code only string literals name keys; comments do not.
    auto scanLiterals = [&](const std::string& code, const fs::path& file) {
        // A small tokenizer: each branch leaves i on the last character of what it skipped, and
        // the common step at the end moves past it. Character literals need a branch because '"'
        // would otherwise open a string; for an escaped one such as '\'' the search for the
        // closing quote starts three characters on, beyond the escaped quote.
        std::size_t i = 0;
        while (i < code.size()) {
            if (code.compare(i, 2, "//") == 0)
                i = code.find('\n', i);
            else if (code.compare(i, 2, "/*") == 0) {
                i = code.find("*/", i + 2);
                if (i != std::string::npos)
                    ++i;
            } else if (code[i] == '\'' && i + 1 < code.size())
                i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));
            else if (code[i] == '"') {
                // A backslash skips the character after it, so \" does not end the literal. That
                // jump can carry end past the last character, hence the std::min when the text is
                // cut out.
                std::size_t end = i + 1;
                while (end < code.size() && code[end] != '"')
                    end += code[end] == '\\' ? 2 : 1;
                scan(std::string_view(code).substr(i + 1, std::min(end, code.size()) - i - 1), file);
                i = end;
            }
            // Something ran to the end of the file, for instance a comment on a last line without
            // a newline. Without this check ++i would wrap npos round to 0 and the scan would
            // start over for ever.
            if (i == std::string::npos)
                break;
            ++i;
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(srcDir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".cpp" || ext == ".h")
            scanLiterals(readFile(entry.path()), entry.path());
    }
    for (const char* folder : {"UI", "Entities", "Scenes", "DataTables", "Configs"}) {
        // The iterator throws on a folder that does not exist, and the small tree of the last test
        // has only UI.
        if (!fs::exists(gameMain / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(gameMain / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".json" || ext == ".txt")
                scan(readFile(entry.path()), entry.path());
        }
    }

    // used and the dictionaries are ordered containers, so within a language the lines come out
    // sorted by key, whatever order the files were visited in.
    KeyReport report;
    for (const char* lang : kLanguages) {
        for (const std::string& key : dictionaries[lang])
            if (used.count(key) == 0)
                report.Unused.push_back(std::string(lang) + ": " + key);
        // A language whose dictionary gave no keys gets an empty set from operator[], and so
        // misses every used key.
        for (const auto& [key, file] : used)
            if (dictionaries[lang].count(key) == 0)
                report.Missing.push_back(std::string(lang) + ": " + key + " (" + file + ")");
    }
    return report;
}

} // namespace

TEST(DictionaryKeys, EveryKeyIsUsedAndEveryUsedKeyIsInEveryLanguage)
{
    const KeyReport report = checkKeys(MARBLE_SOURCE_DIR, fs::path(MARBLE_SOURCE_ASSETS) / "GameMain");
    for (const std::string& line : report.Unused)
        ADD_FAILURE() << "no code, template or table uses " << line;
    for (const std::string& line : report.Missing)
        ADD_FAILURE() << "no dictionary entry for " << line;
}

TEST(DictionaryKeys, AnUnusedKeyAndAMissingOneAreBothReported)
{
    // A small tree with one case of each kind. Common.Play is used from code and Common.Title from
    // a template; Common.Commented stands only in a comment; Common.Gone is used but one language
    // lacks it. "Setting.Language" and "Form.json" must not be taken for keys.
    TempFolder dir;
    dir.write("src/Form.cpp", "// \"Common.Commented\" is no use\n"
                              "auto t = loc->GetString(\"Common.Play\");\n"
                              "auto u = loc->GetString(\"Common.Gone\"); auto f = \"Form.json\";\n");
    dir.write("GameMain/UI/UIForms/Form.json", R"({"key": "Common.Title", "settings": "Setting.Language"})");
    for (const char* lang : kLanguages) {
        std::string xml =
            "<Dictionaries><Dictionary>"
            "<String Key=\"Common.Play\" Value=\"p\" /><String Key=\"Common.Title\" Value=\"t\" />"
            "<String Key=\"Common.Commented\" Value=\"c\" />";
        // The other three languages still define Common.Gone, so only the Korean dictionary can be
        // reported for it.
        if (std::string(lang) != "ko-kr")
            xml += "<String Key=\"Common.Gone\" Value=\"g\" />";
        xml += "</Dictionary></Dictionaries>";
        dir.write(std::string("GameMain/Localization/") + lang + "/Dictionaries/Default.xml", xml);
    }
    const KeyReport report = checkKeys(dir.path() / "src", dir.path() / "GameMain");
    EXPECT_EQ(report.Unused,
              (std::vector<std::string>{"en-us: Common.Commented", "zh-cn: Common.Commented",
                                        "zh-tw: Common.Commented", "ko-kr: Common.Commented"}));
    EXPECT_EQ(report.Missing, (std::vector<std::string>{"ko-kr: Common.Gone (Form.cpp)"}));
}
