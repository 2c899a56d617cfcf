#pragma once

#include <string>

namespace Orlindel::Tallybook {

// A plain record with one private text, kept with the demonstration screen
// and used by nothing.
class SimpleTestObject {
public:
    SimpleTestObject() = default;
    explicit SimpleTestObject(std::string text) : privateString(std::move(text)) {}

    const std::string& getPrivateString() const { return privateString; }

private:
    std::string privateString = "private";
};

} // namespace Orlindel::Tallybook
