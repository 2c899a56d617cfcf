#pragma once

#include "support/ScreensTest.h"

#include "engine/anim/AnimToolkit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/Preferences.h"
#include "shell/screens/ShellScreens.h"

// The screens rig with the shell's components, the animation hook and the
// shell's hand-over slots.
class ShellTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        ShellScreens::registerComponents(engine::ComponentRegistry::instance());
        engine::AnimToolkit::install(*engine_);
        ShellScreens::fillHandoverSlots();
        engine::Preferences::instance().deleteAll();
    }

    static int pref(const std::string& key) { return engine::Preferences::instance().getInt(key, 0); }
};
