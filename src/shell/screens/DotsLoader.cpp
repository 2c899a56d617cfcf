/*
 * Cycles trailing dots on a text: start() schedules SetLoadingText(), and update() idles until
 * that call has raised canStartUpdating.
 */
#include "shell/screens/DotsLoader.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void DotsLoader::describe(engine::ComponentType::Builder<DotsLoader>& type)
{
    type.field("textMesh", &DotsLoader::textMesh)
        .field("animationSpeed", &DotsLoader::animationSpeed)
        .method("SetLoadingText", &DotsLoader::SetLoadingText);
}

void DotsLoader::start()
{
    canStartUpdating = false;
    invoke("SetLoadingText", 0.1f);
}

void DotsLoader::SetLoadingText()
{
    if (engine::Text* text = textMesh.get())
        loadingText = text->text;
    canStartUpdating = true;
}

void DotsLoader::update()
{
    if (!canStartUpdating)
        return;
    timer += engine::Time::deltaTime();
    if (timer < animationSpeed)
        return;
    // Runs 0, 1, 2, 3 and back to 0, so the first step after the capture shows one dot.
    dotsCount = (dotsCount + 1) % 4;
    if (engine::Text* text = textMesh.get())
        text->text = loadingText + std::string(static_cast<std::size_t>(dotsCount), '.');
    // Drops any excess: at 0.5 with 0.2 s frames, a step comes at 0.6 s.
    timer = 0.0f;
}
