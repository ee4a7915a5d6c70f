/*
 * Turns argument strings into a filled options struct, or into an exit code with text to print.
 * The vector overload walks the arguments once from left to right and stores each value after
 * checking it; a repeated flag overwrites the earlier value. The first bad argument ends the parse
 * through fail, which adds the usage. Checks that involve two options or the file system wait
 * until the loop is done, so the order of the flags does not matter to them.
 */
#include "app/CommandLine.h"

#include "app/AssetsLocation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>

namespace {

// Matched exactly, case included. The same names are typed out in the --lang error and in the
// usage, so a new language has to be added in all three places.
const char* const kLanguages[] = {"en-us", "zh-cn", "zh-tw", "ko-kr"};
// purchaseMode and adsMode in DesktopServices.cpp compare against the same words. A mode added
// only here would be accepted and then fall through to their default.
const char* const kIapModes[] = {"ask", "approve", "cancel", "decline", "offline"};
const char* const kAdsModes[] = {"ask", "complete", "skip", "fail", "offline"};

// Succeeds only when the whole text is one number within min and max; "12x" fails because the
// conversion stops before the end. On failure out keeps its old value.
template <class T> bool parseNumber(const std::string& text, T min, T max, T& out)
{
    // from_chars takes a leading minus for signed types such as int, so signs are refused before
    // it runs.
    if (text.empty() || text[0] == '+' || text[0] == '-')
        return false;
    T value{};
    // A number too big for T is reported through ec and does not wrap: "4294967296" fails for a
    // 32-bit seed.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

// "540x960" splits at index 3 into "540" and "960". Only a lower-case x separates them, and a
// second one stays in the height part and fails there. The width is stored before the height is
// checked, so w may have changed when this returns false.
bool parseSize(const std::string& text, int& w, int& h)
{
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    return parseNumber(text.substr(0, x), 64, 8192, w) && parseNumber(text.substr(x + 1), 64, 8192, h);
}

// Works on a copy of the options, so the result still carries what was parsed before the error,
// with exit code 2 added.
CommandLineOptions fail(CommandLineOptions o, const std::string& error)
{
    o.exitCode = 2;
    o.message = "marble-isles: " + error + "\n\n" + commandLineUsage();
    return o;
}

} // namespace

// Cuts the text at commas and matches each part after dropping "-", "_" and spaces and lowering
// the case: "Time-Bomb,timebomb" gives one TimeBomb. On false, out may hold the names that came
// before the bad one.
bool parseBoosters(const std::string& text, std::vector<SkillType>& out, std::string& bad)
{
    out.clear();
    std::size_t start = 0;
    // The <= gives an empty last part to an empty text or a trailing comma, and that part is
    // refused. For "landmine," start reaches 9, the text's size, and runs once more; for
    // "landmine" it goes from 0 to 9, past the size of 8, and stops.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string part = text.substr(start, comma - start);
        std::string key;
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        for (char c : part)
            if (c != '-' && c != '_' && c != ' ')
                key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        SkillType type = SkillType::None;
        if (key == "timebomb")
            type = SkillType::TimeBomb;
        else if (key == "energydash")
            type = SkillType::EnergyDash;
        else if (key == "landmine")
            type = SkillType::LandMine;
        if (type == SkillType::None) {
            // The part as typed, not the normalised key, so the error shows the player's own
            // spelling.
            bad = part;
            return false;
        }
        // A repeated booster is dropped and the order of first mention is kept.
        if (std::find(out.begin(), out.end(), type) == out.end())
            out.push_back(type);
        start = comma + 1;
    }
    return true;
}

