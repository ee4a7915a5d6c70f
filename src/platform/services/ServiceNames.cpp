// Names of the services' reasons and states, as the log prints them.
#include "platform/services/AdsService.h"
#include "platform/services/PurchaseService.h"

namespace platform {

// Returns string literals, which live for the whole run, so callers need not copy or free them.
const char* ToString(InitializationFailureReason reason)
{
    // There is no default case, so a compiler can warn when a new enumerator has no name here.
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // Reached only by a value that matches no enumerator, such as one cast from a stray integer.
    return "Unknown";
}

const char* ToString(PurchaseFailureReason reason)
{
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    // Leaves the switch for the shared return, so Unknown and a value outside the enum print the
    // same text.
    case PurchaseFailureReason::Unknown:
        break;
    }
    return "Unknown";
}

// The advert names use capitals with underscores, unlike the purchase names above, which repeat
// the enumerators' spelling. Keep to that style when adding one.
const char* ToString(AdsInitializationError error)
{
    switch (error) {
    case AdsInitializationError::InternalError:
        return "INTERNAL_ERROR";
    case AdsInitializationError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdsInitializationError::AdBlockerDetected:
        return "AD_BLOCKER_DETECTED";
    case AdsInitializationError::Unknown:
        break;
    }
    return "UNKNOWN";
}

// InitializeFailed exists here and not among the initialisation errors: it names a load that
// failed because of initialisation.
const char* ToString(AdsLoadError error)
{
    switch (error) {
    case AdsLoadError::InitializeFailed:
        return "INITIALIZE_FAILED";
    case AdsLoadError::InternalError:
        return "INTERNAL_ERROR";
    case AdsLoadError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdsLoadError::NoFill:
        return "NO_FILL";
    case AdsLoadError::Timeout:
        return "TIMEOUT";
    case AdsLoadError::Unknown:
        break;
    }
    return "UNKNOWN";
}

// The sandbox adverts use two of these: VideoPlayerError for a failed advert and AlreadyShowing
// when the overlay cannot be put up.
const char* ToString(AdsShowError error)
{
    switch (error) {
    case AdsShowError::NotInitialized:
        return "NOT_INITIALIZED";
    case AdsShowError::NotReady:
        return "NOT_READY";
    case AdsShowError::VideoPlayerError:
        return "VIDEO_PLAYER_ERROR";
    case AdsShowError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdsShowError::NoConnection:
        return "NO_CONNECTION";
    case AdsShowError::AlreadyShowing:
        return "ALREADY_SHOWING";
    case AdsShowError::InternalError:
        return "INTERNAL_ERROR";
    case AdsShowError::Unknown:
        break;
    }
    return "UNKNOWN";
}

// SandboxAdsService::end logs this text, so a skipped advert appears as "sandbox advert: SKIPPED".
const char* ToString(AdsShowCompletionState state)
{
    switch (state) {
    case AdsShowCompletionState::Completed:
        return "COMPLETED";
    case AdsShowCompletionState::Skipped:
        return "SKIPPED";
    case AdsShowCompletionState::Unknown:
        break;
    }
    return "UNKNOWN";
}

// Tells the two advert kinds apart by the start of the unit id, which decides whether the sandbox
// shows a countdown or just Close. Case counts: "Interstitial_1" matches, while "interstitial_1",
// "MyInterstitial" and an empty id do not.
bool IsInterstitialUnit(const std::string& adUnitId)
{
    // Starting rfind at 0 lets it match at the first character only, so the rest of the id is not
    // searched.
    return adUnitId.rfind("Interstitial", 0) == 0;
}

} // namespace platform
