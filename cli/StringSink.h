#pragma once

#include "cli/TextSink.h"

#include <string>

// Keeps what is written, for tests and benchmarks. Never fails.
class StringSink : public TextSink {
public:
    void Write(std::string_view text) override { m_text += text; }
    int Flush() override { return 0; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};
