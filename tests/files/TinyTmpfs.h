#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// A real file system that fills up: a tmpfs of a few pages, mounted on a fresh folder. Only
// root may mount one; Mount says why not otherwise, and the caller skips with that message.
class TinyTmpfs {
public:
    ~TinyTmpfs() {
        if (m_bMounted)
            ::umount2(m_strFolder.c_str(), MNT_DETACH);
        if (!m_strFolder.empty())
            ::rmdir(m_strFolder.c_str());
    }

    // Empty on success, else why it could not be mounted.
    std::string Mount(const std::string& size) {
        if (::geteuid() != 0)
            return "mounting a tmpfs needs root; the fault-injecting tests cover saving";
        std::string pattern = "/tmp/varnel-tmpfs-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            return std::strerror(errno);
        m_strFolder = pattern;
        const std::string options = "size=" + size + ",mode=0777";
        if (::mount("tmpfs", m_strFolder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        m_bMounted = true;
        return {};
    }

    std::string Path(const std::string& name) const { return m_strFolder + "/" + name; }

    // Fills the file system with page-sized files, then frees `freeBytes` again.
    void FillLeaving(std::size_t freeBytes) {
        const std::string page(4096, 'f');
        int count = 0;
        for (;; ++count) {
            const int fd = ::open(Path("filler" + std::to_string(count)).c_str(),
                                  O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const bool full =
                fd < 0 || ::write(fd, page.data(), page.size()) < static_cast<ssize_t>(page.size());
            if (fd >= 0)
                ::close(fd);
            if (full)
                break;
        }
        ::unlink(Path("filler" + std::to_string(count)).c_str());
        for (std::size_t freed = 0; freed < freeBytes && count > 0; freed += page.size())
            ::unlink(Path("filler" + std::to_string(--count)).c_str());
    }

private:
    std::string m_strFolder;
    bool m_bMounted = false;
};
