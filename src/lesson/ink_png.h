// The ink's pixels as PNG, and PNG bytes as base64 text, for the lesson file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace kadan {

// An RGB PNG of `ink` (0xffRRGGBB pixels).
std::string EncodeInkPng(const RasterView& ink);

enum class InkPngResult { Ok, NotPng, TooLarge, Corrupt };

// The PNG's size from its header alone, before any pixel is decoded.
InkPngResult PeekInkPng(std::string_view png, int& width, int& height);
// The pixels as 0xffRRGGBB. Alpha, if any, is ignored: the layer is opaque.
InkPngResult DecodeInkPng(std::string_view png, RasterPixels& out);

std::string EncodeBase64(std::string_view bytes);
// Strict: the standard alphabet with padding, nothing else; false for anything malformed.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace kadan
