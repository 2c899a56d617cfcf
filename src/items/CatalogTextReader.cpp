/*
 * Turns the JSON text of an item catalog into rows, keeping a readable reason for each element it
 * has to skip. read strips a byte order mark and runs Reader, a recursive-descent parser that
 * moves one pointer through the text. Bad syntax rejects the whole text, while a well-formed
 * element that makes no usable row is reported and reading goes on. Before a row is accepted,
 * unstorable checks that its text and save key fit the save file, and printable makes offending
 * text fit for a message.
 */
#include "items/CatalogTextReader.h"

#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"

#include <array>
#include <cstdint>

namespace {

// The five members of a row, all text.
enum Member { Key, SkinName, Price, Collection, Rarity, MemberCount, Other = MemberCount };
// The order must follow the Member enum: memberOf turns an index in this list straight into a
// Member.
constexpr std::array<std::string_view, MemberCount> kMemberNames{"Key", "SkinName", "Price", "Collection", "Rarity"};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and pass for
// control characters.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// Nesting deeper than this inside a row is refused as malformed text.
constexpr int kMaxDepth = 64;

// A strict JSON reader (RFC 8259 grammar; strings are taken as UTF-8 without
// checking it) that keeps only what rows need. Every read* function returns
// false on a syntax error, which ends the whole read.
class Reader {
public:
    // Keeps pointers into the text and no copy, so the text must outlive the reader.
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Accepts exactly one list with nothing but white space around it; "[]" gives an empty result.
    // A comma before the closing bracket fails, because readElement then finds no value.
    bool readCatalog(CatalogTextReader::Result& result)
    {
        skipSpace();
        if (!take('['))
            return false;
        skipSpace();
        if (!take(']')) {
            do {
                skipSpace();
                if (!readElement(result))
                    return false;
                skipSpace();
            } while (take(','));
            if (!take(']'))
                return false;
        }
        skipSpace();
        return p_ == end_;
    }

private:
    // False means broken syntax. A well-formed element that cannot become a row returns true and
    // leaves its reason in `skipped`.
    bool readElement(CatalogTextReader::Result& result)
    {
        // Counts from 1 and includes skipped elements, so the number in a message is the element's
        // place in the list.
        ++position_;
        if (p_ == end_ || *p_ != '{') {
            // The description is taken before skipping, which moves past the value. A null in
            // third place reports "row 3: null, not an object".
            const char* what = describeValue();
            if (!skipValue(0))
                return false;
            result.skipped.push_back("row " + std::to_string(position_) + ": " + what + ", not an object");
            return true;
        }
        ++p_;
        std::array<std::string, MemberCount> fields;
        std::array<bool, MemberCount> present{};
        std::string problem;
        skipSpace();
        if (!take('}')) {
            do {
                std::string name;
                if (!readMemberName(name))
                    return false;
                Member member = memberOf(name);
                // Text goes straight into its field; unknown members and values of other types are
                // still parsed, so bad syntax inside them is noticed. If a member occurs twice as
                // text, the later value wins, since readString clears its target.
                if (member != Other && p_ < end_ && *p_ == '"') {
                    if (!readString(fields[member]))
                        return false;
                    present[member] = true;
                } else {
                    const char* what = describeValue();
                    // Depth starts at 1 here because the value already lies inside the row's
                    // object.
                    if (!skipValue(1))
                        return false;
                    // The first problem is kept. A later text value under the same name does not
                    // undo it.
                    if (member != Other && problem.empty())
                        problem = "member \"" + std::string(kMemberNames[member]) + "\" is " + what + ", not text";
                }
                skipSpace();
            } while (take(','));
            if (!take('}'))
                return false;
        }
        // Reports the first absent member in enum order, and only when nothing was wrong before.
        for (size_t i = 0; i < MemberCount && problem.empty(); ++i)
            if (!present[i])
                problem = "member \"" + std::string(kMemberNames[i]) + "\" is missing";
        std::optional<float> price;
        if (problem.empty()) {
            price = InventoryItemsController::parsePrice(fields[Price]);
            if (!price)
                problem = "price \"" + CatalogTextReader::printable(fields[Price]) + "\" is not a number";
        }
        InventoryItemSolid row;
        if (problem.empty()) {
            // Moving empties the fields in an unspecified way, which is why a refused row has its
            // two names copied back for the message below.
            row = {std::move(fields[Key]), std::move(fields[SkinName]), *price, std::move(fields[Collection]),
                   std::move(fields[Rarity])};
            if (std::optional<std::string> why = CatalogTextReader::unstorable(row)) {
                problem = std::move(*why);
                fields[Key] = row.Key;
                fields[SkinName] = row.SkinName;
            }
        }
        // Builds one line from the position, the names that were read and the reason, such as row
        // 4 "k" "s": price "abc" is not a number.
        if (!problem.empty()) {
            std::string name = "row " + std::to_string(position_);
            if (present[Key])
                name += " \"" + CatalogTextReader::printable(fields[Key]) + "\"";
            if (present[SkinName])
                name += " \"" + CatalogTextReader::printable(fields[SkinName]) + "\"";
            result.skipped.push_back(name + ": " + problem);
            return true;
        }
        result.rows.push_back(std::move(row));
        return true;
    }

    static Member memberOf(std::string_view name)
    {
        for (size_t i = 0; i < MemberCount; ++i)
            if (name == kMemberNames[i])
                return static_cast<Member>(i);
        return Other;
    }

