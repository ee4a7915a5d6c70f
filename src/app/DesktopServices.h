#pragma once
// The outside services of a desktop run: the sandbox store and adverts in the modes --iap and
// --ads ask for (asking the player in a window, answering yes headless), analytics into the save
// folder, remote settings from it. Members a test has set already are kept.
#include "platform/services/Services.h"

#include <string>

platform::ServiceSet desktopServices(platform::ServiceSet given, const std::string& saveDir, bool headless,
                                     const std::string& iapMode, const std::string& adsMode);
