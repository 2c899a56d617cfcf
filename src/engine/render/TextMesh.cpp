/*
 * Names the fields that scene data can set and turns an anchor into box fractions, relying on the
 * enum's row-by-row order.
 */
#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::describe(ComponentType::Builder<TextMesh>& type)
{
    type.field("text", &TextMesh::text)
        .field("characterSize", &TextMesh::characterSize)
        .field("fontSize", &TextMesh::fontSize)
        .field("color", &TextMesh::color)
        .field("anchor", &TextMesh::textAnchor);
}

float TextMesh::anchorX(Anchor anchor)
{
    // The column halved: MiddleRight is 5, 5 % 3 is 2, giving 1.
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}

float TextMesh::anchorY(Anchor anchor)
{
    // Rows count from the top: LowerLeft is 6, 6 / 3 is 2, giving 0.
    return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

} // namespace engine
