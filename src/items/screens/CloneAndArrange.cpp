/*
 * Builds the roulette's strip, opens the container and glides the strip to its prize. update
 * builds the strip when canforninner is raised, filling listItems and, index for index, clones. A
 * click then picks a target, measures which cell will rest there, and commits that cell's record
 * together with the removal of the container. Only after the commit does targetPosition change, so
 * the glide shows a result that is already stored. Half a second later the stop check is enabled,
 * and once the strip is slow enough canTrigger is raised.
 */
#include "items/screens/CloneAndArrange.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/FragmentController.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/SmallSkinsController.h"
#include "items/screens/GridList.h"
#include "items/screens/StripOdds.h"
#include "items/ui/CardSprite.h"
#include "items/ui/ErrorCheck.h"
#include "items/ui/SystemSounds.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/SaveKeys.h"
#include "items/screens/StopTriggerChecker.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

#include <algorithm>

bool CloneAndArrange::rolling = false;

namespace {
// Gathers the drop list, the collection and the odds preference afresh for one draw. The context
// only points at GridList::items, so it is used at once and not kept.
StripOdds::Context currentContext()
{
    return StripOdds::Context{&GridList::items,
                              GridList::collection,
                              GridList::fragmentRarity,
                              CloneAndArrange::isitBox,
                              GridList::isitbox,
                              engine::Preferences::instance().getInt("IncreasedOdds", 0) != 0};
}

void show(const engine::ObjectHandle& object, bool visible)
{
    if (engine::GameObject* target = object.get())
        target->setActive(visible);
}
} // namespace

void CloneAndArrange::describe(engine::ComponentType::Builder<CloneAndArrange>& type)
{
    type.field("cellTemplate", &CloneAndArrange::cellTemplate)
        .field("numberOfClones", &CloneAndArrange::numberOfClones)
        .field("distanceBetweenClones", &CloneAndArrange::distanceBetweenClones)
        .field("scrollSpeed", &CloneAndArrange::scrollSpeed)
        .field("scrollView", &CloneAndArrange::scrollView)
        .field("content", &CloneAndArrange::content)
        .field("opener", &CloneAndArrange::opener)
        .field("speedThreshold", &CloneAndArrange::speedThreshold)
        .field("closer", &CloneAndArrange::closer)
        .field("secondCloser", &CloneAndArrange::secondCloser)
        .field("shiner", &CloneAndArrange::shiner);
    type.method("canAllowChecking", &CloneAndArrange::canAllowChecking);
    type.method("checkOpeningSpeed", &CloneAndArrange::checkOpeningSpeed);
    type.method("generatefilling", &CloneAndArrange::generatefilling);
}

void CloneAndArrange::start()
{
    canTrigger = false;
    // Static, so a value left from an earlier visit to the scene would otherwise still block the
    // open button.
    rolling = false;
    listItems.clear();
    // Without a strip in the scene data the scroll view's content is used. If that is absent too,
    // content stays empty: update does not glide and buildStrip only logs a warning.
    if (!content)
        if (engine::GameObject* view = scrollView.get())
            if (auto* scroll = view->getComponent<engine::ScrollRect>())
                if (scroll->content)
                    content = scroll->content->gameObject().handle();
    rarity = engine::SpriteLibrary::loadSheet("rarity");

    if (case_key.empty()) {
        if (engine::Button* button = opener.get())
            button->gameObject().setActive(false);
    } else {
        SystemSounds::play("case_open");
    }
    // Overwrites the scrollSpeed that came from the scene data.
    checkOpeningSpeed();
    if (engine::Button* button = opener.get()) {
        // The listener holds a handle instead of `this`, so a click that arrives after the
        // component is gone does nothing.
        auto self = handleAs<CloneAndArrange>();
        button->onClick.addListener([self] {
            if (CloneAndArrange* roulette = self.get())
                roulette->openButtonClick(case_key);
        });
    }
    // Has to run before the preview's start-up. In the other order this line would wipe the
    // preview's request and the strip would not be built.
    canforninner = false;
    if (engine::GameObject* strip = content.get())
        lastPosition = strip->transform().localPosition();
    lastTime = engine::Time::time();
}

