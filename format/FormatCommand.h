#pragma once

#include <string>
#include <vector>

class FileSystem;
class TextSink;

// varnel-format: reads each script named, formats it and prints, rewrites, lists or diffs it
// as the options say. A script that does not verify is never written: its first error goes to
// `err`, with the file and line and its code. Rewrites go through SafeFileWriter on `files`.
// Returns the exit status (see kFormatUsage); a write to `out` that fails is never success.
int RunFormat(const std::vector<std::string>& arguments, TextSink& out, TextSink& err,
              FileSystem& files);
