#pragma once

#include <QByteArray>
#include <QStringList>

// The message a second start of the editor sends to the running one: the line
// "VARNEL-OPEN 1", then one absolute file path per line in UTF-8, then an empty line. The
// running editor answers a well-formed request with "VARNEL-OK" and a line feed.
inline constexpr int kOpenRequestMaxBytes = 64 * 1024;
inline constexpr int kOpenRequestMaxFiles = 256;
inline constexpr char kOpenRequestAccepted[] = "VARNEL-OK\n";

enum class OpenRequestParse { Incomplete, Complete, Malformed };

// Reads what a client has sent so far. On Complete, `paths` holds the listed paths as sent.
// Anything beyond the limits, after the terminating empty line, or not UTF-8 text is
// Malformed.
OpenRequestParse ParseOpenRequest(const QByteArray& message, QStringList& paths);

// The request for `paths`, which the caller keeps within the limits.
QByteArray FormatOpenRequest(const QStringList& paths);

// Splits `paths` into as few requests as the limits allow; always at least one, so that an
// empty list still reaches the running editor. Paths that no request can carry (empty, with
// a line feed or a zero character, or longer than a request) are left out.
QList<QStringList> SplitOpenRequests(const QStringList& paths);

// The paths a request may open: absolute paths of existing regular files, resolved to their
// canonical form, each once. Folders, missing files and relative paths are dropped.
QStringList AcceptableOpenPaths(const QStringList& paths);
