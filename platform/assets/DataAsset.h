#pragma once
// Base of designer-edited data objects (levels, cards, chests, shop offers, graphs...). A data
// asset is loaded by path the first time something refers to it and lives for the whole run;
// only the fields the game changes at run time change.

#include <rttr/type>
#include <string>

namespace platform {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    // Content path it was loaded from ("levels/level1.json").
    const std::string& AssetPath() const { return assetPath; }

    RTTR_ENABLE()

private:
    friend class AssetDatabase;
    std::string assetPath;
};

} // namespace platform
