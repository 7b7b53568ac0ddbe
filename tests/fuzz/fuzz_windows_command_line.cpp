// Windows command lines: any line splits without harm; joined words split
// back to the same words.
#include "app/windows_command_line.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Text(data, size);
    SplitProgram(input);
    SplitArguments(input);

    std::vector<std::string> words;
    std::string word;
    for (char c : input) {
        if (c == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    words.push_back(word);
    const std::string joined = JoinArguments(words);
    const std::vector<std::string> back = SplitArguments(joined);
    Require(back == words, "JoinArguments does not split back", joined);
    return 0;
}
