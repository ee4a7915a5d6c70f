#pragma once
// Asset loading. Asset names are paths as the game writes them ("Assets/GameMain/DataTables/
// Music.txt"); the "Assets/" prefix maps onto the assets folder (the --assets folder; by default
// the source tree's assets/). Loads are asynchronous: a request is served one or two frames later,
// a few per frame, highest priority first and first come first served within a priority. Every
// request ends in exactly one callback (unless cancelled, or the module shuts down); a missing or
// unreadable file ends in the failure callback with the reason.
#include "platform/framework/FrameworkComponent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LoadResourceStatus
{
    Success,
    NotExist,   // no such file
    NotReady,   // the resource module is gone
    AssetError, // the file exists but cannot be read, or the name is not a valid asset path
};

const char* ToString(LoadResourceStatus status);

struct LoadAssetCallbacks
{
    // `data` holds the file's bytes (text assets: their UTF-8 text); valid during the call.
    using SuccessFn = std::function<void(const std::string& assetName, const std::string& data,
                                         float duration, void* userData)>;
    using FailureFn = std::function<void(const std::string& assetName, LoadResourceStatus status,
                                         const std::string& errorMessage, void* userData)>;
    SuccessFn success;
    FailureFn failure; // when empty, failures are only logged
    // False when the caller holds what the file gives already (a template parsed before): the
    // request is served in its turn as any other, with no data and without reading the file.
    bool needsData = true;
};

class ResourceComponent final : public FrameworkComponent
{
public:
    static constexpr int kDefaultLoadsPerFrame = 8;

    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    // The folder the "Assets/" prefix stands for. New components start from the default.
    static void SetDefaultAssetsRoot(std::string folder);
    static const std::string& DefaultAssetsRoot();
    void SetAssetsRoot(std::string folder) { assetsRoot_ = std::move(folder); }
    const std::string& AssetsRoot() const { return assetsRoot_; }

    // The file an asset name stands for; empty when the name climbs out of the assets folder ("..").
    // Absolute paths are taken as they are.
    std::string ResolvePath(std::string_view assetName) const;
    bool HasAsset(std::string_view assetName) const;

    // Returns the request's serial id (> 0).
    int LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                  void* userData = nullptr);
    int LoadAsset(const std::string& assetName, LoadAssetCallbacks callbacks, void* userData = nullptr)
    {
        return LoadAsset(assetName, 0, std::move(callbacks), userData);
    }
    // A place in the queue with nothing to read, for a caller that already holds what a request
    // would give yet must keep its turn (so play runs the same frame for frame): `ready(context,
    // tag)` is called when a request made now would be served. Allocates nothing once the queue
    // has grown to its size. Returns the serial id, which CancelLoad takes.
    using TurnFn = void (*)(void* context, std::uint64_t tag);
    int QueueTurn(int priority, TurnFn ready, void* context, std::uint64_t tag);
    // Drops a request not yet served (its callbacks are never called). False when it is unknown.
    bool CancelLoad(int serialId);
    int WaitingAssetCount() const { return static_cast<int>(incoming_.size() + pending_.size()); }
    void SetLoadsPerFrame(int count) { loadsPerFrame_ = count > 0 ? count : 1; }
    int LoadsPerFrame() const { return loadsPerFrame_; }

    // Synchronous reads for tools, tests and loaders that already run on a later frame.
    bool ReadText(std::string_view assetName, std::string& out, std::string* error = nullptr) const;
    bool ReadBytes(std::string_view assetName, std::vector<std::uint8_t>& out,
                   std::string* error = nullptr) const;
    // Reads a whole file; on failure `status` tells why and `error` says it in words.
    static bool ReadFile(const std::string& path, std::string& out, LoadResourceStatus& status,
                         std::string& error);

    // Serves up to LoadsPerFrame requests that were made before this frame.
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    struct Request
    {
        int serial = 0;
        std::string assetName;
        int priority = 0;
        LoadAssetCallbacks callbacks;
        void* userData = nullptr;
        double requestedAt = 0;
        bool cancelled = false;
        TurnFn turn = nullptr; // a bare turn: called instead of reading
        void* turnContext = nullptr;
        std::uint64_t turnTag = 0;
    };
    bool read(std::string_view assetName, std::string& out, LoadResourceStatus& status,
              std::string& error) const;
    void serve(Request& r);
    void promote();

    std::string assetsRoot_;
    int loadsPerFrame_ = kDefaultLoadsPerFrame;
    int nextSerial_ = 1;
    double clock_ = 0;
    std::vector<Request> incoming_; // made since the last pass: wait one more frame
    std::vector<Request> pending_;  // by priority, highest first, then by serial
    std::vector<Request> serving_;
};

} // namespace platform
