#pragma once
// The bitmaps the executable carries: "refresh" (32 x 32) and "viewPass" (16 x 16).
#include <string>

#include <wx/bitmap.h>

// Always present in the executable; an unknown name gives an invalid bitmap.
wxBitmap LoadResourceBitmap(const std::string& name);
