#include "ui/bitmaps.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/vector.h>

namespace {

// The suffixes of a bitmap's sizes for displays at 100 %, 150 % and 200 %.
const char* const scaleSuffixes[] = {"", "_1_5x", "_2x"};

}  // namespace

#ifdef _WIN32

wxBitmapBundle LoadResourceBitmaps(const std::string& name) {
    // BITMAP resources are named in capitals in wavenest.rc.
    wxVector<wxBitmap> bitmaps;
    for (const char* suffix : scaleSuffixes) {
        wxBitmap bitmap(wxString(name + suffix).Upper(), wxBITMAP_TYPE_BMP_RESOURCE);
        if (bitmap.IsOk()) bitmaps.push_back(bitmap);
    }
    return wxBitmapBundle::FromBitmaps(bitmaps);
}

#else

#include "embedded_bitmaps.h"  // generated from the PNG files in resources/

wxBitmapBundle LoadResourceBitmaps(const std::string& name) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxVector<wxBitmap> bitmaps;
    for (const char* suffix : scaleSuffixes) {
        for (const auto& bitmap : embeddedBitmaps) {
            if (name + suffix != bitmap.name) continue;
            wxMemoryInputStream stream(bitmap.bytes, bitmap.size);
            wxImage image(stream, wxBITMAP_TYPE_PNG);
            if (image.IsOk()) bitmaps.push_back(wxBitmap(image));
        }
    }
    return wxBitmapBundle::FromBitmaps(bitmaps);
}

#endif
