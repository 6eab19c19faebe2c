// Low-level helpers the puzzle file routines share: whole reads and writes
// that survive interrupted calls, and the folder a path lies in.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Reads exactly `size` bytes at `offset`; false on a short file or an error.
bool ReadWholeAt(int fd, uint8_t* buffer, size_t size, off_t offset);
// Writes all `size` bytes at `offset`.
bool WriteWholeAt(int fd, const uint8_t* buffer, size_t size, off_t offset);
// The folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
// The name of a path without its folder.
std::string BaseOf(const std::string& path);
// Whether two open files, or an open file and a path, are the same file.
bool SameFile(int fd, int otherFd);
bool SameFile(int fd, const std::string& path);
