# The Debian package (cpack -G DEB, see scripts/package.sh): what cmake --install puts in place,
# under /usr, with the runtime packages it needs on Debian 12.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velko-parametro-ordem-compra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velko")
set(CPACK_PACKAGE_CONTACT "Velko <suporte@velko.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Purchase-order parameters module, its database layer and demo host")
set(CPACK_PACKAGE_DESCRIPTION "The module Parametros para Ordem de Compra as a shared library, the database layer over SQLite and PostgreSQL, the SQLite extension, the demo host velko-host, the database scripts and the translation file of the dialogs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6network6 (>= 6.4), libsqlite3-0 (>= 3.40), libpq5 (>= 15), libexpat1 (>= 2.5), libstdc++6 (>= 12), libc6 (>= 2.36), fonts-dejavu-core")
# A site may replace the translation file: dpkg keeps a changed copy on upgrade.
file(WRITE ${CMAKE_BINARY_DIR}/package/conffiles
     "${CPACK_PACKAGING_INSTALL_PREFIX}/${VELKO_INSTALL_PRIVATE_DIR}/traducaodevexpress.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/package/conffiles)
include(CPack)
