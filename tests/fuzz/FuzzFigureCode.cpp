// Share codes from outside. An input starting with '#' is the binary form behind a checksum
// made right, so the reader is reached past the checksum; any other input is a code as pasted.
// A code is refused or reads as a playable figure whose own code reads back to the same figure
// (the same bytes).
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/figure/FigureCode.h"

using namespace unbroken;
using namespace unbroken::figures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    DecodedFigure decoded;
    if (size > 0 && data[0] == '#') {
        std::vector<uint8_t> bytes(data + 1, data + size);
        const uint16_t crc = CodeChecksum(bytes.data(), bytes.size());
        bytes.push_back(static_cast<uint8_t>(crc >> 8));
        bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
        decoded = DecodeFigureBytes(bytes);
    } else {
        decoded = DecodeFigure(fuzz::Text(data, size));
    }
    if ((decoded.fault == CodeFault::None) != decoded.playable.ok)
        fuzz::Broken("a code's fault and its playable figure disagree");
    if (decoded.fault != CodeFault::None) return 0;
    // The stroke search is most of a code's time; reading the code back needs only the figure,
    // since the same figure is judged the same. With a budget of one walk the search gives up
    // (or finds the stroke at once), and every check before it still runs.
    const DecodedFigure again = DecodeFigure(EncodeFigure(decoded.figure), 1);
    const bool judged = again.fault == CodeFault::None ||
                        (again.fault == CodeFault::BrokenRules && again.playable.unsure);
    if (!judged || FigureBytes(again.figure) != FigureBytes(decoded.figure))
        fuzz::Broken("an accepted figure's own code does not read back");
    return 0;
}
