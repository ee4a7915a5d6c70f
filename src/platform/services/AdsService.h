#pragma once
// The advertising service: initialised once with the game's id, then advert units loaded and
// shown, each request reporting to the listener it names and to no other.
#include <string>

namespace platform {

enum class AdsInitializationError
{
    Unknown,
    InternalError,
    InvalidArgument,
    AdBlockerDetected,
};

enum class AdsLoadError
{
    Unknown,
    InitializeFailed,
    InternalError,
    InvalidArgument,
    NoFill,
    Timeout,
};

enum class AdsShowError
{
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
};

enum class AdsShowCompletionState
{
    Completed,
    Skipped,
    Unknown,
};

const char* ToString(AdsInitializationError error);
const char* ToString(AdsLoadError error);
const char* ToString(AdsShowError error);
const char* ToString(AdsShowCompletionState state);

class IAdsInitializationListener
{
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) = 0;
};

class IAdsLoadListener
{
public:
    virtual ~IAdsLoadListener() = default;
    virtual void OnAdsAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdsFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                   const std::string& message) = 0;
};

class IAdsShowListener
{
public:
    virtual ~IAdsShowListener() = default;
    virtual void OnAdsShowFailure(const std::string& adUnitId, AdsShowError error,
                                  const std::string& message) = 0;
    virtual void OnAdsShowStart(const std::string& adUnitId) = 0;
    virtual void OnAdsShowClick(const std::string& adUnitId) = 0;
    virtual void OnAdsShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;
};

class IAdsService
{
public:
    virtual ~IAdsService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            IAdsInitializationListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& adUnitId, IAdsLoadListener* listener) = 0;
    virtual void Show(const std::string& adUnitId, IAdsShowListener* listener) = 0;
    // Cancels every request of the listener: it hears nothing more (it is going away).
    virtual void RemoveListener(const void* listener) = 0;
};

// Units whose id begins with "Interstitial" are interstitials (closed at once, nothing to earn);
// every other unit is a rewarded advert.
bool IsInterstitialUnit(const std::string& adUnitId);

} // namespace platform
