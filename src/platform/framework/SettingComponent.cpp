/*
 * Keeps named flags, whole numbers, floating-point numbers and texts in a sorted map and stores
 * them as one JSON object in the save folder. The file is read lazily: the getters, the setters
 * and Save first go through ensureLoaded, so the first access of any of them may touch the disk.
 * Setters change only the map and raise dirty_; the disk follows on Save, which Shutdown and the
 * listener added in awake call when dirty_ is set. Save replaces the file by renaming a finished
 * temporary one and keeps the previous file as a backup, which Load falls back to when the main
 * file is missing or damaged.
 */
#include "platform/framework/SettingComponent.h"

#include "platform/framework/NumberText.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LoadLimits.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkLoop.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Reads and parses a settings file. Returns false with the reason for a file that is there but
// not a settings object.
bool readSettings(const fs::path& path,
                  std::map<std::string, std::variant<bool, long long, double, std::string>, std::less<>>& out,
                  std::string& error)
{
    std::error_code ec;
    // On failure file_size returns the largest possible value, so without the ec check an
    // unreadable size would be reported as a file that is too large; this way the open below gives
    // the reason.
    if (fs::file_size(path, ec) > limits::MaxFileBytes && !ec) {
        error = path.string() + " is too large to be a settings file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    // The last argument turns exceptions off: bad text, an empty file included, gives a discarded
    // value instead of a throw.
    json doc = json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = path.string() + " is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = path.string() + " does not hold a settings object";
        return false;
    }
    // Cleared only once the document has proved to be an object, so each failure return above
    // leaves the caller's map as it was.
    out.clear();
    for (auto& [key, v] : doc.items()) {
        if (v.is_boolean())
            out[key] = v.get<bool>();
        else if (v.is_number_integer())
            out[key] = v.get<long long>();
        else if (v.is_number_float())
            out[key] = v.get<double>();
        else if (v.is_string())
            out[key] = v.get<std::string>();
        else
            logf("settings: '%s' in %s is neither a flag, a number nor a text; ignored", key.c_str(),
                 path.string().c_str());
    }
    return true;
}

// Creates or truncates the file, writes the whole text and flushes it to disk. True only when
// every step succeeded, so a caller may rename the result over a good file; on failure a partial
// file may remain, for the caller to remove.
bool writeAll(const fs::path& path, const std::string& text, std::string& error)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = "cannot create " + path.string();
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked: with 100 left and 60 taken, p moves on by 60 and
        // the loop goes round for the other 40. A call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot write " + path.string();
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the file is renamed into place; otherwise a power cut could
    // leave the final name on an incomplete file.
    if (::fsync(fd) != 0) {
        error = "cannot flush " + path.string();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot close " + path.string();
        return false;
    }
    return true;
}

// Moves a damaged file out of the way so nothing writes over it.
void setAside(const fs::path& path)
{
    fs::path bad = path;
    bad += ".bad";
    std::error_code ec;
    // Rename replaces an earlier ".bad" file, so only the latest damaged copy is kept.
    fs::rename(path, bad, ec);
    if (ec)
        logf("settings: cannot set %s aside: %s", path.string().c_str(), ec.message().c_str());
    else
        logf("settings: set aside as %s", bad.string().c_str());
}

} // namespace

void SettingComponent::awake()
{
    FrameworkComponent::awake();
    // The callback holds a bare this, so onDestroy has to remove the listener before the object
    // goes away.
    FrameworkLoop::AddBackgroundListener(this, [this] {
        if (dirty_)
            Save();
    });
}

void SettingComponent::onDestroy()
{
    FrameworkLoop::Remove(this);
    FrameworkComponent::onDestroy();
}

void SettingComponent::Shutdown()
{
    if (dirty_)
        Save();
}

// Load replaces the map with what the new folder holds, so changes not yet saved to the old folder
// are dropped.
void SettingComponent::SetSaveFolder(std::string folder)
{
    folder_ = std::move(folder);
    Load();
}

