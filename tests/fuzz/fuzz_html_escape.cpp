// HTML escaping: the result holds no markup character and unescapes to the input.
#include "language/html_text.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Text(data, size);
    const std::string escaped = HtmlEscape(input);
    Require(escaped.find_first_of("<>\"'") == std::string::npos, "markup left", escaped);
    std::string back;
    for (std::size_t i = 0; i < escaped.size();) {
        if (escaped[i] != '&') {
            back += escaped[i++];
            continue;
        }
        const std::size_t end = escaped.find(';', i);
        Require(end != std::string::npos, "a bare ampersand", escaped);
        const std::string entity = escaped.substr(i, end - i + 1);
        if (entity == "&amp;") back += '&';
        else if (entity == "&lt;") back += '<';
        else if (entity == "&gt;") back += '>';
        else if (entity == "&quot;") back += '"';
        else if (entity == "&#39;") back += '\'';
        else Fail("an unknown entity", entity);
        i = end + 1;
    }
    Require(back == input, "escaping lost text", escaped);
    return 0;
}
