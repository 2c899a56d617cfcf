#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens a web link in the desktop's browser.
//
// Only "http://" and "https://" links without spaces or control characters
// are opened, through xdg-open started directly (never through a shell).
// Tests replace the opener to record what would be opened.
class LinkOpener {
public:
    using Opener = std::function<void(const std::string&)>;

    // Returns false, and logs, when the link is refused.
    static bool openURL(const std::string& url);
    static bool isOpenableLink(const std::string& url);
    // Replaces the real opener; an empty function restores it.
    static void setOpener(Opener opener);
};

} // namespace engine
