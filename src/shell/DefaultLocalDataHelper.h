#pragma once
// Stores each entry in "Fenwold<name>.dat" in the save folder: "DWX", version 0, then the value as
// a 7-bit-encoded UTF-8 byte count and the bytes. Saves are atomic (temporary file, flush, rename)
// and keep the previous file as ".bak"; a file that cannot be read is moved to ".bad", never
// overwritten in place, and the ".bak" stands in for it when it reads cleanly. The ".bak" is only
// ever replaced by a copy that was loaded or saved from a real change, never by a fresh start.
#include "platform/engine/LoadLimits.h"
#include "shell/ILocalDataHelper.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

class DefaultLocalDataHelper : public ILocalDataHelper
{
public:
    // Values and files above this size are refused.
    static constexpr std::size_t kMaxValueBytes = platform::limits::MaxFileBytes;

    void SetSaveFolder(std::string folder) override { m_SaveFolder = std::move(folder); }
    const std::string& SaveFolder() const override { return m_SaveFolder; }

    bool Load(const std::string& localDataName, const std::string& defaultValue,
              const LoadLocalDataCallBack& callbacks) override;
    bool Save(const std::string& localDataName) override;
    // The new values go first into one journal file (written whole or not at all), then into their
    // entries; the journal goes when all are written. A journal found at the next load is a save
    // that was cut short: its values are written again before anything is read.
    bool SaveTogether(const std::vector<std::string>& localDataNames) override;
    std::string GetJournalPath() const;
    bool SaveAll() override;
    bool HasLocalData(const std::string& localDataName) const override;
    std::string GetString(const std::string& localDataName, const std::string& defaultValue) const override;
    void SetString(const std::string& localDataName, std::string value) override;
    int Count() const override { return static_cast<int>(m_LocalDatas.size()); }
    bool RemoveLocalData(const std::string& localDataName) override;
    void RemoveAllLocalDatas() override { m_LocalDatas.clear(); }
    std::vector<std::string> GetAllLocalDataNames() const override;
    bool SetAside(const std::string& localDataName, const std::string& reason) override;
    bool RestoreBackup(const std::string& localDataName, const std::string& reason,
                       const std::function<bool(const std::string& value)>& usable) override;
    void MarkInitial(const std::string& localDataName) override;
    bool RestoredFromBackup(const std::string& localDataName) const override;

    // The file of an entry: <folder>/Fenwold<name>.dat.
    std::string GetFilePath(const std::string& localDataName) const;

    std::string GetBackupPath(const std::string& localDataName) const
    {
        return GetFilePath(localDataName) + ".bak";
    }

    // The file format, exposed for tests and tools.
    static std::string EncodeFile(std::string_view value);
    // False with a reason when the bytes are not a well-formed entry file.
    static bool DecodeFile(std::string_view bytes, std::string& value, std::string& error);
    static bool IsValidUtf8(std::string_view text);

private:
    struct LocalDataEntry
    {
        std::string Value;
        std::string FilePath;
        // Its file could not be read nor moved aside: it is never written over.
        bool Blocked = false;
        // The file on disk was read cleanly or saved from a real change: worth keeping as ".bak".
        bool DiskTrusted = false;
        // A fresh start's value (the default of a load, or one marked); saving it is no change.
        bool HasInitial = false;
        bool FromBackup = false;
        std::string Initial;
    };
    LocalDataEntry& entry(const std::string& localDataName);
    bool writeEntry(LocalDataEntry& e);
    // Reads and decodes one entry file; false with the reason.
    static bool readEntryFile(const std::string& path, std::string& value, std::string& error);

    void finishInterruptedSave();

    std::string m_SaveFolder = ".";
    std::string m_JournalCheckedFolder; // the folder whose journal has been looked for
    std::map<std::string, LocalDataEntry> m_LocalDatas;
};
