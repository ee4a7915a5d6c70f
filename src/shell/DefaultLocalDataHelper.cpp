/*
 * Keeps named strings in memory and stores each in its own file, written so that a kill part-way
 * leaves a whole copy. Load fills an entry from its file, else from the ".bak", else from the
 * default. SetString changes memory only; Save, SaveAll and SaveTogether write through writeEntry.
 * Flags on the entry steer that: DiskTrusted lets the current file become the ".bak", Blocked
 * stops writing, HasInitial marks a fresh start. SaveTogether journals several values first, so
 * that the first Load of a later run can finish a save that was cut short.
 */
#include "shell/DefaultLocalDataHelper.h"

#include "platform/framework/DataTableUtility.h"

#include "platform/engine/Log.h"
#include "platform/framework/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[3] = {'D', 'W', 'X'};
constexpr unsigned char kVersion = 0;

// The name becomes part of a file name, so separators, a NUL and the two dot names are refused to
// keep the file inside the save folder.
bool validName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    return true;
}

// Writes the whole buffer to `path`, flushed to the disk before it returns true.
bool writeDurably(const std::string& path, const std::string& bytes, std::string& error)
{
    // O_TRUNC empties an existing file at once, so callers pass a temporary name and rename it
    // when this returns true.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the buffer; the loop goes on from what was done, and a call
        // interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Without this flush the later rename could reach the disk before the bytes do, leaving a
    // short file under the final name after a power cut.
    if (::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    // close can still report a late write error, so it counts as a failure too.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// A rename lasts through a power cut only once its folder is flushed. Failures are ignored, since
// the file's own bytes are already on the disk.
void syncFolder(const fs::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string DefaultLocalDataHelper::GetFilePath(const std::string& localDataName) const
{
    return (fs::path(m_SaveFolder) / ("Fenwold" + localDataName + ".dat")).string();
}

// Finds the entry or makes one with its path filled in, so callers that must not create an entry
// use find on the map instead.
DefaultLocalDataHelper::LocalDataEntry& DefaultLocalDataHelper::entry(const std::string& localDataName)
{
    auto it = m_LocalDatas.find(localDataName);
    if (it == m_LocalDatas.end()) {
        LocalDataEntry fresh;
        fresh.FilePath = GetFilePath(localDataName);
        it = m_LocalDatas.emplace(localDataName, std::move(fresh)).first;
    }
    return it->second;
}

// The layout is three magic bytes, a version byte, the length in 7-bit groups and the raw value.
// "abc" takes 4 + 1 + 3 = 8 bytes; a 300-byte value needs two length bytes.
std::string DefaultLocalDataHelper::EncodeFile(std::string_view value)
{
    std::string out(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(kVersion));
    platform::DataTableUtility::Write7BitEncodedInt(out, static_cast<std::int32_t>(value.size()));
    out.append(value);
    return out;
}

// Accepts only an exact file: the declared length must match the bytes that follow, so both a
// cut-off and an overlong file are refused. With 5 declared, 3 present is "truncated" and 7
// present is 2 unexpected bytes. `value` is assigned last and stays untouched on failure.
bool DefaultLocalDataHelper::DecodeFile(std::string_view bytes, std::string& value, std::string& error)
{
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "bad magic";
        return false;
    }
    if (static_cast<unsigned char>(bytes[3]) != kVersion) {
        error = "unknown version " + std::to_string(static_cast<unsigned char>(bytes[3]));
        return false;
    }
    // The same 7-bit length the byte tables use.
    std::size_t pos = 4;
    std::int32_t length = 0;
    if (!platform::DataRowBinaryReader::Read7BitEncodedInt(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), pos, length, error))
        return false;
    // Tested before the casts below, which would turn a negative length into a huge size.
    if (length < 0) {
        error = "bad length encoding";
        return false;
    }
    if (static_cast<std::size_t>(length) > kMaxValueBytes) {
        error = "declared length " + std::to_string(length) + " is too large";
        return false;
    }
    std::size_t remaining = bytes.size() - pos;
    if (static_cast<std::size_t>(length) > remaining) {
        error = "truncated: " + std::to_string(length) + " bytes declared, " + std::to_string(remaining) +
                " present";
        return false;
    }
    if (static_cast<std::size_t>(length) < remaining) {
        error = std::to_string(remaining - static_cast<std::size_t>(length)) +
                " unexpected bytes after the value";
        return false;
    }
    std::string_view text = bytes.substr(pos, static_cast<std::size_t>(length));
    if (!IsValidUtf8(text)) {
        error = "the value is not valid UTF-8";
        return false;
    }
    value.assign(text);
    return true;
}

bool DefaultLocalDataHelper::IsValidUtf8(std::string_view text)
{
    return platform::IsValidUtf8(text);
}

bool DefaultLocalDataHelper::HasLocalData(const std::string& localDataName) const
{
    if (!validName(localDataName))
        return false;
    std::error_code ec;
    return fs::is_regular_file(GetFilePath(localDataName), ec);
}

bool DefaultLocalDataHelper::readEntryFile(const std::string& path, std::string& value, std::string& error)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "there is no such file";
        return false;
    }
    auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read its size: " + ec.message();
        return false;
    }
    // The 16 spare bytes cover the header, which is 4 bytes plus at most 5 for the length. Testing
    // here keeps an oversized file from being read into memory.
    if (size > kMaxValueBytes + 16) {
        error = "the file is too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "read failed";
        return false;
    }
    return DecodeFile(bytes, value, error);
}

