/*
 * Copies one setting into a static string that read() replaces.
 */
#include "shell/screens/VelmoraAppKey.h"

#include "engine/services/Settings.h"

void VelmoraAppKey::read() { APP_KEY = engine::Settings::get("ads.applicationKey"); }