// Glides first, then builds, then checks for rest, so the speed is measured on the position this
// frame has just set.
void CloneAndArrange::update()
{
    engine::GameObject* strip = content.get();
    if (strip) {
        // Each frame covers a share of the distance that is left, so the strip slows down as it
        // nears the target. At 60 frames a second and scrollSpeed 1.2 the share is 1.2 / 60 = 2%.
        // The clamp to 1 keeps a long frame from overshooting.
        float t = std::clamp(engine::Time::deltaTime() * scrollSpeed, 0.0f, 1.0f);
        glm::vec3 position = strip->transform().localPosition();
        strip->transform().setLocalPosition({position.x + (targetPosition - position.x) * t, position.y, 0.0f});
    }
    if (canforninner) {
        // Lowered before building, so one request gives one attempt even when buildStrip returns
        // early.
        canforninner = false;
        buildStrip();
    }
    if (canChackForStop && strip) {
        // In the strip's own units, so the threshold means the same at every
        // window size and shape (the canvas scale changes with both).
        const glm::vec3 now = strip->transform().localPosition();
        const float time = engine::Time::time();
        // Skips frames in which no time has passed, which would divide by zero below.
        if (time > lastTime) {
            const float speed = glm::length(now - lastPosition) / (time - lastTime);
            // Speed is roughly the remaining distance times scrollSpeed, so with the defaults the
            // check passes about 0.03 / 1.2 = 0.025 units from the target.
            if (speed < speedThreshold) {
                // At rest: the last fraction of a unit is not worth waiting
                // for, and on the target the prize cell is under the marker.
                canChackForStop = false;
                strip->transform().setLocalPosition({targetPosition, now.y, 0.0f});
                // Raised after the snap, so a reader of the flag finds the cells in their final
                // place.
                canTrigger = true;
            }
        }
        lastPosition = now;
        lastTime = time;
    }
}

void CloneAndArrange::checkOpeningSpeed()
{
    scrollSpeed = engine::Preferences::instance().getInt("IsFastOpeningModeActivated", 0) != 0 ? 3.5f : 1.2f;
}

// Runs half a second after the click. A strip that has not moved yet has speed zero and would pass
// as stopped. The first speed measured is an average since the click, not that of a single frame.
void CloneAndArrange::canAllowChecking()
{
    canChackForStop = true;
}

// Changes only the target; update does the gliding. With the default spacing, clone 20 and an
// offset of 150 give -(20 * 200) + 150 = -3850.
void CloneAndArrange::ScrollToClone(int targetCloneIndex)
{
    targetPosition = -(static_cast<float>(targetCloneIndex) * distanceBetweenClones) +
                     static_cast<float>(engine::RandomSource::engine().range(0, 300));
}

std::string CloneAndArrange::FormatDate(const engine::Clock::LocalDate& date)
{
    return engine::Clock::dayText(date);
}

void CloneAndArrange::generatefilling()
{
    WeaponItem entry = StripOdds::drawEntry(currentContext(), engine::RandomSource::engine());
    // Copied before the entry is moved into the list, because its strings cannot be relied on
    // afterwards.
    previusrarity = entry.rarity;
    listItems.push_back(std::move(entry));
}

// When the drop list has no entry of this rarity, an ordinary draw takes its place, so the list
// grows by one either way.
void CloneAndArrange::checkrarity(const std::string& code)
{
    if (std::optional<WeaponItem> entry = StripOdds::drawOfRarity(currentContext(), code, engine::RandomSource::engine()))
        listItems.push_back(std::move(*entry));
    else
        generatefilling();
}

// Fills listItems first and creates the cells from it second. If the template or the strip is
// missing, the entries remain but no cells exist.
void CloneAndArrange::buildStrip()
{
    if (GridList::items.empty()) {
        refuseEmptyDropList();
        return;
    }
    // The placeholders must come first: fillCell's flag and drawPrize's check both tell them apart
    // by an index below kPlaceholders. Indices 0 to 6 are placeholders and 7 is the first prize.
    for (int i = 0; i < kPlaceholders; ++i)
        listItems.push_back(WeaponItem("emptyForStart", "", "", "", 0));
    for (int i = 0; i < kPrizes; ++i)
        generatefilling();

    engine::GameObject* templateCell = cellTemplate.get();
    engine::GameObject* strip = content.get();
    if (!templateCell || !strip) {
        engine::Log::warning("CloneAndArrange: the cell template or the strip of " + gameObject().path() +
                             " is missing");
        return;
    }
    // Sized up front so that clones[i] belongs to listItems[i] even if a cell cannot be created;
    // its slot then keeps an empty handle.
    clones.assign(listItems.size(), {});
    for (size_t i = 0; i < listItems.size(); ++i) {
        engine::GameObject* cell = engine::GameObject::instantiate(*templateCell, strip);
        if (!cell)
            continue;
        fillCell(*cell, listItems[i], static_cast<int>(i) < kPlaceholders);
        // Cells run to the right at a fixed spacing, so with the default of 200 cell 7 sits at x =
        // 1400. restingCell relies on this rising order.
        cell->transform().setLocalPosition({static_cast<float>(i) * distanceBetweenClones, -420.0f, 0.0f});
        cell->setName(std::to_string(i));
        cell->setActive(true);
        clones[i] = cell->handle();
    }
}

