#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded TGA picture: rows from top to bottom, each pixel red, green, blue (and alpha for
// 32 bits) in that order. Pictures of 8 or 16 bits per pixel keep their bytes as stored.
struct TgaImage
{
    std::vector<uint8_t> pixels;
    int bitsPerPixel = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Bytes of pixel data: (bitsPerPixel / 8) * width * height.
    size_t size = 0;
};

// The largest side ReadTga accepts; larger pictures are refused before anything is
// allocated.
constexpr int32_t kMaxTgaSide = 8192;

// Decodes an uncompressed (type 2) or run-length (type 10) true-colour TGA file held in
// `buffer`. Every header field and every packet is checked against the end of the buffer and
// of the picture; on false `image` is left as it was.
bool ReadTga(TgaImage& image, const uint8_t* buffer, size_t bufferSize);
