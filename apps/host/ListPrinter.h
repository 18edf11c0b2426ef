#pragma once

#include <QTextStream>

namespace platform::db {
class Connection;
}

/// Prints the parameter sets that the list statement gives, one line per set.
void printParameterSets(platform::db::Connection& connection, QTextStream& out);
