/*
 * Fills one leaderboard row from an entry and the selected board type. SetData reads that type
 * from TypeOfLeaderboardController, so the selection must be up to date before the row is filled.
 * Each linked text or image is optional and is skipped when absent.
 */
#include "progression/screens/LeaderCellView.h"

#include "progression/screens/IconController.h"
#include "progression/screens/TypeOfLeaderboardController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LeaderCellView::describe(engine::ComponentType::Builder<LeaderCellView>& type)
{
    describeCellView(type);
    type.field("nickname", &LeaderCellView::nickname)
        .field("position_text", &LeaderCellView::position_text)
        .field("count", &LeaderCellView::count)
        .field("id", &LeaderCellView::id)
        .field("icon", &LeaderCellView::icon)
        .field("icon_of_resource", &LeaderCellView::icon_of_resource)
        .field("background", &LeaderCellView::background);
}

std::string LeaderCellView::groupedScore(int score)
{
    // Widened to 64 bits before the sign changes, because negating the lowest int would overflow.
    std::string digits = std::to_string(score < 0 ? -static_cast<int64_t>(score) : static_cast<int64_t>(score));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits still to come are a multiple of three: 1200000 has
        // seven, so at i = 1 (six left) and i = 4 (three left). The i > 0 test keeps 200000 from
        // starting with a space.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return score < 0 ? "-" + grouped : grouped;
}

void LeaderCellView::SetData(const SmallLeader& entry, int position, const void*)
{
    if (engine::Text* text = nickname.get()) {
        // With rich text off, tags typed into a nickname appear as text and cannot restyle the
        // row.
        text->supportRichText = false;
        text->text = entry.nickname;
    }
    if (engine::Text* text = id.get())
        text->text = "#" + entry.id;
    const std::string& type = TypeOfLeaderboardController::selectedTypeOfLeaderBoard;
    if (engine::Text* text = count.get()) {
        text->text = groupedScore(entry.count_of_need);
        // A type not listed here leaves the colour the text had before.
        if (type == "Gold")
            text->color = engine::Color{231 / 255.0f, 202 / 255.0f, 150 / 255.0f, 1};
        else if (type == "Coins")
            text->color = engine::Color{192 / 255.0f, 218 / 255.0f, 245 / 255.0f, 1};
        else if (type == "Promocodes")
            text->color = engine::Color{1, 1, 1, 1};
    }
    if (engine::Image* resource = icon_of_resource.get()) {
        // Set in both directions, so a row that showed promocodes gets its picture back for
        // another type.
        resource->gameObject().setActive(type != "Promocodes");
        if (type == "Gold")
            resource->setSprite(engine::SpriteLibrary::loadSprite("goldIcon"));
        else if (type == "Coins")
            resource->setSprite(engine::SpriteLibrary::loadSprite("coinIcon"));
    }
    IconController avatar(icon, entry.icon);
    if (engine::Text* text = position_text.get())
        text->text = std::to_string(position + 1);
    if (engine::Image* image = background.get()) {
        bool yours = entry.id == engine::Preferences::instance().getString("new_leader_your_id", "");
        image->color = yours ? engine::Color{1, 185 / 255.0f, 112 / 255.0f, 50 / 255.0f}
                             : engine::Color{0, 0, 0, 50 / 255.0f};
    }
}
