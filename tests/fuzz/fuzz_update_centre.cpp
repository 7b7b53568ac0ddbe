// The update centre's answer and the web address check: any answer reads
// without harm, the offered version is UTF-8, and whatever is offered is an
// address the check accepts and that carries nothing a shell or a page could
// take for more than an address.
#include "app/utf16.h"
#include "update/update_centre.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Text(data, size);
    const UpdateOffer offer = ParseUpdateCentre(input, "2.9.5");
    if (offer.updateAvailable) Require(IsWebAddress(offer.downloadUrl), "a refused address offered", offer.downloadUrl);
    else Require(offer.newVersion.empty() && offer.downloadUrl.empty(), "no offer with a version or address");
    // The version goes into the About page, which must stay readable.
    Require(ValidUtf8(offer.newVersion) == offer.newVersion, "an offered version that is not UTF-8", offer.newVersion);

    if (IsWebAddress(input)) {
        for (unsigned char c : input)
            Require(c > ' ' && c < 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\',
                    "an accepted address with a character it must not have", input);
        const std::size_t scheme = input.find("://");
        Require(scheme == 4 || scheme == 5, "an accepted address without its scheme", input);
        Require(input.find('@') == std::string::npos || input.find_first_of("/?#", scheme + 3) < input.find('@'),
                "an accepted address with a user part", input);
    }
    return 0;
}
