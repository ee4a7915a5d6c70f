/*
 * Has mkdtemp create the directory on construction and deletes the tree on destruction, while the
 * file helpers resolve names against the stored path. Copying is off because two owners would
 * delete the same tree.
 */
#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marble-test-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs a writable buffer.
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : pattern;
    }
    ~TempFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path write(const std::string& relative, const std::string& text) const
    {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }

private:
    std::filesystem::path path_;
};
