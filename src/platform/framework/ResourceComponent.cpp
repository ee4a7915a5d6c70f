/*
 * Maps asset names to files, reads them whole, and serves queued load requests a few per frame. A
 * request starts in incoming_, moves to pending_, which is ordered by priority and then by age,
 * and reaches serving_ in the pass that calls it back. Direct reads skip the queue but share the
 * same path and file checks. File work happens inside Update, on the thread that calls it, and the
 * clock that times requests advances there too.
 */
#include "platform/framework/ResourceComponent.h"

#include "platform/engine/LoadLimits.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so the folder can be set or read even during
// static initialisation elsewhere.
std::string& defaultRoot()
{
#ifdef MARBLE_SOURCE_ASSETS
    static std::string root = MARBLE_SOURCE_ASSETS;
#else
    static std::string root = "assets";
#endif
    return root;
}

} // namespace

const char* ToString(LoadResourceStatus status)
{
    switch (status) {
    case LoadResourceStatus::Success:
        return "Success";
    case LoadResourceStatus::NotExist:
        return "NotExist";
    case LoadResourceStatus::NotReady:
        return "NotReady";
    case LoadResourceStatus::AssetError:
        return "AssetError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

void ResourceComponent::SetDefaultAssetsRoot(std::string folder)
{
    // awake copies this value, so a component that is already awake keeps the folder it has.
    defaultRoot() = std::move(folder);
}

const std::string& ResourceComponent::DefaultAssetsRoot()
{
    return defaultRoot();
}

void ResourceComponent::awake()
{
    FrameworkComponent::awake();
    // A folder chosen before awake is kept; the default fills in only an empty one.
    if (assetsRoot_.empty())
        assetsRoot_ = defaultRoot();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderResource, [this](float e, float r) { Update(e, r); });
}

void ResourceComponent::onDestroy()
{
    FrameworkLoop::Remove(this);
    Shutdown();
    FrameworkComponent::onDestroy();
}

void ResourceComponent::Shutdown()
{
    // The application is ending; the requesters are going too, so nobody is called back.
    incoming_.clear();
    pending_.clear();
}

// An empty result means the name was refused. With the root "assets", "Assets/Data/a.xml" and
// "Data/a.xml" both give "assets/Data/a.xml", since the prefix is dropped when present. An
// absolute name is returned without the root.
std::string ResourceComponent::ResolvePath(std::string_view assetName) const
{
    fs::path name{std::string(assetName)};
    if (name.is_absolute())
        return name.string();
    // Compares whole path components, so "a/../b" is refused while a file named "a..b" is
    // accepted.
    for (const auto& part : name)
        if (part == "..")
            return {};
    std::string_view rest = assetName;
    constexpr std::string_view kPrefix = "Assets/";
    if (rest.substr(0, kPrefix.size()) == kPrefix)
        rest.remove_prefix(kPrefix.size());
    return (fs::path(assetsRoot_.empty() ? defaultRoot() : assetsRoot_) / std::string(rest)).string();
}

bool ResourceComponent::HasAsset(std::string_view assetName) const
{
    std::string path = ResolvePath(assetName);
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool ResourceComponent::ReadFile(const std::string& path, std::string& out, LoadResourceStatus& status,
                                 std::string& error)
{
    // Cleared first, so a failed read leaves no earlier content in the caller's buffer.
    out.clear();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        status = LoadResourceStatus::NotExist;
        error = "file not found: " + path;
        return false;
    }
    if (!fs::is_regular_file(path, ec)) {
        status = LoadResourceStatus::AssetError;
        error = "not a regular file: " + path;
        return false;
    }
    if (auto size = fs::file_size(path, ec); !ec && size > limits::MaxFileBytes) {
        status = LoadResourceStatus::AssetError;
        error = path + " is " + std::to_string(size) + " bytes, larger than any asset of the game";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        status = LoadResourceStatus::AssetError;
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    char buf[16384];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and
    // must be asked before the stream is closed.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        status = LoadResourceStatus::AssetError;
        error = "cannot read " + path;
        // Drops the part read before the error, so a truncated asset is not taken for a whole one.
        out.clear();
        return false;
    }
    status = LoadResourceStatus::Success;
    error.clear();
    return true;
}

bool ResourceComponent::read(std::string_view assetName, std::string& out, LoadResourceStatus& status,
                             std::string& error) const
{
    std::string path = ResolvePath(assetName);
    // A refused name is reported as AssetError, to keep it apart from a file that does not exist.
    if (path.empty()) {
        status = LoadResourceStatus::AssetError;
        error = "asset path leaves the assets folder: " + std::string(assetName);
        return false;
    }
    return ReadFile(path, out, status, error);
}

bool ResourceComponent::ReadText(std::string_view assetName, std::string& out, std::string* error) const
{
    LoadResourceStatus status;
    std::string message;
    bool ok = read(assetName, out, status, message);
    if (!ok && error)
        *error = message;
    return ok;
}

bool ResourceComponent::ReadBytes(std::string_view assetName, std::vector<std::uint8_t>& out,
                                  std::string* error) const
{
    std::string text;
    if (!ReadText(assetName, text, error)) {
        out.clear();
        return false;
    }
    out.assign(text.begin(), text.end());
    return true;
}

// Only queues the request: a missing file shows up later through the failure callback, not here.
// The returned serial is what CancelLoad takes.
int ResourceComponent::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                 void* userData)
{
    Request r;
    r.serial = nextSerial_++;
    r.assetName = assetName;
    r.priority = priority;
    r.callbacks = std::move(callbacks);
    r.userData = userData;
    r.requestedAt = clock_;
    incoming_.push_back(std::move(r));
    return incoming_.back().serial;
}

