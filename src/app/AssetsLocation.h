#pragma once
// Where the game's assets are when --assets does not say: beside an installed binary
// (<prefix>/bin/marble-isles -> <prefix>/share/marble-isles/assets), else the source tree's.
#include <string>

std::string defaultAssetsDir();
