/*
 * Appends each event to one journal shared by the whole process, then runs the recorder's optional
 * action.
 */
#include "Recorder.h"

std::vector<std::string>& Recorder::journal()
{
    static std::vector<std::string> entries;
    return entries;
}

void Recorder::note(const std::string& event)
{
    journal().push_back(label + "." + event);
    // Runs after the entry is stored, so anything the action notes itself lands behind this event.
    if (onEvent)
        onEvent(*this, event);
}