std::string SettingComponent::FilePath() const
{
    return folder_.empty() ? std::string() : (fs::path(folder_) / kFileName).string();
}

// Const because the getters call it, hence the cast. Load sets loaded_ even when it fails or there
// is no folder, so the read is tried once here; after that only an explicit Load or SetSaveFolder
// reads again.
void SettingComponent::ensureLoaded() const
{
    if (loaded_)
        return;
    auto* self = const_cast<SettingComponent*>(this);
    if (self->folder_.empty() && Engine::exists())
        self->folder_ = Engine::instance().prefPath();
    self->Load();
}

// True when the settings are in order, which includes no folder and no files yet (a first run). A
// damaged main file gives false even when the backup filled the map; fromBackup_ tells that case
// apart.
bool SettingComponent::Load()
{
    loaded_ = true;
    dirty_ = false;
    fromBackup_ = false;
    lastError_.clear();
    values_.clear();
    if (folder_.empty())
        return true;
    fs::path main = fs::path(folder_) / kFileName;
    fs::path bak = main;
    bak += ".bak";
    std::error_code ec;
    bool damaged = false;
    if (fs::exists(main, ec)) {
        std::string error;
        if (readSettings(main, values_, error))
            return true;
        damaged = true;
        lastError_ = "settings file is damaged: " + error;
        logLine("settings: " + lastError_);
        // Moving the damaged file away also protects the backup: Save turns an existing main file
        // into the new backup, and would otherwise put the damaged one over the good one.
        setAside(main);
    }
    if (fs::exists(bak, ec)) {
        std::string error;
        if (readSettings(bak, values_, error)) {
            fromBackup_ = true;
            dirty_ = true; // the main file is missing or set aside: write it back on the next save
            logf("settings: restored from %s", bak.string().c_str());
            return !damaged;
        }
        std::string message = "backup is damaged too: " + error;
        lastError_ = lastError_.empty() ? message : lastError_ + "; " + message;
        logLine("settings: " + message);
        setAside(bak);
        values_.clear();
    }
    return !damaged && lastError_.empty();
}

