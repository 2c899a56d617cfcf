#pragma once

#include <string>

// The ad service's application key: the setting "ads.applicationKey", read
// once, when the ad controller is created. Never logged.
class VelmoraAppKey {
public:
    static inline std::string APP_KEY;
    // Reads the key from the settings.
    static void read();
};