// Serves as the --help message and as the tail of each error from fail. Defaults and value lists
// are written by hand, so they have to follow CommandLineOptions and the tables above.
std::string commandLineUsage()
{
    return "usage: marble-isles [--headless] [--frames N] [--seed N] [--save-dir DIR] [--assets DIR]\n"
           "                    [--screenshot FILE] [--size WxH] [--lang en-us|zh-cn|zh-tw|ko-kr] "
           "[--no-audio]\n"
           "                    [--level N] [--boosters a,b,c] [--autoplay] [--software|--gpu] "
           "[--fullscreen]\n"
           "                    [--record FILE] [--replay FILE] [--iap=ask|approve|cancel|decline|offline]\n"
           "                    [--ads=ask|complete|skip|fail|offline] [--help]\n"
           "\n"
           "  --headless         no window and no sound; each frame is exactly 1/60 s, run as fast as "
           "possible\n"
           "  --frames N         quit after N frames\n"
           "  --seed N           seed of the random generator (0: from the clock)\n"
           "  --save-dir DIR     folder of the save record and settings (default: the user's preference "
           "folder)\n"
           "  --assets DIR       folder of the game's assets (default: the installed ones, else the source "
           "tree's);\n"
           "                     a level file there that the game cannot use stops the start\n"
           "  --screenshot FILE  write the last frame to a PNG file\n"
           "  --size WxH         screen size in logical pixels (default 540x960)\n"
           "  --lang LANG        language: en-us, zh-cn, zh-tw or ko-kr\n"
           "  --no-audio         run without sound\n"
           "  --level N          start level N at once\n"
           "  --boosters LIST    pre-level boosters for --level, of timebomb, energydash, landmine (each\n"
           "                     spends one held booster)\n"
           "  --autoplay         let the bot play, printing one line per level (status 3 when it stalls,\n"
           "                     5 when a level it is to play cannot be played)\n"
           "  --software         draw on the CPU (the default when the GL renderer is itself software)\n"
           "  --gpu              draw through the GPU renderer even when it is a software one\n"
           "  --record FILE      write a replay of this run (seed, level, save folder, input, clock)\n"
           "  --replay FILE      play a replay back and compare the game's state (status 4 when it differs)\n"
           "  --fullscreen       fill the screen (the window's place is otherwise kept between runs)\n"
           "  --iap MODE         the sandbox store: ask (a payment sheet; the default in a window), approve\n"
           "                     (the default headless), cancel, decline or offline; no money is charged\n"
           "  --ads MODE         the sandbox adverts: ask (a 5-second advert window; the default in a\n"
           "                     window), complete (the default headless), skip, fail or offline\n"
           "  --help             show this help\n";
}

