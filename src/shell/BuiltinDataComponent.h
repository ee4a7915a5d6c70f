#pragma once
// Build information and the built-in default dictionary.
#include "platform/framework/FrameworkComponent.h"

#include <string>

class BuiltinDataComponent : public platform::FrameworkComponent
{
public:
    static inline const std::string DefaultDictionaryAsset = "Assets/GameMain/Configs/DefaultDictionary.xml";

    void InitBuildInfo();
    // Parses the default dictionary into the localisation module when it is present and not empty.
    void InitDefaultDictionary();
    const std::string& Version() const { return _version; }

private:
    std::string _version;
};
