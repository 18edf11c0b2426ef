/*
 * Fetches the three missing-right flags in a single one-row query, without caching them.
 */
#include "PermissionFlags.h"

#include "Query.h"

PermissionFlags PermissionFlags::read()
{
    platform::db::Query rights(QStringLiteral("Data_Base"));
    rights.setSql({QStringLiteral("SELECT NVL(velko.pkg_velko.get_NO_INSERT,0) NO_INSERT, "
                                  "NVL(velko.pkg_velko.get_NO_UPDATE,0) NO_UPDATE, "
                                  "NVL(velko.pkg_velko.get_NO_DELETE,0) NO_DELETE from DUAL")});
    rights.open();
    const auto missing = [&](const char* name) { return rights.fieldByName(QString::fromLatin1(name)).asInteger() == 1; };
    // The values fill the struct by position, so their order must stay that of its members.
    return {missing("NO_INSERT"), missing("NO_UPDATE"), missing("NO_DELETE")};
}