void CloneAndArrange::refuseEmptyDropList()
{
    // Nothing can be drawn: keep the container, tell the player and go back.
    engine::Log::error("CloneAndArrange: the drop list of \"" + GridList::collection + "\" is empty; nothing is opened");
    ErrorCheck::errorText = "1";
    // Only the selection in memory is dropped. The save file is not touched, which is how the
    // container is kept.
    case_key.clear();
    GridList::fragmentRarity.clear();
    if (engine::Button* button = opener.get())
        button->gameObject().setActive(false);
    // The wait leaves time for the error to be shown before the scene changes.
    invoke("backToMenu", ErrorCheck::kShowSeconds, [this] { backToMenu(); });
}

void CloneAndArrange::backToMenu()
{
    engine::SceneManager::loadScene("SampleScene");
}

// Draws one cell and writes into it the record that drawPrize later reads back, so the stored
// prize is the one shown. Parts missing from the template are skipped.
void CloneAndArrange::fillCell(engine::GameObject& cell, const WeaponItem& entry, bool placeholder)
{
    auto imageAt = [&cell](std::string_view path) -> engine::Image* {
        engine::GameObject* child = cell.find(path);
        return child ? child->getComponent<engine::Image>() : nullptr;
    };
    engine::Image* bottom = imageAt("Image/bottom");
    engine::Image* picture = imageAt("Image/weaponImage");
    engine::GameObject* nameObject = cell.find("Image/bottom/gunName");
    engine::Text* name = nameObject ? nameObject->getComponent<engine::Text>() : nullptr;

    // Returns before a record is written, since these cells can never be a prize.
    if (placeholder) {
        if (bottom)
            CardSprite::sheet(0).apply(*bottom, rarity);
        if (name)
            name->text.clear();
        if (picture)
            CardSprite::resource("smallGuns/emptyItem").apply(*picture, rarity);
        return;
    }

    // The background is settled in steps, the later one winning: the rarity code, then the
    // "nameless" collection, then a catalogue row for a case or a box.
    CardSprite bottomSprite = CardSprite::ofRarityCode(entry.rarity);
    if (entry.collection == "nameless")
        bottomSprite = CardSprite::resource("case_bottom");
    CardSprite pictureSprite = CardSprite::resource(SmallSkinsController::getSkin(entry.gunkey, entry.skinkey));
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    if (const InventoryItemSolid* row = catalog ? catalog->getInventoryItemByKeys(entry.gunkey, entry.skinkey) : nullptr) {
        if (row->Key == "case") {
            bottomSprite = CardSprite::resource("case_bottom");
            // For example, a row with Key "case" and Collection "winter" takes the picture
            // "inventaryCases/wintercase".
            pictureSprite = CardSprite::resource("inventaryCases/" + row->Collection + "case");
        } else if (row->Key == "box") {
            bottomSprite = CardSprite::sheet(0);
            pictureSprite = CardSprite::resource("inventaryCases/" + row->Collection + "box");
        }
    }
    // With no sprite for the rarity code, the background keeps the template's picture.
    if (bottom && bottomSprite.kind != CardSprite::Kind::None)
        bottomSprite.apply(*bottom, rarity);
    if (picture)
        pictureSprite.apply(*picture, rarity);
    if (name)
        name->text = SmallSkinsController::formateFullName(entry);

    InventoryItem record(true, false, false, GridList::collection, entry.skinIndex, entry.rarity, entry.gunkey,
                         entry.engname, 0, 0);
    record.st = entry.st;
    PatternController* patterns = PatternController::Instance();
    const bool patterned = patterns && patterns->isSkinPatterned(entry.gunkey, entry.engname);
    // The pattern is drawn while the strip is built and replaces the entry's own skinIndex, so it
    // is fixed before the player clicks.
    if (patterned)
        record.skin_index = PatternController::getrandomPattern();
    if (engine::GameObject* mark = cell.find("Image/Container/st"))
        mark->setActive(entry.st);
    if (engine::GameObject* mark = cell.find("Image/Container/pattern"))
        mark->setActive(patterned);
    if (engine::GameObject* json = cell.find("Image/objectItem"))
        if (auto* text = json->getComponent<engine::Text>())
            text->text = record.SerializeToString(record);
}

