/*
 * Keeps event counters in the online database. start stores the shared connection in a static
 * pointer, and SaveStatistic uses it without needing an instance; calls made before that are
 * dropped.
 */
#include "progression/TovrinController.h"

#include "online/Database.h"

#include <charconv>

std::shared_ptr<online::Database> TovrinController::database;

void TovrinController::describe(engine::ComponentType::Builder<TovrinController>& type) {}

void TovrinController::start()
{
    try {
        database = online::Database::defaultInstance();
    } catch (const std::exception&) {
        // A database that can't be opened turns counting off instead of stopping the start.
        database = nullptr;
    }
}

namespace {
// Also accepts a number stored as text, provided the whole string is digits with an optional
// minus: "41" counts, "41a" doesn't.
std::optional<int64_t> wholeNumber(const online::Json& value)
{
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}
} // namespace

void TovrinController::SaveStatistic(const std::string& folder, const std::string& file)
{
    if (!database)
        return;
    online::Reference counter = database->root().child(folder).child(file);
    if (!counter.valid())
        return;
    counter.runTransaction([](const online::Json& current) -> std::optional<online::Json> {
        if (current.is_null())
            return online::Json(1);
        std::optional<int64_t> count = wholeNumber(current);
        // INT64_MAX is left alone because adding one would overflow. Text "41" is replaced by the
        // number 42.
        if (!count || *count == INT64_MAX)
            return std::nullopt;
        return online::Json(*count + 1);
    });
}