// Queues a plain function call among the loads. It follows the same priority order, uses up one of
// the frame's loads and can be cancelled by its serial, but reads no file.
int ResourceComponent::QueueTurn(int priority, TurnFn ready, void* context, std::uint64_t tag)
{
    Request r;
    r.serial = nextSerial_++;
    r.priority = priority;
    r.requestedAt = clock_;
    r.turn = ready;
    r.turnContext = context;
    r.turnTag = tag;
    incoming_.push_back(std::move(r));
    return incoming_.back().serial;
}

// Marks the request instead of erasing it, because a callback may cancel while Update is walking
// serving_. Marked requests are dropped later by promote or Update. False means the serial is
// unknown, already cancelled or already served.
bool ResourceComponent::CancelLoad(int serialId)
{
    for (auto* list : {&incoming_, &pending_, &serving_})
        for (auto& r : *list)
            if (r.serial == serialId && !r.cancelled) {
                r.cancelled = true;
                return true;
            }
    return false;
}

void ResourceComponent::promote()
{
    if (incoming_.empty())
        return;
    // Each goes in after every request of its priority or higher: serials only grow, so the queue
    // stays in (priority, serial) order without a sort's buffer.
    for (auto& r : incoming_) {
        if (r.cancelled)
            continue;
        // Stops at the first lower priority. With 5, 5, 0 waiting, a new 5 goes in before the 0,
        // and a new 0 goes to the end.
        auto at = std::find_if(pending_.begin(), pending_.end(),
                               [&](const Request& q) { return q.priority < r.priority; });
        pending_.insert(at, std::move(r));
    }
    incoming_.clear();
}

void ResourceComponent::Update(float /*elapseSeconds*/, float realElapseSeconds)
{
    clock_ += realElapseSeconds;
    // Requests that were already waiting at the last pass are served now; the ones made since then
    // join the queue and are served from the next pass on, so no request completes in the frame it
    // was made in (even one made before this pass, from a fixed step).
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [](const Request& r) { return r.cancelled; }),
        pending_.end());
    // Cancelled requests are already gone, so they use up none of the frame's loads.
    std::size_t n = std::min<std::size_t>(pending_.size(), static_cast<std::size_t>(loadsPerFrame_));
    serving_.clear();
    for (std::size_t i = 0; i < n; ++i)
        serving_.push_back(std::move(pending_[i]));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(n));
    // Runs after the batch is taken, so new arrivals miss it. A request made between passes 1 and
    // 2 joins pending_ in pass 2 and can be served in pass 3 at the earliest.
    promote();
    // Callbacks may load more (they wait for the next pass) or cancel what is still queued.
    for (std::size_t i = 0; i < serving_.size(); ++i)
        if (!serving_[i].cancelled) {
            Request r = std::move(serving_[i]);
            // The request now lives in the local copy; marking its slot makes CancelLoad return
            // false for it, even from inside its own callback.
            serving_[i].cancelled = true;
            serve(r);
        }
    serving_.clear();
}

void ResourceComponent::serve(Request& r)
{
    std::string data;
    LoadResourceStatus status;
    std::string error;
    // A queued turn has no asset name or load callbacks, so it is handled before any of them is
    // used.
    if (r.turn != nullptr) {
        r.turn(r.turnContext, r.turnTag);
        return;
    }
    // Real seconds from queueing to serving, waiting included: queued at 11.5 and served at 12.0
    // gives 0.5. The read below is not counted.
    float duration = static_cast<float>(clock_ - r.requestedAt);
    // Without needsData the success callback gets an empty string and the disk is not touched, so
    // a missing file is not noticed here.
    if (!r.callbacks.needsData) {
        if (r.callbacks.success)
            r.callbacks.success(r.assetName, data, duration, r.userData);
        return;
    }
    if (read(r.assetName, data, status, error)) {
        if (r.callbacks.success)
            r.callbacks.success(r.assetName, data, duration, r.userData);
        return;
    }
    // Logged before the callback, so a failure leaves a trace even when the requester gave no
    // failure handler.
    logf("resource: cannot load '%s' (%s): %s", r.assetName.c_str(), ToString(status), error.c_str());
    if (r.callbacks.failure)
        r.callbacks.failure(r.assetName, status, error, r.userData);
}

} // namespace platform
