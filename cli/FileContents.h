#pragma once

#include <string>
#include <string_view>

// The raw bytes of one file. Regular files are mapped into memory rather than copied, so
// a 100 MB script costs 100 MB once; pipes and devices are read into a buffer.
class FileContents {
public:
    FileContents() = default;
    ~FileContents();
    FileContents(const FileContents&) = delete;
    FileContents& operator=(const FileContents&) = delete;

    // False, with the system's description of the error in `reason` (a folder gives
    // "Is a directory"), when the file cannot be read.
    bool Load(const std::string& path, std::string& reason);

    std::string_view Bytes() const { return m_bytes; }

private:
    void Unmap();

    void* m_pMapping = nullptr;
    std::size_t m_nMappedSize = 0;
    std::string m_buffer;
    std::string_view m_bytes;
};
