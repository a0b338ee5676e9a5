#pragma once

#include <string>
#include <string_view>

// A file path as a URI: an absolute path as a file: URI, a relative one as a relative reference.
// Every byte but the unreserved characters and "/" is written as %XX, so that blanks, "#", ":"
// and bytes above 127 keep the path what it is.
std::string UriOfPath(std::string_view path);
