#pragma once

/// The rights the current database user lacks, as the database's rights package tells them.
struct PermissionFlags {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    /// Reads the flags on the alias "Data_Base" (1 = the right is missing; null counts as 0).
    static PermissionFlags read();
};
