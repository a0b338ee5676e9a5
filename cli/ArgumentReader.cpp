/*
 * Turns command line arguments into options and a verdict on what to do. Read goes through them
 * with the cursor m_next, which Matches also moves when an option's value is the next argument;
 * ReadOption picks the option and SetValue checks and stores its value. A non-empty m_complaint is
 * the sign of failure throughout and ends the loop. Options are stored as they are read, so they
 * may be partly filled when the verdict is Wrong. Cursor and flags are not reset, so a reader
 * serves for one Read.
 */
#include "cli/ArgumentReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace {

// More threads than that only wait for the disk.
constexpr std::size_t kMostJobs = 256;

// Names are matched exactly, including case. SetValue's complaint lists them by hand, so a new
// format has to be added there too.
constexpr std::array<std::pair<std::string_view, ReportFormat>, 5> kFormats = {{
    {"console", ReportFormat::Console},
    {"gnu", ReportFormat::Gnu},
    {"json", ReportFormat::Json},
    {"sarif", ReportFormat::Sarif},
    {"github", ReportFormat::Github},
}};

std::optional<ReportFormat> FormatNamed(std::string_view name) {
    for (const auto& [formatName, format] : kFormats)
        if (formatName == name)
            return format;
    return std::nullopt;
}

// A whole number from 1 up, in decimal.
std::optional<std::size_t> PositiveNumber(std::string_view text) {
    // from_chars accepts no leading space or plus sign and reports overflow. Comparing `end` with
    // the end of the text turns down "8x", where it would stop after the 8.
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0)
        return std::nullopt;
    return number;
}

} // namespace

VerifyRequest ArgumentReader::Read(std::string& complaint) {
    bool onlyFiles = false;
    while (m_next < m_arguments.size() && m_complaint.empty()) {
        const std::string& argument = m_arguments[m_next++];
        // A lone "-" and an empty argument count as files. After "--" everything does, so "--
        // --tree" names a file called "--tree". The complaint is tested again after ReadOption so
        // that "unknown option" does not replace a more exact message.
        if (onlyFiles || argument == "-" || argument.empty() || argument[0] != '-')
            m_options.files.push_back(argument);
        else if (argument == "--")
            onlyFiles = true;
        else if (!ReadOption(argument) && m_complaint.empty())
            Complain("unknown option " + argument);
    }
    // Help and version need no file, so these checks are skipped for them. A wrong option still
    // wins over both, whichever came first.
    if (m_complaint.empty() && !m_help && !m_version) {
        if (m_options.files.empty())
            Complain("no file to verify");
        else if (m_options.tree && m_options.format != ReportFormat::Console &&
                 m_options.format != ReportFormat::Json)
            Complain("--tree works with --format=console and --format=json only");
    }
    complaint = m_complaint;
    return !m_complaint.empty() ? VerifyRequest::Wrong
           : m_help             ? VerifyRequest::Help
           : m_version          ? VerifyRequest::Version
                                : VerifyRequest::Verify;
}

// False for an option that is unknown or has a wrong value (then with a complaint).
bool ArgumentReader::ReadOption(std::string_view argument) {
    std::string_view value;
    if (argument == "--tree")
        m_options.tree = true;
    else if (argument == "--all-errors")
        m_options.allErrors = true;
    else if (argument == "--help")
        m_help = true;
    else if (argument == "--version")
        m_version = true;
    else if (Matches(argument, "--format", value))
        return SetValue("--format", value);
    else if (Matches(argument, "--max-errors", value))
        return SetValue("--max-errors", value);
    else if (Matches(argument, "--jobs", value) || Matches(argument, "-j", value))
        return SetValue("--jobs", value);
    else
        return false;
    return true;
}

// Whether `argument` is the option `name`: "--name=VALUE", "--name VALUE", or for a short
// option "-jVALUE" too. An option without its value gets a complaint.
bool ArgumentReader::Matches(std::string_view argument, std::string_view name,
                             std::string_view& value) {
    // "--jobs=8" and "-j8" both give 8, while "--formats" leaves "s" over and does not match
    // "--format". "-j=8" gives "=8", which SetValue then turns down.
    if (!argument.starts_with(name))
        return false;
    std::string_view rest = argument.substr(name.size());
    const bool shortOption = !name.starts_with("--");
    if (rest.starts_with('=') && !shortOption) {
        value = rest.substr(1);
    } else if (!rest.empty()) {
        if (!shortOption)
            return false;
        value = rest;
    } else if (m_next < m_arguments.size()) {
        // The next argument is taken whatever it looks like: in "--jobs --tree", "--tree" becomes
        // the value and is refused as a number.
        value = m_arguments[m_next++];
    } else {
        // The option was recognised, so the result is still true; SetValue notices the complaint
        // and stops.
        value = Complain(std::string(name) + " needs a value");
    }
    return true;
}

// A repeated option replaces the earlier value. The first test keeps "needs a value" from being
// overwritten by a complaint about the empty value.
bool ArgumentReader::SetValue(std::string_view name, std::string_view value) {
    if (!m_complaint.empty())
        return false;
    if (name == "--format") {
        const std::optional<ReportFormat> format = FormatNamed(value);
        if (!format)
            Complain("unknown format '" + std::string(value) +
                     "' (console, gnu, json, sarif or github)");
        m_options.format = format.value_or(m_options.format);
        return format.has_value();
    }
    const std::optional<std::size_t> number = PositiveNumber(value);
    if (!number) {
        Complain(std::string(name) + " needs a whole number from 1 up, not '" + std::string(value) +
                 "'");
        return false;
    }
    // The cap comes before the cast, so a huge number cannot wrap: 1000 jobs become 256.
    if (name == "--jobs")
        m_options.jobs = static_cast<unsigned>(std::min<std::size_t>(*number, kMostJobs));
    else
        m_options.errorLimit = *number;
    return true;
}

std::string_view ArgumentReader::Complain(std::string text) {
    m_complaint = std::move(text);
    return {};
}
