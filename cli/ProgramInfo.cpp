/*
 * Pairs the built-in version with the installed guide's file URI.
 */
#include "cli/ProgramInfo.h"

#include "guide/GuideLink.h"
#include "resources/Version.h"

ProgramInfo InstalledProgramInfo() {
    return {VARNEL_VERSION, FileUri(InstalledGuidePath())};
}
