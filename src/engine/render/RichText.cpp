/*
 * Splits colour markup into runs of text in one colour. tokenize() cuts the input into text and
 * well-formed tags, matchTags() marks the tags that form pairs, and parse() walks the tokens with
 * a stack of colours. Pairing needs its own pass, because whether an opening tag takes effect is
 * known only once its closing tag is found. Tokens are views into the markup, which must outlive
 * them; the finished runs own their text.
 */
#include "engine/render/RichText.h"

#include <cstddef>

#include "engine/render/Colors.h"

namespace engine {

namespace {

// `source` is the exact input text, so an unpaired tag can be drawn as written. `color` has
// meaning only for Open, and `matched` stays false until matchTags() finds a partner.
struct Token {
    enum class Kind { Text, Open, Close } kind;
    std::string_view source;
    Color color;
    bool matched = false;
};

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// Reads a well-formed colour tag at the start of `rest`, or gives none.
std::optional<Token> readTag(std::string_view rest)
{
    if (rest.starts_with(kClose))
        return Token{Token::Kind::Close, rest.substr(0, kClose.size()), {}};
    if (!rest.starts_with(kOpenPrefix))
        return std::nullopt;
    const std::size_t end = rest.find('>');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view value = rest.substr(kOpenPrefix.size(), end - kOpenPrefix.size());
    // Quotes around the value are optional. The size check keeps a lone quote from counting as
    // both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    const auto color = Colors::parse(value);
    if (!color)
        return std::nullopt;
    return Token{Token::Kind::Open, rest.substr(0, end + 1), *color};
}

std::vector<Token> tokenize(std::string_view markup)
{
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] == '<') {
            // A '<' that starts no valid tag is simply stepped over and stays part of the
            // surrounding text.
            if (auto tag = readTag(markup.substr(at))) {
                if (at > textStart)
                    tokens.push_back({Token::Kind::Text, markup.substr(textStart, at - textStart), {}});
                at += tag->source.size();
                textStart = at;
                tokens.push_back(*tag);
                continue;
            }
        }
        ++at;
    }
    if (at > textStart)
        tokens.push_back({Token::Kind::Text, markup.substr(textStart, at - textStart), {}});
    return tokens;
}

// Pairs every closing tag with the nearest open one before it.
void matchTags(std::vector<Token>& tokens)
{
    // Indices of opening tags still waiting for a partner, innermost last.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

void append(std::vector<RichText::Run>& runs, std::string_view text, const std::optional<Color>& color)
{
    if (text.empty())
        return;
    // Two missing colours compare equal, so a literal tag merges with the plain text beside it.
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}

} // namespace

std::vector<RichText::Run> RichText::parse(std::string_view markup)
{
    std::vector<Token> tokens = tokenize(markup);
    matchTags(tokens);
    std::vector<Run> runs;
    std::vector<Color> colors;
    // In "<color=#FF0000>a<color=#0000FF>b</color>" the closing tag pairs with the second opening
    // one. The first is literal, giving the uncoloured run "<color=#FF0000>a" and then "b" in
    // #0000FF.
    for (const Token& token : tokens) {
        const std::optional<Color> current =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        // Only matched tags touch the stack, and a matched opening tag precedes its closing one,
        // so pop_back() never meets an empty stack.
        if (token.kind == Token::Kind::Text || !token.matched)
            append(runs, token.source, current);
        else if (token.kind == Token::Kind::Open)
            colors.push_back(token.color);
        else
            colors.pop_back();
    }
    return runs;
}

std::string RichText::visibleText(std::string_view markup)
{
    std::string text;
    for (const Run& run : parse(markup))
        text += run.text;
    return text;
}

} // namespace engine
