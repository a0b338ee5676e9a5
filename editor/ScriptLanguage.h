#pragma once

#include "service/CheckedScript.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class CVarnelDoc;

// The language service's view of a document's present text: its bytes, their check and the
// way between the view's character positions and the service's byte offsets. Made when a
// feature asks for it, kept until the text changes, shared by every window on the document.
class ScriptLanguage : public QObject {
    Q_OBJECT
public:
    static ScriptLanguage* Of(CVarnelDoc* document);

    // The present text checked: made now when the text changed since it was last made.
    const CheckedScript& Now();

    // A character position of the text and the byte offset of its character; a character
    // beyond 8 bits (kept as UTF-8) is more than one byte.
    std::size_t ByteOffset(int position) const;
    int Position(std::size_t offset) const;

private:
    explicit ScriptLanguage(CVarnelDoc* document);
    void Make();

    CVarnelDoc* m_document;
    int m_revision = -1;
    std::string m_bytes;
    std::unique_ptr<CheckedScript> m_checked;
    // Where the characters beyond 8 bits stand, and how many bytes more than characters the
    // text holds behind each: empty for most scripts.
    struct Widening {
        int position;
        std::size_t offset;
        std::size_t extra;
    };
    std::vector<Widening> m_widenings;
};