    // Looks at one character and consumes nothing. The default also covers characters that start
    // no value, but skipValue fails on those and the description is dropped.
    const char* describeValue() const
    {
        if (p_ == end_)
            return "nothing";
        switch (*p_) {
        case '{': return "an object";
        case '[': return "a list";
        case '"': return "text";
        case 't':
        case 'f': return "a boolean";
        case 'n': return "null";
        default: return "a number";
        }
    }

    // Parses a value and discards it. The depth limit bounds the recursion through skipContainer,
    // so deeply nested input is refused before it can exhaust the stack.
    bool skipValue(int depth)
    {
        if (depth > kMaxDepth || p_ == end_)
            return false;
        switch (*p_) {
        case '"': {
            std::string ignored;
            return readString(ignored);
        }
        case '{':
        case '[': return skipContainer(depth);
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        default: return skipNumber();
        }
    }

    bool skipContainer(int depth)
    {
        // The closing character must be worked out before the pointer leaves the opening one.
        char close = *p_ == '{' ? '}' : ']';
        bool object = close == '}';
        ++p_;
        skipSpace();
        if (take(close))
            return true;
        do {
            std::string ignored;
            if (object && !readMemberName(ignored))
                return false;
            skipSpace();
            // After a comma a value is required, so "[1,]" fails here, while in an object
            // readMemberName already refuses the closing brace.
            if (!skipValue(depth + 1))
                return false;
            skipSpace();
        } while (take(','));
        return take(close);
    }

    // White space, a member name, white space, ':' and white space.
    bool readMemberName(std::string& name)
    {
        skipSpace();
        if (!readString(name))
            return false;
        skipSpace();
        if (!take(':'))
            return false;
        skipSpace();
        return true;
    }

    // The length is checked before comparing, so the view stays within the text. Trailing letters,
    // as in "nullx", are left for the caller, which expects a comma or a closing character.
    bool literal(std::string_view word)
    {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool skipNumber()
    {
        take('-');
        // A leading zero stands alone: for "01" the 1 is left over and the caller refuses it.
        if (take('0')) {
        } else if (!digits()) {
            return false;
        }
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            // One sign at most is taken; the minus is tried only when there was no plus.
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        return true;
    }

    // Tells whether at least one digit was consumed, which is how "1." and "1e" are refused.
    bool digits()
    {
        const char* start = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        return p_ > start;
    }

    // Copies whole runs up to a quote, backslash or control character and decodes escapes in
    // between. Raw control characters are a syntax error, but escaped ones such as \n are decoded,
    // so a row can still hold them until unstorable refuses it.
    bool readString(std::string& out)
    {
        if (!take('"'))
            return false;
        out.clear();
        for (;;) {
            const char* chunk = p_;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20)
                ++p_;
            out.append(chunk, p_);
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20)
                return false;
            // Steps over the quote or the backslash; after a backslash, readEscape starts at the
            // character that names the escape.
            if (*p_++ == '"')
                return true;
            if (!readEscape(out))
                return false;
        }
    }

    bool readEscape(std::string& out)
    {
        if (p_ == end_)
            return false;
        switch (*p_++) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        uint32_t code;
        if (!hex4(code))
            return false;
        // A low surrogate has meaning only after a high one, so it is refused on its own. A high
        // one must be followed at once by an escaped low one.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low;
            if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // Reads exactly four digits in either case. On failure the pointer may have moved, which is
    // harmless because the whole read ends then.
    bool hex4(uint32_t& code)
    {
        if (end_ - p_ < 4)
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            uint32_t digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
            code = code * 16 + digit;
        }
        return true;
    }

    // Writes one to four bytes by range: 0xE9 splits into 3 and 0x29 and becomes C3 A9. Surrogates
    // do not arrive here, as readEscape has joined or refused them.
    static void appendUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    void skipSpace()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }

    // Consumes the character only on a match, so a failed take can be followed by a test for
    // another one. The end of the text counts as no match.
    bool take(char c)
    {
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }

    const char* p_;
    const char* end_;
    size_t position_ = 0;
};

} // namespace

// Rows collected before a syntax error are dropped with the result, so a caller never gets half a
// catalog. Skipped rows alone do not make the read fail.
std::optional<CatalogTextReader::Result> CatalogTextReader::read(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    CatalogTextReader::Result result;
    if (!Reader(text).readCatalog(result))
        return std::nullopt;
    return result;
}

// Returns the first reason found, or nothing when the row can be stored. Price is not examined, as
// it is a number and holds no text.
std::optional<std::string> CatalogTextReader::unstorable(const InventoryItemSolid& row)
{
    const std::pair<std::string_view, const std::string*> members[] = {
        {"Key", &row.Key}, {"SkinName", &row.SkinName}, {"Collection", &row.Collection}, {"Rarity", &row.Rarity}};
    for (const auto& [name, value] : members)
        for (char c : *value)
            if (isControl(c))
                return "member \"" + std::string(name) + "\" holds the control character " + printable(std::string(1, c));
    // The longest key the row can lead to is measured in bytes, so a non-ASCII letter counts more
    // than once. A key of exactly kMaxKeyBytes still passes.
    const size_t keyBytes = SaveKeys::longestForRow(row).size();
    if (keyBytes > SaveKeys::kMaxKeyBytes)
        return "its save key would be " + std::to_string(keyBytes) + " bytes, over the save file's " +
               std::to_string(SaveKeys::kMaxKeyBytes);
    return std::nullopt;
}

std::string CatalogTextReader::printable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!isControl(c)) {
            out += c;
            continue;
        }
        const auto code = static_cast<unsigned char>(c);
        out += "\\u00";
        // Two digits after the fixed zeros are enough, since the code is a single byte: high half
        // first, then low.
        out += kHex[code >> 4];
        out += kHex[code & 0xF];
    }
    return out;
}
