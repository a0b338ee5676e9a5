/*
 * Puts a subject into a table text at its "{}"; the error limit goes the same way, as decimal
 * digits.
 */
#include "language/Messages.h"

namespace msg {

std::string Format(Id id, std::string_view subject) {
    const std::string_view text = Of(id).text;
    const std::size_t at = text.find(kSubject);
    // A text without "{}" is returned whole, and the subject is ignored.
    if (at == std::string_view::npos)
        return std::string(text);
    std::string message;
    message.reserve(text.size() - kSubject.size() + subject.size());
    message += text.substr(0, at);
    message += subject;
    message += text.substr(at + kSubject.size());
    return message;
}

std::string ErrorLimitReached(std::size_t limit) {
    return Format(ErrorLimit, std::to_string(limit));
}

} // namespace msg
