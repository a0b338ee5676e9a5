#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

// Reads and writes that finish what they were asked to do. The system may move fewer bytes
// than asked (a pipe, a nearly full disk, a signal in the middle) or be interrupted before it
// moves any; these go on until the work is done, and otherwise say how far they got and the
// system's reason for stopping.
namespace posixio {

// What a transfer did: the bytes it moved, and the errno that stopped it early (0 for none).
struct [[nodiscard]] IoResult {
    std::size_t bytes = 0;
    int error = 0;
};

// The system calls, replaceable so that a caller can route them through a seam of its own,
// such as a file layer that tests make fail.
using ReadCall = std::function<ssize_t(int fd, void* into, std::size_t size)>;
using WriteCall = std::function<ssize_t(int fd, const void* bytes, std::size_t size)>;

// One read of up to `size` bytes, tried again while a signal interrupts it. No bytes and no
// error mean the end of the input.
IoResult ReadSome(int fd, void* into, std::size_t size, const ReadCall& read = ::read);

// Reads until `size` bytes have come, the input ends or an error stops it. Fewer bytes and no
// error mean the input ended.
IoResult ReadFull(int fd, void* into, std::size_t size, const ReadCall& read = ::read);

// Writes every byte unless an error stops it. A write that takes no byte and gives no reason
// is reported as ENOSPC, which is what it means on the systems that do it, rather than tried
// again forever.
IoResult WriteAll(int fd, std::string_view bytes, const WriteCall& write = ::write);

} // namespace posixio
