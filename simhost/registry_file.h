#pragma once
// The machine's registry store (registry.reg), as simhost's tools use it.
#include <string>

namespace simhost {

// A fresh store holding exactly the keys of the .reg text.
bool CreateRegistryFromText(const std::string& dir, const std::string& regText, std::string* error);

// .reg files as reg.exe writes them are UTF-16LE with a byte-order mark; reg
// import also takes them as 8-bit text. These convert between that and UTF-8.
std::string Utf8ToUtf16LeWithBom(const std::string& utf8);
std::string RegFileToUtf8(const std::string& bytes);

}  // namespace simhost
