#pragma once

#include "service/CheckedScript.h"

#include <optional>
#include <vector>

// The statements of a checked script that failed, each read alone around its error, in the
// script's order: with the places the check noted of the statements it read whole, every
// statement of the script, without reading its whole outline. Nothing when the check gave up
// before the script's end (too many errors), or an error has no token to read around.
std::optional<std::vector<StatementOutline>> FailingStatements(const CheckedScript& script);
