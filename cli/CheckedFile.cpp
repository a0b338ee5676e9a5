/*
 * Checks one file and sorts the outcome into a status. Failures come back as a status with a
 * complaint, including memory running out during the check.
 */
#include "cli/CheckedFile.h"

#include "cli/FileSource.h"
#include "memory/TreeMemory.h"

#include <cstring>
#include <new>

namespace {

CheckedFile Complaint(CheckedFile::Status status, std::string complaint) {
    CheckedFile checked;
    checked.status = status;
    checked.complaint = std::move(complaint);
    return checked;
}

CheckedFile CheckOpenedFile(const std::string& path, FileSource& file,
                            const FileCheckOptions& options) {
    CheckOptions check;
    check.memory = TreeMemoryFor(file.Size());
    check.recoverFromErrors = options.allErrors;
    check.errorLimit = options.errorLimit;
    CheckedFile checked;
    checked.result = CheckScript(file, file.Size(), check);
    // The source is asked for errors only after the check, because the reading happens during it.
    // On an error the result is dropped, as it rests on part of the text.
    if (file.Error() != 0)
        return Complaint(CheckedFile::Status::CannotRead,
                         "cannot read " + path + ": " + std::strerror(file.Error()));
    if (file.Shrank())
        return Complaint(CheckedFile::Status::CannotRead,
                         "cannot read " + path + ": the file was cut short while it was read");
    // Emptiness goes by the bytes really read, not by the size reported at opening.
    checked.status =
        file.BytesRead() == 0 ? CheckedFile::Status::Empty : CheckedFile::Status::Checked;
    return checked;
}

} // namespace

CheckedFile CheckFile(const std::string& path, const FileCheckOptions& options) {
    FileSource file;
    std::string reason;
    if (!file.Open(path, reason))
        return Complaint(CheckedFile::Status::CannotOpen, "cannot open " + path + ": " + reason);
    // A script whose tree does not fit in memory fails alone, not the files after it.
    try {
        return CheckOpenedFile(path, file, options);
    } catch (const std::bad_alloc&) {
        // The file did open, so the status is CannotRead and Opened() stays true.
        return Complaint(CheckedFile::Status::CannotRead,
                         "cannot check " + path + ": not enough memory");
    }
}
