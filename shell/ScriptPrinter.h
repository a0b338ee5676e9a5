#pragma once

#include <QFont>
#include <QTextDocument>

#include <memory>

class QPrinter;

// Prints a script in its font with margins of 250 twips (1/1440 inch) on every side.
class CScriptPrinter {
public:
    static constexpr double kMarginTwips = 250.0;

    CScriptPrinter(const QTextDocument& script, const QFont& font);

    void Print(QPrinter* printer) const;
    static void ApplyMargins(QPrinter* printer);

private:
    std::unique_ptr<QTextDocument> m_copy;
};
