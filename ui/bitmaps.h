#pragma once
// The bitmaps the executable carries: "refresh" (32 x 32) and "viewPass"
// (16 x 16), each also at 1.5 and 2 times that size for scaled displays.
#include <string>

#include <wx/bmpbndl.h>

// Always present in the executable; an unknown name gives an empty bundle.
wxBitmapBundle LoadResourceBitmaps(const std::string& name);
