#pragma once

#include "cli/VerifyArguments.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reads the arguments one by one; an option's value follows it after "=" or as the next
// argument.
class ArgumentReader {
public:
    ArgumentReader(const std::vector<std::string>& arguments, VerifyOptions& options)
        : m_arguments(arguments), m_options(options) {}

    VerifyRequest Read(std::string& complaint);

private:
    bool ReadOption(std::string_view argument);
    bool Matches(std::string_view argument, std::string_view name, std::string_view& value);
    bool SetValue(std::string_view name, std::string_view value);
    std::string_view Complain(std::string text);

    const std::vector<std::string>& m_arguments;
    VerifyOptions& m_options;
    std::size_t m_next = 0;
    bool m_help = false;
    bool m_version = false;
    std::string m_complaint;
};
