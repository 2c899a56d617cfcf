#pragma once

#include "engine/core/Component.h"

// A scene component with an empty start method.
class LanguageSelector1 : public engine::Component {
protected:
    void start() override {}
};
