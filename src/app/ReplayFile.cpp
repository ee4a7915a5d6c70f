/*
 * Turns a ReplayFile into lines that start with a key word, and back. Save files travel as Base64
 * and clock readings as exact differences, so that a replay gets the same bytes and the same
 * doubles. The writer puts the final digest last, and the reader refuses a file without one as cut
 * short. Both functions report failure through the returned text, which is empty on success.
 */
#include "app/ReplayFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kMagic = "marble-replay";
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Collects bytes in acc and takes six bits at a time from the top of those still unused. "A" is
// 65: 65 >> 2 is 16, giving Q; the two bits left, shifted up by 4, give 16 again; padding makes
// "QQ==". Old bits fall off the top of acc and the mask ignores the rest.
std::string toBase64(const std::string& bytes)
{
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 63];
        }
    }
    if (bits > 0)
        out += kAlphabet[(acc << (6 - bits)) & 63];
    while (out.size() % 4 != 0)
        out += '=';
    return out;
}

// The reverse: "QQ==" builds 16 * 64 + 16 = 1040, and 1040 >> 4 is 65, the byte A. Decoding ends
// at the first padding sign, and fewer than eight bits left over are dropped. On false, out may
// hold a partial result.
bool fromBase64(const std::string& text, std::string& out)
{
    out.clear();
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const char* at = std::strchr(kAlphabet, c);
        // strchr also finds the terminating zero of the alphabet, so a zero character has to be
        // refused separately.
        if (at == nullptr || c == '\0')
            return false;
        acc = (acc << 6) | static_cast<std::uint32_t>(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    return true;
}

// Seventeen significant digits are enough for a double to be read back to exactly the same value.
std::string number(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Clock readings as differences from the one before, where adding them back gives the very same
// value, and runs of one difference folded; any other reading is written whole.
void writeClock(std::ostream& out, const std::vector<double>& clock)
{
    // Readings 1, 1.5, 2 and 2.5 become "T 1" and "t 0.5 3". The reader repeats the same
    // additions, so it gets the same values.
    double prev = 0;
    std::size_t i = 0;
    while (i < clock.size()) {
        const double d = clock[i] - prev;
        if (i == 0 || prev + d != clock[i]) {
            out << "T " << number(clock[i]) << '\n';
            prev = clock[i++];
            continue;
        }
        std::size_t run = 0;
        // Both tests are needed: the sum must give the reading exactly, and the difference must be
        // the one being counted. The first pass meets both, so a run is never 0.
        while (i < clock.size() && prev + d == clock[i] && clock[i] - prev == d) {
            prev = clock[i++];
            ++run;
        }
        out << "t " << number(d) << ' ' << run << '\n';
    }
}

} // namespace

// The text is built in memory, written to a temporary file and then renamed, so a failed write
// leaves an earlier replay at this path as it was.
std::string writeReplayFile(const std::string& path, const ReplayFile& r)
{
    std::ostringstream out;
    out << kMagic << ' ' << ReplayFile::kVersion << '\n';
    out << "seed " << r.seed << "\nlevel " << r.level << "\nsize " << r.width << ' ' << r.height << '\n';
    // An empty language is written as "-", because the reader needs a word after the key.
    out << "lang " << (r.lang.empty() ? "-" : r.lang) << "\nstart " << number(r.startClock) << '\n';
    for (const auto& [name, bytes] : r.saveFiles)
        out << "file " << name << ' ' << toBase64(bytes) << '\n';
    out << "frames " << r.input.frames << '\n';
    writeClock(out, r.input.clock);
    for (const platform::RecordedEvent& e : r.input.events)
        out << "event " << e.frame << ' ' << platform::encodeEvent(e.event) << '\n';
    // Step digests, sixteen to a line.
    for (std::size_t i = 0; i < r.stepDigests.size(); i += 16) {
        out << "steps";
        for (std::size_t j = i; j < std::min(r.stepDigests.size(), i + 16); ++j) {
            char hex[12];
            std::snprintf(hex, sizeof hex, " %08x", r.stepDigests[j]);
            out << hex;
        }
        out << '\n';
    }
    out << "final " << r.finalDigest << '\n';
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors before the rename, and the end of the block closes the
        // file.
        if (!(file << out.str()) || !file.flush())
            return "cannot write " + temporary;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return "cannot write " + path;
    return {};
}

// Everything is parsed into a local object and moved to out at the very end, so out is unchanged
// on failure.
std::string readReplayFile(const std::string& path, ReplayFile& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return path + ": cannot open the replay";
    ReplayFile r;
    std::string line;
    int lineNo = 0;
    auto bad = [&](const std::string& why) { return path + ":" + std::to_string(lineNo) + ": " + why; };
    if (!std::getline(file, line))
        return path + ": empty file, not a replay";
    ++lineNo;
    {
        std::istringstream head(line);
        std::string magic;
        int version = 0;
        if (!(head >> magic >> version) || magic != kMagic)
            return path + ": not a replay of this game";
        if (version != ReplayFile::kVersion)
            return path + ": a replay of format version " + std::to_string(version) +
                   "; this game plays version " + std::to_string(ReplayFile::kVersion) + " only";
    }
    // Carried from line to line, since each "t" line continues from the last reading.
    double prevClock = 0;
    bool ended = false;
    while (std::getline(file, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string key;
        in >> key;
        bool ok = true;
        if (key == "seed")
            ok = static_cast<bool>(in >> r.seed);
        else if (key == "level")
            ok = static_cast<bool>(in >> r.level);
        else if (key == "size")
            ok = static_cast<bool>(in >> r.width >> r.height) && r.width > 0 && r.height > 0;
        else if (key == "lang") {
            ok = static_cast<bool>(in >> r.lang);
            if (r.lang == "-")
                r.lang.clear();
        } else if (key == "start")
            ok = static_cast<bool>(in >> r.startClock);
        else if (key == "file") {
            std::string name, text, bytes;
            // The name is later joined to the save folder's path, so it must be a plain file name.
            ok = static_cast<bool>(in >> name) && name.find('/') == std::string::npos && name != ".." &&
                 name != ".";
            in >> text; // an empty file has no text
            ok = ok && fromBase64(text, bytes);
            if (ok)
                r.saveFiles[name] = bytes;
        } else if (key == "frames")
            ok = static_cast<bool>(in >> r.input.frames);
        else if (key == "T") {
            ok = static_cast<bool>(in >> prevClock);
            r.input.clock.push_back(prevClock);
        } else if (key == "t") {
            double d = 0;
            std::size_t run = 0;
            // A count above 268435456 makes the line damaged before any reading is added.
            ok = static_cast<bool>(in >> d >> run) && run <= (1u << 28);
            for (std::size_t i = 0; ok && i < run; ++i)
                r.input.clock.push_back(prevClock += d);
        } else if (key == "event") {
            platform::RecordedEvent e;
            std::string rest;
            ok = static_cast<bool>(in >> e.frame) && std::getline(in, rest) &&
                 platform::decodeEvent(rest, e.event);
            if (ok)
                r.input.events.push_back(e);
        } else if (key == "steps") {
            std::string hex;
            while (ok && in >> hex) {
                char* end = nullptr;
                const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
                // The whole word must be hexadecimal and fit in 32 bits, as unsigned long may be
                // wider.
                ok = *end == '\0' && hex.size() <= 8;
                r.stepDigests.push_back(static_cast<std::uint32_t>(v));
            }
        } else if (key == "final") {
            // The digest contains spaces, so the rest of the line is taken.
            std::getline(in >> std::ws, r.finalDigest);
            ended = true;
        } else
            ok = key.empty();
        // An unknown key also ends here as damage, while a blank line passes.
        if (!ok)
            return bad("damaged line '" + line.substr(0, 60) + "'");
    }
    if (!ended)
        return path + ": the replay ends early (no final digest)";
    out = std::move(r);
    return {};
}
