/*
 * Builds the weapon's 3D model under this object and paints its skin. start copies the handed-over
 * item and fills the two placement tables, and SpawnModel then places the prefab on a pivot, gives
 * the pivot to the rotation controller and starts the painting. Painting goes in stages: the base
 * texture at once, then the pattern, then the stickers, with the composed textures arriving
 * through callbacks. Each painting has a number, and a result whose number is no longer
 * latestPainting_ is dropped. Setting stickerWereApplied makes update start a new painting on the
 * same model.
 */
#include "inspection/screens/Spawn3Dmodel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "handover/Review.h"
#include "inspection/screens/StickerParams.h"
#include "inspection/screens/WeaponRotationController.h"
#include "items/InventoryItem.h"
#include "items/PatternController.h"
#include "items/SpriteResource.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

namespace {

const char* const kPaintChannel = "paint";
// Given to the counter module when it is spawned and used by putMaterial to leave that module
// unpainted, so both must use this one name.
const char* const kModuleName = "Statrack(Clone)";

// Treats `characters` as a set and not as a sequence: " -" removes every space and every hyphen
// wherever they stand.
std::string without(std::string text, std::string_view characters)
{
    std::erase_if(text, [characters](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

std::shared_ptr<engine::Texture> pictureOf(const std::optional<std::filesystem::path>& file)
{
    return file ? engine::Texture::loadPng(*file) : nullptr;
}

} // namespace

void Spawn3Dmodel::describe(engine::ComponentType::Builder<Spawn3Dmodel>& type)
{
    type.field("statrackPrefab", &Spawn3Dmodel::statrackPrefab);
}

// Gives the key shared by the prefab path and both placement tables. Only gloves depend on the
// collection, and several collections share a model: "ny 2022" loses its space and gives
// "glovesrevival", while "subject x" gives "glovessubjectx". Other keys only lose spaces and
// hyphens, except "desert eagle", whose model has the short name "deagle".
std::string Spawn3Dmodel::modelName(const std::string& gunKey, const std::string& collection)
{
    if (gunKey == "gloves") {
        const std::string name = without(collection, " ");
        if (name == "chameleon")
            return "glovesfireborn";
        if (name == "reforged" || name == "ny2022")
            return "glovesrevival";
        if (name == "prey")
            return "glovesprojectpandora";
        return "gloves" + name;
    }
    if (gunKey == "desert eagle")
        return "deagle";
    return without(gunKey, " -");
}

// Compares the screen's aspect ratio with 2.1818182, where the factor is 1. A 1920 by 1080 screen
// gives 1.7778 / 2.1818 = 0.815, so models get smaller on narrower screens.
float Spawn3Dmodel::screenScale(int width, int height)
{
    // The last usable size is kept between calls, so a moment with a zero width or height reuses
    // it. Before any usable size the factor is 1.
    static int lastWidth = 0;
    static int lastHeight = 0;
    if (height > 0 && width > 0) {
        lastWidth = width;
        lastHeight = height;
    }
    if (lastHeight <= 0)
        return 1.0f;
    return (static_cast<float>(lastWidth) / static_cast<float>(lastHeight)) / 2.1818182f;
}

void Spawn3Dmodel::start()
{
    stickerWereApplied = false;
    weaponItem = handover::Review::weaponItem;
    // A sticker has no model, and ReviewSticker shows its picture instead.
    if (!weaponItem || weaponItem->gunkey == "sticker")
        return;
    // Both tables must be filled before SpawnModel, which looks up the gun's placement and, for a
    // StatTrack weapon, the module's.
    init3dParams();
    initStParams();
    SpawnModel(weaponItem->gunkey, weaponItem->collection.value_or(""));
}

void Spawn3Dmodel::update()
{
    if (!stickerWereApplied)
        return;
    // Cleared before the check, so each request is used up in one update. Several requests before
    // that update lead to one repaint, and a request without a model is dropped and not kept for
    // later.
    stickerWereApplied = false;
    if (!spawnedModel || !weaponItem)
        return;
    RepaintSkin(weaponItem->gunkey, weaponItem->collection.value_or(""));
}

void Spawn3Dmodel::onDestroy()
{
    weaponItem.reset();
}

// Places the model so that it scales and turns about its visual centre and not about the prefab's
// origin. The order matters: the pivot is centred while it is still unscaled and unrotated, and
// only then takes the table's scale, rotation and position.
void Spawn3Dmodel::SpawnModel(const std::string& gunKey, const std::string& collection)
{
    const std::string name = modelName(gunKey, collection);
    const auto row = guns3dparamsdict.find(name);
    // A model without a row still appears, turned by 45 and at scale 1 before the screen factor.
    const Gun3DModelParams params = row != guns3dparamsdict.end() ? row->second : Gun3DModelParams(0, 0, 0, 0, 45, 0, 1);

    engine::GameObject* model =
        engine::Engine::current().world().prefab("3dModels/" + name, engine::World::IfMissing::Quiet);
    // spawnedModel stays unset here, so later repaint requests find nothing to paint.
    if (!model) {
        engine::Log::error("Не вдалося знайти модель '" + name + "' у папці Resources/3dModels.");
        return;
    }
    engine::GameObject* spawned = engine::GameObject::instantiate(*model, &gameObject());
    spawnedModel = spawned->handle();

    // The pivot starts with a neutral local transform, so it adds nothing of its own before the
    // model is attached.
    engine::GameObject* pivot = engine::GameObject::create("PivotContainer", &gameObject());
    pivot->transform().setLocalPosition(glm::vec3(0.0f));
    pivot->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    pivot->transform().setLocalScale(glm::vec3(1.0f));
    spawned->setParent(pivot, true);

    // The pivot onto the bounds' centre, the model back where it was.
    const glm::vec3 modelPosition = spawned->transform().position();
    // Moving the pivot carries the model along, as its child. That is why the model's world
    // position is saved first and restored after, which leaves only the pivot shifted.
    pivot->transform().setPosition(GetBounds(*spawned).center);
    spawned->transform().setPosition(modelPosition);

    const float k = screenScale(engine::Application::screenWidth(), engine::Application::screenHeight());
    // Only the scale follows the screen. For "akr" on a 1920 by 1080 screen it is 0.815 * 22.5,
    // about 18.3, while the position is used as the table gives it.
    pivot->transform().setLocalScale(k * params.Scale);
    pivot->transform().setLocalRotation(engine::Maths::sanitized(params.Rotation));
    pivot->transform().setPosition(params.Position);

    // Measured again because the first bounds were taken before the pivot was scaled and rotated.
    const Bounds placed = GetBounds(*spawned);
    // The extra half turn is multiplied on the right, so it goes about the pivot's own y axis,
    // before the table's rotation. Equal extents count too, as for a model without meshes, where
    // both are zero.
    if (!(placed.extents.x > placed.extents.z))
        pivot->transform().setLocalRotation(pivot->transform().localRotation() *
                                            glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));

    if (auto* rotation = gameObject().getComponent<WeaponRotationController>()) {
        // The controller gets the pivot and not the model, so dragging turns the weapon about its
        // centre. It is registered to start after this component and finds its target already set.
        rotation->targetObject = pivot->handle();
        rotation->initialRotation = glm::vec3(0.0f);
    }
    engine::Log::info("Pivot для моделі '" + name + "' встановлено на центр.");
    engine::Log::info("Модель '" + name + "' успішно створена.");

    // All glove models look up their skin texture under the one name "gloves", though each has its
    // own prefab.
    applyMaterial(name.find("gloves") != std::string::npos ? "gloves" : name, weaponItem ? weaponItem->skinkey : "");
    if (weaponItem && weaponItem->st)
        spawnStatrack(*spawned, name);
}

// Hangs the counter on the gun itself, so it follows every turn and scale of the pivot. The
// placement is therefore local to the gun, and a model without a row gets default parameters. If
// the prefab is missing, the weapon is shown without a counter.
void Spawn3Dmodel::spawnStatrack(engine::GameObject& gun, const std::string& clearedmodelName)
{
    engine::GameObject* module = engine::Engine::current().world().prefab(statrackPrefab);
    if (!module)
        return;
    engine::GameObject* copy = engine::GameObject::instantiate(*module, &gun);
    copy->setName(kModuleName);
    const auto row = stParams.find(clearedmodelName);
    const Gun3DModelParams params = row != stParams.end() ? row->second : Gun3DModelParams();
    copy->transform().setLocalScale(params.Scale);
    copy->transform().setLocalRotation(engine::Maths::sanitized(params.Rotation));
    copy->transform().setLocalPosition(params.Position - glm::vec3(0.0f, 0.0f, 27.0f));
}

// Gives the world-space box around all meshes of the object and its descendants, as a centre and
// half sizes: a span from 2 to 6 has centre 4 and extent 2. The axes are the world's, so the same
// model gives other extents once it is rotated.
Spawn3Dmodel::Bounds Spawn3Dmodel::GetBounds(const engine::GameObject& obj)
{
    bool found = false;
    glm::vec3 low(0.0f), high(0.0f);
    std::vector<const engine::GameObject*> pending{&obj};
    while (!pending.empty()) {
        const engine::GameObject* object = pending.back();
        pending.pop_back();
        // Children are pushed last to first, so the first child is taken from the stack first.
        for (std::size_t i = object->childCount(); i-- > 0;)
            pending.push_back(object->child(i));
        for (const engine::MeshRenderer* renderer : object->getComponents<engine::MeshRenderer>()) {
            if (!renderer->mesh())
                continue;
            const glm::vec3 min = renderer->mesh()->boundsMin();
            const glm::vec3 max = renderer->mesh()->boundsMax();
            const glm::mat4 world = renderer->transform().localToWorldMatrix();
            // The three bits of c pick min or max for x, y and z: c = 5 is max.x, min.y, max.z.
            // All eight corners are needed, because after a rotation any of them can be the
            // outermost.
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner((c & 1) ? max.x : min.x, (c & 2) ? max.y : min.y, (c & 4) ? max.z : min.z);
                const glm::vec3 point(world * glm::vec4(corner, 1.0f));
                // The first point sets both ends of the box. Starting from the zero vectors would
                // stretch the box to the world origin.
                low = found ? glm::min(low, point) : point;
                high = found ? glm::max(high, point) : point;
                found = true;
            }
        }
    }
    // Without a mesh the box shrinks to a point at the object's position, which keeps the centring
    // in SpawnModel harmless.
    if (!found)
        return {obj.transform().position(), glm::vec3(0.0f)};
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

// The object itself is the first entry and parents come before their children, so putMaterial also
// reaches renderers on the model's root.
std::vector<engine::GameObject*> Spawn3Dmodel::GetAllChildren(engine::GameObject& obj)
{
    std::vector<engine::GameObject*> all{&obj};
    for (std::size_t i = 0; i < obj.childCount(); ++i) {
        std::vector<engine::GameObject*> below = GetAllChildren(*obj.child(i));
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

// The object's own name counts as well, so the module's root is excluded together with everything
// below it.
bool Spawn3Dmodel::IsDescendantOf(const engine::GameObject& obj, const std::string& excludedName)
{
    for (const engine::GameObject* object = &obj; object; object = object->parent())
        if (object->name() == excludedName)
            return true;
    return false;
}

// Paints the existing model again without spawning it. The texture name is worked out as in
// SpawnModel, so both paths find the same skin.
void Spawn3Dmodel::RepaintSkin(const std::string& gunKey, const std::string& collection)
{
    const std::string name = modelName(gunKey, collection);
    applyMaterial(name.find("gloves") != std::string::npos ? "gloves" : name, weaponItem ? weaponItem->skinkey : "");
}

// Starts a new painting and so outdates every earlier one. The item's data is copied into
// `painting` because the compositor callbacks use it later, when the members may have changed.
void Spawn3Dmodel::applyMaterial(const std::string& gunName, const std::string& skinName)
{
    Painting painting;
    painting.id = ++latestPainting_;
    painting.modelName = gunName;
    if (weaponItem) {
        painting.gunKey = weaponItem->gunkey;
        painting.skinKey = weaponItem->skinkey;
        painting.skinIndex = weaponItem->skinIndex;
    }
    if (const auto& item = handover::Review::itemForStickers) {
        painting.hasStickerItem = true;
        const std::vector<std::string> slots = item->getItemStickers();
        // Stops at the shorter of the two lists; slots beyond the item's own keep their initial
        // value.
        for (std::size_t i = 0; i < painting.stickers.size() && i < slots.size(); ++i)
            painting.stickers[i] = slots[i];
    }

    const std::shared_ptr<engine::Material> source = engine::Material::load("3dModels/GunMaterial");
    // The loaded material is copied, so setting a skin texture does not change the shared one. If
    // it cannot be loaded, a "Standard" material takes its place.
    auto material = source ? std::make_shared<engine::Material>(*source) : std::make_shared<engine::Material>("Standard");

    const std::shared_ptr<engine::Sprite> sprite = GlobalAssetDeliveryManager::gunSpriteOrNull(gunName, skinName);
    if (!sprite || !sprite->texture()) {
        engine::Log::warning("Base texture not found for " + without(gunName + skinName, " -"));
        // The model keeps the material it has. The number has already moved on, so results of an
        // earlier painting are dropped as well.
        return;
    }
    const std::shared_ptr<engine::Texture> base = sprite->texture();
    material->setMainTexture(base);
    // The plain skin goes on before any composing, so the model is not left without its skin until
    // a result arrives.
    putMaterial(painting, material);

    PatternController* patterns = PatternController::Instance();
    if (patterns && patterns->isSkinPatterned(painting.gunKey, painting.skinKey)) {
        // The pattern number picks a cell in a 32-wide grid: 70 has remainder 6 and quotient 2,
        // which gives offsets of 0.1875 and 0.0625. The division p / 32 must stay an integer one
        // to give the row.
        const int p = PatternController::checkPatternCorrectness(painting.skinIndex);
        const std::shared_ptr<engine::Texture> pattern = pictureOf(patterns->getTexture(painting.skinKey));
        const std::shared_ptr<engine::Texture> mask = pictureOf(patterns->getMask(painting.gunKey));
        if (pattern && mask) {
            engine::Handle<Spawn3Dmodel> self(this);
            engine::Compositor::current().combinePattern(
                *this, kPaintChannel, base, mask, pattern, static_cast<float>(p % 32) / 32.0f,
                static_cast<float>(p / 32) / 32.0f, [self, painting, material](std::shared_ptr<engine::Texture> result) {
                    // The spawner may be gone, or a newer painting started, by the time the result
                    // comes. Both are checked before the stickers are stamped on it.
                    if (Spawn3Dmodel* spawner = self.get(); spawner && painting.id == spawner->latestPainting_)
                        spawner->stampStickers(painting, material, std::move(result));
                });
            // The callback carries on with the stickers, so falling through would stamp them on
            // the unpatterned base as well.
            return;
        }
        engine::Log::warning("Pattern or UV map not found, using base texture.");
    }
    stampStickers(painting, material, base);
}

// The last stage, reached with the patterned texture or the plain base. Without an owned item, or
// for a gun without sticker places, that texture is final and is applied directly.
void Spawn3Dmodel::stampStickers(const Painting& painting, std::shared_ptr<engine::Material> material,
                                 std::shared_ptr<engine::Texture> working)
{
    const std::vector<StickerParams> places = StickerParams::getStickerPlacements(painting.gunKey);
    if (!painting.hasStickerItem || places.empty()) {
        material->setMainTexture(std::move(working));
        putMaterial(painting, material);
        return;
    }
    std::vector<engine::StickerPlacement> placements;
    for (const StickerParams& place : places)
        placements.push_back(place.placement());
    // Indexed by slot: an empty slot or a picture that is not found stays null, so the other
    // stickers keep their slot numbers.
    std::array<std::shared_ptr<engine::Texture>, 4> pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!painting.stickers[i].empty())
            pictures[i] = pictureOf(SpriteResource::find("Stickers/Applied/" + without(painting.stickers[i], " _")));

    engine::Handle<Spawn3Dmodel> self(this);
    engine::Compositor::current().stampStickers(
        *this, kPaintChannel, working, placements, pictures,
        [self, painting, material](std::shared_ptr<engine::Texture> result) {
            Spawn3Dmodel* spawner = self.get();
            // The same check as after the pattern stage, since another painting can start while
            // the stickers are being stamped.
            if (!spawner || painting.id != spawner->latestPainting_)
                return;
            material->setMainTexture(std::move(result));
            spawner->putMaterial(painting, material);
        });
}

// Puts one shared material on every renderer of the model, and returns false without touching
// anything if the model is gone or the painting is outdated.
bool Spawn3Dmodel::putMaterial(const Painting& painting, const std::shared_ptr<engine::Material>& material)
{
    engine::GameObject* model = spawnedModel.get();
    if (!model || painting.id != latestPainting_)
        return false;
    for (engine::GameObject* object : GetAllChildren(*model)) {
        // The StatTrack module is a child of the gun and would otherwise be covered with the gun's
        // skin on a repaint or a late result.
        if (IsDescendantOf(*object, kModuleName))
            continue;
        for (engine::MeshRenderer* renderer : object->getComponents<engine::MeshRenderer>())
            renderer->setMaterial(material);
    }
    return true;
}

// Placement of each model's pivot: position, rotation angles, then scale. Keys must be spelled as
// modelName returns them, so "deagle" and "glovesrevival" match while "desert eagle" or plain
// "gloves" never would. A model missing here gets the fallback in SpawnModel.
void Spawn3Dmodel::init3dParams()
{
    using P = Gun3DModelParams;
    guns3dparamsdict = {
        {"awm", P(0, 0, 0, 0, 90, 0, 21.5f)},
        {"akr", P(0, -1, 0, 0, 90, 0, 22.5f)},
        {"mac10", P(-1.2f, -0.7f, 0, 0, 90, 0, 20)},
        {"usp", P(-1, -0.5f, 0, 0, 90, 0, 19)},
        {"berettas", P(0, 0, 0, 0, 90, 0, 1.3f)},
        {"p90", P(0, 0, 0, 0, 90, 0, 20)},
        {"spas", P(-0.5f, -0.5f, 0, 0, 90, 0, 22)},
        {"m16", P(-0.5f, 0, 0, 0, 90, 0, 20)},
        {"stiletto", P(0, 0, 0, -30, -90, 0, 20)},
        {"deagle", P(0, -0.5f, 0, 0, 90, 0, 23)},
        {"tec9", P(0, -0.7f, 0, 0, 90, 0, 20)},
        {"g22", P(0, -0.3f, 0, 0, 90, 0, 22)},
        {"fs", P(0, 0, 0, 0, 90, 0, 20)},
        {"m110", P(-0.5f, 0, 0, 0, 90, 0, 20)},
        {"ump45", P(0.7f, -0.7f, 0, 0, 90, 0, 20)},
        {"fnfal", P(-0.5f, -0.3f, 0, 0, 90, 0, 21)},
        {"mp7", P(-0.5f, -0.6f, 0, 0, 90, 0, 21)},
        {"m4", P(-0.5f, -0.5f, 0, 0, 90, 0, 22.5f)},
        {"butterfly", P(0, 0, 0, -10, -90, 0, 20)},
        {"sm1014", P(-0.5f, -0.5f, 0, 0, 90, 0, 19.5f)},
        {"akr12", P(-0.5f, -0.7f, 0, 0, 90, 0, 22)},
        {"fabm", P(-0.5f, -0.5f, 0, 0, 90, 0, 23)},
        {"scorpion", P(0, -0.5f, 0, -45, -90, 0, 24)},
        {"m4a1", P(0, -1, 0, 0, 90, 0, 22)},
        {"val", P(-0.3f, -0.6f, 0, 0, 90, 0, 22)},
        {"m40", P(-0.5f, -0.3f, 0, 0, 90, 0, 21.5f)},
        {"p350", P(-0.5f, -0.5f, 0, 0, 90, 0, 21)},
        {"famas", P(0, -0.7f, 0, 0, 90, 0, 21)},
        {"m60", P(-0.8f, 0, 0, 0, 90, 0, 22.5f)},
        {"karambit", P(0, 0, 0, -20, 90, 0, 20)},
        {"dualdaggers", P(0, 0, 0, -8, 75, 0, 23)},
        {"mp5", P(-0.5f, -0.7f, 0, 0, 90, 0, 25)},
        {"fang", P(0, 0, 0, 20, 90, 0, 23)},
        {"jkommando", P(0, 0, 0, 0, 90, 0, 18)},
        {"tanto", P(0, 0.3f, 0, -45, -90, 0, 20)},
        {"kunai", P(0, 0, 0, 0, 90, 0, 20)},
        {"flip", P(0, 0, 0, -45, -90, 0, 20)},
        {"m9", P(0, 0, 0, -40, -90, 0, 20)},
        {"kukri", P(0, 0, 0, -45, -90, 0, 18)},
        {"sting", P(0, 0, 0, 0, 90, 0, 18)},
        {"glovesempire", P(0.5f, 0, 0, 180, 35, 0, 22)},
        {"glovesrevival", P(0, 0, 0, 180, 35, 0, 22)},
        {"glovesprojectpandora", P(0, 0, 0, 180, 35, 0, 22)},
        {"glovessubjectx", P(0, -0.5f, 0, 180, 28, 0, 22)},
        {"glovesfireborn", P(0, -0.5f, 0, 180, 34, 0, 22)},
        {"flash", P(0, 0, 0, 0, 85, 0, 60)},
        {"smoke", P(0, 0, 0, 0, 55, 0, 55)},
        {"he", P(0, -0.5f, 0, 0, 85, 0, 55)},
        {"akimbouzi", P(0.2f, -0.5f, 0, 0, 90, 0, 1.05f)},
        {"mantis", P(0.2f, -0.5f, 0, 0, 90, 0, 1.5f)},
    };
}

// Placement of the counter module relative to its gun, under the same keys as the model table. The
// scales range from 0.8 to 100 because the module inherits the scale of the model it hangs on.
// Models without a row here, such as the knives and gloves, get the default parameters in
// spawnStatrack.
void Spawn3Dmodel::initStParams()
{
    using P = Gun3DModelParams;
    stParams = {
        {"awm", P(0.0425f, 0.0119f, 0.0111f, 0, 0, 0, 1)},
        {"g22", P(-0.0965f, -0.0038f, -0.0079f, -90, 0, 0, 0.8f)},
        {"usp", P(0.0076f, 0.0359f, -0.1009f, -90, -90, 0, 0.8f)},
        {"p350", P(-0.0272f, -0.0134f, -0.0128f, -90, 0, 0, 0.8f)},
        {"tec9", P(-0.0159f, -0.0105f, 0.0468f, 0, 0, 90, 0.8f)},
        {"berettas", P(0.134f, 1.294f, -0.351f, -90, -90, 90, 17)},
        {"fs", P(0.0094f, -0.0027f, -0.105f, -90, -90, 0, 0.9f)},
        {"deagle", P(5.38f, 2.33f, 1.17f, -90, 0, 180, 90)},
        {"fabm", P(-1.65f, 0, 4.68f, -90, 0, 90, 100)},
        {"sm1014", P(-1.4f, -1.72f, 2, -90, 90, 0, 100)},
        {"spas", P(-0.0183f, -0.149f, 0.0671f, 0, 0, 90, 1)},
        {"m60", P(-0.0287f, -0.2615f, 0.1176f, 0, 0, 90, 1)},
        {"mac10", P(-0.018f, -0.0614f, 0.0706f, 0, 0, 90, 0.9f)},
        {"ump45", P(-0.012f, -0.0036f, 0.0568f, 0, 0, 90, 1)},
        {"mp5", P(-0.0147f, -0.0653f, 0.07f, 0, 0, 90, 0.9f)},
        {"mp7", P(1.43f, 0.4f, -2.56f, -90, -90, 0, 100)},
        {"p90", P(-0.79f, 7.62f, 12.31f, -90, 0, 90, 90)},
        {"fnfal", P(-1.66f, 4.09f, 13.04f, -90, 0, 90, 90)},
        {"famas", P(-1.02f, 7.22f, 0, -90, 90, 0, 90)},
        {"val", P(-0.0183f, 0.0624f, 0, 0, 0, 90, 0.9f)},
        {"akr", P(-0.89f, 2.02f, 9.89f, -90, 90, 0, 100)},
        {"m4", P(-1.35f, -1.19f, -3.18f, -90, 0, 90, 100)},
        {"m4a1", P(-0.0159f, -0.1332f, 0.0876f, 0, 0, 90, 0.9f)},
        {"akr12", P(1.57f, -0.39f, -15.16f, -90, 0, -90, 100)},
        {"m16", P(-0.0133f, 0.1048f, 0, 0, 0, 90, 1)},
        {"m40", P(2.19f, 0.09f, 6.04f, -90, 0, -90, 90)},
        {"m110", P(-0.016f, -0.1517f, 0.0768f, 0, 0, 90, 1)},
        {"akimbouzi", P(0.7093f, -0.067f, 6.194f, -90, -90, 0, 15)},
    };
}
