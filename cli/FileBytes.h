#pragma once

#include <string>

// Reads the whole file at `path` as raw bytes. On failure returns false and sets `reason`
// to the system's description of the error (a folder reads as "Is a directory").
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason);