// Returns false only for an invalid name. A missing or damaged file still ends in success, with
// the backup or the default in memory, even if writing that back failed; RestoredFromBackup tells
// whether the backup was used.
bool DefaultLocalDataHelper::Load(const std::string& localDataName, const std::string& defaultValue,
                                  const LoadLocalDataCallBack& callbacks)
{
    if (!validName(localDataName)) {
        platform::logLine("local data: invalid entry name '" + localDataName + "'");
        if (callbacks.LoadLocalDataFailedCallBack)
            callbacks.LoadLocalDataFailedCallBack(localDataName);
        return false;
    }
    // Must run before the file is looked for, because finishing a journal can create or replace
    // the very file read below.
    finishInterruptedSave();
    bool existed = HasLocalData(localDataName);
    LocalDataEntry& e = entry(localDataName);
    e.HasInitial = false;
    e.FromBackup = false;
    if (existed) {
        std::string error;
        std::string value;
        if (readEntryFile(e.FilePath, value, error)) {
            e.Value = std::move(value);
            // The file was just read whole, so the next save may keep it as the ".bak".
            e.DiskTrusted = true;
            if (callbacks.LoadLocalDataSuccessCallBack)
                callbacks.LoadLocalDataSuccessCallBack(localDataName);
            return true;
        }
        // Unreadable: the copy kept by the previous save stands in when it reads cleanly.
        if (!RestoreBackup(localDataName, error, {})) {
            // Keep it for inspection and go on as if there were none. When it cannot be moved,
            // nothing is written over it here.
            e.Value = defaultValue;
            e.DiskTrusted = false;
            e.HasInitial = true;
            e.Initial = defaultValue;
            // The default is written only once the damaged file is out of the way. If the move
            // fails, SetAside blocks the entry, so later saves leave that file alone as well.
            if (SetAside(localDataName, error))
                writeEntry(e);
        }
        if (callbacks.LoadLocalDataSuccessCallBack)
            callbacks.LoadLocalDataSuccessCallBack(localDataName);
        return true;
    }
    // With a default of "0", the write below leaves DiskTrusted false. Saving "5" then replaces
    // the file without a ".bak" and sets DiskTrusted; saving "6" after that keeps "5" as the
    // ".bak".
    e.Value = defaultValue;
    e.DiskTrusted = false;
    e.HasInitial = true;
    e.Initial = defaultValue;
    writeEntry(e);
    if (callbacks.LoadLocalDataSuccessCallBack)
        callbacks.LoadLocalDataSuccessCallBack(localDataName);
    return true;
}

