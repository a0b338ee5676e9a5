/*
 * Tells whether a file on disk still holds what was last seen there. CompareWithDisk asks for size
 * and time first, and reads and hashes the content only when these do not settle the matter. Of
 * and ContentHash make the stamps for both sides, so a change to the hash would make stamps kept
 * from earlier runs compare as different.
 */
#include "files/FileStamp.h"

#include "files/FileSystem.h"
#include "files/RegularFileReader.h"

#include <cerrno>

#include <cstring>
#include <sys/stat.h>

FileStamp FileStamp::Of(FileSystem& files, const std::string& path, std::string_view bytes) {
    FileStamp stamp;
    struct stat info {};
    if (files.PathStatus(path, info) != 0)
        return stamp;
    stamp.exists = true;
    // Size counts the bytes given, not st_size, so that size and hash describe the same content.
    stamp.size = static_cast<std::int64_t>(bytes.size());
    stamp.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.hash = ContentHash(bytes);
    return stamp;
}

DiskChange CompareWithDisk(FileSystem& files, const std::string& path, const FileStamp& known,
                           FileStamp& current) {
    current = FileStamp();
    struct stat info {};
    // ENOTDIR means that a parent of the path is no longer a folder, so the file is gone too.
    // Another failure, such as EACCES, does not show that, and counts as Changed.
    if (files.PathStatus(path, info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? DiskChange::Gone : DiskChange::Changed;
    current.exists = true;
    current.size = info.st_size;
    current.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (known.exists && current.SameTimeAndSize(known)) {
        // Nothing was read, so the known hash completes the stamp.
        current.hash = known.hash;
        return DiskChange::None;
    }
    std::string bytes;
    std::string reason;
    if (RegularFileReader(files).Read(path, RegularFileReader::LargestEditableSize(), bytes,
                                      reason) != RegularFileReader::Outcome::Read)
        return DiskChange::Changed;
    current = FileStamp::Of(files, path, bytes);
    return current.SameContent(known) ? DiskChange::None : DiskChange::Changed;
}

// FNV-1a taken a word at a time: each step is a bijection of the state for a given word,
// so two texts of one length that differ in a single word always hash apart.
std::uint64_t ContentHash(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash = 0xcbf29ce484222325 ^ bytes.size();
    std::size_t at = 0;
    // Twenty bytes take two steps here and four single-byte steps below.
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i) // little-endian on every host
            word = word << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        hash = (hash ^ word) * kPrime;
        // Multiplying carries differences only towards the high bits; the shift brings them back
        // down.
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    return hash;
}
