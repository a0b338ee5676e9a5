/*
 * Loops around the read and write calls that retry after EINTR and carry on after partial
 * transfers, keeping the count of bytes moved even when an error ends them.
 */
#include "posixio/FullIo.h"

#include <cerrno>

namespace posixio {

IoResult ReadSome(int fd, void* into, std::size_t size, const ReadCall& read) {
    for (;;) {
        const ssize_t got = read(fd, into, size);
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR)
            return {0, errno};
    }
}

IoResult ReadFull(int fd, void* into, std::size_t size, const ReadCall& read) {
    char* const bytes = static_cast<char*>(into);
    IoResult total;
    while (total.bytes < size) {
        // Asks only for the rest: after 3 of 10 bytes, the next read puts up to 7 at offset 3.
        const IoResult step = ReadSome(fd, bytes + total.bytes, size - total.bytes, read);
        total.bytes += step.bytes;
        total.error = step.error;
        if (step.error != 0 || step.bytes == 0)
            break;
    }
    return total;
}

IoResult WriteAll(int fd, std::string_view bytes, const WriteCall& write) {
    IoResult total;
    while (total.bytes < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + total.bytes, bytes.size() - total.bytes);
        if (written > 0) {
            total.bytes += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so a stale value must not be reported.
        total.error = written < 0 ? errno : ENOSPC;
        break;
    }
    return total;
}

} // namespace posixio
