#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class FileSystem;

// What a file held when the editor last read or wrote it: enough to tell later whether
// another program has changed it. Size and modification time decide alone when both are
// unchanged; otherwise the content's hash does, so that a touch without a change, or a
// program that writes the same bytes again, counts as no change.
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0; // since the epoch
    std::uint64_t hash = 0;      // ContentHash of the bytes

    // The stamp of `bytes` just read from or written to `path`: its time from the file.
    static FileStamp Of(FileSystem& files, const std::string& path, std::string_view bytes);

    bool SameTimeAndSize(const FileStamp& other) const {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs;
    }
    bool SameContent(const FileStamp& other) const {
        return exists == other.exists && (!exists || (size == other.size && hash == other.hash));
    }
};

enum class DiskChange {
    None,    // the file holds what the stamp says (perhaps with a newer time)
    Changed, // other bytes, or no longer a regular file that can be read
    Gone     // no file at the path
};

// Compares the file at `path` with `known`, reading it only when its size or time differ.
// `current` gets the file's stamp as it is now.
DiskChange CompareWithDisk(FileSystem& files, const std::string& path, const FileStamp& known,
                           FileStamp& current);

// A 64-bit hash of bytes that is the same on every run and every build, so that a stamp
// kept in a file still compares after a restart. It tells changed content from unchanged;
// it is no defence against anyone who crafts a collision.
std::uint64_t ContentHash(std::string_view bytes);
