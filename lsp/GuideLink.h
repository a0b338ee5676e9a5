#pragma once

#include <string>
#include <string_view>

// A file: URI of the absolute `path`, with every byte that a URI path may not hold as it is
// percent-encoded.
std::string FileUri(std::string_view path);

// Where the installed user guide explains the message `code`: its section, anchored by the
// code, as a file: URI.
std::string GuideSectionUri(std::string_view code);
