// Decoders for the picture formats built into the program.
#pragma once

#include <string>
#include <string_view>

#include "Graphics.h"

namespace toolkit {

// Each throws EInvalidGraphic with a clear message on a corrupt or truncated
// picture; none of them ends the process.
TRasterImage DecodeJpeg(std::string_view data);
TRasterImage DecodeBmp(std::string_view data);
// The first image of an icon file.
TRasterImage DecodeIco(std::string_view data);

// Picks the decoder by the name's ending.
TRasterImage DecodePicture(const std::string& name, std::string_view data);

}  // namespace toolkit
