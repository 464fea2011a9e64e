// Device and application values the game reads from the platform: data folders, version text,
// system language, device identifier, light or dark preference. Backends fill it at start; tests
// set the fields they need.
#pragma once

#include <string>

namespace unbroken {

struct Platform {
    std::string persistentDataPath;  // where user.db and the service logs live
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    std::string appVersion = "1.0.0";
    std::string packageIdentifier = "com.unbroken.game";
    std::string systemLanguage = "English";  // the platform's name of the system language
    std::string deviceUniqueIdentifier;      // personal data: kept out of release logs
    std::string deviceModel = "Desktop";
    std::string operatingSystem;
    bool prefersDarkScheme = false;  // the system asks programs for dark colours
    // The data folder is copied whole to a store after each save (the web page), so the profile
    // keeps to its one file: no write-ahead journal with a shared-memory index beside it.
    bool profileInOneFile = false;

    static Platform& Current();
};

}  // namespace unbroken
