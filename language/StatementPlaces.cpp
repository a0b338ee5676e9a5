/*
 * Compares two statement places by offsets alone: the statement's start and both ends of each name
 * token.
 */
#include "language/StatementPlaces.h"

bool StatementPlace::operator==(const StatementPlace& other) const {
    return statement == other.statement && keyName.begin == other.keyName.begin &&
           keyName.end == other.keyName.end && baseClass.begin == other.baseClass.begin &&
           baseClass.end == other.baseClass.end;
}