// `usable` lets the caller turn down a value that decodes but does not suit it; an empty function
// skips that test. When this returns false because of the backup itself, the entry in memory is
// unchanged. It returns true once the value is in memory, even if the main file could not be
// rewritten.
bool DefaultLocalDataHelper::RestoreBackup(const std::string& localDataName, const std::string& reason,
                                           const std::function<bool(const std::string& value)>& usable)
{
    if (!validName(localDataName))
        return false;
    const std::string bak = GetBackupPath(localDataName);
    std::string value, error;
    std::error_code ec;
    if (!fs::exists(bak, ec))
        return false;
    if (!readEntryFile(bak, value, error) || (usable && !usable(value))) {
        // An empty error here means the file was read and `usable` refused its value.
        if (error.empty())
            error = "its value cannot be used either";
        platform::logLine("local data: the backup " + bak + " cannot stand in (" + error + ")");
        return false;
    }
    LocalDataEntry& e = entry(localDataName);
    const std::string path = GetFilePath(localDataName);
    // With no main file there is nothing to move. Otherwise the damaged one must be set aside
    // first, or the write below would replace it.
    const bool moved = !fs::exists(path, ec) || SetAside(localDataName, reason);
    e.Value = std::move(value);
    // A restored value counts as progress, so a later save may keep it as the ".bak".
    e.HasInitial = false;
    e.DiskTrusted = false;
    e.FromBackup = true;
    platform::logLine("local data: restored " + path + " from " + bak + " (" +
                      std::to_string(e.Value.size()) + " bytes) because it " +
                      (reason.empty() ? "was unusable" : "was unusable: " + reason));
    // The main file is out of the way, so this write leaves the ".bak" as it is.
    if (moved && writeEntry(e))
        e.DiskTrusted = true;
    return true;
}

// The mark outlasts saves and is cleared by the next Load of the entry. A name not in memory gives
// false.
bool DefaultLocalDataHelper::RestoredFromBackup(const std::string& localDataName) const
{
    auto it = m_LocalDatas.find(localDataName);
    return it != m_LocalDatas.end() && it->second.FromBackup;
}

// Takes the value now in memory as the fresh start: as long as it is saved unchanged, it will not
// displace an older ".bak". Nothing is written here, and a name not in memory is ignored.
void DefaultLocalDataHelper::MarkInitial(const std::string& localDataName)
{
    auto it = m_LocalDatas.find(localDataName);
    if (it == m_LocalDatas.end())
        return;
    it->second.HasInitial = true;
    it->second.Initial = it->second.Value;
}

