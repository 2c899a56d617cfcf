#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <map>
#include <string>

// One bonus task item (rate the game, join the channel): `item` shows while
// the remote switch "Bonuses/" + `field` is the JSON boolean true, the task's
// done mark "where_taken_" + `field` is empty and the language is Russian or
// Ukrainian. Each task decides once per process, on its own.
class GoldForJob : public engine::Component {
public:
    // Per `field`: the decision is final for this process, and its answer.
    static inline std::map<std::string, bool> were_checked;
    static inline std::map<std::string, bool> can_show;

    engine::ObjectHandle item;
    std::string field;

    static void describe(engine::ComponentType::Builder<GoldForJob>& type);

    // Shows or hides `item` by the decision so far.
    void make_state();
    // Reads the task's switch.
    void LoadDataFromTovrin();
    // The done mark's preference key.
    std::string doneKey() const { return "where_taken_" + field; }
    // Back to the start-of-process values (tests).
    static void resetStatics();

protected:
    void onEnable() override;

private:
    bool mayShow() const;
};
