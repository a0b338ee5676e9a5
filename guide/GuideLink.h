#pragma once

#include <string>
#include <string_view>

// The links into the user guide that the verifier's reports and the language server's
// diagnostics carry, and the file URIs they are made of.

// A file path as a URI: an absolute path as a file: URI, a relative one as a relative
// reference. Every byte but the unreserved characters and "/" is written as %XX, so that
// blanks, "#", ":" and bytes above 127 keep the path what it is.
std::string FileUri(std::string_view path);

// The guide of the installation the running program belongs to (share/doc/varnel beside its
// bin folder), so that a copy installed below any prefix links to its own guide; the place
// below the configured prefix when there is none there (a build tree).
const std::string& InstalledGuidePath();

// Where the installed user guide explains the message `code`: its section, anchored by the
// code, as a file: URI.
std::string GuideSectionUri(std::string_view code);
