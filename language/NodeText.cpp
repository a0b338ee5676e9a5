/*
 * Prints a name through its view, with no std::string built; stream width applies.
 */
#include "language/NodeText.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const NodeText& text) {
    return out << text.view();
}