// On each failure return dirty_ is left as it was, so pending changes stay marked for a later
// attempt.
bool SettingComponent::Save()
{
    // Without this, saving before the first access would write an empty map over the settings on
    // disk.
    ensureLoaded();
    if (folder_.empty()) {
        lastError_ = "no save folder";
        logLine("settings: cannot save: no save folder");
        return false;
    }
    json doc = json::object();
    for (auto& [key, v] : values_)
        std::visit([&doc, &name = key](const auto& x) { doc[name] = x; }, v);
    std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::path main = fs::path(folder_) / kFileName;
    fs::path tmp = main;
    tmp += ".tmp";
    fs::path bak = main;
    bak += ".bak";
    std::string error;
    // The text goes to a separate file, so the current one stays whole until the rename below.
    if (!writeAll(tmp, text, error)) {
        fs::remove(tmp, ec);
        lastError_ = error;
        logLine("settings: cannot save: " + error);
        return false;
    }
    if (fs::exists(main, ec)) {
        // The previous file becomes the backup in one step (a hard link under a temporary name,
        // renamed over the old backup): a kill at any moment leaves a whole backup, never an
        // empty one.
        fs::path bakTmp = bak;
        bakTmp += ".tmp";
        // A leftover from an interrupted save would make the link fail. It could also be a link to
        // the main file itself, and the copy below would then truncate both.
        fs::remove(bakTmp, ec);
        fs::create_hard_link(main, bakTmp, ec);
        // Where a hard link cannot be made, the old contents are copied instead; clearing ec lets
        // the rename below go ahead.
        if (ec) {
            std::ifstream in(main, std::ios::binary);
            std::stringstream previous;
            previous << in.rdbuf();
            std::string copyError;
            if (in && writeAll(bakTmp, previous.str(), copyError))
                ec.clear();
        }
        if (!ec)
            fs::rename(bakTmp, bak, ec);
        // A missing backup is only logged; the save itself goes on.
        if (ec) {
            logf("settings: cannot keep a backup: %s", ec.message().c_str());
            fs::remove(bakTmp, ec);
        }
    }
    // Rename swaps the name in one step. The backup, linked to the old file, keeps the old
    // contents.
    fs::rename(tmp, main, ec);
    if (ec) {
        fs::remove(tmp, ec);
        lastError_ = "cannot replace " + main.string();
        logLine("settings: cannot save: " + lastError_);
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    dirty_ = false;
    lastError_.clear();
    return true;
}

// The pointer leads into the map and is good only until the entry is removed or the settings are
// loaded again. The map's transparent comparison allows the lookup without building a string.
const SettingComponent::Value* SettingComponent::find(std::string_view name) const
{
    ensureLoaded();
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// The new value may have another type than the old one. dirty_ is raised even when the value is
// unchanged.
void SettingComponent::set(std::string_view name, Value v)
{
    ensureLoaded();
    auto it = values_.find(name);
    if (it == values_.end())
        values_.emplace(std::string(name), std::move(v));
    else
        it->second = std::move(v);
    dirty_ = true;
}

bool SettingComponent::HasSetting(std::string_view name) const
{
    return find(name) != nullptr;
}

bool SettingComponent::RemoveSetting(std::string_view name)
{
    ensureLoaded();
    auto it = values_.find(name);
    if (it == values_.end())
        return false;
    values_.erase(it);
    dirty_ = true;
    return true;
}

void SettingComponent::RemoveAllSettings()
{
    // Loading first matters here: otherwise the map would look empty, dirty_ would stay unset and
    // the settings on disk would survive.
    ensureLoaded();
    if (!values_.empty())
        dirty_ = true;
    values_.clear();
}

int SettingComponent::Count() const
{
    ensureLoaded();
    return static_cast<int>(values_.size());
}

// Names come out in the map's sorted order, not in the order they were set.
std::vector<std::string> SettingComponent::GetAllSettingNames() const
{
    ensureLoaded();
    std::vector<std::string> names;
    for (auto& [k, v] : values_)
        names.push_back(k);
    return names;
}

bool SettingComponent::GetBool(std::string_view name, bool defaultValue) const
{
    const Value* v = find(name);
    // No conversion from other types: a stored 1 is not a flag and gives the default.
    return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : defaultValue;
}

void SettingComponent::SetBool(std::string_view name, bool value)
{
    set(name, value);
}

int SettingComponent::GetInt(std::string_view name, int defaultValue) const
{
    const Value* v = find(name);
    if (!v)
        return defaultValue;
    if (auto* i = std::get_if<long long>(v))
        return static_cast<int>(*i);
    // A floating-point number loses its fraction: 2.9 reads as 2. Flags and texts give the
    // default.
    if (auto* d = std::get_if<double>(v))
        return static_cast<int>(*d);
    return defaultValue;
}

void SettingComponent::SetInt(std::string_view name, int value)
{
    set(name, static_cast<long long>(value));
}

float SettingComponent::GetFloat(std::string_view name, float defaultValue) const
{
    const Value* v = find(name);
    if (!v)
        return defaultValue;
    if (auto* d = std::get_if<double>(v))
        return static_cast<float>(*d);
    // Whole numbers are accepted too, since a 5 in the file is parsed as an integer; it reads as
    // 5.0f.
    if (auto* i = std::get_if<long long>(v))
        return static_cast<float>(*i);
    return defaultValue;
}

void SettingComponent::SetFloat(std::string_view name, float value)
{
    // Store the float's shortest decimal form, so 0.3f is written as 0.3 and reads back as 0.3f.
    set(name, std::strtod(ShortestText(value).c_str(), nullptr));
}

std::string SettingComponent::GetString(std::string_view name, std::string defaultValue) const
{
    const Value* v = find(name);
    // Numbers and flags are not turned into text; they give the default.
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : defaultValue;
}

void SettingComponent::SetString(std::string_view name, std::string value)
{
    set(name, std::move(value));
}

} // namespace platform
