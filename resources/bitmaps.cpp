#include "resources/bitmaps.h"

#include <wx/image.h>
#include <wx/mstream.h>

#ifdef _WIN32

wxBitmap LoadResourceBitmap(const std::string& name) {
    // BITMAP resources are named in capitals in wavenest.rc.
    return wxBitmap(wxString(name).Upper(), wxBITMAP_TYPE_BMP_RESOURCE);
}

#else

#include "embedded_bitmaps.h"  // generated from the PNG files in resources/

wxBitmap LoadResourceBitmap(const std::string& name) {
    for (const auto& bitmap : embeddedBitmaps) {
        if (name != bitmap.name) continue;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        wxMemoryInputStream stream(bitmap.bytes, bitmap.size);
        wxImage image(stream, wxBITMAP_TYPE_PNG);
        return image.IsOk() ? wxBitmap(image) : wxBitmap();
    }
    return wxBitmap();
}

#endif
