/*
 * Cleans a name as code points rather than bytes, so neither trimming nor cutting can split a
 * UTF-8 sequence.
 */
#include "progression/Nickname.h"

#include "progression/CodePoints.h"

std::string Nickname::clean(std::string_view text)
{
    std::vector<char32_t> points;
    for (char32_t point : CodePoints::decode(text, /*keepInvalid=*/false))
        if (!(point <= 0x1F || (point >= 0x7F && point <= 0x9F)))
            points.push_back(point);
    auto space = [](char32_t point) { return CodePoints::isSpace(point); };
    size_t start = 0, end = points.size();
    while (start < end && space(points[start]))
        ++start;
    // The end > start test stops at an all-space name, which becomes empty.
    while (end > start && space(points[end - 1]))
        --end;
    points = std::vector<char32_t>(points.begin() + start, points.begin() + end);
    // Cut after trimming, so leading spaces do not use up the limit.
    if (points.size() > kMaxCodePoints)
        points.resize(kMaxCodePoints);
    return CodePoints::encode(points);
}
