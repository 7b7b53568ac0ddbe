// The symbol itself, from the qrcodegen library (kept apart from the core so
// that the core builds without it).
#include <qrcodegen.hpp>

#include "hotspot/join_code.h"

namespace wavenest {

std::optional<JoinSymbol> EncodeJoinSymbol(const std::string& text) {
    try {
        // Bytes as they are: the name and password are UTF-8, which phones read.
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeBinary(bytes, qrcodegen::QrCode::Ecc::MEDIUM);
        JoinSymbol symbol;
        symbol.size = code.getSize();
        symbol.dark.reserve(static_cast<std::size_t>(symbol.size * symbol.size));
        for (int y = 0; y < symbol.size; ++y)
            for (int x = 0; x < symbol.size; ++x) symbol.dark.push_back(code.getModule(x, y));
        return symbol;
    } catch (const qrcodegen::data_too_long&) {
        return std::nullopt;
    }
}

}  // namespace wavenest
