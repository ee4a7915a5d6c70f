/*
 * Parses tab-separated text into a map of names to strings and converts values only when they are
 * read. A text is first collected in a separate map and merged into the stored values once every
 * line has passed, so a failed parse changes nothing. The typed getters share one lookup and fall
 * back to the caller's default when the name is absent or the string does not fit the type.
 */
#include "platform/framework/ConfigComponent.h"

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/TextAssetRead.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Empty fields are kept, so n tabs give n + 1 fields and a leading tab shows up as an empty first
// one. The views point into the caller's text.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    for (;;) {
        std::size_t tab = line.find('\t', pos);
        out.push_back(line.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos));
        if (tab == std::string_view::npos)
            return out;
        pos = tab + 1;
    }
}

// Tabs are not trimmed, so a line holding only tabs does not count as blank and fails for want of
// a name.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

void ConfigComponent::ReadData(const std::string& configAssetName, void* userData)
{
    ReadData(configAssetName, 0, userData);
}

void ConfigComponent::ReadData(const std::string& configAssetName, int priority, void* userData)
{
    ReadTextAsset(this, alive_, configAssetName, priority, userData,
                  {"config", "",
                   [this](std::string_view text, std::string* error) { return ParseData(text, error); },
                   LoadConfigSuccessEventArgs::Create, LoadConfigFailureEventArgs::Create});
}

bool ConfigComponent::ParseData(std::string_view text, std::string* error)
{
    // A UTF-8 byte order mark would otherwise become part of the first name or hide a leading '#'.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::map<std::string, std::string, std::less<>> parsed;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Moving past size() ends the loop after the last line. Text ending in '\n' yields one
        // more empty line, which is skipped.
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The blank test comes first so that front() has a character to read. '#' counts only as
        // the very first character; after a space the line is parsed as data.
        if (trim(line).empty() || line.front() == '#')
            continue;
        auto cols = splitTabs(line);
        std::string_view name, value;
        bool valid = false;
        // An empty first column marks the indented form. "<TAB>Speed<TAB>note<TAB>5" drops that
        // column and takes Speed and 5, while "<TAB>Speed" has one column left and fails.
        if (cols.size() >= 2 && trim(cols[0]).empty()) {
            // "<TAB>name<TAB>remark<TAB>value" (or "<TAB>name<TAB>value").
            cols.erase(cols.begin());
            valid = cols.size() >= 2;
            if (valid) {
                name = trim(cols[0]);
                value = trim(cols.size() >= 3 ? cols[2] : cols[1]);
            }
        } else if (cols.size() >= 2) {
            // Columns after the second are ignored here. The value may be empty as long as its tab
            // is present.
            valid = true;
            name = trim(cols[0]);
            value = trim(cols[1]);
        }
        if (!valid || name.empty()) {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": expected name<TAB>value";
            return false;
        }
        // Catches repeats within this text only, comparing trimmed names; values_ has not been
        // touched yet.
        if (!parsed.emplace(std::string(name), std::string(value)).second) {
            if (error)
                *error =
                    "line " + std::to_string(lineNo) + ": config '" + std::string(name) + "' is given twice";
            return false;
        }
    }
    // Overwrites names already stored and leaves those that this text does not mention.
    for (auto& [k, v] : parsed)
        values_[k] = std::move(v);
    return true;
}

bool ConfigComponent::AddConfig(std::string name, std::string value)
{
    return values_.emplace(std::move(name), std::move(value)).second;
}

bool ConfigComponent::RemoveConfig(std::string_view name)
{
    auto it = values_.find(name);
    if (it == values_.end())
        return false;
    values_.erase(it);
    return true;
}

const std::string* ConfigComponent::find(std::string_view name) const
{
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// Accepts true and false in any letter case, then any whole integer: "TRUE" and "2" are true, "0"
// is false, and "yes" gives the default.
bool ConfigComponent::GetBool(std::string_view name, bool defaultValue) const
{
    const std::string* v = find(name);
    if (!v)
        return defaultValue;
    std::string s = *v;
    // The unsigned char parameter matters because std::tolower is undefined for negative char
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    long long n = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size())
        return n != 0;
    return defaultValue;
}

int ConfigComponent::GetInt(std::string_view name, int defaultValue) const
{
    const std::string* v = find(name);
    if (!v)
        return defaultValue;
    int n = 0;
    auto r = std::from_chars(v->data(), v->data() + v->size(), n);
    // The whole string must be consumed, so "12px" gives the default, as does a number too large
    // for int.
    return r.ec == std::errc() && r.ptr == v->data() + v->size() ? n : defaultValue;
}

float ConfigComponent::GetFloat(std::string_view name, float defaultValue) const
{
    const std::string* v = find(name);
    // An empty string needs its own test: strtof would stop at its start, which is also its end,
    // and 0 would pass for a parsed value.
    if (!v || v->empty())
        return defaultValue;
    char* end = nullptr;
    float f = std::strtof(v->c_str(), &end);
    return end == v->c_str() + v->size() ? f : defaultValue;
}

std::string ConfigComponent::GetString(std::string_view name, std::string defaultValue) const
{
    const std::string* v = find(name);
    // A stored empty value is returned as it is; the default stands in only for an absent name.
    return v ? *v : defaultValue;
}

} // namespace platform
