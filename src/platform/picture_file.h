// Where the pictures' bytes come from: a file of the pictures folder in the
// program (picture_file.cpp), the page itself in the web build
// (web_picture_file.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumiere {

// The reason ReadPictureFile gives for a file that is not there: the next
// folder is looked in.
inline constexpr const char* kPictureNotFound = "file not found";

// A picture file larger than this is refused before it is read.
inline constexpr size_t kMaxPictureFileBytes = 32u << 20;

// Reads the whole file at `path`; false with a short reason when it cannot.
bool ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace lumiere
