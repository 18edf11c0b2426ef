#pragma once

namespace platform::db {
class Connection;
}

/// Adds `count` companies visible to user DEMO, each with one parameter set, in one
/// transaction through the layer (the same Oracle statements serve both databases).
/// Company codes and set keys start at 10000, clear of the seed's.
void addGeneratedSets(platform::db::Connection& owner, int count);