CommandLineOptions parseCommandLine(const std::vector<std::string>& args)
{
    CommandLineOptions o;
    // Set before the loop so --assets can replace it. assetsGiven stays false for this default,
    // which skips the folder check at the end.
    o.assetsDir = defaultAssetsDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first "=" only: "--save-dir=a=b" gives the value "a=b". "--lang=" still
        // counts as having a value, an empty one, so the next argument is not taken for it.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto isSwitch = [&](const char* name) { return flag == name; };
        // Prefers the inline value, else takes the next argument and moves i past it so the loop
        // does not read it as a flag. That argument is taken even when it starts with "--".
        auto needsValue = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        // Flags without a value take no "=value" either.
        auto plain = [&](bool& target) {
            if (inlineValue)
                return false;
            target = true;
            return true;
        };

        std::string value;
        if (isSwitch("--help")) {
            // Returns at once, so arguments after --help are not looked at, while an error before
            // it has already ended the parse.
            o.exitCode = 0;
            o.message = commandLineUsage();
            return o;
        } else if (isSwitch("--headless") || isSwitch("--no-audio") || isSwitch("--autoplay") ||
                   isSwitch("--software") || isSwitch("--gpu") || isSwitch("--fullscreen")) {
            // The last arm stands for --software. A switch added to the condition above needs its
            // own arm here, or it would set software.
            bool& target = flag == "--headless"     ? o.headless
                           : flag == "--no-audio"   ? o.noAudio
                           : flag == "--autoplay"   ? o.autoplay
                           : flag == "--fullscreen" ? o.fullscreen
                           : flag == "--gpu"        ? o.gpu
                                                    : o.software;
            if (!plain(target))
                return fail(o, flag + " takes no value");
        } else if (isSwitch("--frames") || isSwitch("--seed") || isSwitch("--level") ||
                   isSwitch("--save-dir") || isSwitch("--assets") || isSwitch("--screenshot") ||
                   isSwitch("--size") || isSwitch("--lang") || isSwitch("--record") || isSwitch("--replay") ||
                   isSwitch("--boosters") || isSwitch("--iap") || isSwitch("--ads")) {
            if (!needsValue(value))
                return fail(o, flag + " needs a value");
            // Zero is refused because a frames value of 0 means no limit.
            if (flag == "--frames") {
                if (!parseNumber<std::uint64_t>(value, 1, std::numeric_limits<std::uint64_t>::max(),
                                                o.frames))
                    return fail(o, "--frames needs a whole number of at least 1, not '" + value + "'");
            } else if (flag == "--seed") {
                if (!parseNumber<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max(), o.seed))
                    return fail(o, "--seed needs a whole number from 0 to 4294967295, not '" + value + "'");
            } else if (flag == "--level") {
                if (!parseNumber<int>(value, 1, 100000, o.level))
                    return fail(o, "--level needs a level number of at least 1, not '" + value + "'");
            } else if (flag == "--size") {
                if (!parseSize(value, o.width, o.height))
                    return fail(o,
                                "--size needs WIDTHxHEIGHT with each from 64 to 8192, not '" + value + "'");
            } else if (flag == "--boosters") {
                std::string bad;
                if (!parseBoosters(value, o.boosters, bad))
                    return fail(
                        o, "--boosters takes timebomb, energydash and landmine separated by commas, not '" +
                               bad + "'");
            } else if (flag == "--lang") {
                bool known = false;
                for (const char* l : kLanguages)
                    known = known || value == l;
                if (!known)
                    return fail(o, "--lang needs one of en-us, zh-cn, zh-tw, ko-kr, not '" + value + "'");
                o.lang = value;
            } else if (flag == "--iap" || flag == "--ads") {
                // Both tables must have the same length. With equal array types the conditional
                // yields an array the range-for can walk; with different lengths it would decay to
                // a pointer and not compile.
                const bool iap = flag == "--iap";
                const auto& modes = iap ? kIapModes : kAdsModes;
                bool known = false;
                for (const char* m : modes)
                    known = known || value == m;
                if (!known)
                    return fail(o, flag +
                                       (iap ? " needs one of ask, approve, cancel, decline, offline, not '"
                                            : " needs one of ask, complete, skip, fail, offline, not '") +
                                       value + "'");
                (iap ? o.iap : o.ads) = value;
            } else if (value.empty()) {
                // Only the path flags get here: the branches above already refuse an empty value
                // in their own checks.
                return fail(o, flag + " needs a non-empty value");
            } else if (flag == "--save-dir") {
                o.saveDir = value;
            } else if (flag == "--assets") {
                o.assetsDir = value;
                o.assetsGiven = true;
            } else if (flag == "--record") {
                o.recordPath = value;
            } else if (flag == "--replay") {
                o.replayPath = value;
            } else {
                // --screenshot is the one flag left at this point; a new flag with a value needs a
                // branch before this one.
                o.screenshot = value;
            }
        } else if (flag.rfind("-", 0) == 0) {
            return fail(o, "unknown option '" + flag + "'");
        } else {
            return fail(o, "unexpected argument '" + flag + "'");
        }
    }
    // A level of 0 means --level was not given, since the flag itself accepts nothing below 1.
    if (!o.boosters.empty() && o.level == 0)
        return fail(o, "--boosters needs --level");
    // With an error_code the file system calls report failure through it instead of throwing.
    std::error_code ec;
    if (o.assetsGiven && !std::filesystem::is_directory(o.assetsDir, ec))
        return fail(o, "--assets: '" + o.assetsDir + "' is not a folder");
    if (!o.saveDir.empty()) {
        // A folder still to be made is fine; a file in the way would make every save fail.
        std::filesystem::path p = std::filesystem::absolute(o.saveDir, ec);
        // Climbs to the nearest path that exists: for "/data/new/deep" with only "/data" present
        // it stops at "/data". A root is its own parent, which ends the climb when nothing exists.
        while (!p.empty() && !std::filesystem::exists(p, ec) && p != p.parent_path())
            p = p.parent_path();
        if (std::filesystem::exists(p, ec) && !std::filesystem::is_directory(p, ec))
            return fail(o,
                        "--save-dir: '" + o.saveDir + "' is not a folder ('" + p.string() + "' is a file)");
    }
    if (!o.recordPath.empty() && !o.replayPath.empty())
        return fail(o, "--record and --replay cannot be used together");
    if (o.software && o.gpu)
        return fail(o, "--software and --gpu cannot be used together");
    return o;
}

// Starts at 1 to leave out the program name in argv[0].
CommandLineOptions parseCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseCommandLine(args);
}
