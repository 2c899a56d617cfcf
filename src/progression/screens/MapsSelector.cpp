/*
 * Keeps the chosen map in the preferences and redraws the cards from there, so the component holds
 * no selection of its own. A tap runs select(), which must write the preference before draw()
 * reads it back.
 */
#include "progression/screens/MapsSelector.h"

#include "items/ui/SystemSounds.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"

void MapsSelector::describe(engine::ComponentType::Builder<MapsSelector>& type)
{
    type.field("maps", &MapsSelector::maps);
    type.field("position", &MapsSelector::position);
    type.method("select", &MapsSelector::select);
}

void MapsSelector::start()
{
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.addListener(*this, [this] { select(); });
    draw();
}

void MapsSelector::select()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.increment("NormalActions");
    SystemSounds::play("menuClick");
    preferences.setInt("selectedMap", position);
    draw();
}

void MapsSelector::draw() const
{
    // With nothing stored yet, index 0 counts as selected.
    int selected = engine::Preferences::instance().getInt("selectedMap", 0);
    for (size_t i = 0; i < maps.size(); ++i) {
        engine::GameObject* card = maps[i].get();
        engine::GameObject* blacker = card ? card->find("Blacker") : nullptr;
        if (!blacker) {
            engine::Log::warning("MapsSelector: map card " + std::to_string(i) + " has no Blacker");
            continue;
        }
        // The list index is compared with a stored `position`, so the two must be numbered alike:
        // with 1 stored, maps[1] loses its cover and maps[0] and maps[2] keep theirs.
        blacker->setActive(int(i) != selected);
    }
}
