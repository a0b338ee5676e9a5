#pragma once

#include "language/ScriptCheck.h"

#include <cstddef>
#include <string>

// What verifying one file came to: the check of its script, or why there is none.
struct CheckedFile {
    enum class Status {
        Checked,    // `result` holds the check
        Empty,      // the file holds no byte
        CannotOpen, // `complaint` says why
        CannotRead, // opened, but reading or checking it failed: `complaint` says why
    };

    Status status = Status::CannotOpen;
    std::string complaint; // "cannot open FILE: REASON" and the like
    CheckResult result;

    bool Opened() const { return status != Status::CannotOpen; }
    bool Verified() const { return status == Status::Checked && result.accepted; }
};

// How the files are checked.
struct FileCheckOptions {
    bool allErrors = false;
    std::size_t errorLimit = CheckOptions::kDefaultErrorLimit;
};

// Opens the regular file at `path` and checks it, reading it through a window. Touches nothing
// but the file, so it may run on any thread.
CheckedFile CheckFile(const std::string& path, const FileCheckOptions& options);
