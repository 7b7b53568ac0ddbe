#pragma once
// Files named by UTF-8 paths. The program keeps every path as UTF-8 text; on
// Windows the standard library would read a narrow path in the ANSI code
// page, which cannot spell a folder such as "C:\Users\Łukasz", so every file
// is opened through the path built here (wide on Windows).
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace wavenest {

std::filesystem::path PathFromUtf8(std::string_view utf8);

// Opened in binary mode; check the stream as usual.
std::ifstream OpenToRead(const std::string& utf8Path);
// Created or emptied, binary.
std::ofstream OpenToReplace(const std::string& utf8Path);

// The whole file replaced by `bytes` in place. False when it could not be
// written.
bool WriteWholeFile(const std::string& utf8Path, std::string_view bytes);

}  // namespace wavenest
