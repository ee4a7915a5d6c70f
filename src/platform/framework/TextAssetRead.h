#pragma once
// The asynchronous read behind the config and dictionary modules' ReadData: the resource module
// serves the asset on a later frame, `parse` takes its text and one event tells the outcome. The
// failure event carries the reason: no resource module, a missing or unreadable file, or the text
// that `parse` refused (also logged). A load served after `alive` has expired does nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GameEventArgs;

struct TextAssetRead
{
    const char* logTopic;  // log lines start "<logTopic>: "
    const char* assetKind; // "dictionary " reads "<logTopic>: dictionary '<name>' is invalid"; may be ""
    std::function<bool(std::string_view text, std::string* error)> parse;
    std::function<GameEventArgs*(const std::string& assetName, float duration, void* userData)> success;
    std::function<GameEventArgs*(const std::string& assetName, const std::string& error, void* userData)>
        failure;
};

// The events are raised deferred with `sender`, and with the `userData` of the request.
void ReadTextAsset(void* sender, std::weak_ptr<void> alive, const std::string& assetName, int priority,
                   void* userData, TextAssetRead read);

} // namespace platform