// Only adds to the batch; the save file changes when openButtonClick commits. While fragmentRarity
// is set, fragments are spent and `temp` is ignored.
bool CloneAndArrange::consume(const std::string& temp, Orlindel::Tallybook::SaveBatch& batch)
{
    if (!GridList::fragmentRarity.empty()) {
        const std::string& word = GridList::fragmentRarity;
        std::optional<InventoryItem> stack = FragmentController::getFragment(word);
        if (!stack) {
            engine::Log::warning("CloneAndArrange: no stack of \"" + word + "\" fragments to open");
            return false;
        }
        // For a fragment stack, skin_index holds the count. A stack of 25 is rewritten as 15 with
        // its truetime kept, and one of exactly 10 is deleted.
        const int left = stack->skin_index - 10;
        if (left <= 0)
            batch.Delete(SaveKeys::fragment(word));
        else
            batch.Set(SaveKeys::fragment(word), FragmentController::generateNewItem(word, left, stack->truetime));
        return true;
    }
    if (!handover::MainMenuRecyclerGrid::getDatabase().HasKey(temp)) {
        engine::Log::warning("CloneAndArrange: the container \"" + temp + "\" is not stored; nothing is opened");
        return false;
    }
    batch.Delete(temp);
    return true;
}

std::optional<int> CloneAndArrange::restingCell(float stripX) const
{
    engine::GameObject* strip = content.get();
    engine::Scene* scene = gameObject().scene();
    const engine::BoxCollider2D* marker = nullptr;
    // The first StopTriggerChecker found under the scene's roots supplies the marker; later ones
    // are ignored.
    if (scene)
        for (engine::GameObject* root : scene->roots())
            if (auto* checker = root->getComponentInChildren<StopTriggerChecker>(true); checker && !marker)
                marker = checker->gameObject().getComponent<engine::BoxCollider2D>();
    if (!strip || !marker)
        return std::nullopt;

    // Measured with the strip placed on `stripX`, as the trigger areas will
    // see it there, then put back within the same call.
    const glm::vec3 saved = strip->transform().localPosition();
    strip->transform().setLocalPosition({stripX, saved.y, 0.0f});
    const float markerRight = marker->worldRect().xMax();
    std::optional<int> last;
    // Cells are visited from left to right, so the last match has the highest index. With left
    // edges at 90, 290 and 490 and the marker's right edge at 300, the cell at 290 is returned.
    // Empty slots are skipped.
    for (size_t i = 0; i < clones.size(); ++i)
        if (engine::GameObject* cell = clones[i].get())
            if (auto* collider = cell->getComponent<engine::BoxCollider2D>(); collider && collider->worldRect().x < markerRight)
                last = static_cast<int>(i);
    strip->transform().setLocalPosition(saved);
    return last;
}

// Turns the cell's text back into a record and gives it a free id. It writes nothing to the
// database; the caller puts the returned pair into its batch.
std::optional<std::pair<InventoryItem, std::string>> CloneAndArrange::drawPrize(int cell,
                                                                                Orlindel::Tallybook::SaveFile& database)
{
    engine::GameObject* object = cell >= 0 && cell < static_cast<int>(clones.size()) ? clones[cell].get() : nullptr;
    engine::GameObject* recordObject = object ? object->find("Image/objectItem") : nullptr;
    auto* recordText = recordObject ? recordObject->getComponent<engine::Text>() : nullptr;
    if (!recordText || recordText->text.empty() || cell < kPlaceholders) {
        engine::Log::error("CloneAndArrange: the cell " + std::to_string(cell) + " under the marker carries no prize");
        return std::nullopt;
    }
    InventoryItem reader;
    // The cell's own record is kept in `prize`, while the one to store is derived from it below.
    // If no id is free, `prize` is already set here and the caller resets it.
    prize = reader.DeserializeFromString(recordText->text);
    prizeCell = cell;
    InventoryItem record = StopTriggerChecker::prizeOf(*prize, 0, engine::Clock::newTruetime());
    // Each candidate id is turned into the full key that the prize would get, so an id is judged
    // by that key. The same function builds the final key below.
    std::optional<int64_t> id = SaveKeys::newItemId(database, [&record](int64_t candidate) {
        return StopTriggerChecker::prizeKey(candidate, record);
    });
    if (!id)
        return std::nullopt;
    // The id goes into the record as well as into the key, so the two agree.
    record.time = *id;
    return std::pair{record, StopTriggerChecker::prizeKey(*id, record)};
}