// The order matters: write the new bytes to ".tmp", keep the old file as ".bak", rename ".tmp"
// over the target, then flush the folder. The target therefore holds either the old or the new
// value whole, and a false return leaves it as it was. Failing to keep the ".bak" is only logged,
// and the save goes on.
bool DefaultLocalDataHelper::writeEntry(LocalDataEntry& e)
{
    if (e.Blocked) {
        platform::logLine("local data: not writing over the unreadable " + e.FilePath);
        return false;
    }
    if (e.Value.size() > kMaxValueBytes) {
        platform::logLine("local data: not saving " + e.FilePath + ": the value is too large");
        return false;
    }
    std::error_code ec;
    fs::path target(e.FilePath);
    fs::path folder = target.parent_path();
    // An error here is not tested, because opening the temporary file below then fails and is
    // reported.
    if (!folder.empty())
        fs::create_directories(folder, ec);
    // The temporary file sits beside the target because a rename replaces a file in one step only
    // within one file system.
    std::string tmp = e.FilePath + ".tmp";
    std::string error;
    if (!writeDurably(tmp, EncodeFile(e.Value), error)) {
        platform::logLine("local data: cannot write " + tmp + ": " + error);
        fs::remove(tmp, ec);
        return false;
    }
    if (e.DiskTrusted && fs::is_regular_file(target, ec)) {
        // The previous copy stays as ".bak": a hard link to it under a temporary name, renamed
        // over the old ".bak" in one step, so a kill at any moment leaves a whole ".bak".
        const std::string bak = e.FilePath + ".bak";
        const std::string bakTmp = bak + ".tmp";
        // A link left by a kill would make create_hard_link fail, so it is cleared first. Removing
        // a file that is not there is no error.
        fs::remove(bakTmp, ec);
        // Both names now lead to the old bytes. The later rename gives the target's name to the
        // new file, while the ".bak" name keeps the old one.
        fs::create_hard_link(target, bakTmp, ec);
        if (ec) {
            // A folder without hard links: a flushed copy instead.
            std::string previous, copyError;
            // Decoding the file first means a damaged one is not copied over a good ".bak". If
            // either step fails, ec still holds the link error and is logged below.
            if (readEntryFile(e.FilePath, previous, copyError) &&
                writeDurably(bakTmp, EncodeFile(previous), copyError))
                ec.clear();
        }
        if (!ec)
            fs::rename(bakTmp, bak, ec);
        if (ec) {
            platform::logLine("local data: cannot keep the previous copy " + bak + ": " + ec.message());
            fs::remove(bakTmp, ec);
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        platform::logLine("local data: cannot replace " + e.FilePath + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    syncFolder(folder);
    // A fresh start saved unchanged is no progress to keep as ".bak" on the next save.
    e.DiskTrusted = !(e.HasInitial && e.Value == e.Initial);
    return true;
}

std::string DefaultLocalDataHelper::GetJournalPath() const
{
    return (fs::path(m_SaveFolder) / "FenwoldSaveTogether.journal").string();
}

// Renaming the journal into place is the turning point: a kill before it leaves the old values,
// and after it finishInterruptedSave can write all the new ones. A name that is not in memory or
// is blocked ends the call before anything is written.
bool DefaultLocalDataHelper::SaveTogether(const std::vector<std::string>& localDataNames)
{
    // The journal: for each entry its name, a newline, the value's byte count, a newline, the bytes.
    std::string journal;
    for (const std::string& name : localDataNames) {
        const auto it = m_LocalDatas.find(name);
        if (it == m_LocalDatas.end() || it->second.Blocked)
            return false;
        journal += name + "\n" + std::to_string(it->second.Value.size()) + "\n" + it->second.Value;
    }
    const std::string path = GetJournalPath();
    const std::string tmp = path + ".tmp";
    std::string error;
    std::error_code ec;
    // The entry file format gives the journal the same length and UTF-8 checks when it is read
    // back.
    if (!writeDurably(tmp, EncodeFile(journal), error)) {
        platform::logLine("local data: cannot save " + std::to_string(localDataNames.size()) +
                          " entries together: " + error);
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    bool all = true;
    // Save stands before `&& all`, so the remaining entries are still written after one fails.
    for (const std::string& name : localDataNames)
        all = Save(name) && all;
    // Kept while any entry failed: the next start writes them again.
    if (all)
        fs::remove(path, ec);
    return all;
}

// Runs once per save folder. The folder is noted before the work starts, so a replay that fails is
// not tried again until a later run or a change of folder.
void DefaultLocalDataHelper::finishInterruptedSave()
{
    if (m_JournalCheckedFolder == m_SaveFolder)
        return;
    m_JournalCheckedFolder = m_SaveFolder;
    const std::string path = GetJournalPath();
    std::error_code ec;
    if (!fs::exists(path, ec))
        return;
    std::string journal, error;
    std::vector<std::pair<std::string, std::string>> values;
    bool whole = readEntryFile(path, journal, error);
    // Records are all parsed before any is written, so a damaged journal changes no entry. For
    // "Score", newline, "3", newline, "120": nameEnd is 5, sizeEnd is 7, the value starts at 8,
    // and `at` becomes 11, the journal's end.
    for (std::size_t at = 0; whole && at < journal.size();) {
        const std::size_t nameEnd = journal.find('\n', at);
        const std::size_t sizeEnd = nameEnd == std::string::npos ? nameEnd : journal.find('\n', nameEnd + 1);
        if (sizeEnd == std::string::npos) {
            whole = false;
            break;
        }
        std::string name = journal.substr(at, nameEnd - at);
        const std::string count = journal.substr(nameEnd + 1, sizeEnd - nameEnd - 1);
        char* end = nullptr;
        const unsigned long long bytes = std::strtoull(count.c_str(), &end, 10);
        // The whole count must be digits that strtoull used up: "12x" stops at the x. An empty
        // count would parse as 0, hence its own test. The bound keeps the value inside the
        // journal; the subtraction cannot wrap, as sizeEnd is a position within it.
        whole = validName(name) && !count.empty() && *end == '\0' && bytes <= journal.size() - sizeEnd - 1;
        if (whole)
            values.emplace_back(std::move(name), journal.substr(sizeEnd + 1, bytes));
        at = sizeEnd + 1 + static_cast<std::size_t>(bytes);
    }
    if (!whole) {
        // Only a whole journal is ever renamed into place: this one was damaged afterwards.
        platform::logLine("local data: ignoring the damaged journal " + path +
                          (error.empty() ? "" : ": " + error));
        fs::remove(path, ec);
        return;
    }
    bool all = true;
    std::string names;
    for (auto& [name, value] : values) {
        LocalDataEntry& e = entry(name);
        e.Value = std::move(value);
        e.HasInitial = false;
        e.DiskTrusted = true;
        all = writeEntry(e) && all;
        names += (names.empty() ? "" : ", ") + name;
    }
    platform::logLine("local data: finished a save that was cut short (" + names + ") from " + path);
    if (all)
        fs::remove(path, ec);
}

bool DefaultLocalDataHelper::Save(const std::string& localDataName)
{
    auto it = m_LocalDatas.find(localDataName);
    if (it == m_LocalDatas.end())
        return false;
    return writeEntry(it->second);
}

bool DefaultLocalDataHelper::SaveAll()
{
    bool all = true;
    // As in SaveTogether, writing comes first in the expression so that one failure does not skip
    // the rest.
    for (auto& [name, e] : m_LocalDatas)
        all = writeEntry(e) && all;
    return all;
}

// Reads memory only, so a name not yet loaded or set gives the default even when its file exists.
// An entry holding an empty string gives that, not the default.
std::string DefaultLocalDataHelper::GetString(const std::string& localDataName,
                                              const std::string& defaultValue) const
{
    auto it = m_LocalDatas.find(localDataName);
    return it == m_LocalDatas.end() ? defaultValue : it->second.Value;
}

// Changes memory only, making the entry if needed; the value reaches the disk with the next save.
// An invalid name is logged and ignored.
void DefaultLocalDataHelper::SetString(const std::string& localDataName, std::string value)
{
    if (!validName(localDataName)) {
        platform::logLine("local data: invalid entry name '" + localDataName + "'");
        return;
    }
    entry(localDataName).Value = std::move(value);
}

// Forgets the entry and its flags in memory. Its files stay, so a later Load brings the value
// back.
bool DefaultLocalDataHelper::RemoveLocalData(const std::string& localDataName)
{
    return m_LocalDatas.erase(localDataName) > 0;
}

// Lists the entries in memory, not the files in the save folder.
std::vector<std::string> DefaultLocalDataHelper::GetAllLocalDataNames() const
{
    std::vector<std::string> names;
    names.reserve(m_LocalDatas.size());
    for (const auto& [name, e] : m_LocalDatas)
        names.push_back(name);
    return names;
}

// Moves a file that cannot be used to ".bad", or to the next numbered name: with ".bad" and
// ".bad.1" taken, it goes to ".bad.2".
bool DefaultLocalDataHelper::SetAside(const std::string& localDataName, const std::string& reason)
{
    if (!validName(localDataName))
        return false;
    std::string path = GetFilePath(localDataName);
    std::string bad = path + ".bad";
    std::error_code ec;
    // An earlier damaged copy already set aside is kept too.
    for (int n = 1; n < 100 && fs::is_regular_file(bad, ec); ++n)
        bad = path + ".bad." + std::to_string(n);
    fs::rename(path, bad, ec);
    if (ec) {
        platform::logLine("local data: " + path + " is unusable (" + reason +
                          ") and cannot be moved aside (" + ec.message() + "); it will not be written over");
        // Makes the entry if there is none, so that the mark is there when writeEntry looks for
        // it.
        entry(localDataName).Blocked = true;
        return false;
    }
    platform::logLine("local data: " + path + " is unusable (" + reason + "); moved to " + bad);
    // Uses find because a name without an entry has no flag to clear. No main file is left, so
    // there is none to keep as ".bak".
    auto it = m_LocalDatas.find(localDataName);
    if (it != m_LocalDatas.end())
        it->second.DiskTrusted = false;
    return true;
}
