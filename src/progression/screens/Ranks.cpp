/*
 * Shows the player's rank from a stored number of points. checkRank reads the points and checkUi
 * looks up their row in RankLadder, which supplies the name, the emblem's index in the sprite
 * sheet and the background. It runs once at start and again whenever update finds the shared flag
 * raised.
 */
#include "progression/screens/Ranks.h"

#include "handover/ClickingController.h"
#include "progression/RankLadder.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Ranks::describe(engine::ComponentType::Builder<Ranks>& type)
{
    type.field("ranknameTEXT", &Ranks::ranknameTEXT);
    type.field("mmrcoutTEXT", &Ranks::mmrcoutTEXT);
    type.field("mainrankIMAGE", &Ranks::mainrankIMAGE);
    type.field("backgroundrankIMAGE", &Ranks::backgroundrankIMAGE);
    type.field("backgradient", &Ranks::backgradient);
    type.field("rank", &Ranks::rank);
    type.method("checkRank", &Ranks::checkRank);
}

void Ranks::start()
{
    // Loaded before checkRank, since drawing the emblem indexes into this sheet.
    sprites_ = engine::SpriteLibrary::loadSheet("ranks");
    checkRank();
}

void Ranks::update()
{
    if (!handover::ClickingController::need_to_update_mmr)
        return;
    // Lowered here so that one raise causes one redraw, not one in every frame.
    handover::ClickingController::need_to_update_mmr = false;
    checkRank();
}

void Ranks::checkRank()
{
    rank = engine::Preferences::instance().getInt("currentrank", 0);
    checkUi();
}

void Ranks::checkUi()
{
    if (const RankRow* row = RankLadder::find(rank)) {
        if (engine::Text* name = ranknameTEXT.get())
            name->text = std::string(row->name);
        // The cast turns a negative emblem into a huge number, so this one comparison rejects
        // indexes below 0 as well as past the end.
        if (size_t(row->emblem) < sprites_.size()) {
            for (const engine::Handle<engine::Image>& image : {mainrankIMAGE, backgroundrankIMAGE})
                if (engine::Image* target = image.get())
                    target->setSprite(sprites_[size_t(row->emblem)]);
        } else {
            engine::Log::warning("Ranks: emblem " + std::to_string(row->emblem) + " is not in the sheet ranks");
        }
        if (engine::Image* background = backgradient.get())
            if (auto sprite = engine::SpriteLibrary::loadSprite(row->gradient))
                background->setSprite(sprite);
    }
    if (engine::Text* points = mmrcoutTEXT.get())
        points->text = "MMR: " + std::to_string(rank);
}
