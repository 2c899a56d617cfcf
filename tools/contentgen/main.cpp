// contentgen: makes the game's placeholder content (see docs/content.md).
//
//   contentgen --content <content folder> --description <content.json>
//              --out <generated folder> [--threads n] [--contact-sheet file.png]
//
// Exit code 0 when every file was written, 1 on any failure, 2 on bad usage.

#include <charconv>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "ContentGenerator.h"

int main(int argc, char** argv)
{
    ContentGenerator::Options options;
    // The cap of 6 applies to this default only: a 16-thread machine starts with 6, but --threads
    // may ask for more.
    options.threads = static_cast<int>(std::min(std::thread::hardware_concurrency(), 6u));
    std::filesystem::path contactSheet;
    // Reads flag and value in pairs. The bound keeps argv[i + 1] in range, and a last flag without
    // a value is left to the argc check below.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--content")
            options.contentDir = value;
        else if (flag == "--description")
            options.descriptionFile = value;
        else if (flag == "--out")
            options.outputDir = value;
        else if (flag == "--threads") {
            // Parsing stops at the first non-digit without an error, so the end pointer must be
            // compared too: "4x" yields 4 but is refused. Zero and negative numbers fail the last
            // test.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.threads);
            if (error != std::errc() || end != value.data() + value.size() || options.threads < 1) {
                std::cerr << "contentgen: --threads takes a positive whole number, got " << value << "\n";
                return 2;
            }
        }
        else if (flag == "--contact-sheet")
            contactSheet = value;
        else {
            std::cerr << "contentgen: unknown option " << flag << "\n";
            return 2;
        }
    }
    // argc includes the program name, so whole pairs make it odd: three options give 7. An even
    // count means a flag lacks its value. The contact sheet is optional and not tested here.
    if (argc % 2 == 0 || options.contentDir.empty() || options.descriptionFile.empty() || options.outputDir.empty()) {
        std::cerr << "usage: contentgen --content DIR --description FILE --out DIR [--threads N] [--contact-sheet FILE]\n";
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        ContentGenerator generator(options);
        bool ok = generator.run();
        // The sheet is attempted only after a successful run, and its result replaces ok, so
        // failing to write it also gives exit code 1.
        if (ok && !contactSheet.empty())
            ok = generator.writeContactSheet(contactSheet);
        const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Printed after a failed run as well, with the errors noted at the end; the time includes
        // the contact sheet.
        std::cout << "contentgen: " << generator.writtenFiles().size() << " files in " << options.outputDir.string()
                  << " (" << static_cast<int>(elapsed * 1000) << " ms)" << (ok ? "" : ", with errors") << "\n";
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "contentgen: " << e.what() << "\n";
        return 1;
    }
}
