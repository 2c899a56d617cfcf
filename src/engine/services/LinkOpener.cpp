/*
 * Checks a link, then hands it to the replacement opener if one is set, or else to a new xdg-open
 * process. A true result from openURL means the link was accepted and handed on, not that a
 * browser showed it.
 */
#include "engine/services/LinkOpener.h"

#include "engine/services/Log.h"

#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

namespace {

std::mutex& openerMutex()
{
    static std::mutex m;
    return m;
}

// Read and replace it only while holding openerMutex.
LinkOpener::Opener& customOpener()
{
    static LinkOpener::Opener opener;
    return opener;
}

void openWithDesktop(const std::string& url)
{
    // argv is passed as is: no shell ever sees the link.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::warning("Cannot start xdg-open to open a link");
        return;
    }
    // Reap it off the main thread so a slow opener never stalls a frame.
    std::thread([pid] {
        int status;
        // Collecting the exit status keeps the ended child from staying a zombie. The pid is
        // captured by value because the starting function has returned by then.
        waitpid(pid, &status, 0);
    }).detach();
}

} // namespace

bool LinkOpener::isOpenableLink(const std::string& url)
{
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        return false;
    // As unsigned values, UTF-8 bytes from 0x80 up pass; as negative chars they would count as
    // control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool LinkOpener::openURL(const std::string& url)
{
    if (!isOpenableLink(url)) {
        Log::warning("Refused to open a link that is not a plain web address");
        return false;
    }
    Opener opener;
    {
        std::lock_guard lock(openerMutex());
        // Copied so that it runs after the lock is released; an opener may then call setOpener
        // without a deadlock.
        opener = customOpener();
    }
    if (opener)
        opener(url);
    else
        openWithDesktop(url);
    return true;
}

void LinkOpener::setOpener(Opener opener)
{
    std::lock_guard lock(openerMutex());
    customOpener() = std::move(opener);
}

} // namespace engine
