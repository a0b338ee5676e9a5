#pragma once

#include "lsp/LanguageServer.h"

#include <iosfwd>

// Serves one client over two file descriptors (standard input and output in the program):
// reads and answers messages, and runs each document's check when its quiet period ends.
// Single-threaded: waiting for input is bounded by the next due check. Before a finished
// check is published, the messages that arrived meanwhile are read, so that a check
// overtaken by an edit is never published.
//
// Returns the exit status: 0 after shutdown and exit, 1 when the client exits (or its input
// ends) without a shutdown, or when the output can no longer be written.
int RunServerLoop(int input, int output, std::ostream& log,
                  LanguageServer::Clock::duration settle = LanguageServer::kSettleTime);
