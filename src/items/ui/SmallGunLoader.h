#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Preloads the small-picture sheets of the weapons that the older market grid
// shows into one map shared by the whole run.
class SmallGunLoader : public engine::Component {
public:
    using SpriteMap = std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>>;

    // The weapon keys whose sheets "smallGuns/" + key are loaded, in order
    // (the key as written, spaces included).
    static const std::vector<std::string>& weaponKeys();

    // Weapon key to all sprites of its sheet; null until the first loader
    // wakes, then filled once and never cleared. A missing sheet gives an
    // empty list.
    static std::unique_ptr<SpriteMap> spriteHashMap;
    // Cleared at every start-up and never set: nothing reads it.
    static bool loaded;

    // Not used.
    engine::ObjectHandle loader;

    static void describe(engine::ComponentType::Builder<SmallGunLoader>& type);

    // Adds one weapon key and its sheet to the map.
    static void addtomap(const std::string& gunname);

protected:
    void awake() override;
};