// Everything that can refuse the opening comes before the commit. Gliding, clearing the key and
// counting come after it, so a refused click leaves the strip in place and the selection intact
// for another try.
void CloneAndArrange::openButtonClick(const std::string& temp)
{
    // listItems is empty until the strip is built, and stays empty when the drop list has nothing
    // to draw.
    if (rolling || listItems.empty())
        return;
    // The key is required for fragments too, although consume does not look at it then.
    if (temp.empty()) {
        ErrorCheck::errorText = "1";
        return;
    }
    rolling = true;
    auto& random = engine::RandomSource::engine();
    const int a = random.range(15, 135);
    const int b = random.range(0, 300);
    previusrandom = a;
    // With the default spacing, a = 20 and b = 100 give -(20 * 200) + 100 = -3900. The offset b
    // varies where on the cell the marker ends up.
    const float target = -(static_cast<float>(a) * distanceBetweenClones) + static_cast<float>(b);

    // The target fixes the cell that comes to rest under the marker, so the
    // prize is stored now, in the same commit that consumes the container:
    // a stop of the game at any later moment loses neither.
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    Orlindel::Tallybook::SaveBatch batch;
    std::optional<std::pair<InventoryItem, std::string>> stored;
    bool committed = false;
    // The cell is measured first, so consume adds nothing to the batch when there is no cell to
    // win. A batch that is not committed is simply discarded.
    if (std::optional<int> cell = restingCell(target); cell && consume(temp, batch)) {
        stored = drawPrize(*cell, database);
        // An exception from Set or Commit leaves `committed` false and so ends in the same refusal
        // as a failed draw.
        try {
            if (stored) {
                batch.Set(stored->second, stored->first);
                committed = database.Commit(batch);
            }
        } catch (const std::exception& error) {
            engine::Log::error(std::string("CloneAndArrange: the prize cannot be written: ") + error.what());
        }
    } else {
        engine::Log::error("CloneAndArrange: no cell of the strip rests under the marker; nothing is opened");
    }
    if (!committed) {
        // Nothing changed: the container stays, the player is told and may
        // leave or try again.
        prize.reset();
        prizeCell = -1;
        ErrorCheck::errorText = "1";
        rolling = false;
        return;
    }
    // From here on update moves the strip, towards the same x that restingCell measured.
    targetPosition = target;
    if (GridList::fragmentRarity.empty())
        engine::Log::info("Roulete: opened the container \"" + temp + "\"");
    else
        engine::Log::info("Roulete: took 10 fragments of \"" + GridList::fragmentRarity + "\"");
    engine::Log::info("Roulete: stored the prize " + InventoryItem::text(stored->first.gun_name) + " / " +
                      InventoryItem::text(stored->first.skin_name) + " under \"" + stored->second + "\"");

    // The closer over the open button's place shows a dimmed copy of it
    // while the strip rolls, in the button's own picture (boxes have theirs).
    if (engine::GameObject* cover = closer.get())
        if (auto* coverImage = cover->getComponent<engine::Image>())
            if (engine::Button* button = opener.get())
                if (auto* buttonImage = button->gameObject().getComponent<engine::Image>(); buttonImage && buttonImage->sprite())
                    coverImage->setSprite(buttonImage->sprite());
    show(closer, true);
    invoke("canAllowChecking", 0.5f);
    // The first speed sample is taken now, so a long wait before the click
    // cannot make the first measured speed look like a stop.
    if (engine::GameObject* strip = content.get())
        lastPosition = strip->transform().localPosition();
    lastTime = engine::Time::time();

    // Cleared only now because the listener passes case_key by reference as `temp`: an earlier
    // clear would have emptied the key that consume and the log line use. The log also needs
    // fragmentRarity.
    GridList::fragmentRarity.clear();
    case_key.clear();
    if (engine::Button* button = opener.get())
        button->gameObject().setActive(false);
    countOpening();
    // The prize is stored: the player may leave while the strip glides.
    rolling = false;
}

// Runs once per committed opening, including those paid with fragments, which count as a box or a
// case according to isitBox.
void CloneAndArrange::countOpening()
{
    auto& preferences = engine::Preferences::instance();
    preferences.increment(isitBox ? "boxes_opened" : "cases_opened");
    // One counter per day, since the day's text is part of the key, as in
    // "openedCasesForLeaderboard2024/3/7".
    preferences.increment("openedCasesForLeaderboard" + FormatDate(engine::Clock::localDate()));
    // The total is computed again from both counters, so it must follow the increment above: 3
    // boxes and 12 cases give 15.
    preferences.setInt("openedCasesForLeaderboard",
                       preferences.getInt("boxes_opened", 0) + preferences.getInt("cases_opened", 0));
    preferences.increment("ActionsMaded");
}
