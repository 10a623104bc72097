# The Debian package: `cpack` in the build folder writes
# velkin_<version>_<arch>.deb there.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velkin maintainers <maintainers@velkin.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household bookkeeping for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
"Velkin (Velkin家庭财务管理系统) keeps a family's books: expenditure and
income against a two-level tree of finance items, per family member, with
searches, charts, budgets, debts, bank accounts, spending warnings,
recurring entries that post themselves, backups, a diary and a perpetual
calendar with lunar dates. The interface is in Simplified Chinese.

The package also holds velkin-cli, which backs up, restores, exports,
imports bank and payment statements and posts recurring entries from
scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velkin.example.org/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries from dpkg-shlibdeps; what is loaded or run at run time instead
# of linked: Chinese fonts, Qt's display plugins and Chinese texts, the
# icon theme, and the desktop tools for opening files and the desktop folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk, qt6-qpa-plugins, qt6-translations-l10n, adwaita-icon-theme, xdg-utils, xdg-user-dirs")

include(CPack)
