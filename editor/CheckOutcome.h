#pragma once

#include "editor/CheckMarkers.h"
#include "language/ScriptCheck.h"

#include <QMetaType>

#include <memory>

class QObject;

// Why a script was checked. Opening and Verify write their findings to the console of the
// window that asked; a check while typing never touches a console.
enum class CheckOrigin { Open, Verify, Typing };

// One check of a document's text, shared by every window on the document. Never changed once
// made, so that windows and threads may hold it as long as they like.
struct CheckOutcome {
    CheckOrigin origin = CheckOrigin::Typing;
    // The view that asked for an open or Verify check; none for a check while typing.
    const QObject* requester = nullptr;
    // A check while typing moves its diagnostics into `markers`; the others keep them for
    // the console.
    CheckResult result;
    std::shared_ptr<const CheckMarkers> markers;
};

using CheckOutcomePtr = std::shared_ptr<const CheckOutcome>;

Q_DECLARE_METATYPE(CheckOutcomePtr)
